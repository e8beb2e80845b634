/*
 * Runs ad requests through AdUtility with a fake phone behind it and compares what the caller, the
 * phone and the two countdowns saw. A request may call the phone's Java class at once, but the
 * phone's reply arrives only when a test calls Answer, so a test can look at the state while an ad
 * is still up. The countdowns live in AdData and the showing flag in AdUtility, both shared
 * instances that the fixture releases after each test. Within one test the recorded events pile up
 * until the test clears them.
 */
#include "game/ads/AdData.h"
#include "game/ads/AdUtility.h"
#include "game/ui/Toast.h"

#include "AdTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using Trevo::AdData;
using Trevo::AdType;
using Trevo::AdUtility;

// What the caller's callbacks saw, in order: "success" or "error:<text>", then the toasts.
class AdUtilityTest : public adtest::AdFixture {
 public:
  std::vector<std::string> events;
  // The callback holds this, so it may run only while the test object is alive.
  Trevo::AdSuccessCallback Success() {
    return [this] { events.push_back("success"); };
  }
  Trevo::AdErrorCallback Error() {
    // Marks an error that comes after a toast, so the order of the two is checked too.
    return [this](const std::string& text) {
      // The suffix looks at the shared toast list, so a toast left from an earlier request would
      // mark a later error too; the case table clears the list before each request.
      events.push_back("error:" + text + (Trevo::RecentToasts().empty() ? "" : " (after a toast)"));
    };
  }
  // Toasts are put after the callback events whatever their real order, so only the suffix written
  // by Error() can reveal a toast that came first.
  std::vector<std::string> Record() {
    std::vector<std::string> out = events;
    for (const auto& t : Trevo::RecentToasts()) out.push_back("toast:" + t);
    return out;
  }
};

TEST_F(AdUtilityTest, StartsIdleWithBothCountdownsFull) {
  EXPECT_FALSE(AdUtility::Instance().IsShowingAD());
  EXPECT_EQ(AdData::Instance().HallADInterLastSeconds(), 40.0f);
  EXPECT_EQ(AdData::Instance().BattleADInterLastSeconds(), 20.0f);
  EXPECT_FALSE(AdData::Instance().CanHallADInterstitial());
}

