#pragma once
// Sizes its own rect to the preferred size of what is on the node (its text, image or layout
// group; see LayoutSource.h), per axis. With "preferredSize" on an axis the rect's size on that
// axis follows the content at every layout (sizeDelta is written, whatever the anchors); with
// "unconstrained" the axis is left alone. Typical use: an "icon + number" group whose width
// follows the number. Do not use it on a rect whose parent's layout group controls that axis.
//
// Data ("type": "ContentSizeFitter"), every key optional:
//   "horizontalFit": "unconstrained" | "preferredSize"   "verticalFit": (the same)
// Main thread only.

#include "engine/core/Component.h"
#include "engine/ui/EnumNames.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
struct LoadContext;
}

namespace engine::ui {

class ContentSizeFitter : public Cloneable<ContentSizeFitter, Component> {
 public:
  enum class Fit { Unconstrained, PreferredSize };
  static constexpr EnumName<Fit> kFitNames[] = {{"unconstrained", Fit::Unconstrained},
                                                {"preferredSize", Fit::PreferredSize}};

  explicit ContentSizeFitter(Node& node);

  // axis 0 = width, 1 = height.
  Fit GetFit(int axis) const { return _fit[axis & 1]; }
  void SetFit(int axis, Fit fit);

  // The layout pass (LayoutRebuilder): sizes the rect along `axis`.
  void SetLayoutAlongAxis(int axis);

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  Fit _fit[2] = {Fit::Unconstrained, Fit::Unconstrained};
};

}  // namespace engine::ui
