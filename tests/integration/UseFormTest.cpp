// The chariot offer in the running game: putting a chariot to use, getting one for a rewarded ad
// or declining it (the settlement of the won level always follows a GET), the picture loaded
// through the resource loader, the turning light, and reopening the cached form.
#include "LabelContrast.h"
#include "SettleFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/Log.h"
#include "game/data/UseFormOpenParams.h"
#include "game/ui/SettleForm.h"
#include "game/ui/UseForm.h"
#include "tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Trevo::EMallState;
using Trevo::EUseFormType;
using Trevo::UIExtension;
using Trevo::UIFormId;
using Trevo::UseForm;
using Trevo::UseFormOpenParams;
using Trevo::UserData;

// Adds a record of mall state changes to the settlement fixture. A test opens the offer through
// OpenUse, presses a button through the real hit test, then compares UserData, stateChanges and
// the settlement that did or did not follow.
class UseFormTest : public trevo_test::SettleFixture {
 protected:
  void SetUp() override {
    SettleFixture::SetUp();
    // The subscription has to come after the base SetUp, which boots the game and with it the
    // event component. The event id, `this` and "test" together identify the handler, so TearDown
    // must pass the same three.
    Trevo::GameEntry::Event()->Subscribe(Trevo::OnMallItemStateChangeEventArgs::EventId, this, "test",
                                         [this](const framework::EventPool::Sender&, const framework::GameEventArgs& e) {
                                           stateChanges.push_back(
                                               static_cast<const Trevo::OnMallItemStateChangeEventArgs&>(e).MallID());
                                         });
  }
  void TearDown() override {
    // Unsubscribes while the game still exists, because the base TearDown shuts it down and the
    // handler captures this fixture. The null check covers a setup that ended before the event
    // component was there.
    if (Trevo::GameEntry::Event() != nullptr)
      Trevo::GameEntry::Event()->Unsubscribe(Trevo::OnMallItemStateChangeEventArgs::EventId, this, "test");
    SettleFixture::TearDown();
  }

  UseForm* OpenUse(int mallID, EUseFormType type) {
    return Open<UseForm>(UIFormId::UseForm, std::any(UseFormOpenParams(mallID, type)));
  }
  // The settlement that follows a GET, as a won level; nullptr when none opened.
  const Trevo::SettleForm* Settlement() {
    // The wait's result is dropped on purpose: if no settlement opens within 10 frames, the lookup
    // gives nullptr, the cast keeps it, and the caller's ASSERT_NE reports it.
    FramesUntil([] { return UIExtension::HasUIForm(UIFormId::SettleForm); }, 10);
    return dynamic_cast<const Trevo::SettleForm*>(UIExtension::GetUIForm(UIFormId::SettleForm));
  }
  // Gives the form up to 40 frames, about 0.67 s at 60 frames a second, to finish closing.
  bool UseFormGone() {
    return FramesUntil([] { return !UIExtension::HasUIForm(UIFormId::UseForm); }, 40);
  }
  float LightRotation() { return WidgetOf(UIFormId::UseForm, "Showcase/Light")->LocalRotation(); }

  // Mall ids in the order their events were delivered. Nothing clears it during a test, so a later
  // check also proves that no further event came.
  std::vector<int> stateChanges;
};

TEST_F(UseFormTest, UsePutsTheChariotToUseAndTellsTheMall) {
  UserData::Instance().SetMallItemState(5, EMallState::UNLOCKED);
  ASSERT_NE(OpenUse(5, EUseFormType::USE), nullptr);
  EXPECT_TRUE(WidgetOf(UIFormId::UseForm, "UseRoot")->ActiveInHierarchy());
  EXPECT_FALSE(WidgetOf(UIFormId::UseForm, "GetRoot")->ActiveInHierarchy());
  EXPECT_EQ(MissingTexts(), std::vector<std::string>{}) << "every text of the layout is in the dictionary";
  EXPECT_GE(trevo_test::LabelContrast(WidgetOf(UIFormId::UseForm, "UseRoot/UseBtn"),
                                      WidgetOf(UIFormId::UseForm, "UseRoot/UseBtn/Label")),
            4.5)
      << "the green button's label reads";
  Tap(UIFormId::UseForm, "UseRoot/UseBtn");
  // Tap has already run the pressing and the releasing frame; one more lets the event pool deliver
  // the change before stateChanges is read.
  Frame();
  EXPECT_EQ(UserData::Instance().UsingChariotID(), 5);
  EXPECT_EQ(stateChanges, std::vector<int>{5});
  EXPECT_TRUE(UseFormGone());
  EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::SettleForm)) << "no settlement after USE";

  // Cancel leaves the chariot owned and the one in use as it was.
  UserData::Instance().SetMallItemState(6, EMallState::UNLOCKED);
  ASSERT_NE(OpenUse(6, EUseFormType::USE), nullptr);
  Tap(UIFormId::UseForm, "CancelBtn");
  EXPECT_TRUE(UseFormGone());
  EXPECT_EQ(UserData::Instance().UsingChariotID(), 5);
  EXPECT_EQ(UserData::Instance().GetMallItemState(6), EMallState::UNLOCKED);
  // Still only the 5 from the first half: cancelling the offer for chariot 6 announced nothing.
  EXPECT_EQ(stateChanges, std::vector<int>{5});
}

