#pragma once
// The game in a browser page: the page's animation frames drive Session::Frame (no loop of our
// own, nothing that waits), and the page talks to the run through the functions below, which
// the web build exports to JavaScript (web/trevo-page.js):
//   trevo_command(line)   one line of the automation script language, run as the frames allow
//   trevo_set_away(away)  the page was hidden (1) or shown again (0): pause and save at once
// When the run ends the page's Module.trevoExited(status) is called. Only in the web build.

#include "app/shell/LaunchOptions.h"

namespace app {

// Starts the run and hands the frames to the browser; returns at once (the page keeps the game
// alive). Returns the exit status only when the game could not start.
int RunInBrowser(const LaunchOptions& options);

}  // namespace app