// Requests and what the caller sees at once (before any answer from the phone).
TEST_F(AdUtilityTest, RequestsAnswerAsTheirReadinessAndPacingSay) {
  const std::string noAds = std::string("error:") + adtest::kNoAdsText;
  const std::string invalid = std::string("toast:") + adtest::kInvalidText;
  struct Case {
    const char* name;
    bool interReady;
    bool rewardReady;
    float hallLeft;  // the hall countdown before the request
    std::function<void(AdUtilityTest&)> request;
    std::vector<std::string> seen;
    std::vector<std::string> phoneCalls;
    bool showing;
    float hallAfter;
  };
  // At a hall countdown of 30 the paced request answers success without asking the phone and
  // leaves 30. At 0 it asks the phone, and the countdown goes back to 40 whether or not an ad was
  // ready. The ReqAd rows start at 40 and must still be at 40 afterwards.
  const Case cases[] = {
      {"paced hall interstitial not due: success at once, countdown unchanged", true, true, 30.0f,
       [](AdUtilityTest& t) { AdUtility::Instance().ReqHallADInterstitial(t.Success(), t.Error()); },
       {"success"}, {}, false, 30.0f},
      {"paced hall interstitial due and ready: shown, countdown restarted", true, true, 0.0f,
       [](AdUtilityTest& t) { AdUtility::Instance().ReqHallADInterstitial(t.Success(), t.Error()); },
       {}, {"isInterReady", "showInter"}, true, 40.0f},
      {"paced hall interstitial due, none ready: error, countdown restarted anyway", false, true, 0.0f,
       [](AdUtilityTest& t) { AdUtility::Instance().ReqHallADInterstitial(t.Success(), t.Error()); },
       {noAds}, {"isInterReady"}, false, 40.0f},
      {"interstitial not ready without an error callback: nothing", false, true, 40.0f,
       [](AdUtilityTest& t) { AdUtility::Instance().ReqAd(AdType::AdInterstitial, t.Success(), nullptr); },
       {}, {"isInterReady"}, false, 40.0f},
      {"rewarded ready: shown", true, true, 40.0f,
       [](AdUtilityTest& t) { AdUtility::Instance().ReqAd(AdType::AdRewarded, t.Success(), t.Error()); },
       {}, {"isRewardReady", "showReward"}, true, 40.0f},
      {"rewarded not ready with an error callback: error first, then the toast", true, false, 40.0f,
       [](AdUtilityTest& t) { AdUtility::Instance().ReqAd(AdType::AdRewarded, t.Success(), t.Error()); },
       {noAds, invalid}, {"isRewardReady"}, false, 40.0f},
      {"rewarded not ready without an error callback: nothing, no toast", true, false, 40.0f,
       [](AdUtilityTest& t) { AdUtility::Instance().ReqAd(AdType::AdRewarded, t.Success(), nullptr); },
       {}, {"isRewardReady"}, false, 40.0f},
      {"banners: no ad, no callback", true, true, 40.0f,
       [](AdUtilityTest& t) { AdUtility::Instance().ReqAd(AdType::AdBanners, t.Success(), t.Error()); },
       {}, {}, false, 40.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closing an interstitial left by the case before runs its success callback, which adds to the
    // events. The close therefore has to come before the clearing, or that "success" would be
    // counted for this case.
    CloseEveryAd();
    events.clear();
    Trevo::ClearRecentToasts();
    phone->calls.clear();
    // A new AdUtility starts with nothing showing. AdData is kept across the cases, so the hall
    // countdown is set by hand below and the battle one must stay at 20 through the whole table.
    AdUtility::Release();
    phone->interReady = c.interReady;
    phone->rewardReady = c.rewardReady;
    AdData::Instance().SetHallADInterLastSeconds(c.hallLeft);
    c.request(*this);
    EXPECT_EQ(Record(), c.seen);
    EXPECT_EQ(phone->Methods(), c.phoneCalls);
    EXPECT_EQ(AdUtility::Instance().IsShowingAD(), c.showing);
    EXPECT_EQ(AdData::Instance().HallADInterLastSeconds(), c.hallAfter);
    EXPECT_EQ(AdData::Instance().BattleADInterLastSeconds(), 20.0f) << "the other countdown is left alone";
  }
}

TEST_F(AdUtilityTest, ThePacedBattleInterstitialUsesTheBattleCountdown) {
  AdData::Instance().SetBattleADInterLastSeconds(0.0f);
  // Both countdowns are due, so a request that restarted the wrong one, or both, would show up in
  // the checks below.
  AdData::Instance().SetHallADInterLastSeconds(0.0f);
  phone->interReady = false;
  AdUtility::Instance().ReqBattleADInterstitial(Success(), Error());
  EXPECT_EQ(Record(), (std::vector<std::string>{std::string("error:") + adtest::kNoAdsText}));
  EXPECT_EQ(AdData::Instance().BattleADInterLastSeconds(), 20.0f);
  EXPECT_EQ(AdData::Instance().HallADInterLastSeconds(), 0.0f);
  events.clear();
  // The phone still has no interstitial ready, so this success can only come from the pacing: the
  // failed request before it had already restarted the countdown at 20.
  AdUtility::Instance().ReqBattleADInterstitial(Success(), Error());
  EXPECT_EQ(Record(), std::vector<std::string>{"success"}) << "not due any more";
}

TEST_F(AdUtilityTest, WithoutTheBridgeEveryRequestFailsWithNoAds) {
  Trevo::GameEntry::Reset();  // AD empty (the localization manager is gone too: the key is the text)
  AdUtility::Instance().ReqAd(AdType::AdRewarded, Success(), Error());
  AdUtility::Instance().ReqAd(AdType::AdInterstitial, Success(), nullptr);
  AdUtility::Instance().ShowBanner1();
  // One entry for three calls: the request without an error callback and the banner leave no
  // trace, and the rewarded failure raises no toast here, unlike a rewarded ad that is merely not
  // ready.
  EXPECT_EQ(Record(), std::vector<std::string>{"error:Ad.NoAds"});
  EXPECT_FALSE(AdUtility::Instance().IsShowingAD());
}

TEST_F(AdUtilityTest, TheContinuationRunsSuccessThenEndsTheShowing) {
  bool showingDuringSuccess = false;
  AdUtility::Instance().ReqAd(
      AdType::AdInterstitial, [&] { showingDuringSuccess = AdUtility::Instance().IsShowingAD(); }, Error());
  // The flag is up as soon as the request is accepted, before the phone has sent anything.
  EXPECT_TRUE(AdUtility::Instance().IsShowingAD());
  Answer("OnInterClosed");
  EXPECT_TRUE(showingDuringSuccess) << "success runs before IsShowingAD goes false";
  EXPECT_FALSE(AdUtility::Instance().IsShowingAD());
}

TEST_F(AdUtilityTest, ARewardedAdClosedEarlyRunsNothingAndEndsTheShowing) {
  AdUtility::Instance().ReqAd(AdType::AdRewarded, Success(), Error());
  // The phone reports only the close and no earned reward, so neither callback may run, yet the
  // flag and the game's pause must both be cleared.
  Answer("OnRewardClosed");
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(AdUtility::Instance().IsShowingAD());
  EXPECT_FALSE(base->IsGamePaused());
}

TEST_F(AdUtilityTest, BannersGoToTheirFixedSides) {
  auto& ads = AdUtility::Instance();
  ads.ShowBanner1();
  ads.ShowBanner2();
  ads.HideBanner1();
  ads.HideBanner2();
  EXPECT_EQ(phone->Methods(), (std::vector<std::string>{"showBanner1", "showBanner2", "hideBanner1", "hideBanner2"}));
  EXPECT_EQ(phone->calls[0].args, engine::JavaArgs{false}) << "banner 1 at the bottom";
  EXPECT_EQ(phone->calls[1].args, engine::JavaArgs{true}) << "banner 2 at the top";
  EXPECT_TRUE(events.empty());
}

TEST_F(AdUtilityTest, CountdownSettersClampAtZero) {
  auto& data = AdData::Instance();
  // NaN compares false with everything, so a clamp written as a plain "less than zero" test would
  // let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float v : {-5.0f, -0.0f, nan}) {
    data.SetHallADInterLastSeconds(v);
    data.SetBattleADInterLastSeconds(v);
    // Minus zero equals zero in this comparison, so the sign of the stored zero is not checked.
    EXPECT_EQ(data.HallADInterLastSeconds(), 0.0f) << v;
    EXPECT_EQ(data.BattleADInterLastSeconds(), 0.0f) << v;
    EXPECT_TRUE(data.CanHallADInterstitial()) << "exactly 0 is due";
    EXPECT_TRUE(data.CanBattleADInterstitial());
  }
  data.SetHallADInterLastSeconds(0.001f);
  EXPECT_FALSE(data.CanHallADInterstitial());
}