TEST_F(UseFormTest, GetWithTheRewardWatchedOwnsTheChariotWithoutUsingItAndSettlesTheWin) {
  ads->SetRewardReady(true);
  ASSERT_NE(OpenUse(3, EUseFormType::GET), nullptr);
  EXPECT_FALSE(WidgetOf(UIFormId::UseForm, "UseRoot")->ActiveInHierarchy());
  EXPECT_TRUE(WidgetOf(UIFormId::UseForm, "GetRoot")->ActiveInHierarchy());
  EXPECT_EQ(MissingTexts(), std::vector<std::string>{});
  Tap(UIFormId::UseForm, "GetRoot/GetBtn");
  ASSERT_TRUE(AdShowing());
  EXPECT_EQ(UserData::Instance().GetMallItemState(3), EMallState::LOCKED) << "not before the reward";
  Answer("OnReward");
  EXPECT_EQ(UserData::Instance().GetMallItemState(3), EMallState::UNLOCKED);
  // Chariot 1 is the one in use at the start, so this shows that GET unlocks chariot 3 without
  // switching to it.
  EXPECT_EQ(UserData::Instance().UsingChariotID(), 1);
  const Trevo::SettleForm* settle = Settlement();
  ASSERT_NE(settle, nullptr);
  EXPECT_TRUE(settle->IsWin());
  EXPECT_TRUE(UseFormGone());
  // Leaves time for a late event to arrive; without the extra frame the empty list would prove
  // less.
  Frame();
  EXPECT_TRUE(stateChanges.empty()) << "getting fires no state-change event";
}

TEST_F(UseFormTest, WithoutAnAdTheChariotStaysLockedAndTheWinIsSettled) {
  struct Case {
    const char* name;
    const char* button;
  };
  // Both rounds have an interstitial ready and no reward. The first shows that the interstitial
  // does not stand in for a missing reward, the second that being ready is not enough while its
  // countdown still runs.
  for (const Case c : {Case{"get, no reward ready", "GetRoot/GetBtn"}, Case{"cancel, interstitial not due", "CancelBtn"}}) {
    SCOPED_TRACE(c.name);
    ads->SetRewardReady(false);
    ads->SetInterReady(true);
    ASSERT_NE(OpenUse(4, EUseFormType::GET), nullptr);
    Tap(UIFormId::UseForm, c.button);
    EXPECT_FALSE(AdShowing());
    const Trevo::SettleForm* settle = Settlement();
    ASSERT_NE(settle, nullptr) << "the settlement opens at once";
    EXPECT_TRUE(settle->IsWin());
    EXPECT_EQ(UserData::Instance().GetMallItemState(4), EMallState::LOCKED);
    EXPECT_TRUE(UseFormGone());
    // The settlement must be gone before the next round, or Settlement() would find this one and
    // pass without a new one opening.
    UIExtension::GetUIForm(UIFormId::SettleForm)->Close(true);
    Frame();
  }
}

TEST_F(UseFormTest, CancelWhenTheHallInterstitialIsDueShowsItFirst) {
  // With the countdown at zero the interstitial is due, the one condition that was missing in the
  // cancel round of the previous test.
  Trevo::AdData::Instance().SetHallADInterLastSeconds(0.0f);
  ads->SetInterReady(true);
  ASSERT_NE(OpenUse(4, EUseFormType::GET), nullptr);
  Tap(UIFormId::UseForm, "CancelBtn");
  ASSERT_TRUE(AdShowing());
  Frames(10);
  EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::SettleForm)) << "not while the interstitial plays";
  // Exact equality after ten frames shows two things: the countdown was reset when the ad was
  // shown, and it does not run down while the ad is on screen.
  EXPECT_FLOAT_EQ(Trevo::AdData::Instance().HallADInterLastSeconds(), Trevo::AdData::HallADInterDefaultSeconds);
  Answer("OnInterClosed");
  const Trevo::SettleForm* settle = Settlement();
  ASSERT_NE(settle, nullptr);
  EXPECT_TRUE(settle->IsWin());
}

