#pragma once
// Every part of the game that wants an advertisement asks here, never the bridge. A request
// checks that an ad is ready, starts it and turns the outcome into one of the caller's two
// callbacks: success (the ad was watched, or a paced interstitial was not due) or error with a
// localized message. A rewarded ad closed without its reward runs neither.
// Main thread only.

#include "game/ads/AdType.h"
#include "game/data/Singleton.h"

#include <functional>
#include <string>

namespace Trevo {

// Success callback: no arguments. Error callback: a localized message ready for display.
using AdSuccessCallback = std::function<void()>;
using AdErrorCallback = std::function<void(const std::string& message)>;

class AdUtility : public Singleton<AdUtility> {
 public:
  void Init() override { _IsShowingAD = false; }
  void Dispose() override {}

  // True from the moment an interstitial or rewarded ad is started until its success
  // continuation has run, or until it has left the screen without one (a rewarded ad closed
  // early): the interstitial countdowns never stay frozen behind an ad that is gone.
  bool IsShowingAD() const { return _IsShowingAD; }
  // A rewarded ad asked for (on screen, or waiting its turn) has not answered yet: neither
  // granted (its success runs) nor closed early (nothing runs). Lets a caller that waits on it
  // see an early close.
  bool IsRewardPending() const;

  // Starts an ad of `type`; either callback may be empty.
  //  - no ad bridge: error with the text of "Ad.NoAds".
  //  - AdRewarded: shown when ready; otherwise, with an error callback, error with "Ad.NoAds"
  //    and then the toast with the text of "Ad.Invalid" (without one, nothing at all).
  //  - AdInterstitial: shown when ready; otherwise error with "Ad.NoAds" (no toast).
  //  - AdBanners: nothing; neither callback runs.
  // The success callback runs when the bridge reports the interstitial closed or the reward
  // granted; IsShowingAD goes false right after it.
  void ReqAd(AdType type, AdSuccessCallback success, AdErrorCallback error);

  // A paced interstitial; `success` must be given. Not due: success at once, countdown
  // unchanged. Due: the countdown restarts at its full interval, then ReqAd(AdInterstitial).
  void ReqHallADInterstitial(AdSuccessCallback success, AdErrorCallback error);
  void ReqBattleADInterstitial(AdSuccessCallback success, AdErrorCallback error);

  // Banner 1 at the bottom, banner 2 at the top; no result, no callback.
  void ShowBanner1();
  void ShowBanner2();
  void HideBanner1();
  void HideBanner2();

 private:
  bool _IsShowingAD = false;
};

}  // namespace Trevo
