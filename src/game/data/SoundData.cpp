/*
 * Each asset's timer is started by a permitted play and run down by UpdateTimer.
 */
#include "game/data/SoundData.h"

namespace Trevo {

bool SoundData::CanPlaySound(std::string_view url) {
  auto it = m_SoundTimer.find(url);
  if (it == m_SoundTimer.end()) {
    m_SoundTimer.emplace(std::string(url), m_DelayTime);
    return true;
  }
  if (it->second > 0.0f) return false;
  it->second = m_DelayTime;
  return true;
}

void SoundData::UpdateTimer(float duration) {
  // With updates of 0.03 s, 0.08 becomes 0.05, 0.02, then -0.01: free.
  for (auto& [url, seconds] : m_SoundTimer)
    if (seconds > 0.0f) seconds -= duration;
}

}  // namespace Trevo
