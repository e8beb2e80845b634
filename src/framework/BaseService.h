#pragma once
// The base service (TypeName "Base"): the game speed (the app copies GameSpeed() into the
// engine's time scale each frame; 0 while an ad pauses the game) and the editor flags.
// Main thread only.

#include "framework/FrameworkComponent.h"
#include "framework/localization/Language.h"

#include <string_view>

namespace framework {

class BaseService final : public FrameworkComponent {
 public:
  std::string_view TypeName() const override { return "Base"; }

  // Scale of game time: 1 normal, 0 paused.
  float GameSpeed() const { return _gameSpeed; }
  // A negative or non-finite speed is refused with a warning.
  void SetGameSpeed(float speed);
  // Remembers the current speed and sets 0. Pausing while paused changes nothing.
  void PauseGame();
  // Restores the speed remembered by PauseGame. Does nothing when not paused.
  void ResumeGame();
  bool IsGamePaused() const { return _gameSpeed <= 0.0f; }
  void ResetNormalGameSpeed() { _gameSpeed = 1.0f; }
  bool IsNormalGameSpeed() const { return _gameSpeed == 1.0f; }

  // Assets come straight from the source tree (no packages) when set.
  bool EditorResourceMode() const { return _editorResourceMode; }
  void SetEditorResourceMode(bool on) { _editorResourceMode = on; }
  // A language forced by the developer; Unspecified means none.
  Language EditorLanguage() const { return _editorLanguage; }
  void SetEditorLanguage(Language language) { _editorLanguage = language; }

 private:
  float _gameSpeed = 1.0f;
  float _speedBeforePause = 1.0f;
  bool _editorResourceMode = false;
  Language _editorLanguage = Language::Unspecified;
};

}  // namespace framework
