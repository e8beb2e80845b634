// The online gift form through its real layout and the simulated ad service: the buttons while
// the countdown runs and once it has run out, the plain gift, the ad's three times the gift, no
// ad ready, an ad closed before its reward, the countdown's restart, and the turning light.
#include "FormFixture.h"
#include "LabelContrast.h"

#include "adservice/SimulatedAdService.h"
#include "engine/platform/JavaBridge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdData.h"
#include "game/ads/AdUtility.h"
#include "game/data/OnlineData.h"
#include "game/data/UserData.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/CommonButton.h"
#include "game/ui/OnlineForm.h"
#include "game/ui/Toast.h"
#include "tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <memory>
#include <string>
#include <vector>

namespace {

using Trevo::OnlineData;
using Trevo::OnlineForm;
using Trevo::UIFormId;

constexpr const char* kValid = "Assets/GM/UI/UISprites/online/button_valid.png";
constexpr const char* kInvalid = "Assets/GM/UI/UISprites/online/button_invalid.png";

class OnlineFormTest : public trevo_test::FormFixture {
 protected:
  // Nothing is ready at the ad service until a test says so (ReadyAds).
  void ToTheHallWithScriptedAds() {
    app::LaunchOptions options = Options();
    options.adsPolicy = "script";
    ToTheHall(options);
    ads = std::dynamic_pointer_cast<adservice::SimulatedAdService>(
        engine::JavaBridge::FindClass(adservice::SimulatedAdService::ClassName()));
    ASSERT_NE(ads, nullptr);
  }

  OnlineForm* OpenOnline() { return Open<OnlineForm>(UIFormId::OnlineForm); }

  // One tick of the countdown as the hall sends it: the time left, then the event.
  void Tick(float secondsLeft) {
    OnlineData::Instance().SetOnlineDrawLastSeconds(secondsLeft);
    Trevo::FireGameEvent(Trevo::OnOnlineDrawTimeEventArgs::Create());
    Frame();
  }

  static std::string TextAt(const OnlineForm& form, const char* path) {
    return form.GetNode().Find(path)->GetComponent<engine::ui::Text>()->GetText();
  }
  static std::string PictureOf(const OnlineForm& form, const char* path) {
    return form.GetNode().Find(path)->GetComponent<engine::ui::Image>()->Sprite();
  }
  // Both buttons show `picture`, and on it their labels read clearly (contrast 4.5:1 or more),
  // ready or not: white on the old orange gave about 2.1:1, white on the grey about 1.8:1.
  static void ExpectButtons(const OnlineForm& form, const char* picture) {
    for (const char* button : {"Panel/GetBtn", "Panel/GetADBtn"}) {
      EXPECT_EQ(PictureOf(form, button), picture) << button;
      const engine::Node* shown = form.GetNode().Find(button);
      EXPECT_GE(trevo_test::LabelContrast(shown, shown != nullptr ? shown->Find("Label") : nullptr), 4.5)
          << button << ": the label reads";
    }
  }
  static int Coins() { return Trevo::UserData::Instance().AssetCoinCurrent(); }
  static bool FormOpen() { return Trevo::UIExtension::HasUIForm(UIFormId::OnlineForm); }

