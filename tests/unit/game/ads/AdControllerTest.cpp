/*
 * Drives the ad controller against a fake phone that records each Java call, and plays the ad
 * service's part by sending its messages through Answer. A show goes out as a recorded call, the
 * answer comes back into the controller, and the tests then look at which continuations ran and
 * whether the game is paused. An answer takes effect before Answer returns, so no frames are run
 * here. The native ad tests first check the conversion of a panel to pixels by itself, then the
 * same result as the JSON argument that reaches the phone.
 */
#include "engine/platform/ReferenceScreen.h"
#include "game/ads/AdController.h"
#include "game/ads/NativeData.h"

#include "AdTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using framework::LogLevel;
using Trevo::NativeData;
using Trevo::NativePanel;
using Trevo::NativeType;

// Adds two counted continuations to the shared ad fixture, so that a test can tell whose ad was
// paid when two are in play.
class AdControllerTest : public adtest::AdFixture {
 public:
  int runsA = 0;
  int runsB = 0;
  // Each call gives a new continuation that counts into this fixture, so it must not run after the
  // fixture is gone.
  Trevo::OnAdClose A() {
    return [this] { ++runsA; };
  }
  Trevo::OnAdClose B() {
    return [this] { ++runsB; };
  }
};

TEST_F(AdControllerTest, TheLaunchComponentCarriesAWorkingController) {
  ASSERT_NE(Trevo::GameEntry::AD(), nullptr);
  EXPECT_TRUE(Ad().IsInterReady());
  // Changes the phone's answer between the two queries, which shows that readiness is asked of the
  // phone and not assumed.
  phone->rewardReady = false;
  EXPECT_FALSE(Ad().IsRewardReady());
  EXPECT_EQ(phone->Methods(), (std::vector<std::string>{"isInterReady", "isRewardReady"}));
  EXPECT_TRUE(phone->calls[0].args.empty());
}

