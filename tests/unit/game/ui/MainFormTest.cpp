// The main form on its real layout: the hall view it lays out at opening, the start button, the
// hall buttons and the settings panel, the money bar's widths, the battle HUD's bars and low-oil
// warning, the end of a level, the back button, the rank climb after a scene load and the
// per-frame countdowns. Buttons are pressed through the CommonButton the layout puts at a path,
// so the layout's handler names are part of what is tested.
#include "FormFixture.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/events/FrameworkEvents.h"
#include "game/audio/SoundExtension.h"
#include "game/data/UseFormOpenParams.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/CommonButton.h"
#include "game/ui/MainForm.h"
#include "game/ui/PropItem.h"

#include <cmath>

namespace formtest {
namespace {

using Trevo::BattleData;
using Trevo::MainForm;
using Trevo::UserData;

class MainFormTest : public FormTest {
 protected:
  // Opens the main form and waits until its hall view has settled.
  MainForm& OpenMain() {
    MainForm& form = Open<MainForm>(Trevo::UIFormId::MainForm);
    Frames(40);
    EXPECT_FALSE(form.IsViewChanging());
    return form;
  }
  // A release on the button at `path` under the form's root, as a tap ends.
  void Press(MainForm& form, const std::string& path) {
    engine::Node* node = form.GetNode().Find(path);
    ASSERT_NE(node, nullptr) << path;
    auto* button = node->GetComponent<Trevo::CommonButton>();
    ASSERT_NE(button, nullptr) << path;
    button->Release();
  }
  // The start button, then the into-battle event 0.5 s later; the battle scene's load (the
  // switch form's clouds part and it closes) and the battle view's wait.
  void IntoBattle(MainForm& form) {
    Press(form, "MainRoot/StartBtn");
    Seconds(0.55f);
    auto loaded = std::make_unique<framework::LoadSceneSuccessEventArgs>();
    loaded->SceneAssetName = "Assets/GM/Scenes/Battle.scene";
    Fire(std::move(loaded));
    Seconds(1.7f);
    ASSERT_FALSE(Trevo::UIExtension::HasUIForm(Trevo::UIFormId::SwitchForm));
    ASSERT_EQ(form.CurrentView(), MainForm::View::Battle);
    ASSERT_TRUE(BattleData::Instance().InBattle());
  }
  template <typename Args>
  void Fire(std::unique_ptr<Args> e) {
    const int id = e->Id();
    pool->Fire(std::any(id), std::move(e));
  }
  bool Shown(MainForm& form, const std::string& path) { return form.GetNode().Find(path)->ActiveInHierarchy(); }
  float Alpha(MainForm& form, const std::string& path) {
    return form.GetNode().Find(path)->GetComponent<engine::ui::CanvasGroup>()->Alpha();
  }
  float Width(MainForm& form, const std::string& path) {
    return form.GetNode().Find(path)->GetComponent<engine::ui::RectTransform>()->Size().x;
  }
};

constexpr const char* kGems[] = {"MoneyRoot/MoneyContainer/DiamondBlueRoot", "MoneyRoot/MoneyContainer/DiamondGreenRoot",
                                 "MoneyRoot/MoneyContainer/DiamondPurpleRoot"};

TEST_F(MainFormTest, OpeningLaysOutTheHallViewAndClosingUnsubscribes) {
  const int before = pool->Count(Trevo::OnSettleEventArgs::EventId);
  MainForm& form = OpenMain();
  EXPECT_EQ(form.CurrentView(), MainForm::View::Hall);
  EXPECT_TRUE(Shown(form, "MainRoot"));
  EXPECT_TRUE(Shown(form, "PropsRoot"));
  EXPECT_FALSE(Shown(form, "BattleRoot"));
  for (const char* gem : kGems) EXPECT_TRUE(Shown(form, gem)) << gem;
  EXPECT_FLOAT_EQ(form.MoneyBgWidth(), form.ExpandedMoneyWidth());
  EXPECT_EQ(form.SettingPanelState(), MainForm::SettingPanel::Closed);
  EXPECT_FALSE(Shown(form, "MainRoot/SettingRoot/SettingBG"));
  ASSERT_EQ(form.PropItems().size(), 4u);
  const char* titles[] = {"Oil Tank Lv.1", "Arm Length Lv.1", "Saw Size Lv.1", "Saw Power Lv.1"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(form.PropItems()[i]->TitleShown(), titles[i]);
  EXPECT_EQ(form.DebugPanel(), nullptr) << "no debug panel unless the run shows it";
  EXPECT_EQ(form.GetNode().Find("BattleRoot/Test"), nullptr);
  EXPECT_EQ(pool->Count(Trevo::OnSettleEventArgs::EventId), before + 1);

  form.Close(true);
  EXPECT_EQ(pool->Count(Trevo::OnSettleEventArgs::EventId), before);
  EXPECT_EQ(pool->Count(Trevo::OnOnlineDrawTimeEventArgs::EventId), 0);
}

TEST_F(MainFormTest, TwoStartPressesInOneFrameStartOneBattle) {
  MainForm& form = OpenMain();
  int* into = CountEvents(Trevo::OnIntoBattleEventArgs::EventId);
  Press(form, "MainRoot/StartBtn");
  Press(form, "MainRoot/StartBtn");
  EXPECT_TRUE(BattleData::Instance().InBattle()) << "the press itself starts the battle";
  Seconds(0.45f);
  EXPECT_EQ(*into, 0) << "the event waits 0.5 s for the switch form's clouds";
  Seconds(0.1f);
  EXPECT_EQ(*into, 1);
  Seconds(1.0f);
  EXPECT_EQ(*into, 1);
  EXPECT_EQ(RequestsFor("SwitchForm").size(), 1u);
  EXPECT_EQ(form.CurrentView(), MainForm::View::Battle);
  EXPECT_FALSE(Shown(form, "MainRoot"));
  EXPECT_TRUE(Shown(form, "BattleRoot"));
  EXPECT_EQ(form.LevelTextShown(), "Level 1");
}

TEST_F(MainFormTest, TheStartButtonWaitsForTheSceneChange) {
  MainForm& form = OpenMain();
  int* into = CountEvents(Trevo::OnIntoBattleEventArgs::EventId);
  BattleData::Instance().SetIsChangingScene(true);
  Press(form, "MainRoot/StartBtn");
  Seconds(1.0f);
  EXPECT_EQ(*into, 0);
  EXPECT_FALSE(BattleData::Instance().InBattle());
}

// The hall buttons open their forms with the main form as user data in the hall, and do nothing
// at all in a battle; so do the settings button and the upgrade items.
TEST_F(MainFormTest, HallButtonsOpenTheirFormsOnlyOutsideABattle) {
  MainForm& form = OpenMain();
  const std::pair<const char*, const char*> buttons[] = {{"MainRoot/SideButtons/MallBtn", "MallForm"},
                                                         {"MainRoot/SideButtons/RankBtn", "RankForm"},
                                                         {"MainRoot/SideButtons/OnlineBtn", "OnlineForm"}};
  for (const auto& [path, formName] : buttons) {
    Press(form, path);
    Frames(2);
    const auto asked = RequestsFor(formName);
    ASSERT_EQ(asked.size(), 1u) << path;
    const auto* owner = std::any_cast<framework::UIFormLogic*>(&asked[0].userData);
    ASSERT_NE(owner, nullptr) << path;
    EXPECT_EQ(*owner, &form) << path;
  }

  IntoBattle(form);
  UserData::Instance().AssetCoinChange(10000);
  Frame();
  requests.clear();
  for (const auto& [path, formName] : buttons) Press(form, path);
  Press(form, "MainRoot/SettingRoot/SettingBtn");
  Press(form, "PropsRoot/PropRoot/Slot0/PropItem0/CoinBtn");
  Press(form, "PropsRoot/PropRoot/Slot0/PropItem0/AdBtn");
  Frames(30);
  EXPECT_TRUE(requests.empty()) << requests.front().asset;
  EXPECT_EQ(form.SettingPanelState(), MainForm::SettingPanel::Closed);
  EXPECT_EQ(UserData::Instance().AssetCoinCurrent(), 10000);
  EXPECT_EQ(UserData::Instance().AttributeOilLevel(), 1);
  EXPECT_EQ(phone->rewardShows, 0);
}

// Open: 0.375 of fixed steps, toggles fading in after 0.125 s; presses meanwhile are dropped.
TEST_F(MainFormTest, TheSettingsPanelIgnoresPressesWhileItMoves) {
  MainForm& form = OpenMain();
  const std::string panel = "MainRoot/SettingRoot/SettingBG";
  Press(form, "MainRoot/SettingRoot/SettingBtn");
  EXPECT_EQ(form.SettingPanelState(), MainForm::SettingPanel::Opening);
  EXPECT_TRUE(Shown(form, panel));
  EXPECT_EQ(Alpha(form, panel + "/AudioToggle"), 0.0f);
  Frames(10);
  Press(form, "MainRoot/SettingRoot/SettingBtn");
  EXPECT_EQ(form.SettingPanelState(), MainForm::SettingPanel::Opening) << "the second press is dropped";
  Frames(9);
  EXPECT_EQ(form.SettingPanelState(), MainForm::SettingPanel::Opening);
  Frame();  // the wait ends in the 20th frame: 19 fixed steps of 0.02 s reach 0.375
  EXPECT_EQ(form.SettingPanelState(), MainForm::SettingPanel::Open);
  Frames(10);
  EXPECT_FLOAT_EQ(Alpha(form, panel + "/AudioToggle"), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(form, panel + "/VibrateToggle"), 1.0f);
  const engine::Vec2 open = form.GetNode().Find(panel)->GetComponent<engine::ui::RectTransform>()->SizeDelta();
  EXPECT_FLOAT_EQ(open.x, 87.0f);
  EXPECT_FLOAT_EQ(open.y, 265.0f);

  Press(form, "MainRoot/SettingRoot/SettingBtn");
  EXPECT_EQ(form.SettingPanelState(), MainForm::SettingPanel::Closing);
  Press(form, "MainRoot/SettingRoot/SettingBtn");
  EXPECT_EQ(form.SettingPanelState(), MainForm::SettingPanel::Closing);
  Frames(20);
  EXPECT_EQ(form.SettingPanelState(), MainForm::SettingPanel::Closed);
  EXPECT_FALSE(Shown(form, panel));
}

// The audio toggle on means every sound muted; its state at opening follows the music group.
TEST_F(MainFormTest, TheAudioToggleMutesEverySoundGroup) {
  Trevo::SoundExtension::Mute("Music", true);
  MainForm& form = OpenMain();
  auto* audio = form.GetNode().Find("MainRoot/SettingRoot/SettingBG/AudioToggle")->GetComponent<engine::ui::Toggle>();
  auto* vibrate = form.GetNode().Find("MainRoot/SettingRoot/SettingBG/VibrateToggle")->GetComponent<engine::ui::Toggle>();
  EXPECT_TRUE(audio->IsOn());
  EXPECT_TRUE(vibrate->IsOn());
  EXPECT_FALSE(Trevo::SoundExtension::IsMuted("UISound")) << "showing the state changes nothing";
  for (const bool on : {false, true, false}) {
    audio->SetIsOn(on);
    for (const char* group : {"Music", "Sound", "UISound"}) EXPECT_EQ(Trevo::SoundExtension::IsMuted(group), on) << group;
  }
  vibrate->SetIsOn(false);
  EXPECT_FALSE(Trevo::SoundExtension::IsMuted("Music"));
}

// Collapsed: coins + 30; expanded: + the three gem groups + 30, even with no gems at all. In a
// battle a money change sets the collapsed width at once and leaves the gems hidden.
TEST_F(MainFormTest, TheMoneyBarFitsItsAmountsInBothViews) {
  MainForm& form = OpenMain();
  const float coins = Width(form, "MoneyRoot/MoneyContainer/CoinRoot");
  float gems = 0.0f;
  for (const char* gem : kGems) {
    EXPECT_GT(Width(form, gem), 60.0f) << gem << " with 0 is an icon and a digit";
    gems += Width(form, gem);
  }
  EXPECT_FLOAT_EQ(form.CollapsedMoneyWidth(), coins + 30.0f);
  EXPECT_FLOAT_EQ(form.ExpandedMoneyWidth(), form.CollapsedMoneyWidth() + gems + 30.0f);
  EXPECT_FLOAT_EQ(form.MoneyBgWidth(), form.ExpandedMoneyWidth());
  EXPECT_FLOAT_EQ(Width(form, "MoneyRoot/MoneyContainer"), form.ExpandedMoneyWidth()) << "the layout agrees";

  UserData::Instance().AssetCoinChange(987654);
  Seconds(0.5f);
  EXPECT_EQ(form.CoinTextShown(), "987K");
  EXPECT_GT(form.CollapsedMoneyWidth(), coins + 60.0f);
  EXPECT_FLOAT_EQ(form.MoneyBgWidth(), form.ExpandedMoneyWidth()) << "in the hall: expanded";
  // A gem's balance alone: only its group grows, and the bar with it.
  const float collapsed = form.CollapsedMoneyWidth(), expanded = form.ExpandedMoneyWidth();
  UserData::Instance().AssetDiaBlueChange(123456);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(form.CollapsedMoneyWidth(), collapsed);
  EXPECT_GT(form.ExpandedMoneyWidth(), expanded + 60.0f);
  EXPECT_FLOAT_EQ(Width(form, "MoneyRoot/MoneyContainer"), form.ExpandedMoneyWidth()) << "the layout agrees";
  EXPECT_FLOAT_EQ(form.MoneyBgWidth(), form.ExpandedMoneyWidth());

  IntoBattle(form);
  EXPECT_FLOAT_EQ(form.MoneyBgWidth(), form.CollapsedMoneyWidth());
  for (const char* gem : kGems) EXPECT_FALSE(Shown(form, gem)) << gem;
  UserData::Instance().AssetCoinChange(9000000);
  for (int frame = 0; frame < 30; ++frame) {
    Frame();
    EXPECT_FLOAT_EQ(form.MoneyBgWidth(), form.CollapsedMoneyWidth()) << "follows the count, frame " << frame;
  }
  EXPECT_EQ(form.CoinTextShown(), "9.9M");
  for (const char* gem : kGems) EXPECT_FALSE(Shown(form, gem)) << gem;
}

// A balance that changes counts up or down to its new value over about half a second, every
// frame a step nearer, instead of jumping; a change in the middle of a count goes on from the
// number shown.
TEST_F(MainFormTest, TheBalanceCountsToItsNewValue) {
  MainForm& form = OpenMain();
  EXPECT_EQ(form.CoinTextShown(), "0") << "the opening shows the balance at once";
  const auto countTo = [&](int delta, int target) {
    UserData::Instance().AssetCoinChange(delta);
    std::vector<int> shown;
    for (int frame = 0; frame < 40 && (shown.empty() || shown.back() != target); ++frame) {
      Frame();
      shown.push_back(std::stoi(form.CoinTextShown()));
    }
    ASSERT_GE(shown.size(), 10u) << "a count, not a jump";
    EXPECT_LE(shown.size(), 30u) << "done within half a second";
    EXPECT_EQ(shown.back(), target);
    for (std::size_t i = 1; i < shown.size(); ++i)
      EXPECT_TRUE(delta > 0 ? shown[i] > shown[i - 1] : shown[i] < shown[i - 1]) << "frame " << i;
  };
  countTo(900, 900);
  countTo(-600, 300);
  UserData::Instance().AssetCoinChange(600);
  Frames(5);
  const int midway = std::stoi(form.CoinTextShown());
  EXPECT_GT(midway, 300);
  EXPECT_LT(midway, 900);
  UserData::Instance().AssetCoinChange(-100);
  Frame();
  EXPECT_NEAR(std::stoi(form.CoinTextShown()), midway, 100) << "goes on from where it was";
  Seconds(0.5f);
  EXPECT_EQ(form.CoinTextShown(), "800");
}

// Large balances are abbreviated as phone games do, rounded down so the bar never shows more
// than the player has (where the largest of them sit on the screen: HallMoneyAndCardsTest).
TEST_F(MainFormTest, TheMoneyBarAbbreviatesLargeBalances) {
  MainForm& form = OpenMain();
  UserData& user = UserData::Instance();
  struct Case {
    int coins;
    int gems;
    const char* coinShown;
    const char* gemShown;
  };
  for (const Case& c : {Case{999, 1000, "999", "1K"}, Case{1234, 1299, "1.2K", "1.2K"}, Case{2050, 100000, "2K", "100K"},
                        Case{98765432, 99999, "98.7M", "99.9K"}, Case{999999999, 99999, "999M", "99.9K"}}) {
    user.AssetCoinChange(c.coins - user.AssetCoinCurrent());
    user.AssetDiaBlueChange(c.gems - user.AssetDiamondBlueCnt());
    user.AssetDiaGreenChange(c.gems - user.AssetDiamondGreenCnt());
    user.AssetDiaPurpleChange(c.gems - user.AssetDiamondPurpleCnt());
    Seconds(0.5f);
    EXPECT_EQ(form.CoinTextShown(), c.coinShown) << c.coins;
    EXPECT_EQ(form.DiamondBlueTextShown(), c.gemShown) << c.gems;
    EXPECT_EQ(form.DiamondGreenTextShown(), c.gemShown) << c.gems;
    EXPECT_EQ(form.DiamondPurpleTextShown(), c.gemShown) << c.gems;
  }
}

// The level bar's label says how much of the wall is cut, in whole percents rounded down, so
// it shows 100 % only when the last brick is down; it starts each battle at 0 %.
TEST_F(MainFormTest, TheLevelBarSaysHowMuchOfTheWallIsCut) {
  MainForm& form = OpenMain();
  IntoBattle(form);
  EXPECT_EQ(form.LevelPercentShown(), "0%");
  for (const auto& [share, shown] : {std::pair{0.374f, "37%"}, std::pair{0.999f, "99%"}, std::pair{1.0f, "100%"},
                                     std::pair{0.05f, "5%"}}) {
    Fire(Trevo::OnUpdateLevelPercentEventArgs::Create(share));
    Frame();
    EXPECT_EQ(form.LevelPercentShown(), shown) << share;
  }
}

// At or below 0.3 the warning blinks (1.1 s cycles under the id "OilLackAnimation"); above it,
// it stops; a second low share while blinking does not restart the cycle. Outside a battle oil
// shares change nothing.
TEST_F(MainFormTest, TheLowOilWarningBlinksAtThirtyPercentAndKeepsItsCycle) {
  MainForm& form = OpenMain();
  Fire(Trevo::OnUpdateOilPercentEventArgs::Create(0.1f));
  Frame();
  EXPECT_FALSE(form.PlayingOilLackAnimation()) << "not in a battle";
  IntoBattle(form);
  EXPECT_FLOAT_EQ(form.OilBarFill(), 1.0f);

  struct Step {
    float share;
    bool blinks;
  };
  for (const Step s : {Step{0.3f, true}, Step{0.31f, false}, Step{0.0f, true}, Step{1.0f, false}}) {
    Fire(Trevo::OnUpdateOilPercentEventArgs::Create(s.share));
    Frame();
    EXPECT_FLOAT_EQ(form.OilBarFill(), s.share);
    EXPECT_EQ(form.PlayingOilLackAnimation(), s.blinks) << s.share;
    EXPECT_EQ(form.OilBarColor().g, s.blinks ? MainForm::OilLackColor().g : 1.0f) << s.share << ": red while low";
    EXPECT_EQ(tweens.IsTweening(MainForm::OilLackAnimationId), s.blinks) << s.share;
    EXPECT_EQ(Shown(form, "BattleRoot/Hud/OilLackIcon"), s.blinks) << s.share;
  }

  Fire(Trevo::OnUpdateOilPercentEventArgs::Create(0.2f));
  Seconds(0.5f);  // in the cycle's bright part (0.2 .. 0.8 s)
  EXPECT_FLOAT_EQ(Alpha(form, "BattleRoot/Hud/OilLackIcon"), 1.0f);
  Fire(Trevo::OnUpdateOilPercentEventArgs::Create(0.1f));
  Frame();
  EXPECT_FLOAT_EQ(Alpha(form, "BattleRoot/Hud/OilLackIcon"), 1.0f) << "no restart from alpha 0";
  Seconds(0.45f);  // 0.95 s into the cycle: fading out
  EXPECT_LT(Alpha(form, "BattleRoot/Hud/OilLackIcon"), 0.9f);
  Seconds(0.55f);  // 1.5 s: the second cycle is bright again
  EXPECT_GT(Alpha(form, "BattleRoot/Hud/OilLackIcon"), 0.9f);
}

// A battle that ended with low oil: the next battle starts with a full bar and no warning.
TEST_F(MainFormTest, ABattleAfterALowOilOneStartsFull) {
  MainForm& form = OpenMain();
  IntoBattle(form);
  Fire(Trevo::OnUpdateLevelPercentEventArgs::Create(0.7f));
  Fire(Trevo::OnUpdateOilPercentEventArgs::Create(0.05f));
  Frame();
  ASSERT_TRUE(form.PlayingOilLackAnimation());
  Fire(Trevo::OnSettleEventArgs::Create(false));
  Frame();
  Fire(Trevo::OnBackHomeEventArgs::Create());
  Frames(40);
  ASSERT_EQ(form.CurrentView(), MainForm::View::Hall);
  ASSERT_FALSE(BattleData::Instance().InBattle());

  IntoBattle(form);
  EXPECT_FLOAT_EQ(form.OilBarFill(), 1.0f);
  EXPECT_FLOAT_EQ(form.LevelBarFill(), 0.0f);
  EXPECT_FALSE(form.PlayingOilLackAnimation());
  EXPECT_FALSE(tweens.IsTweening(MainForm::OilLackAnimationId));
}

struct SettleCase {
  const char* name;
  bool won;
  int earned;
  int rankChange;
};

// Printed by its name, so that test names and failure lines are the same in every build.
void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

class SettleTest : public MainFormTest, public ::testing::WithParamInterface<SettleCase> {};

// The level's earnings become places (one per 100 coins, rounded down); a win opens the
// settlement with `true`, a loss with `false` after the hall interstitial (none is due here, so
// at once). Length and size stay as they are until the settlement pays: a game ended on the
// settlement keeps them.
TEST_P(SettleTest, TurnsTheEarningsIntoPlacesAndOpensTheSettlement) {
  const SettleCase& c = GetParam();
  MainForm& form = OpenMain();
  IntoBattle(form);
  UserData& user = UserData::Instance();
  user.SetAttributeLevel(Trevo::EAttributeType::LENGTH, 7);
  user.SetAttributeLevel(Trevo::EAttributeType::SIZE, 5);
  user.SetAttributeLevel(Trevo::EAttributeType::POWER, 4);
  user.SetLevelCoinEarn(c.earned);
  Fire(Trevo::OnSettleEventArgs::Create(c.won));
  Frames(2);
  EXPECT_FALSE(BattleData::Instance().InBattle());
  EXPECT_EQ(Trevo::RankData::Instance().RankChange, c.rankChange);
  EXPECT_EQ(user.LevelCoinEarn(), 0);
  EXPECT_EQ(user.AttributeLengthLevel(), 7);
  EXPECT_EQ(user.AttributeSizeLevel(), 5);
  EXPECT_EQ(user.AttributePowerLevel(), 4);
  const auto settle = RequestsFor("SettleForm");
  ASSERT_EQ(settle.size(), 1u);
  ASSERT_NE(std::any_cast<bool>(&settle[0].userData), nullptr);
  EXPECT_EQ(std::any_cast<bool>(settle[0].userData), c.won);

  // A second end of the same level changes nothing.
  user.SetLevelCoinEarn(500);
  Fire(Trevo::OnSettleEventArgs::Create(true));
  Frames(2);
  EXPECT_EQ(RequestsFor("SettleForm").size(), 1u);
  EXPECT_EQ(Trevo::RankData::Instance().RankChange, c.rankChange);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettleTest,
                         ::testing::Values(SettleCase{"Won250", true, 250, 2}, SettleCase{"Won99", true, 99, 0},
                                           SettleCase{"Won100", true, 100, 1}, SettleCase{"Lost250", false, 250, 2}),
                         [](const ::testing::TestParamInfo<SettleCase>& p) { return std::string(p.param.name); });

// A lost level with the hall interstitial due: the settlement waits for the ad to close.
TEST_F(MainFormTest, ALostLevelGoesThroughTheHallInterstitial) {
  MainForm& form = OpenMain();
  IntoBattle(form);
  Trevo::AdData::Instance().SetHallADInterLastSeconds(0.0f);
  Fire(Trevo::OnSettleEventArgs::Create(false));
  Frames(2);
  EXPECT_EQ(phone->interShows, 1);
  EXPECT_TRUE(RequestsFor("SettleForm").empty()) << "not before the ad has closed";
  engine::JavaBridge::SendMessageTo("AdController", "OnInterClosed", "");
  engine::JavaBridge::DeliverMessages();
  Frames(2);
  const auto settle = RequestsFor("SettleForm");
  ASSERT_EQ(settle.size(), 1u);
  EXPECT_FALSE(std::any_cast<bool>(settle[0].userData));
}

// Level 3 asks for a chariot offer: the use form opens with a locked pushed chariot to GET.
TEST_F(MainFormTest, AWonLevelWithSkinPushOffersAChariot) {
  UserData::Instance().SetLevel(3);
  MainForm& form = OpenMain();
  IntoBattle(form);
  Fire(Trevo::OnSettleEventArgs::Create(true));
  Frames(2);
  EXPECT_TRUE(RequestsFor("SettleForm").empty());
  const auto use = RequestsFor("UseForm");
  ASSERT_EQ(use.size(), 1u);
  const auto* params = std::any_cast<Trevo::UseFormOpenParams>(&use[0].userData);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->Type, Trevo::EUseFormType::GET);
  EXPECT_GE(params->MallID, 1);
  EXPECT_EQ(UserData::Instance().GetMallItemState(params->MallID), Trevo::EMallState::LOCKED);
}

// The back button drops the level's earnings and the rank climb, leaves the battle at once, and
// goes home 0.5 s after the switch form; a settle event arriving afterwards is ignored.
TEST_F(MainFormTest, TheBackButtonLeavesTheBattleAndALaterSettleIsIgnored) {
  MainForm& form = OpenMain();
  IntoBattle(form);
  int* home = CountEvents(Trevo::OnBackHomeEventArgs::EventId);
  UserData::Instance().SetLevelCoinEarn(420);
  Trevo::RankData::Instance().SetWaitRankAnimation(true);
  Press(form, "BattleRoot/BackBtn");
  EXPECT_FALSE(BattleData::Instance().InBattle());
  EXPECT_EQ(UserData::Instance().LevelCoinEarn(), 0);
  EXPECT_FALSE(Trevo::RankData::Instance().WaitRankAnimation());
  Fire(Trevo::OnSettleEventArgs::Create(true));
  Seconds(0.45f);
  EXPECT_EQ(*home, 0);
  Seconds(0.1f);
  EXPECT_EQ(*home, 1);
  EXPECT_EQ(RequestsFor("SwitchForm").size(), 2u) << "one for the start, one for the way home";
  EXPECT_TRUE(RequestsFor("SettleForm").empty());
  EXPECT_EQ(Trevo::RankData::Instance().RankChange, 0);
  Frames(40);
  EXPECT_EQ(form.CurrentView(), MainForm::View::Hall);
  EXPECT_TRUE(Shown(form, "MainRoot"));
}

// After a scene load with a climb waiting, 1 s later the rank improves by RankChange and the
// rank form is asked for; without one, nothing happens.
TEST_F(MainFormTest, TheRankClimbsOneSecondAfterASceneLoad) {
  OpenMain();
  Trevo::RankData& rank = Trevo::RankData::Instance();
  rank.SetRank(500);
  rank.RankChange = 3;
  auto loaded = [this] {
    auto e = std::make_unique<framework::LoadSceneSuccessEventArgs>();
    e->SceneAssetName = "Assets/GM/Scenes/Hall.scene";
    Fire(std::move(e));
  };
  loaded();
  Seconds(2.0f);
  EXPECT_EQ(rank.Rank(), 500) << "no climb is waiting";
  EXPECT_TRUE(RequestsFor("RankForm").empty());

  rank.SetWaitRankAnimation(true);
  loaded();
  Seconds(0.9f);
  EXPECT_EQ(rank.Rank(), 500);
  Seconds(0.2f);
  EXPECT_EQ(rank.Rank(), 497);
  EXPECT_EQ(rank.RankChange, 0);
  EXPECT_EQ(RequestsFor("RankForm").size(), 1u);
}

// Every frame: the online countdown on real time with its text (the ready text at 0, and no
// event once there); the interstitial countdowns stand still while an ad shows.
TEST_F(MainFormTest, TheCountdownsRunOnRealTimeAndTheAdOnesStopForAnAd) {
  MainForm& form = OpenMain();
  Trevo::OnlineData& online = Trevo::OnlineData::Instance();
  Trevo::AdData& ads = Trevo::AdData::Instance();
  online.SetOnlineDrawLastSeconds(2.5f);
  ads.SetHallADInterLastSeconds(30.0f);
  Seconds(1.0f);
  EXPECT_NEAR(online.OnlineDrawLastSeconds(), 1.5f, 0.02f);
  EXPECT_NEAR(ads.HallADInterLastSeconds(), 29.0f, 0.02f);
  EXPECT_EQ(form.OnlineTextShown(), "00:02");

  Trevo::AdUtility::Instance().ReqAd(Trevo::AdType::AdRewarded, {}, {});
  ASSERT_TRUE(Trevo::AdUtility::Instance().IsShowingAD());
  Seconds(2.0f);
  EXPECT_NEAR(ads.HallADInterLastSeconds(), 29.0f, 0.02f) << "an ad shows";
  EXPECT_EQ(online.OnlineDrawLastSeconds(), 0.0f);
  EXPECT_EQ(form.OnlineTextShown(), "Claim!");
  int* ticks = CountEvents(Trevo::OnOnlineDrawTimeEventArgs::EventId);
  Seconds(0.5f);
  EXPECT_EQ(*ticks, 0) << "no countdown event once at 0";
}

}  // namespace
}  // namespace formtest