  std::shared_ptr<adservice::SimulatedAdService> ads;
};

TEST_F(OnlineFormTest, WhileTheCountdownRunsTheButtonsAreNotReadyAndDoNothing) {
  ToTheHallWithScriptedAds();
  ads->SetRewardReady(true);
  OnlineForm* form = OpenOnline();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(TextAt(*form, "Panel/Gift/Coin/Amount"), "100");
  // The main form's countdown ticks every frame: the time left shows from the first tick.
  ExpectButtons(*form, kInvalid);

  Tick(125.4f);
  EXPECT_EQ(TextAt(*form, "Panel/LeftTime"), "02:06");
  Tap(*form, "Panel/GetBtn");
  Tap(*form, "Panel/GetADBtn");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(ads->CurrentAd(), adservice::SimulatedAdService::Showing::None) << "not even an ad is asked for";
  EXPECT_TRUE(FormOpen());
  ExpectButtons(*form, kInvalid);

  // The tick of the frame in which the countdown reaches 0 brings the empty text: ready.
  Tick(0.0f);
  EXPECT_EQ(TextAt(*form, "Panel/LeftTime"), "");
  ExpectButtons(*form, kValid);
}

struct Take {
  const char* name;
  const char* button;
  bool adReady;
  const char* adAnswer;  // what the ad service answers, or nullptr
  int coins;             // paid in the end
  bool toast;            // the "no video" toast was shown
};

TEST_F(OnlineFormTest, TakingTheGiftPaysOnceRestartsTheCountdownAndCloses) {
  const Take takes[] = {
      {"the plain gift", "Panel/GetBtn", true, nullptr, 100, false},
      {"the ad watched to its reward", "Panel/GetADBtn", true, "OnReward", 300, false},
      {"no rewarded ad ready", "Panel/GetADBtn", false, nullptr, 100, true},
  };
  ToTheHallWithScriptedAds();
  for (const Take& t : takes) {
    SCOPED_TRACE(t.name);
    const int before = Coins();
    Trevo::ClearRecentToasts();
    ads->SetRewardReady(t.adReady);
    OnlineData::Instance().SetOnlineDrawLastSeconds(0.0f);
    OnlineForm* form = OpenOnline();
    ASSERT_NE(form, nullptr);
    ExpectButtons(*form, kValid);  // ready before the form opened: no tick needed
    Tap(*form, t.button);
    if (t.adAnswer != nullptr) {
      EXPECT_EQ(ads->CurrentAd(), adservice::SimulatedAdService::Showing::Rewarded);
      ads->Answer(t.adAnswer);
      Frames(2);
    }
    Tap(*form, t.button);  // a second tap while the form fades out
    EXPECT_EQ(Coins() - before, t.coins);
    // The countdown restarted at 180 s (the main form's ticks have taken a few frames off since).
    EXPECT_NEAR(OnlineData::Instance().OnlineDrawLastSeconds(), OnlineData::OnlineDefaultSeconds, 0.2f);
    EXPECT_EQ(!Trevo::RecentToasts().empty(), t.toast);
    Frames(30);
    EXPECT_FALSE(FormOpen());

    // Opened again at once: counting down from about 180 s.
    form = OpenOnline();
    ASSERT_NE(form, nullptr);
    ExpectButtons(*form, kInvalid);
    Tick(179.99f);
    EXPECT_EQ(TextAt(*form, "Panel/LeftTime"), "03:00");
    Tap(*form, "Panel/Close");
    Frames(30);
    ASSERT_FALSE(FormOpen());
  }
}

// ... and lets the interstitial countdowns, frozen while the ad was up, go on at once.
TEST_F(OnlineFormTest, AnAdClosedBeforeItsRewardPaysNothingAndLeavesTheGiftReady) {
  ToTheHallWithScriptedAds();
  ads->SetRewardReady(true);
  OnlineData::Instance().SetOnlineDrawLastSeconds(0.0f);
  OnlineForm* form = OpenOnline();
  ASSERT_NE(form, nullptr);
  Tap(*form, "Panel/GetADBtn");
  Trevo::AdData& pacing = Trevo::AdData::Instance();
  const float hall = pacing.HallADInterLastSeconds();
  Frames(60);
  EXPECT_FLOAT_EQ(pacing.HallADInterLastSeconds(), hall) << "frozen while the ad is up";
  ads->Answer("OnRewardClosed");
  Frames(30);
  EXPECT_NEAR(pacing.HallADInterLastSeconds(), hall - 0.5f, 0.05f) << "counting again";
  EXPECT_FALSE(Trevo::AdUtility::Instance().IsShowingAD());
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(FormOpen());
  EXPECT_TRUE(OnlineData::Instance().CanDrawOnlineReward());
  ExpectButtons(*form, kValid);
}

// One gift pays 100, or 300 with its ad, whatever is pressed in whatever order: while the ad is
// on screen it takes every press (nothing reaches the form under it), and the form itself
// ignores its buttons until the ad has answered (a click that reaches it all the same).
TEST_F(OnlineFormTest, OneGiftPaysOnceWhateverIsPressedInWhateverOrder) {
  enum class Then { TapGet, TapGetAd, ClickGet, ClickGetAd, TapClose };
  struct Order {
    const char* name;
    std::vector<Then> whileTheAdIsUp;
    const char* answer;
    int coins;
  };
  const Order orders[] = {
      {"the plain button tapped under the ad", {Then::TapGet}, "OnReward", 300},
      {"the ad button tapped twice", {Then::TapGetAd}, "OnReward", 300},
      {"both buttons clicked while the ad is asked for", {Then::ClickGet, Then::ClickGetAd}, "OnReward", 300},
      {"the close button tapped under the ad", {Then::TapClose}, "OnReward", 300},
      {"the ad closed early, then the plain gift", {Then::TapGet}, "OnRewardClosed", 100},
  };
  ToTheHallWithScriptedAds();
  for (const Order& o : orders) {
    SCOPED_TRACE(o.name);
    const int before = Coins();
    ads->SetRewardReady(true);
    OnlineData::Instance().SetOnlineDrawLastSeconds(0.0f);
    OnlineForm* form = OpenOnline();
    ASSERT_NE(form, nullptr);
    Tap(*form, "Panel/GetADBtn");
    ASSERT_EQ(ads->CurrentAd(), adservice::SimulatedAdService::Showing::Rewarded);
    for (Then t : o.whileTheAdIsUp) {
      switch (t) {
        case Then::TapGet: Tap(*form, "Panel/GetBtn"); break;
        case Then::TapGetAd: Tap(*form, "Panel/GetADBtn"); break;
        case Then::TapClose: Tap(*form, "Panel/Close"); break;
        case Then::ClickGet: form->GetNode().Find("Panel/GetBtn")->GetComponent<Trevo::CommonButton>()->Release(); break;
        case Then::ClickGetAd: form->GetNode().Find("Panel/GetADBtn")->GetComponent<Trevo::CommonButton>()->Release(); break;
      }
    }
    EXPECT_EQ(Coins(), before) << "nothing is paid before the ad answers";
    EXPECT_TRUE(FormOpen());
    ASSERT_TRUE(ads->Answer(o.answer));
    Frames(2);
    if (std::string(o.answer) == "OnRewardClosed") {
      ASSERT_TRUE(FormOpen());
      Tap(*form, "Panel/GetBtn");
      Tap(*form, "Panel/GetBtn");
    }
    EXPECT_EQ(ads->CurrentAd(), adservice::SimulatedAdService::Showing::None) << "no second ad was asked for";
    Frames(2);
    EXPECT_EQ(ads->CurrentAd(), adservice::SimulatedAdService::Showing::None);
    EXPECT_EQ(Coins() - before, o.coins);
    Frames(30);
    ASSERT_FALSE(FormOpen());
  }
}

TEST_F(OnlineFormTest, EachOpeningTurnsOneLightAndClosingStopsIt) {
  ToTheHallWithScriptedAds();
  tween::TweenEngine& tweens = tween::TweenEngine::Current();
  for (int opening = 0; opening < 3; ++opening) {
    OnlineForm* form = OpenOnline();
    ASSERT_NE(form, nullptr);
    const engine::Node& light = *form->GetNode().Find("Panel/Gift/Light");
    const float before = light.LocalRotation();
    Frames(30);
    EXPECT_NE(light.LocalRotation(), before) << "the light turns";
    Tap(*form, "Panel/Close");
    Frames(30);
    ASSERT_FALSE(FormOpen());
    const float stopped = light.LocalRotation();
    Frames(10);
    EXPECT_EQ(light.LocalRotation(), stopped) << "closing stops it";
  }
  // Every opening killed the light of the one before: one paused tween is left, not three.
  EXPECT_EQ(tweens.Pause(OnlineForm::LightAnimationId), 1);
}

}  // namespace
