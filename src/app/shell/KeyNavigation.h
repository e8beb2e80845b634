#pragma once
// The keyboard, or a game controller, does what the mouse does between battles and in them.
// Outside a battle a highlighted focus sits on one of the top form's buttons (Play, in the
// hall, at first): the arrow keys, the d-pad or the left stick move it, Enter, Space or A
// presses it, Escape, Backspace or B presses the form's close or back button (a popup closes).
// In a battle the arrow keys, WASD and the left stick steer (see FloatingJoystick) and Escape,
// Backspace or B presses the back button. A press is a real tap at the button's centre,
// through the forms' hit test, a frame long. The highlight shows once a key is used and goes
// when the pointer is pressed. The dump's "focus" section holds the focused button's path.

#include <SDL.h>

#include <functional>

namespace app {

class Game;

// Adds the keys' frame hook (it must run before the forms hit-test the pointer) and returns the
// highlight's drawing, to be added as an overlay once the forms are drawn.
std::function<void(SDL_Renderer*)> InstallNavigationFeature(Game& game);

}  // namespace app
