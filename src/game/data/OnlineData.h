#pragma once
// The online reward countdown: a gift becomes ready after 180 s in the game since start-up or
// since the last gift. Not saved; each run starts counting from 180 s when OnlineData is first
// used. The main form counts it down every frame with real, unscaled seconds and fires
// OnOnlineDrawTimeEventArgs per tick; the online reward form pays and calls
// ResetOnlineDrawLastSeconds. Main thread only.

#include "game/data/Singleton.h"

#include <string>

namespace Trevo {

class OnlineData : public Singleton<OnlineData> {
 public:
  static constexpr float OnlineDefaultSeconds = 180.0f;

  // ResetOnlineDrawLastSeconds.
  void Init() override { ResetOnlineDrawLastSeconds(); }
  void Dispose() override {}

  // Starts the countdown again from 180 s.
  void ResetOnlineDrawLastSeconds() { SetOnlineDrawLastSeconds(OnlineDefaultSeconds); }

  // Seconds left, never negative. The setter stores the larger of the value and 0 (NaN as 0).
  float OnlineDrawLastSeconds() const { return _onlinetime; }
  void SetOnlineDrawLastSeconds(float seconds) { _onlinetime = seconds > 0.0f ? seconds : 0.0f; }

  // The countdown has reached 0.
  bool CanDrawOnlineReward() const { return _onlinetime <= 0.0f; }

  // The time left as "MM:SS", rounded up to whole seconds (179.5 s gives "03:00", 0.2 s gives
  // "00:01"); the empty string when the reward is ready.
  std::string GetOnlineSecondString() const;

 private:
  float _onlinetime = OnlineDefaultSeconds;
};

}  // namespace Trevo