TEST_F(AdUtilityTest, TickCountsDownOnlyWhileNoAdIsShowing) {
  auto& data = AdData::Instance();
  // From 40 and 20, 10 seconds leave 30 and 10; 15 more leave 15 and, instead of -5, 0.
  data.Tick(10.0f);
  EXPECT_EQ(data.HallADInterLastSeconds(), 30.0f);
  EXPECT_EQ(data.BattleADInterLastSeconds(), 10.0f);
  data.Tick(15.0f);
  EXPECT_EQ(data.HallADInterLastSeconds(), 15.0f);
  EXPECT_EQ(data.BattleADInterLastSeconds(), 0.0f) << "clamped at 0";

  AdUtility::Instance().ReqAd(AdType::AdRewarded, Success(), Error());
  data.Tick(5.0f);
  EXPECT_EQ(data.HallADInterLastSeconds(), 15.0f) << "frozen while an ad is showing";
  Answer("OnRewardClosed");
  data.Tick(5.0f);
  EXPECT_EQ(data.HallADInterLastSeconds(), 10.0f) << "a rewarded ad closed early lets the countdown go on";

  // Requested through ReqAd and not the paced call, so the hall countdown goes on from 10 and is
  // not put back to 40.
  AdUtility::Instance().ReqAd(AdType::AdInterstitial, Success(), Error());
  data.Tick(5.0f);
  Answer("OnInterClosed");
  data.Tick(5.0f);
  EXPECT_EQ(data.HallADInterLastSeconds(), 5.0f) << "frozen during the interstitial, on again after it";

  // Subtracting -3 would raise the countdown from 5 to 8, and subtracting NaN would turn it into
  // NaN for good.
  for (float bad : {-3.0f, std::numeric_limits<float>::quiet_NaN()}) data.Tick(bad);
  EXPECT_EQ(data.HallADInterLastSeconds(), 5.0f) << "a bad frame time counts as none";
}

// Uses no fixture, so it empties the shared toast list itself, before and after. Of ten texts the
// two oldest, t1 and t2, are dropped.
TEST(ToastTest, KeepsTheLastEightTexts) {
  Trevo::ClearRecentToasts();
  framework::LogCapture log;
  for (int i = 1; i <= 10; ++i) Trevo::ShowToast("t" + std::to_string(i));
  EXPECT_TRUE(log.Has(framework::LogLevel::Info, "Toast: t10"));
  EXPECT_EQ(Trevo::RecentToasts(),
            (std::vector<std::string>{"t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10"}));
  Trevo::ClearRecentToasts();
}

}  // namespace
