// The whole road of an ad: AdUtility -> AdController -> JavaBridge -> the simulated service ->
// engine messages -> the caller's continuation, frame by frame, with the game paused meanwhile.

#include "adservice/SimulatedAdService.h"
#include "engine/platform/JavaBridge.h"
#include "game/ads/AdData.h"
#include "game/ads/AdUtility.h"

#include "AdTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using adservice::ReadinessPolicy;
using adservice::SimulatedAdService;
using Trevo::AdData;
using Trevo::AdType;
using Trevo::AdUtility;

class AdChainTest : public adtest::AdFixture {
 public:
  void UseService(ReadinessPolicy policy) {
    SimulatedAdService::Options o;
    o.policy = policy;
    o.interactive = false;
    service = std::make_shared<SimulatedAdService>(o);
    engine::JavaBridge::RegisterClass(adtest::kClassName, service);
  }
  // One frame as the app runs it: the service on real time, the messages, the main form's
  // countdown.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      service->Tick(1.0f / 60.0f, nullptr);
      engine::JavaBridge::DeliverMessages();
      AdData::Instance().Tick(1.0f / 60.0f);
    }
  }
  std::shared_ptr<SimulatedAdService> service;
};

TEST_F(AdChainTest, APacedInterstitialPausesTheGameUntilItClosesThenContinues) {
  UseService(ReadinessPolicy::Always);
  AdData::Instance().SetHallADInterLastSeconds(0.0f);
  base->SetGameSpeed(0.75f);
  int continued = 0;
  AdUtility::Instance().ReqHallADInterstitial([&] { ++continued; }, [&](const std::string&) { ADD_FAILURE(); });

  EXPECT_EQ(service->CurrentAd(), SimulatedAdService::Showing::Interstitial);
  EXPECT_TRUE(base->IsGamePaused());
  EXPECT_TRUE(AdUtility::Instance().IsShowingAD());
  Frames(170);  // 2.83 s: the ad is still on screen
  EXPECT_EQ(continued, 0);
  EXPECT_TRUE(base->IsGamePaused());
  EXPECT_EQ(AdData::Instance().HallADInterLastSeconds(), 40.0f) << "the countdown stands while the ad shows";
  EXPECT_EQ(AdData::Instance().BattleADInterLastSeconds(), 20.0f);

  Frames(20);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(base->GameSpeed(), 0.75f) << "resumed at the speed it had";
  EXPECT_FALSE(AdUtility::Instance().IsShowingAD());
  EXPECT_LT(AdData::Instance().HallADInterLastSeconds(), 40.0f) << "counting again";

  // Asked again at once: not due, so the caller goes straight on and nothing is shown.
  AdUtility::Instance().ReqHallADInterstitial([&] { ++continued; }, nullptr);
  EXPECT_EQ(continued, 2);
  EXPECT_EQ(service->CurrentAd(), SimulatedAdService::Showing::None);
}

TEST_F(AdChainTest, ARewardedAdWatchedToTheEndPaysOnceAndResumes) {
  UseService(ReadinessPolicy::Always);
  int paid = 0;
  AdUtility::Instance().ReqAd(AdType::AdRewarded, [&] { ++paid; }, nullptr);
  EXPECT_TRUE(base->IsGamePaused());
  Frames(60 * 5 + 5);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(base->IsGamePaused());
  EXPECT_FALSE(AdUtility::Instance().IsShowingAD());
  EXPECT_FALSE(Ad().HasRewardContinuation());
}

TEST_F(AdChainTest, AScriptedEarlyCloseRunsNoCallbackButResumes) {
  UseService(ReadinessPolicy::Script);
  int paid = 0;
  int failed = 0;
  AdUtility::Instance().ReqAd(AdType::AdRewarded, [&] { ++paid; }, [&](const std::string&) { ++failed; });
  EXPECT_EQ(failed, 1) << "nothing is ready until the script says so";
  EXPECT_FALSE(base->IsGamePaused());

  service->SetRewardReady(true);
  AdUtility::Instance().ReqAd(AdType::AdRewarded, [&] { ++paid; }, [&](const std::string&) { ++failed; });
  Frames(600);
  EXPECT_TRUE(base->IsGamePaused()) << "headless under a script, only the script answers";
  service->Answer("OnRewardClosed");
  Frames(1);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(base->IsGamePaused());
  EXPECT_FALSE(AdUtility::Instance().IsShowingAD()) << "closed without reward: gone all the same";
}

// The settlement's way: a rewarded ad pays, and its payment asks for an interstitial. The
// service sends the reward and then the rewarded ad's close; the game stays paused until the
// interstitial, shown after that close, has closed too.
TEST_F(AdChainTest, AnInterstitialAskedForByARewardKeepsTheGamePausedUntilItCloses) {
  UseService(ReadinessPolicy::Always);
  int paid = 0;
  int continued = 0;
  AdUtility::Instance().ReqAd(
      AdType::AdRewarded,
      [&] {
        ++paid;
        AdUtility::Instance().ReqAd(AdType::AdInterstitial, [&] { ++continued; }, nullptr);
      },
      nullptr);
  Frames(60 * 5 + 2);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(service->CurrentAd(), SimulatedAdService::Showing::Interstitial);
  EXPECT_TRUE(base->IsGamePaused()) << "the reward's close must not resume the game under the interstitial";
  Frames(60 * 3 - 10);
  EXPECT_TRUE(base->IsGamePaused());
  EXPECT_EQ(continued, 0);
  Frames(20);
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(base->IsGamePaused());
  EXPECT_FALSE(AdUtility::Instance().IsShowingAD());
}

// Two requests while the first ad is on screen: the service would refuse the second show, so
// it waits; each request's continuation runs once, at the end of its own ad.
TEST_F(AdChainTest, ASecondRequestWaitsForTheAdOnScreenAndEachRunsOnce) {
  UseService(ReadinessPolicy::Always);
  std::vector<std::string> ran;
  AdUtility::Instance().ReqAd(AdType::AdInterstitial, [&] { ran.push_back("inter"); }, nullptr);
  AdUtility::Instance().ReqAd(AdType::AdRewarded, [&] { ran.push_back("reward"); }, nullptr);
  EXPECT_EQ(service->CurrentAd(), SimulatedAdService::Showing::Interstitial);
  Frames(60 * 3 + 2);
  EXPECT_EQ(ran, std::vector<std::string>{"inter"});
  EXPECT_EQ(service->CurrentAd(), SimulatedAdService::Showing::Rewarded);
  EXPECT_TRUE(base->IsGamePaused());
  Frames(60 * 5 + 2);
  EXPECT_EQ(ran, (std::vector<std::string>{"inter", "reward"}));
  EXPECT_FALSE(base->IsGamePaused());
  Frames(60 * 10);
  EXPECT_EQ(ran.size(), 2u) << "nothing runs twice";
}

TEST_F(AdChainTest, BannersReachTheService) {
  UseService(ReadinessPolicy::Never);
  AdUtility::Instance().ShowBanner1();
  AdUtility::Instance().ShowBanner2();
  EXPECT_TRUE(service->GetBanner(1).shown);
  EXPECT_FALSE(service->GetBanner(1).top);
  EXPECT_TRUE(service->GetBanner(2).top);
  AdUtility::Instance().HideBanner2();
  EXPECT_FALSE(service->GetBanner(2).shown);
}

}  // namespace
