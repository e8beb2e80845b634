#include "game/ads/AdUtility.h"

#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "game/ads/AdController.h"
#include "game/ads/AdData.h"
#include "game/entry/GameEntry.h"
#include "game/ui/Toast.h"

#include <cassert>
#include <utility>

namespace Trevo {
namespace {

// The dictionary key of the message an ad that can not be shown answers with.
constexpr const char* kNoAdsKey = "Ad.NoAds";

// The localized text of `key`; the key itself when there is no localization manager.
std::string Localized(const char* key) {
  if (framework::LocalizationManager* l10n = GameEntry::Localization()) return l10n->GetString(key);
  return key;
}

}  // namespace

void AdUtility::ReqAd(AdType type, AdSuccessCallback success, AdErrorCallback error) {
  // Reaches the manager through Instance() when it runs, so a continuation that outlives a
  // released manager (tests) can not touch a dead one.
  OnAdClose continuation = [success = std::move(success)] {
    if (success) success();
    AdUtility::Instance()._IsShowingAD = false;
  };
  // Whatever the ad answered, once it has left the screen the game is showing an ad only if the
  // next one asked for is up (a rewarded ad closed early runs no continuation).
  OnAdClose gone = [] {
    if (!AdUtility::HasInstance()) return;
    const AdController* bridge = GameEntry::AD();
    AdUtility::Instance()._IsShowingAD = bridge != nullptr && bridge->AdOnScreen().has_value();
  };
  AdController* ad = GameEntry::AD();
  if (ad == nullptr) {
    if (error) error(Localized(kNoAdsKey));
    return;
  }
  switch (type) {
    case AdType::AdRewarded:
      if (ad->IsRewardReady()) {
        _IsShowingAD = true;
        ad->ShowReward(std::move(continuation), std::move(gone));
        return;
      }
      if (error) {
        error(Localized(kNoAdsKey));
        ShowToast(Localized("Ad.Invalid"));
      }
      return;
    case AdType::AdInterstitial:
      if (ad->IsInterReady()) {
        _IsShowingAD = true;
        ad->ShowInter(std::move(continuation), std::move(gone));
        return;
      }
      if (error) error(Localized(kNoAdsKey));
      return;
    case AdType::AdBanners:
      return;
  }
  framework::Log::Warning("An ad of unknown type {0} was asked for; nothing shown.", static_cast<int>(type));
}

bool AdUtility::IsRewardPending() const {
  const AdController* ad = GameEntry::AD();
  // The continuation ReqAd hands over is a wrapper and never empty, so a request made without a
  // success callback also counts as pending.
  return ad != nullptr && ad->HasRewardContinuation();
}

void AdUtility::ReqHallADInterstitial(AdSuccessCallback success, AdErrorCallback error) {
  assert(success && "ReqHallADInterstitial needs a success callback: the caller continues in it");
  AdData& data = AdData::Instance();
  if (!data.CanHallADInterstitial()) {
    // Tested again because assert compiles to nothing when NDEBUG is defined, and calling an empty
    // std::function throws.
    if (success) success();
    return;
  }
  // Restarted before readiness is known, so a request that ends in error also uses up the
  // interval: after one at 0 seconds, the next 40 counted seconds give success without an ad.
  data.ResetHallLastTime();
  ReqAd(AdType::AdInterstitial, std::move(success), std::move(error));
}

void AdUtility::ReqBattleADInterstitial(AdSuccessCallback success, AdErrorCallback error) {
  assert(success && "ReqBattleADInterstitial needs a success callback: the caller continues in it");
  AdData& data = AdData::Instance();
  // Battle has its own countdown: with 5 of its 20 seconds left, success runs at once and the 5
  // seconds stay as they are.
  if (!data.CanBattleADInterstitial()) {
    if (success) success();
    return;
  }
  data.ResetBattleLastTime();
  ReqAd(AdType::AdInterstitial, std::move(success), std::move(error));
}

void AdUtility::ShowBanner1() {
  if (AdController* ad = GameEntry::AD()) ad->ShowBanner1(false);
}

void AdUtility::ShowBanner2() {
  if (AdController* ad = GameEntry::AD()) ad->ShowBanner2(true);
}

void AdUtility::HideBanner1() {
  if (AdController* ad = GameEntry::AD()) ad->HideBanner1();
}

void AdUtility::HideBanner2() {
  if (AdController* ad = GameEntry::AD()) ad->HideBanner2();
}

}  // namespace Trevo
