#include "game/ads/AdData.h"

#include "game/ads/AdUtility.h"

#include <algorithm>

namespace Trevo {
namespace {

// The larger of `seconds` and 0; NaN counts as 0.
float NonNegative(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }

}  // namespace

void AdData::Init() {
  ResetHallLastTime();
  ResetBattleLastTime();
}

void AdData::ResetHallLastTime() { _halltime = std::max(HallADInterDefaultSeconds, 0.0f); }

void AdData::ResetBattleLastTime() { _battletime = std::max(BattleADInterDefaultSeconds, 0.0f); }

void AdData::SetHallADInterLastSeconds(float seconds) { _halltime = NonNegative(seconds); }

void AdData::SetBattleADInterLastSeconds(float seconds) { _battletime = NonNegative(seconds); }

void AdData::Tick(float realSeconds) {
  if (AdUtility::Instance().IsShowingAD()) return;
  // A bad frame time (negative, NaN) counts as no time rather than emptying or refilling.
  if (!(realSeconds > 0.0f)) return;
  if (HallADInterLastSeconds() > 0.0f) SetHallADInterLastSeconds(HallADInterLastSeconds() - realSeconds);
  if (BattleADInterLastSeconds() > 0.0f) SetBattleADInterLastSeconds(BattleADInterLastSeconds() - realSeconds);
}

}  // namespace Trevo
