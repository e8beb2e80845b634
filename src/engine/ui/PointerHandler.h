#pragma once
// Base of components that react to the pointer (buttons, toggles, sliders, the game's own
// buttons). The UiSystem delivers each press to the nearest PointerHandler at or above the
// widget the press landed on (see UiSystem.h), in this order:
//   OnPointerDown                       the press
//   OnBeginDrag, then OnDrag            once the pointer has moved far enough while held
//   OnDrag                              every later frame in which it moves
//   OnPointerUp, then OnEndDrag (if a drag began)   the release, wherever it happens
//   OnPointerCancel                     instead of the release, when the press is taken away
// Press and release are paired: the handler that got the press gets the release. Nothing is
// delivered to a handler that is disabled, on an inactive or destroyed node, not Interactable(),
// or under a CanvasGroup that is not interactable (IsInteractable()).
//
// The base runs no per-frame hooks (a derived class that needs Update turns them on). Derive
// through Cloneable<Derived, PointerHandler>. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine::ui {

struct PointerEventData {
  Vec2 position;       // reference pixels, origin bottom-left, y up
  Vec2 delta;          // moved since the previous event of this press
  Vec2 pressPosition;  // where the press began
  Node* hit = nullptr; // the widget under the pointer now (nullptr: none)
  bool dragging = false;
};

class PointerHandler : public Behaviour {
 public:
  virtual void OnPointerDown(const PointerEventData& /*event*/) {}
  virtual void OnPointerUp(const PointerEventData& /*event*/) {}
  virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
  virtual void OnDrag(const PointerEventData& /*event*/) {}
  virtual void OnEndDrag(const PointerEventData& /*event*/) {}
  // The press was taken away before its release (something drawn over the game took the
  // pointer): no release and no click follow.
  virtual void OnPointerCancel() {}

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  // Interactable(), enabled, on a live active node, and every CanvasGroup above allows it.
  bool IsInteractable() const;
  // Whether `node` (a hit widget) is this handler's node or lies under it.
  bool Covers(const Node* node) const;

  // Expires when this handler is freed; lets the UI keep a press across frames safely.
  std::weak_ptr<const void> Lifetime() const { return _lifetime; }

 protected:
  explicit PointerHandler(Node& node);
  PointerHandler(const PointerHandler& other);
  // Reads "interactable" (for derived ReadFields).
  bool ReadHandlerFields(const nlohmann::json& fields, std::string& error);

 private:
  bool _interactable = true;
  std::shared_ptr<const char> _lifetime;
};

}  // namespace engine::ui
