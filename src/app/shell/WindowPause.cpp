#include "app/shell/WindowPause.h"

#include "app/shell/Game.h"
#include "framework/Log.h"

namespace app {

void WindowPause::ControllerLost() {
  if (_headless) return;
  _controllerLost = true;
  framework::Log::Warning("Paused: the game controller was unplugged. Press a key or a button, or plug it back in, to go on.");
  if (_game.Paused() != Away()) _game.SetPaused(Away());
}

void WindowPause::OnEvent(const SDL_Event& event) {
  if (_headless) return;
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      _background = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      _background = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
    case SDL_KEYDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERDEVICEADDED:
      _focused = true;  // the player is at the window
      _tapped = true;
      _controllerLost = false;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          _minimised = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (_minimised) _focused = true;  // back on screen
          _minimised = false;
          break;
        case SDL_WINDOWEVENT_HIDDEN:
          _hidden = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
          if (_hidden) _focused = true;  // back on screen
          _hidden = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          _focused = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          _focused = true;
          break;
        default:
          return;
      }
      break;
    default:
      return;
  }
  Decide();
}

void WindowPause::SetHostAway(bool away) {
  if (_headless) return;
  _background = away;
  Decide();
}

void WindowPause::Decide() {
  // A window being mapped and focused sends a burst of these before the game's first frame:
  // they only set the state, which the first event after that frame acts on.
  if (_game.FrameCount() == 0) return;
  if (Away()) {
    _tapped = false;
    if (!_game.Paused()) _game.SetPaused(true);
  } else if (_game.Paused() && _tapped) {
    _game.SetPaused(false);  // back, and the player tapped to continue
  }
}

}  // namespace app
