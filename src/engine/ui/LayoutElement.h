#pragma once
// Overrides the sizes a rect asks for in automatic layout (see LayoutSource.h), or takes it out
// of its parent's layout group altogether (ignoreLayout). A negative value leaves that size to
// the node's text, image or group.
//
// Data ("type": "LayoutElement"), every key optional (reference pixels; -1 = not set):
//   "ignoreLayout": false   "minWidth": -1   "minHeight": -1   "preferredWidth": -1
//   "preferredHeight": -1   "flexibleWidth": -1   "flexibleHeight": -1   (each -1..100000)
// Main thread only.

#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
struct LoadContext;
}

namespace engine::ui {

class LayoutElement : public Cloneable<LayoutElement, Component> {
 public:
  explicit LayoutElement(Node& node);

  bool IgnoreLayout() const { return _ignoreLayout; }
  void SetIgnoreLayout(bool ignore);
  // axis 0 = width, 1 = height.
  float MinSize(int axis) const { return _min[axis & 1]; }
  float PreferredSize(int axis) const { return _preferred[axis & 1]; }
  float FlexibleSize(int axis) const { return _flexible[axis & 1]; }
  void SetMinSize(int axis, float size);
  void SetPreferredSize(int axis, float size);
  void SetFlexibleSize(int axis, float size);

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  void Changed();

  bool _ignoreLayout = false;
  float _min[2] = {-1.0f, -1.0f};
  float _preferred[2] = {-1.0f, -1.0f};
  float _flexible[2] = {-1.0f, -1.0f};
};

}  // namespace engine::ui
