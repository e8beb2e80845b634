#pragma once
// Pictures that forms load while they are shown (a chariot, a price icon): the picture is asked
// of the resource loader and put into an image only once it has arrived, so the image shows
// nothing (or stays hidden) until then.
//
// On arrival the image gets the whole picture as its sprite (the decoded pixels are handed to
// the UI's texture cache unless it holds that picture already, so nothing is read twice), its
// rect the picture's native size in pixels, and a white colour; a given group is then shown
// (alpha 1). A failed load logs the error "Can not load sprite '{0}' from '{1}' with error
// message '{2}'." (asset path, asset name, the loader's reason) and leaves the image as it
// was. An image whose node is destroyed before the answer is left alone. Main thread only.

#include <string>

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace Trevo {

// Queues the load of `assetName` at `priority` for `image`; `reveal` (may be null; on the
// image's node or above it) is the group shown once the picture is in. Returns false, with an error log, when there is no
// resource loader (nothing will arrive).
bool LoadSpriteInto(engine::ui::Image& image, engine::ui::CanvasGroup* reveal, const std::string& assetName,
                    int priority);

}  // namespace Trevo
