#pragma once
// Pictures that a form or list item puts into an image while it runs (a rank row's flag, a
// chariot's picture): loaded through the resource loader at the UI sprites' priority (50), so
// the answer comes in a later frame. Main thread only.

#include <string>

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace Trevo {

// Hides `hidden` (alpha 0; may be null) and asks for the whole picture `assetName`. When it has
// loaded, the picture goes into `image` at its native size (when the texture cache knows it) in
// white, and `hidden` is shown (alpha 1). A failed load logs the error "Can not load sprite '{0}'
// from '{1}' with error message '{2}'." (the asked name, the loader's name, its message) and
// leaves `hidden` at 0. An image or group whose node has been destroyed meanwhile is left alone.
// Several requests for one image are answered in the order they were made, so the last wins.
void LoadSpriteInto(engine::ui::Image& image, engine::ui::CanvasGroup* hidden, const std::string& assetName);

}  // namespace Trevo
