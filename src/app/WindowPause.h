#pragma once
// Pauses the game while its window is put away: minimised, hidden, not focused, or (on a phone)
// sent to the background. Fed every SDL event the window receives; it sets Game::SetPaused
// whenever the answer changes, and the game runs again once the window is back: shown,
// restored and focused. Focus is not always given back by a window manager (there may be none),
// so a window is also taken as focused from the start, when it comes back on screen after being
// minimised or hidden, and when the player presses a button, a key or the screen on it; a focus
// loss after that pauses again. Headless runs are never paused: with `headless` the events are
// ignored. Main thread only.

#include <SDL_events.h>

namespace app {

class Game;

class WindowPause {
 public:
  // `game` must outlive this object.
  WindowPause(Game& game, bool headless) : _game(game), _headless(headless) {}

  // Folds one event in; events that say nothing about the window are ignored.
  void OnEvent(const SDL_Event& event);
  // A game controller was pulled out: the game pauses until the player presses a key, a
  // button or the screen, or plugs a controller in.
  void ControllerLost();
  // The window is away now (always false headless).
  bool Away() const { return !_headless && (_minimised || _hidden || !_focused || _background || _controllerLost); }

 private:
  Game& _game;
  bool _headless;
  bool _minimised = false;
  bool _hidden = false;
  bool _focused = true;
  bool _background = false;
  bool _controllerLost = false;
};

}  // namespace app
