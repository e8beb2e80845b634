#pragma once
// Sizes a rect asks for in automatic layout, per axis (0 = width, 1 = height), in reference
// pixels: the minimum, the preferred size and the flexible share of surplus space.
//
// Components that have a natural size report it through LayoutSource: a text (its lines), an
// image (its picture), a layout group (its children). A LayoutElement on the node overrides any
// value it sets. LayoutSizesOf combines them: for each value the largest any source reports,
// then the LayoutElement's where it sets one; values nobody sets are 0; preferred >= min.

namespace engine::ui {

class RectTransform;

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  // A negative value means "no opinion".
  virtual float MinSize(int /*axis*/) const { return -1.0f; }
  virtual float PreferredSize(int /*axis*/) const { return -1.0f; }
  virtual float FlexibleSize(int /*axis*/) const { return -1.0f; }

 protected:
  LayoutSource() = default;
  LayoutSource(const LayoutSource&) = default;
  LayoutSource& operator=(const LayoutSource&) = default;
};

struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

LayoutSizes LayoutSizesOf(const RectTransform& rect, int axis);
// A LayoutElement with ignoreLayout on: layout groups leave the rect alone.
bool IgnoresLayout(const RectTransform& rect);

}  // namespace engine::ui
