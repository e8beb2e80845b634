#pragma once
// The keyboard, or a game controller, does what the mouse does between battles and in them.
// Outside a battle a highlighted focus sits on one of the top form's buttons (Play, in the
// hall, at first): the arrow keys, the d-pad or the left stick move it, Enter, Space or A
// presses it, Escape, Backspace or B presses the form's close or back button (a popup closes).
// In a battle the arrow keys, WASD and the left stick steer (see FloatingJoystick) and Escape,
// Backspace or B presses the back button. A press is a real tap at the button's centre,
// through the forms' hit test, a frame long. The highlight (FocusFrame: a gold frame drawn to
// the button's shape) shows once a key is used and goes when the pointer is pressed. The dump's "focus" section holds the focused button's path.

#include "app/shell/FocusFrame.h"
#include "app/shell/KeyFocus.h"
#include "engine/math/Vec2.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Input;
}

namespace app {

// One run's keys' and controllers' focus: the frame's input step calls Step (before the forms
// hit-test the pointer), its drawing step DrawFocus once the forms are drawn.
class KeyNavigation {
 public:
  // `assetRoot`: where the buttons' pictures are read from, for the frame's shape.
  explicit KeyNavigation(std::string assetRoot) : _frame(std::move(assetRoot)) {}

  // Reads this frame's keys and controllers and taps or moves the focus.
  void Step(engine::Input& input);
  // The frame around the focused button, while it shows.
  void DrawFocus(SDL_Renderer* renderer);
  // The dump's "focus" section: {"path", "shown"}, or null while nothing has the focus.
  nlohmann::json Dump() const;

 private:
  KeyFocus _focus;
  std::vector<FormButton> _buttons;  // the top form's buttons as Step saw them, room kept
  FocusFrame _frame;
  bool _shown = false;           // the highlight is drawn
  bool _releasePending = false;  // a key's tap is held down: let go next frame
  engine::Vec2 _releaseAt;
  std::optional<FocusMove> _stickWay;  // where the controller's left stick pointed last frame

  void Tap(engine::Input& input, engine::Vec2 centre);
};

}  // namespace app
