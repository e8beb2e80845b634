/*
 * Changes the game speed, where paused simply means a speed of zero.
 */
#include "framework/BaseService.h"

#include "framework/Log.h"

#include <cmath>

namespace framework {

void BaseService::SetGameSpeed(float speed) {
  if (!std::isfinite(speed) || speed < 0.0f) {
    Log::Warning("Game speed '{0}' is invalid, it must be zero or more.", speed);
    return;
  }
  _gameSpeed = speed;
}

void BaseService::PauseGame() {
  // Without this return a second pause would remember 0, and resuming would restore 0.
  if (IsGamePaused()) return;
  _speedBeforePause = _gameSpeed;
  _gameSpeed = 0.0f;
}

void BaseService::ResumeGame() {
  if (!IsGamePaused()) return;
  _gameSpeed = _speedBeforePause;
}

}  // namespace framework
