// What a level earns survives a game ended at any moment of its settlement: ended before the
// payment (on the settlement, during its ad) the game relaunches in the hall as it was before
// the level ended and the level can be played again; ended right after the payment it keeps the
// pay, the next level, the reset arm and the leaderboard climb, which the next hall shows.
// Each "kill" ends the game after a frame, as a kill between two frames would, and a new game
// starts from the same save folder with every data manager forgotten.
#include "GameFixture.h"

#include "adservice/SimulatedAdService.h"
#include "app/automation/Automation.h"
#include "app/automation/Features.h"
#include "app/shell/Frame.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/platform/JavaBridge.h"
#include "engine/ui/RectTransform.h"
#include "framework/procedures/ProcedureManager.h"
#include "game/battle/LevelController.h"
#include "game/data/RankData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/SettleForm.h"
#include "game/ui/UIExtension.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Trevo::UIFormId;
using Trevo::UserData;

// What the player has, as the hall shows it.
struct Progress {
  int level = 0;
  int length = 0;
  int size = 0;
  int coins = 0;
  bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Progress& p) {
  return os << "level " << p.level << ", length " << p.length << ", size " << p.size << ", coins " << p.coins;
}

class EarnedProgressTest : public trevo_test::GameFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
  }
  void TearDown() override {
    Kill();
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    GameFixture::TearDown();
  }

  // A new game on the save folder, played to the hall (or only booted). Ads answer only when the
  // test says so.
  void Launch(bool toTheHall = true) {
    engine::Display::Options displayOptions;
    displayOptions.headless = true;
    std::string error;
    ASSERT_TRUE(display.Open(displayOptions, &error)) << error;
    app::LaunchOptions options = Options();
    options.adsPolicy = "script";
    Boot(options);
    automation = std::make_unique<app::Automation>();
    app::InstallFrame(*game, display);
    app::InstallFeatures({*game, *automation, display});
    ads = std::dynamic_pointer_cast<adservice::SimulatedAdService>(
        engine::JavaBridge::FindClass(adservice::SimulatedAdService::ClassName()));
    ASSERT_NE(ads, nullptr);
    if (!toTheHall) return;
    ASSERT_TRUE(FramesUntil([] { return InHall(); }, 1200)) << "the relaunch did not reach the hall";
    Frames(40);  // the hall view has settled
  }
  // The game ends between two frames; nothing after the last frame runs.
  void Kill() {
    ads.reset();
    EndGame();
    automation.reset();
    display.Close();
  }

  static std::string Procedure() {
    auto* procedures = Trevo::GameEntry::Procedure();
    auto* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
    return current != nullptr ? std::string(current->Name()) : std::string();
  }
  static bool InHall() { return Procedure() == "ProcedureHall" && !Trevo::UIExtension::HasUIForm(UIFormId::StartForm); }

  void Frame() {
    game->Runtime().GetInput().BeginFrame();
    game->RunFrame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  template <typename Done>
  bool FramesUntil(Done done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) Frame();
    return done();
  }

  // A press and a release a frame later at the centre of the widget at `path` under form `id`.
  void Tap(UIFormId id, const std::string& path) {
    Trevo::UIFormBase* form = Trevo::UIExtension::GetUIForm(id);
    ASSERT_NE(form, nullptr) << path;
    const engine::Node* widget = form->GetNode().Find(path);
    ASSERT_NE(widget, nullptr) << path;
    const engine::Vec2 centre = widget->GetComponent<engine::ui::RectTransform>()->WorldRect().Center();
    engine::Input& input = game->Runtime().GetInput();
    input.BeginFrame();
    input.SetPointer(centre, true);
    game->RunFrame(kFrame);
    input.BeginFrame();
    input.SetPointer(centre, false);
    game->RunFrame(kFrame);
  }

  static Progress Now() {
    UserData& u = UserData::Instance();
    return {u.Level(), u.AttributeLengthLevel(), u.AttributeSizeLevel(), u.AssetCoinCurrent()};
  }

  // From the hall through Play into the battle, then the level ends as won, having earned
  // `earned` coins for the leaderboard; runs until the settlement is open.
  Trevo::SettleForm* WinALevel(int earned) {
    Tap(UIFormId::MainForm, "MainRoot/StartBtn");
    EXPECT_TRUE(FramesUntil([] {
      return Procedure() == "ProcedureBattle" && Trevo::LevelController::Instance() != nullptr &&
             Trevo::LevelController::Instance()->IsStarted();
    })) << "no battle";
    EXPECT_TRUE(FramesUntil([] { return !Trevo::UIExtension::HasUIForm(UIFormId::SwitchForm); })) << "the clouds stay";
    UserData::Instance().SetLevelCoinEarn(earned);
    Trevo::FireGameEvent(Trevo::OnSettleEventArgs::Create(true));
    EXPECT_TRUE(FramesUntil([] { return Trevo::UIExtension::HasUIForm(UIFormId::SettleForm); })) << "no settlement";
    Frame();
    return dynamic_cast<Trevo::SettleForm*>(Trevo::UIExtension::GetUIForm(UIFormId::SettleForm));
  }

  engine::Display display;
  std::unique_ptr<app::Automation> automation;
  std::shared_ptr<adservice::SimulatedAdService> ads;
};

