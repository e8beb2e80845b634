// The settlement form in the running game: the pointer's sweep and the multiplier under it, the
// payment through the collect and cancel buttons with and without ads, the level it advances,
// the way home 0.5 s after the payment, and one payment per settlement whatever is pressed.
#include "SettleFixture.h"

#include "framework/localization/LocalizationManager.h"
#include "game/ui/SettleForm.h"
#include "game/ui/SwitchForm.h"
#include "tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Trevo::SettleForm;
using Trevo::UIFormId;
using Trevo::UserData;

constexpr const char* kPointer = "Panel/RateBar/Track/RatePoint";
constexpr const char* kCollect = "Panel/CollectBtn";
constexpr const char* kCancel = "Panel/CancelBtn";

class SettleFormTest : public trevo_test::SettleFixture {
 protected:
  SettleForm* OpenSettle(bool isWin) { return Open<SettleForm>(UIFormId::SettleForm, std::any(isWin)); }

  void PlacePointer(float x) {
    WidgetOf(UIFormId::SettleForm, kPointer)->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({x, 0.0f});
  }
  // Taps a button with the pointer standing at `x` when the click lands.
  void TapWithPointerAt(const char* button, float x) {
    Tap(UIFormId::SettleForm, button, [&] { PlacePointer(x); });
  }
  int Coins() const { return UserData::Instance().AssetCoinCurrent(); }
  // Waits for the settlement to close, then takes the clouds away: in the hall nothing answers
  // the way home with a scene load, so they would stay over the screen.
  void FinishSettlement() {
    ASSERT_TRUE(FramesUntil([] { return !Trevo::UIExtension::HasUIForm(UIFormId::SettleForm); }, 90));
    if (Trevo::UIFormBase* clouds = Trevo::UIExtension::GetUIForm(UIFormId::SwitchForm)) clouds->Close(true);
    Trevo::RankData::Instance().SetWaitRankAnimation(false);
  }
};

TEST_F(SettleFormTest, ThePointerSweepsTheWholeBarFromTheMiddleAndLoops) {
  SettleForm* form = OpenSettle(true);
  ASSERT_NE(form, nullptr);
  // A sweep is 1.5 s: middle, right end (293.5), left end, middle, at constant speed.
  float lowest = 0.0f;
  float highest = 0.0f;
  for (int i = 0; i < 180; ++i) {
    Frame();
    lowest = std::min(lowest, form->PointerX());
    highest = std::max(highest, form->PointerX());
  }
  EXPECT_NEAR(highest, 293.5f, 15.0f);
  EXPECT_NEAR(lowest, -293.5f, 15.0f);
  EXPECT_GE(lowest, -293.5f);
  EXPECT_LE(highest, 293.5f);
  // Stopped, it stays where it stopped.
  form->StopCoinRateAnimation();
  const float stoppedAt = form->PointerX();
  Frames(30);
  EXPECT_FLOAT_EQ(form->PointerX(), stoppedAt);
  // Started again, it moves from the middle.
  form->StartCoinRateAnimation();
  EXPECT_FLOAT_EQ(form->PointerX(), 0.0f);
  Frame();
  Frame();
  EXPECT_GT(form->PointerX(), 0.0f) << "it heads for the right end first";
}

TEST_F(SettleFormTest, TheMultiplierIsTheZoneUnderThePointer) {
  SettleForm* form = OpenSettle(true);
  ASSERT_NE(form, nullptr);
  struct Case {
    float x;
    int rate;
  };
  // The x5 zone lies left of the middle; the middle itself is x4. Bounds belong to the zone left of them.
  for (const Case c : {Case{-293.5f, 2}, Case{-292.0f, 2}, Case{-291.0f, 3}, Case{-194.0f, 3}, Case{-150.0f, 4},
                       Case{-107.0f, 4}, Case{-50.0f, 5}, Case{-32.0f, 5}, Case{0.0f, 4}, Case{32.0f, 4}, Case{60.0f, 3},
                       Case{107.0f, 3}, Case{150.0f, 2}, Case{194.0f, 2}, Case{250.0f, 2}, Case{293.5f, 2}}) {
    PlacePointer(c.x);
    form->StopCoinRateAnimation();
    EXPECT_EQ(form->CoinRate(), c.rate) << "pointer at " << c.x;
  }
}