TEST_F(UseFormTest, ThePictureShowsOnceLoadedAndAMissingOneIsLogged) {
  ASSERT_NE(OpenUse(7, EUseFormType::USE), nullptr);
  Frames(3);
  // This pointer is used again after the form is closed and reopened. That works only because the
  // form is cached and keeps its nodes; if closing destroyed them, it would dangle.
  auto* icon = WidgetOf(UIFormId::UseForm, "Showcase/Icon");
  ASSERT_NE(icon, nullptr);
  const auto* image = icon->GetComponent<engine::ui::Image>();
  EXPECT_EQ(image->Sprite(), "Assets/GM/UI/UISprites/role/role07_07.png");
  EXPECT_FLOAT_EQ(icon->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f);
  const engine::Vec2 size = icon->GetComponent<engine::ui::RectTransform>()->Size();
  EXPECT_FLOAT_EQ(size.x, 256.0f) << "its native size";
  EXPECT_FLOAT_EQ(size.y, 256.0f);
  UIExtension::GetUIForm(UIFormId::UseForm)->Close(true);
  Frame();

  // No chariot 9: the picture stays hidden and the loader's answer is logged.
  framework::LogCapture log;
  ASSERT_NE(OpenUse(9, EUseFormType::USE), nullptr);
  Frames(3);
  // The same node showed chariot 7 at full alpha a moment ago, so zero also proves that the old
  // picture does not linger in the reused form.
  EXPECT_FLOAT_EQ(icon->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0.0f);
  // The expected text stops at the opening quote of the error message, so the loader's own wording
  // is left open, while the count of 1 rules out repeated reports.
  EXPECT_EQ(log.Count(framework::LogLevel::Error,
                      "Can not load sprite 'Assets/GM/UI/UISprites/role/role09_07.png' from "
                      "'Assets/GM/UI/UISprites/role/role09_07.png' with error message '"),
            1);
}

TEST_F(UseFormTest, TheLightTurnsFromEachResumeAndOnlyOneLightRuns) {
  ASSERT_NE(OpenUse(2, EUseFormType::GET), nullptr);
  const float start = LightRotation();
  // Sixty frames at about 1.2 degrees each; the tolerance of 3 degrees allows for a start or end
  // that is some two frames off.
  Seconds(1.0f);
  // -359 degrees in 5 s: about -72 in one second.
  EXPECT_NEAR(LightRotation() - start, -359.0f / 5.0f, 3.0f);
  tween::TweenEngine& tweens = tween::TweenEngine::Current();
  auto* form = UIExtension::GetUIForm(UIFormId::UseForm);
  form->OnResume();
  form->OnResume();
  Frames(2);
  // Reopened without user data, the cached form offers the same chariot the same way.
  form->Close(true);
  Frame();
  // Calls OpenUIForm directly because OpenUse would always pass parameters, and this case needs
  // the ones kept from the first opening.
  UIExtension::OpenUIForm(UIFormId::UseForm);
  ASSERT_TRUE(FramesUntil([] { return UIExtension::HasUIForm(UIFormId::UseForm); }));
  const auto& params = dynamic_cast<UseForm*>(UIExtension::GetUIForm(UIFormId::UseForm))->Params();
  ASSERT_TRUE(params.has_value());
  EXPECT_EQ(params->MallID, 2);
  EXPECT_EQ(params->Type, EUseFormType::GET);
  EXPECT_TRUE(WidgetOf(UIFormId::UseForm, "GetRoot")->ActiveInHierarchy());
  // Each resume killed the light before it (paused ones would pile up in the cached form).
  EXPECT_EQ(tweens.Kill("UseFormLightAnimation"), 1);

  // A press stops the light where it is.
  OpenUse(2, EUseFormType::USE);
  Frames(10);
  Tap(UIFormId::UseForm, "CancelBtn");
  // Checked straight after the releasing frame, in which the click lands, so the light has to stop
  // with the press itself and not later, when the form has closed.
  EXPECT_FALSE(tweens.IsTweening("UseFormLightAnimation"));
}

}  // namespace
