#pragma once
// The forms in the application:
//   - the commands
//       wait-procedure NAME [max N]   wait until NAME is the current procedure (a script error
//                                     after N frames; default 3600)
//       wait-form ID [max N]          wait until the form of UIForm id ID is open (same limit)
//       open-form ID                  open the form of UIForm id ID through the UIForm table, as
//                                     the game's buttons do; a script error when nothing is asked
//                                     for (no such row, or a single-instance form already open)
//       tap PATH                      press at the centre of the shown widget at PATH (a form's
//                                     root name, then the path under it: "StartForm/LoadingBarRoot"),
//                                     release a frame later; a script error when no shown widget
//                                     has that path. The press goes through the real hit test, so
//                                     a form covering the widget takes it.
//   - the dump section "forms": every open form, bottom group first, bottom form first:
//       {"id", "serialId", "asset", "group", "depth", "paused", "covered", "alpha"}
//     ("id" is the form's UIForm id, 0 for a form without one; "alpha" its group alpha);
//   - the dump section "ui": {"texts": [{"path", "text"}...], "buttons": [path...]}: every shown
//     text widget with the text it shows, and every shown button (pointer handler) that reacts.

#include "app/automation/Features.h"

namespace app {

void InstallFormsFeature(const FeatureContext& context);

}  // namespace app