TEST_F(SettleFormTest, ReopeningTheCachedFormLeavesOneSweep) {
  tween::TweenEngine& tweens = tween::TweenEngine::Current();
  for (int round = 0; round < 3; ++round) {
    SettleForm* form = OpenSettle(round % 2 == 0);
    ASSERT_NE(form, nullptr);
    Frames(5);
    EXPECT_TRUE(tweens.IsTweening("CoinRateTween"));
    form->OnResume();  // as after a pause: the sweep starts again from the middle
    form->Close(true);
    Frame();
  }
  // Each start kills the sweep before it (paused ones would pile up in the cached form).
  EXPECT_EQ(tweens.Kill("CoinRateTween"), 1);
}

TEST_F(SettleFormTest, ThePaymentIsTheBaseCoinTimesTheMultiplierTheAdEarned) {
  struct Case {
    const char* name;
    bool isWin;
    const char* button;
    bool rewardReady;
    int paid;       // level 1's LevelCoin is 100
    int levelAfter;
    int climb;      // places the level earned (RankChange)
  };
  const Case cases[] = {
      {"won, collected at x5, reward watched", true, kCollect, true, 500, 2, 3},
      {"won, collected at x5, no ad to watch", true, kCollect, false, 100, 2, 1},
      {"won, cancelled, nothing earned", true, kCancel, true, 100, 2, 0},
      {"lost, collected at x5, reward watched", false, kCollect, true, 500, 1, 2},
      {"lost, cancelled, nothing earned", false, kCancel, true, 100, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData::Instance().SetLevel(1);
    Trevo::RankData::Instance().RankChange = c.climb;
    ads->SetRewardReady(c.rewardReady);
    Trevo::ClearRecentToasts();
    SettleForm* form = OpenSettle(c.isWin);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->BaseCoin(), 100);
    const int before = Coins();
    TapWithPointerAt(c.button, -50.0f);
    if (AdShowing()) {
      EXPECT_EQ(Coins(), before) << "nothing is paid while the ad plays";
      Answer("OnReward");
    }
    EXPECT_EQ(Coins() - before, c.paid);
    EXPECT_EQ(UserData::Instance().Level(), c.levelAfter);
    EXPECT_EQ(Trevo::RankData::Instance().WaitRankAnimation(), c.climb > 0)
        << "the leaderboard waits to show a climb only when there is one";
    // The hall interstitial was not due (its countdown runs 40 s from the start): none showed.
    EXPECT_FALSE(AdShowing());
    if (std::string(c.button) == kCollect && !c.rewardReady) {
      ASSERT_FALSE(Trevo::RecentToasts().empty());
      EXPECT_EQ(Trevo::RecentToasts().back(), Trevo::GameEntry::Localization()->GetString("Ad.Invalid"));
    }
    FinishSettlement();
  }
}

TEST_F(SettleFormTest, TheLastLevelWonStaysTheLastLevel) {
  UserData::Instance().SetLevel(UserData::MaxLevel);
  SettleForm* form = OpenSettle(true);
  ASSERT_NE(form, nullptr);
  const int before = Coins();
  Tap(UIFormId::SettleForm, kCancel);
  EXPECT_EQ(UserData::Instance().Level(), UserData::MaxLevel);
  EXPECT_EQ(Coins() - before, form->BaseCoin());
  EXPECT_EQ(form->BaseCoin(), 1275) << "level 48's LevelCoin";
}