TEST_F(EarnedProgressTest, AGameEndedBeforeThePaymentPlaysTheLevelAgainAsItWas) {
  struct Case {
    const char* name;
    bool duringTheAd;
  };
  for (const Case& c : {Case{"on the settlement", false}, Case{"during its ad", true}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(saves);  // a fresh install each time
    std::filesystem::create_directories(saves);
    Launch();
    UserData& user = UserData::Instance();
    user.SetLevel(5);
    user.SetAttributeLevel(Trevo::EAttributeType::LENGTH, 7);
    user.SetAttributeLevel(Trevo::EAttributeType::SIZE, 6);
    Frame();
    const Progress before = Now();
    const int rank = Trevo::RankData::Instance().Rank();
    ASSERT_NE(WinALevel(300), nullptr);
    if (c.duringTheAd) {
      ads->SetRewardReady(true);
      Tap(UIFormId::SettleForm, "Panel/CollectBtn");
      ASSERT_EQ(ads->CurrentAd(), adservice::SimulatedAdService::Showing::Rewarded);
      Frames(30);
    }
    Kill();

    Launch();
    EXPECT_EQ(Now(), before);
    Frames(150);
    EXPECT_FALSE(Trevo::UIExtension::HasUIForm(UIFormId::RankForm)) << "no climb was earned";
    EXPECT_EQ(Trevo::RankData::Instance().Rank(), rank);
    // The same level again, and this time its settlement pays.
    Trevo::SettleForm* settle = WinALevel(0);
    ASSERT_NE(settle, nullptr);
    EXPECT_EQ(Now().level, 5);
    const int pay = settle->BaseCoin();
    Tap(UIFormId::SettleForm, "Panel/CancelBtn");
    EXPECT_EQ(Now(), (Progress{6, 1, 1, before.coins + pay}));
    Kill();
  }
}

TEST_F(EarnedProgressTest, AGameEndedRightAfterThePaymentKeepsItAllAndTheNextHallShowsTheClimb) {
  Launch();
  UserData::Instance().SetLevel(4);
  UserData::Instance().SetAttributeLevel(Trevo::EAttributeType::LENGTH, 4);
  Frame();
  const int coins = Now().coins;
  const int rank = Trevo::RankData::Instance().Rank();
  Trevo::SettleForm* settle = WinALevel(250);
  ASSERT_NE(settle, nullptr);
  const int pay = settle->BaseCoin();
  Tap(UIFormId::SettleForm, "Panel/CancelBtn");  // the payment is in this frame
  Kill();

  Launch(/*toTheHall=*/false);
  ASSERT_TRUE(FramesUntil([] { return Trevo::UIExtension::HasUIForm(UIFormId::RankForm); }, 1200))
      << "the hall shows the climb the game had no time to show";
  EXPECT_EQ(Now(), (Progress{5, 1, 1, coins + pay}));
  EXPECT_EQ(Trevo::RankData::Instance().Rank(), rank - 2);
  EXPECT_EQ(Trevo::RankData::Instance().OldRank(), rank) << "the climb starts where the player was";
  EXPECT_TRUE(Trevo::RankData::Instance().WaitRankAnimation());
  ASSERT_TRUE(FramesUntil([] { return !Trevo::RankData::Instance().WaitRankAnimation(); })) << "the climb ends";
  EXPECT_EQ(Trevo::RankData::Instance().OldRank(), rank - 2);
  Kill();

  // Shown once: the next launch has nothing to show and the rank stays.
  Launch();
  Frames(150);
  EXPECT_FALSE(Trevo::UIExtension::HasUIForm(UIFormId::RankForm));
  EXPECT_EQ(Trevo::RankData::Instance().Rank(), rank - 2);
}

}  // namespace
