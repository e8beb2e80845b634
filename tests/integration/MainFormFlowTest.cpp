// The main form in the whole game, headless: "--battle N" as a shortcut through the real flow
// (the hall, then the main form's start), the HUD and the form's countdowns running in battle,
// and the debug panel, present only with --debug, ending a level through the settle event so
// that everything after it runs as after a real end.
#include "GameFixture.h"

#include "app/automation/Automation.h"
#include "app/automation/BattleFeature.h"
#include "app/automation/MainFormFeature.h"
#include "engine/core/Node.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/platform/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Log.h"
#include "framework/procedures/ProcedureManager.h"
#include "game/battle/LevelController.h"
#include "game/data/BattleData.h"
#include "game/data/OnlineData.h"
#include "game/data/RankData.h"
#include "game/data/UserData.h"
#include "game/debug/Test.h"
#include "game/entry/GameEntry.h"
#include "game/ui/CommonButton.h"
#include "game/ui/MainForm.h"
#include "game/ui/SettleForm.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Trevo::MainForm;

class MainFormFlowTest : public trevo_test::GameFixture {
 protected:
  void TearDown() override {
    game.reset();
    Trevo::Test::SetShown(false);
    Trevo::UserData::Release();
    Trevo::BattleData::Release();
    Trevo::OnlineData::Release();
    Trevo::RankData::Release();
    GameFixture::TearDown();
  }

  // Boots with the main form's and the battle's features, as the application installs them.
  void Start(const app::LaunchOptions& options) {
    Boot(options);
    app::InstallMainFormFeature({*game, automation, display});
    app::InstallBattleFeature({*game, automation, display});
  }

  std::string Procedure() const {
    auto* p = Trevo::GameEntry::Procedure() != nullptr ? Trevo::GameEntry::Procedure()->CurrentProcedure() : nullptr;
    return p != nullptr ? std::string(p->Name()) : std::string();
  }
  MainForm* Form() const {
    return dynamic_cast<MainForm*>(Trevo::UIExtension::GetUIForm(Trevo::UIFormId::MainForm));
  }
  // Runs frames until `done`; false after `limit` frames.
  template <typename Done>
  bool RunUntil(Done done, int limit = 1200) {
    for (int n = 0; n < limit && !game->QuitRequested(); ++n) {
      if (done()) return true;
      game->RunFrame(1.0f / 60.0f);
    }
    return done();
  }
  // Into the battle of level `level` through --battle, until its HUD has settled.
  void ToTheBattle(int level, bool debug) {
    app::LaunchOptions o = Options();
    o.battleLevel = level;
    o.debug = debug;
    Start(o);
    ReturningPlayer();
    ASSERT_TRUE(RunUntil([&] {
      return Procedure() == "ProcedureBattle" && Form() != nullptr && !Form()->IsViewChanging() &&
             Trevo::LevelController::Instance() != nullptr && Trevo::LevelController::Instance()->IsStarted();
    })) << "still in " << Procedure();
  }

  app::Automation automation;
  engine::Display display;  // never opened: headless tests draw nothing
};