TEST_F(SettleFormTest, TheWayHomeComesHalfASecondAfterThePaymentWithTheSwitchForm) {
  CountBackHome();
  ads->SetRewardReady(true);
  OpenSettle(true);
  const int before = Coins();
  Tap(UIFormId::SettleForm, kCollect);
  ASSERT_TRUE(AdShowing());
  // While the ad plays the game stands still: no payment, no way home.
  Seconds(2.0f);
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(backHomes, 0);
  Answer("OnReward");
  ASSERT_GT(Coins(), before) << "paid with the reward's answer";
  EXPECT_TRUE(FramesUntil([] { return Trevo::UIExtension::HasUIForm(UIFormId::SwitchForm); }, 3)) << "the clouds come";
  float waited = 0.0f;
  while (backHomes == 0 && waited < 1.0f) {
    Frame();
    waited += kFrame;
  }
  EXPECT_EQ(backHomes, 1);
  EXPECT_GE(waited, 0.5f - kFrame) << "never before half a second";
  EXPECT_LE(waited, 0.5f + 3 * kFrame);
  // Then the form fades out and closes, sending the game home once.
  EXPECT_TRUE(FramesUntil([] { return !Trevo::UIExtension::HasUIForm(UIFormId::SettleForm); }, 30));
  Frames(60);
  EXPECT_EQ(backHomes, 1);
}

TEST_F(SettleFormTest, OneSettlementPaysOnceWhateverIsPressed) {
  ads->SetRewardReady(true);
  // A second press after a plain cancel does nothing.
  SettleForm* form = OpenSettle(true);
  ASSERT_NE(form, nullptr);
  int before = Coins();
  Tap(UIFormId::SettleForm, kCancel);
  Tap(UIFormId::SettleForm, kCollect);
  EXPECT_FALSE(AdShowing()) << "the second press asks for no ad";
  EXPECT_EQ(Coins() - before, form->BaseCoin());
  EXPECT_EQ(UserData::Instance().Level(), 2);
  FinishSettlement();

  // Cancel while the reward is still on screen does nothing; the reward pays its multiplier.
  form = OpenSettle(true);
  before = Coins();
  TapWithPointerAt(kCollect, -50.0f);
  ASSERT_TRUE(AdShowing());
  Tap(UIFormId::SettleForm, kCancel);
  EXPECT_TRUE(form->IsAnswerPending());
  Answer("OnReward");
  EXPECT_EQ(Coins() - before, 5 * form->BaseCoin());
  EXPECT_EQ(UserData::Instance().Level(), 3);
  FinishSettlement();

  // A reward closed before its end answers nothing: the buttons work again, and pay once.
  form = OpenSettle(true);
  before = Coins();
  Tap(UIFormId::SettleForm, kCollect);
  Answer("OnRewardClosed");
  EXPECT_EQ(Coins(), before);
  EXPECT_FALSE(form->IsAnswerPending());
  Tap(UIFormId::SettleForm, kCancel);
  Tap(UIFormId::SettleForm, kCancel);
  EXPECT_EQ(Coins() - before, form->BaseCoin());
  EXPECT_EQ(UserData::Instance().Level(), 4);
}

TEST_F(SettleFormTest, TheDumpShowsThePointerAndWhatWillBePaidWhileOpen) {
  EXPECT_TRUE(game->Dump()["settle"].is_null());
  SettleForm* form = OpenSettle(false);
  ASSERT_NE(form, nullptr);
  PlacePointer(-60.0f);
  form->StopCoinRateAnimation();
  const nlohmann::json settle = game->Dump()["settle"];
  EXPECT_FLOAT_EQ(settle["pointerX"].get<float>(), -60.0f);
  EXPECT_EQ(settle["coinRate"], 5);
  EXPECT_EQ(settle["baseCoin"], 100);
  EXPECT_EQ(settle["isWin"], false);
  EXPECT_EQ(MissingTexts(), std::vector<std::string>{}) << "every text of the layout is in the dictionary";
}

}  // namespace
