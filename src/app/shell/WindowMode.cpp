/*
 * Switches the game between fullscreen and a window, and keeps the choice in the setting store
 * when there is one. At launch Apply settles the wanted mode and calls Set if the display differs;
 * afterwards OnEvent flips the mode on a toggle key. Both leave a headless display alone.
 */
#include "app/shell/WindowMode.h"

#include "engine/platform/Display.h"
#include "framework/Log.h"
#include "framework/settings/SettingStore.h"
#include "game/GameApi.h"

#include <string>

namespace app {

bool IsFullscreenToggle(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  if (key == SDLK_F11) return true;
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0;
}

WindowMode::WindowMode(engine::Display& display, framework::SettingStore* store) : _display(display), _store(store) {}

void WindowMode::Apply(std::optional<bool> commandLine) {
  if (_display.IsHeadless()) return;
  const bool saved = _store != nullptr && _store->GetBool(Trevo::GameApi::FullscreenSettingKey(), false);
  const bool wanted = commandLine.value_or(saved);
  // Stored even when the display is already in this mode, so the next launch without a flag starts
  // the same way.
  if (commandLine && _store != nullptr) _store->SetBool(Trevo::GameApi::FullscreenSettingKey(), wanted);
  if (wanted != _display.IsFullscreen()) Set(wanted);
}

bool WindowMode::OnEvent(const SDL_Event& event) {
  if (_display.IsHeadless() || !IsFullscreenToggle(event)) return false;
  Set(!_display.IsFullscreen());
  // Stores what the display reports after the attempt, not the mode that was asked for.
  if (_store != nullptr) _store->SetBool(Trevo::GameApi::FullscreenSettingKey(), _display.IsFullscreen());
  return true;
}

void WindowMode::Set(bool fullscreen) {
  std::string error;
  if (_display.SetFullscreen(fullscreen, &error))
    framework::Log::Info("{0}.", fullscreen ? "Fullscreen" : "In a window");
  else
    framework::Log::Warning("Can not switch {0}: {1}", fullscreen ? "to fullscreen" : "to a window", error);
}

}  // namespace app
