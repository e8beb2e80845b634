#pragma once
// The two countdowns that space interstitials out: seconds left before the next interstitial may
// be shown in the hall and in battle. Never negative; not saved (a run starts both at their
// defaults when AdData is first used). The main form runs Tick every frame; the paced requests
// of AdUtility test and reset them. Main thread only.

#include "game/data/Singleton.h"

namespace Trevo {

class AdData : public Singleton<AdData> {
 public:
  static constexpr float HallADInterDefaultSeconds = 40.0f;
  static constexpr float BattleADInterDefaultSeconds = 20.0f;

  // ResetHallLastTime, then ResetBattleLastTime.
  void Init() override;
  void Dispose() override {}

  void ResetHallLastTime();
  void ResetBattleLastTime();

  // Seconds left. The setters store the larger of the value and 0 (NaN as 0).
  float HallADInterLastSeconds() const { return _halltime; }
  void SetHallADInterLastSeconds(float seconds);
  float BattleADInterLastSeconds() const { return _battletime; }
  void SetBattleADInterLastSeconds(float seconds);

  // The countdown has run out (a countdown of exactly 0 is due).
  bool CanHallADInterstitial() const { return _halltime <= 0.0f; }
  bool CanBattleADInterstitial() const { return _battletime <= 0.0f; }

  // The main form's per-frame countdown with the frame's real, unscaled seconds: unless an ad
  // is showing (AdUtility::IsShowingAD), each countdown above 0 goes down by `realSeconds`.
  void Tick(float realSeconds);

 private:
  float _halltime = HallADInterDefaultSeconds;
  float _battletime = BattleADInterDefaultSeconds;
};

}  // namespace Trevo
