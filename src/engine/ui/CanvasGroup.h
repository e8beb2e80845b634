#pragma once
// Group settings for a node and everything under it.
//
// alpha (0..1) multiplies into the colour of every widget below, through every CanvasGroup on
// the way (a form fading out fades its nested panels with it). interactable off: no button,
// toggle, slider or other pointer handler below reacts (presses still land and are swallowed).
// blocksRaycasts off: the widgets below are not hit at all, so presses pass through to whatever
// lies beneath (or to the world). A group whose alpha, times the alphas of the groups above it,
// is 0 blocks no raycasts either: nothing invisible takes a press.
//
// Data ("type": "CanvasGroup"), every key optional:
//   "alpha": 1 (0..1)   "interactable": true   "blocksRaycasts": true
// Main thread only.

#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
struct LoadContext;
}

namespace engine::ui {

class CanvasGroup : public Cloneable<CanvasGroup, Component> {
 public:
  explicit CanvasGroup(Node& node);

  float Alpha() const { return _alpha; }
  // Clamped to 0..1 (a value that is not a number counts as 0).
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }

  // The product of the alphas of every CanvasGroup on `node` and above it.
  static float AlphaAt(const Node& node);
  // Whether every CanvasGroup on `node` and above it is interactable.
  static bool InteractableAt(const Node& node);
  // The group alpha above which a widget counts as shown: drawn at all, so a form that is
  // fading in or out is shown.
  static constexpr float kShownAlpha = 0.001f;
  // Shown: active in the hierarchy, not destroyed, and its group alpha (AlphaAt) above
  // `minAlpha`.
  static bool Shown(const Node& node, float minAlpha = kShownAlpha);

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};

}  // namespace engine::ui