// A fresh save's first battle shows how to play and waits: the hint's line shows, the oil does
// not burn; the first drag hides the hint for good (saved), and the oil burns from then on.
TEST_F(MainFormFlowTest, AFreshSavesFirstBattleWaitsForTheFirstDrag) {
  auto intoTheBattle = [this] {
    app::LaunchOptions o = Options();
    o.battleLevel = 1;
    Start(o);
    return RunUntil([&] {
      return Procedure() == "ProcedureBattle" && Form() != nullptr && Trevo::LevelController::Instance() != nullptr &&
             Trevo::LevelController::Instance()->IsStarted();
    });
  };
  auto oil = [] { return Trevo::LevelController::Instance()->OilNum(); };
  ASSERT_TRUE(intoTheBattle());
  const engine::Node* hint = Form()->GetNode().Find("BattleRoot/DragHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(Form()->DragHintShowing());
  EXPECT_TRUE(hint->ActiveInHierarchy());
  EXPECT_EQ(hint->Find("Label/Text")->GetComponent<engine::ui::Text>()->GetText(), "Drag to move the saw");
  const int full = Trevo::LevelController::Instance()->OilAll();
  const engine::Vec2 ringAt = hint->Find("Ring")->GetComponent<engine::ui::RectTransform>()->AnchoredPosition();
  Frames(60 * 5);  // an idle arm would have burnt half the tank
  EXPECT_EQ(oil(), full) << "the oil waits with the hint";
  EXPECT_NE(hint->Find("Ring")->GetComponent<engine::ui::RectTransform>()->AnchoredPosition(), ringAt) << "the ring drags";

  engine::FloatingJoystick::SetOverride(0.5f, 0.5f);
  Frames(2);
  engine::FloatingJoystick::SetOverride(0.0f, 0.0f);
  EXPECT_FALSE(Form()->DragHintShowing());
  EXPECT_FALSE(hint->ActiveInHierarchy());
  EXPECT_TRUE(Trevo::UserData::Instance().DragLearned());
  Frames(60 * 3);
  EXPECT_LT(oil(), full) << "the oil burns once the player has dragged";
  engine::FloatingJoystick::ClearOverride();

  // The next launch on the same save: no hint, the oil burns at once.
  EndGame();
  ASSERT_TRUE(intoTheBattle());
  EXPECT_FALSE(Form()->DragHintShowing());
  Frames(60 * 3);
  EXPECT_LT(oil(), Trevo::LevelController::Instance()->OilAll());
}

TEST_F(MainFormFlowTest, TheBattleFlagStartsThroughTheMainFormsStart) {
  framework::LogCapture log;
  ToTheBattle(2, false);
  MainForm& form = *Form();
  EXPECT_EQ(form.CurrentView(), MainForm::View::Battle);
  EXPECT_TRUE(Trevo::BattleData::Instance().InBattle());
  EXPECT_EQ(form.LevelTextShown(), "Level 2");
  EXPECT_FLOAT_EQ(form.MoneyBgWidth(), form.CollapsedMoneyWidth());
  EXPECT_EQ(log.Count(framework::LogLevel::Info, "Development entry: into the battle of level 2."), 1);
  EXPECT_EQ(Trevo::UserData::Instance().Level(), 1) << "the saved level stays";

  // The form's per-frame work runs in the battle: the online countdown and the oil bar.
  const float online = Trevo::OnlineData::Instance().OnlineDrawLastSeconds();
  const float oil = form.OilBarFill();
  Frames(180);
  EXPECT_NEAR(Trevo::OnlineData::Instance().OnlineDrawLastSeconds(), online - 3.0f, 0.05f);
  EXPECT_LT(form.OilBarFill(), oil);
  EXPECT_EQ(form.DebugPanel(), nullptr);
  EXPECT_EQ(game->Dump()["mainForm"]["view"], "battle");
  EXPECT_EQ(game->Dump()["mainForm"]["debugPanel"], false);
}

// The panel's buttons: the level controller ends, the main form settles the level and the
// settlement opens for a win or a loss, exactly as after a real end. Length and size stay as
// they are until the settlement pays.
TEST_F(MainFormFlowTest, TheDebugPanelsButtonsEndTheLevelAsARealEndDoes) {
  struct Case {
    const char* button;
    bool won;
  };
  for (const Case& c : {Case{"BattleRoot/Test/SucceedBtn", true}, Case{"BattleRoot/Test/FailedBtn", false}}) {
    SCOPED_TRACE(c.button);
    framework::LogCapture log;
    EndGame();
    ToTheBattle(1, true);
    Trevo::UserData::Instance().SetAttributeLevel(Trevo::EAttributeType::LENGTH, 3);
    MainForm& form = *Form();
    ASSERT_NE(form.DebugPanel(), nullptr);
    engine::Node* button = form.GetNode().Find(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveInHierarchy());
    const int coins = Trevo::UserData::Instance().AssetCoinCurrent();
    const int level = Trevo::UserData::Instance().Level();
    button->GetComponent<Trevo::CommonButton>()->Release();
    Frames(3);
    EXPECT_FALSE(Trevo::BattleData::Instance().InBattle());
    EXPECT_TRUE(Trevo::LevelController::HasEnded());
    EXPECT_EQ(Trevo::UserData::Instance().AttributeLengthLevel(), 3) << "reset only with the payment";
    auto* settle = dynamic_cast<Trevo::SettleForm*>(Trevo::UIExtension::GetUIForm(Trevo::UIFormId::SettleForm));
    ASSERT_NE(settle, nullptr) << "the settlement is open";
    EXPECT_EQ(settle->IsWin(), c.won);
    Frames(120);
    EXPECT_EQ(Trevo::UserData::Instance().AssetCoinCurrent(), coins) << "the ended level earns nothing more";
    EXPECT_EQ(Trevo::UserData::Instance().Level(), level);
  }
}

}  // namespace
