#pragma once
// The desktop window's mode: borderless fullscreen or a window. F11 and Alt+Enter toggle it;
// the choice is kept in the save ("Setting.Fullscreen") for the next launch, where --fullscreen
// or --window on the command line overrides it (and is kept in turn). Headless runs have no
// window and ignore all of it.

#include <SDL.h>

#include <optional>

namespace engine {
class Display;
}

namespace framework {
class SettingStore;
}

namespace app {

// True for the key presses that toggle fullscreen: F11, or Enter with Alt held (not the
// repeats of a key held down).
bool IsFullscreenToggle(const SDL_Event& event);

class WindowMode {
 public:
  // `store` may be null (no save): the mode is then not kept.
  WindowMode(engine::Display& display, framework::SettingStore* store);

  // At launch, after the save is read: the command line's choice, else the saved one.
  void Apply(std::optional<bool> commandLine);
  // Toggles on the toggle keys; true when the event was one (the game does not see it).
  bool OnEvent(const SDL_Event& event);

 private:
  void Set(bool fullscreen);

  engine::Display& _display;
  framework::SettingStore* _store;
};

}  // namespace app
