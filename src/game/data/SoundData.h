#pragma once
// Replay guard of the gameplay sounds (sound group "Sound"): the same sound asset may not start
// again within 0.08 s. Its clock is the main form's UpdateTimer calls, which pass every frame's
// real, unscaled elapsed seconds (in the hall and in battle, ads showing or not). UI sounds are
// never asked about. Nothing here is saved. Main thread only.

#include "game/data/Singleton.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Trevo {

class SoundData : public Singleton<SoundData> {
 public:
  // Seconds an asset stays blocked each time it is allowed to start.
  static constexpr float m_DelayTime = 0.08f;

  void Init() override { ResetData(); }
  void Dispose() override {}

  // Forgets every asset's timer.
  void ResetData() { m_SoundTimer.clear(); }

  // Asked with the full sound asset name just before a gameplay sound plays. True (and the asset
  // is blocked for m_DelayTime) when the asset is unknown or its timer is at or below 0; false,
  // changing nothing, while its timer is above 0.
  bool CanPlaySound(std::string_view url);

  // Counts every timer above 0 down by `duration` seconds; the result is not clamped and may go
  // negative. Timers at or below 0 stay as they are.
  void UpdateTimer(float duration);

  // Asset name -> seconds it stays blocked (at or below 0: free). Entries are never removed.
  const std::map<std::string, float, std::less<>>& SoundTimers() const { return m_SoundTimer; }

 private:
  std::map<std::string, float, std::less<>> m_SoundTimer;
};

}  // namespace Trevo