// One ad on screen at a time, one continuation per show, and the pause: what each sequence of
// shows and answers (in the order the service sends them) runs, and whether the game is left
// paused.
TEST_F(AdControllerTest, OneAdAtATimeEachWithItsContinuation) {
  // The steps take the fixture as a parameter, so the table's lambdas need no capture. The last
  // three fields are the state after the final answer.
  struct Case {
    const char* name;
    std::function<void(AdControllerTest&)> steps;
    int runsA;
    int runsB;
    bool pausedAfter;
  };
  const Case cases[] = {
      {"an interstitial closed runs its continuation once and resumes",
       [](AdControllerTest& t) {
         t.Ad().ShowInter(t.A());
         EXPECT_TRUE(t.base->IsGamePaused()) << "a show pauses";
         Answer("OnInterClosed");
         // The repeated close finds no ad on screen, so the count must stay at 1.
         Answer("OnInterClosed");
       },
       1, 0, false},
      {"OnInterClosed with no interstitial on screen does not resume",
       [](AdControllerTest& t) {
         // Paused by hand, with no ad behind it: if the stray close resumed the game, the expected
         // pause at the end would be gone.
         t.base->PauseGame();
         Answer("OnInterClosed");
       },
       0, 0, true},
      {"the reward runs the continuation; its close, with nothing left to run, resumes",
       [](AdControllerTest& t) {
         t.Ad().ShowReward(t.A());
         Answer("OnReward");
         // Payment and resume are separate steps: OnReward runs the continuation, but the pause
         // lasts until OnRewardClosed.
         EXPECT_EQ(t.runsA, 1);
         EXPECT_TRUE(t.base->IsGamePaused()) << "the rewarded ad is on screen until its close";
         Answer("OnRewardClosed");
       },
       1, 0, false},
      {"OnRewardClosed alone drops the continuation and resumes",
       [](AdControllerTest& t) {
         t.Ad().ShowReward(t.A());
         Answer("OnRewardClosed");
         EXPECT_FALSE(t.Ad().HasRewardContinuation());
         // The close has already resumed the game, so it is paused again by hand; otherwise a late
         // OnReward that wrongly resumed could not be noticed.
         t.base->PauseGame();
         Answer("OnReward");  // too late: no rewarded ad is on screen, nothing runs and nothing resumes
       },
       0, 0, true},
      {"OnReward with no rewarded ad on screen does not resume",
       [](AdControllerTest& t) {
         t.base->PauseGame();
         Answer("OnReward");
       },
       0, 0, true},
      {"a second rewarded ad waits for the first; each pays its own continuation",
       [](AdControllerTest& t) {
         // The cases share one phone, and shows from earlier cases are still in its record.
         t.phone->calls.clear();
         t.Ad().ShowReward(t.A());
         t.Ad().ShowReward(t.B());
         EXPECT_EQ(t.phone->Methods(), std::vector<std::string>{"showReward"}) << "the phone refuses a second show";
         Answer("OnReward");
         // The first close does two things: it ends A's ad and sends the waiting show to the
         // phone. That is why a second showReward appears below with no further request.
         Answer("OnRewardClosed");
         EXPECT_EQ(t.runsA, 1);
         EXPECT_EQ(t.phone->Methods(), (std::vector<std::string>{"showReward", "showReward"}));
         EXPECT_TRUE(t.base->IsGamePaused()) << "the second ad is on screen";
         Answer("OnReward");
         Answer("OnRewardClosed");
       },
       1, 1, false},
      {"a reward whose continuation shows an interstitial stays paused until that closes",
       [](AdControllerTest& t) {
         t.phone->calls.clear();
         // The continuation asks for an ad while the rewarded one is still on screen, so the
         // request has to wait. It does not count itself, hence the expected runs are 0 for A and
         // 1 for B.
         t.Ad().ShowReward([&t] { t.Ad().ShowInter(t.B()); });
         Answer("OnReward");
         EXPECT_EQ(t.phone->Methods(), std::vector<std::string>{"showReward"}) << "not over the rewarded ad";
         Answer("OnRewardClosed");  // the service always closes the rewarded ad after its reward
         EXPECT_EQ(t.phone->Methods(), (std::vector<std::string>{"showReward", "showInter"}));
         EXPECT_TRUE(t.base->IsGamePaused()) << "the interstitial is on screen";
         Answer("OnInterClosed");
       },
       0, 1, false},
      {"a rewarded ad asked for during an interstitial waits; a stray close changes nothing",
       [](AdControllerTest& t) {
         t.Ad().ShowInter(t.A());
         t.Ad().ShowReward(t.B());
         // The rewarded ad is only waiting, so this close can't be its own. Taking it as such
         // would drop B's continuation and resume the game under the interstitial.
         Answer("OnRewardClosed");
         EXPECT_TRUE(t.Ad().HasInterstitialContinuation());
         EXPECT_TRUE(t.Ad().HasRewardContinuation()) << "the waiting ad keeps its continuation";
         EXPECT_TRUE(t.base->IsGamePaused());
         Answer("OnInterClosed");
         EXPECT_EQ(t.Ad().AdOnScreen(), Trevo::AdController::AdKind::Rewarded);
         // Now it is the rewarded ad's own close, and it comes without OnReward, so B is dropped
         // unpaid and its expected count is 0.
         Answer("OnRewardClosed");
       },
       1, 0, false},
      {"an interstitial started by a continuation keeps its own continuation",
       [](AdControllerTest& t) {
         // The second show is asked for while the first one's close is being handled. If the
         // controller cleared its continuation after running it, B would be lost.
         t.Ad().ShowInter([&t] { t.Ad().ShowInter(t.B()); });
         Answer("OnInterClosed");
         EXPECT_TRUE(t.Ad().HasInterstitialContinuation());
         EXPECT_TRUE(t.base->IsGamePaused()) << "the second ad is on screen";
         Answer("OnInterClosed");
       },
       0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Some cases end paused on purpose, so counters and game speed are set back before each one.
    // The controller is not reset: the checks for no ad on screen and none waiting also ensure
    // that the next case starts from an idle controller.
    runsA = runsB = 0;
    base->ResetNormalGameSpeed();
    c.steps(*this);
    EXPECT_EQ(runsA, c.runsA);
    EXPECT_EQ(runsB, c.runsB);
    EXPECT_EQ(base->IsGamePaused(), c.pausedAfter);
    EXPECT_FALSE(Ad().AdOnScreen().has_value());
    EXPECT_EQ(Ad().WaitingCount(), 0u);
  }
}

// The speed goes 0.5, 0, 0.5. A starting speed other than the normal one tells a restored speed
// from a plain reset.
TEST_F(AdControllerTest, ResumeRestoresTheSpeedBeforeTheAd) {
  base->SetGameSpeed(0.5f);
  Ad().ShowInter(A());
  EXPECT_EQ(base->GameSpeed(), 0.0f);
  Answer("OnInterClosed");
  EXPECT_EQ(base->GameSpeed(), 0.5f);
}

TEST_F(AdControllerTest, OperationsCallTheirJavaMethodsWithTheirArguments) {
  Ad().ShowInter(A());
  // Without this close the rewarded ad would wait behind the interstitial and showReward would not
  // be second in the list. The rewarded ad itself is never closed here, so the banner and native
  // calls also prove that they don't wait for an ad on screen.
  Answer("OnInterClosed");
  Ad().ShowReward(B());
  Ad().ShowBanner1(true);
  Ad().HideBanner1();
  Ad().ShowBanner2(false);
  Ad().HideBanner2();
  Ad().HideNative();
  EXPECT_EQ(phone->Methods(), (std::vector<std::string>{"showInter", "showReward", "showBanner1", "hideBanner1",
                                                         "showBanner2", "hideBanner2", "hideNative"}));
  EXPECT_EQ(phone->calls[2].args, engine::JavaArgs{true});
  EXPECT_EQ(phone->calls[4].args, engine::JavaArgs{false});
  // The indexes follow the list above; 2 and 4 are the two banner shows, the only calls that carry
  // an argument.
  for (int i : {0, 1, 3, 5, 6}) EXPECT_TRUE(phone->calls[i].args.empty()) << phone->calls[i].method;
}

TEST_F(AdControllerTest, WithoutTheJavaClassNothingIsReadyAndNothingCrashes) {
  engine::JavaBridge::UnregisterClass(adtest::kClassName);
  framework::LogCapture log;
  EXPECT_FALSE(Ad().IsInterReady());
  EXPECT_FALSE(Ad().IsRewardReady());
  Ad().ShowBanner1(false);
  // One error for each of the two readiness queries and one for the banner. A query that can't
  // reach Java counts as not ready.
  EXPECT_EQ(log.Count(LogLevel::Error, "is not available"), 3);
}

TEST_F(AdControllerTest, NativeAnswersAreOnlyLogged) {
  framework::LogCapture log;
  Answer("OnNativeShowed", "{\"a\":1}");
  Answer("OnNativeClose", "bye now");
  EXPECT_TRUE(log.Has(LogLevel::Info, "OnNativeShowed {\"a\":1}"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "OnNativeClose bye now"));
  EXPECT_FALSE(base->IsGamePaused());
  // A message that names no known method is reported once as a warning and otherwise dropped.
  Answer("OnSomethingElse");
  EXPECT_EQ(log.Count(LogLevel::Warning, "has no method 'OnSomethingElse'"), 1);
}

// The text is compared exactly, so a space or another key order would fail. The initialiser gives
// width, height, x, y, type and index in that order.
TEST(NativeDataTest, JsonIsCompactWithKeysInFieldOrder) {
  NativeData d{300, 200, -10, 20, 2, 0};
  EXPECT_EQ(d.ToJson(), R"({"width":300,"height":200,"x":-10,"y":20,"type":2,"index":0})");
}

// The ratio rule: a match value of exactly 0 scales by height, any other by width; sizes and
// positions truncate toward zero and the centre moves back by half the size.
TEST(NativeDataTest, PlacementFollowsTheCanvasScaler) {
  struct Case {
    const char* name;
    NativePanel panel;
    NativeType type;
    NativeData expected;
  };
  // Fills a panel whose scaler has the engine's reference size, so a case states only the panel,
  // the match value and the screen.
  auto panel = [](float w, float h, float x, float y, float match, float screenW, float screenH) {
    NativePanel p;
    p.rectWidth = w;
    p.rectHeight = h;
    p.screenX = x;
    p.screenY = y;
    p.parentScaler = Trevo::CanvasScaler{engine::kReferenceSize.x, engine::kReferenceSize.y, match};
    p.screenWidth = screenW;
    p.screenHeight = screenH;
    return p;
  };
  // In the second case the ratio is 1000 / 1920 = 0.5208: 300 and 200 become 156.25 and 104.17,
  // cut to 156 and 104. The centre 540.9, 500.7 is cut to 540, 500 and moves back by 78 and 52,
  // giving 462, 448. In the last case the ratio is 1, so -10.7 becomes -10 and then -10 - 2 = -12,
  // while -0.5 becomes 0 and then 0 - 1 = -1.
  const Case cases[] = {
      {"match 0 scales by height", panel(300, 200, 270, 480, 0.0f, 540, 960), NativeType::NativeTemplate,
       {150, 100, 195, 430, 1, 0}},
      {"match 0 by height, fractions truncated", panel(300, 200, 540.9f, 500.7f, 0.0f, 1080, 1000),
       NativeType::NativeTemplate, {156, 104, 462, 448, 1, 0}},
      {"match 0.5 scales by width", panel(300, 200, 540.9f, 500.7f, 0.5f, 1080, 1000), NativeType::NativeFeed,
       {300, 200, 390, 400, 2, 0}},
      {"match 1 scales by width", panel(300, 200, 540, 960, 1.0f, 540, 960), NativeType::NativeFeed,
       {150, 100, 465, 910, 2, 0}},
      {"negative centre truncates toward zero, odd sizes halve down", panel(5, 3, -10.7f, -0.5f, 1.0f, 1080, 1920),
       NativeType::NativeTemplate, {5, 3, -12, -1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto got = Trevo::MakeNativeData(c.panel, c.type, error);
    // Stops the test here, since the next line reads through the result and there is none when a
    // panel can't be placed; the error text then tells why.
    ASSERT_TRUE(got.has_value()) << error;
    EXPECT_EQ(*got, c.expected) << got->ToJson();
  }
}

TEST_F(AdControllerTest, ShowNativeLogsAndSendsTheJson) {
  framework::LogCapture log;
  NativePanel p;
  p.rectWidth = 300;
  p.rectHeight = 200;
  p.screenX = 270;
  p.screenY = 480;
  p.parentScaler = Trevo::CanvasScaler{engine::kReferenceSize.x, engine::kReferenceSize.y, 0.0f};
  p.screenWidth = 540;
  p.screenHeight = 960;
  Ad().ShowNative(p, NativeType::NativeFeed);
  // Half scale from 960 / 1920: the size is 150 by 100, x is 270 - 75 = 195 and y is 480 - 50 =
  // 430. The same string must be both logged and sent as the single argument.
  const std::string json = R"({"width":150,"height":100,"x":195,"y":430,"type":2,"index":0})";
  EXPECT_TRUE(log.Has(LogLevel::Info, json));
  ASSERT_EQ(phone->Methods(), std::vector<std::string>{"showNative"});
  EXPECT_EQ(phone->calls[0].args, engine::JavaArgs{json});
}

// A panel that can not be placed logs an error and nothing reaches the phone.
TEST_F(AdControllerTest, ShowNativeRefusesPanelsItCanNotPlace) {
  // Each case spoils one field of an otherwise placeable panel, so the refusal can only come from
  // that field.
  struct Case {
    const char* name;
    std::function<void(NativePanel&)> change;
    const char* logFragment;
  };
  // The second and third cases would make the ratio zero or divide by zero. The last two give
  // values that have no int to hold them, and converting such a float is undefined in C++, so they
  // have to be caught before the cast.
  const Case cases[] = {
      {"not under a canvas", [](NativePanel& p) { p.parentScaler.reset(); }, "error! panel must be canvas child"},
      {"zero screen height", [](NativePanel& p) { p.screenHeight = 0; }, "give no scale"},
      {"zero reference height", [](NativePanel& p) { p.parentScaler->referenceHeight = 0; }, "give no scale"},
      {"NaN centre", [](NativePanel& p) { p.screenX = std::numeric_limits<float>::quiet_NaN(); },
       "does not give a placement"},
      {"size beyond 32 bits", [](NativePanel& p) { p.rectWidth = 1e30f; }, "does not give a placement"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NativePanel p;
    p.rectWidth = 300;
    p.rectHeight = 200;
    p.parentScaler = Trevo::CanvasScaler{};
    p.screenWidth = 1080;
    p.screenHeight = 1920;
    c.change(p);
    // A new capture and an emptied call record in each round, so the single error and the missing
    // call belong to this case alone.
    framework::LogCapture log;
    phone->calls.clear();
    Ad().ShowNative(p, NativeType::NativeTemplate);
    EXPECT_EQ(log.Count(LogLevel::Error, c.logFragment), 1);
    EXPECT_TRUE(phone->calls.empty());
  }
  framework::LogCapture log;
  // A panel left at its defaults has no parent scaler, so it is refused with the same message as
  // the first case.
  NativePanel orphan;
  Ad().ShowNative(orphan, NativeType::NativeTemplate);
  EXPECT_TRUE(log.Has(LogLevel::Error, "error! panel must be canvas child")) << "the exact line";
}

}  // namespace
