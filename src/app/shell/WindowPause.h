#pragma once
// Pauses the game while its window is put away: minimised, hidden, not focused, or (on a phone)
// sent to the background. Fed every SDL event the window receives; it pauses the game
// (Game::SetPaused) when the window goes away, and once the window is back (shown, restored and
// focused) the game stays on its pause screen until the player taps it (a mouse button, a finger
// or a key pressed on the window while it is back): then it runs again. Focus is not always given back by a window manager (there may be none),
// so a window is also taken as focused from the start, when it comes back on screen after being
// minimised or hidden, and when the player presses a button, a key or the screen on it; a focus
// loss after that pauses again. Before the game's first frame the events only set the state
// (a window being opened hides, shows and focuses itself): nothing is paused then, and the first
// event after it pauses or resumes as the state says. Headless runs are never paused: with
// `headless` the events are ignored. Main thread only.

#include <SDL_events.h>

namespace app {

class Game;

class WindowPause {
 public:
  // `game` must outlive this object.
  WindowPause(Game& game, bool headless) : _game(game), _headless(headless) {}

  // Folds one event in; events that say nothing about the window are ignored.
  void OnEvent(const SDL_Event& event);
  // The host's own word that the game went out of sight or came back (a browser page hidden or
  // shown), taken like the phone's move to the background and back: away pauses at once, and
  // back waits for the player's tap as after any other time away.
  void SetHostAway(bool away);
  // A game controller was pulled out: the game pauses until the player presses a key, a
  // button or the screen, or plugs a controller in.
  void ControllerLost();
  // The window is away now (always false headless).
  bool Away() const { return !_headless && (_minimised || _hidden || !_focused || _background || _controllerLost); }

 private:
  // Pauses when away; once back, runs again after a tap.
  void Decide();

  Game& _game;
  bool _headless;
  bool _minimised = false;
  bool _hidden = false;
  bool _focused = true;
  bool _background = false;
  bool _tapped = false;  // a press since the window last went away
  bool _controllerLost = false;
};

}  // namespace app
