#pragma once
// The gold frame around the button the keys or a controller have focused: a rounded ring that
// follows the button's drawn shape (a round button gets a round frame, a rounded slab a frame
// with the same corners), gold between two dark ink lines as the art's outlines.
//
// The shape comes from the button's picture (the Image on the button's node): the opaque part of
// the PNG (alpha over one half) along its middle row and column gives the drawn edges, and where
// the diagonal from the top-left corner of those edges first meets the picture gives the corner
// radius (a quarter circle of radius r is met r x (1 - 1/sqrt 2) in from both edges). Each picture
// is read once from <asset root>/<sprite> and remembered; a picture stretched over the rect
// (simple) scales with the rect, a nine-sliced one keeps its corners at one reference pixel per
// picture pixel (smaller when the rect is too small for its borders), as the UI draws them. A
// button without a picture, or one that can not be read, gets a frame around its rect with
// square corners. Main thread only.

#include "engine/ui/Rect.h"

#include <SDL.h>

#include <map>
#include <string>
#include <utility>

namespace engine {
class Node;
}

namespace app {

// A rounded rectangle on the reference screen: pixels, origin bottom-left, y up.
struct RoundedOutline {
  engine::ui::Rect rect;
  float radius = 0.0f;  // corner radius, at most half the shorter side
};

class FocusFrame {
 public:
  explicit FocusFrame(std::string assetRoot) : _assetRoot(std::move(assetRoot)) {}

  // The drawn outline of `button` (a shown widget with a RectTransform).
  RoundedOutline OutlineOf(const engine::Node& button);
  // Draws the frame just outside `outline` onto `renderer` (reference coordinates, y down).
  static void Draw(SDL_Renderer* renderer, const RoundedOutline& outline);

 private:
  // The opaque part of a picture, picture pixels from its top-left corner.
  struct Shape {
    bool known = false;
    int width = 0, height = 0;
    float left = 0, top = 0, right = 0, bottom = 0;  // insets from the picture's edges
    float radius = 0;
  };
  const Shape& ShapeOf(const std::string& sprite);

  std::string _assetRoot;
  std::map<std::string, Shape> _shapes;
};

}  // namespace app
