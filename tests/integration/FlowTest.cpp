// The game's flow from launch to the hall and between the scenes, run whole and headless: the
// procedures in order, the start and switch forms' timing against the scene load, the
// procedures ignoring events meant for others, the form base's depth arithmetic and fades, and
// the single-instance rule.
#include "GameFixture.h"
#include "support/AllocationCounter.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "framework/events/EventPool.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/Log.h"
#include "framework/procedures/ProcedureManager.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/ui/UIEvents.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"
#include "game/audio/SoundExtension.h"
#include "game/data/BattleData.h"
#include "game/entry/GameEntry.h"
#include "game/entry/procedures/ProcedureHall.h"
#include "game/entry/procedures/ProcedureLoading.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/StartForm.h"
#include "game/ui/SwitchForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Trevo::GameEntry;
using Trevo::UIExtension;
using Trevo::UIFormId;
constexpr float kFrame = 1.0f / 60.0f;

class FlowTest : public trevo_test::GameFixture {
 protected:
  void TearDown() override {
    game.reset();
    Trevo::BattleData::Release();
    GameFixture::TearDown();
  }

  std::string Procedure() const {
    auto* p = GameEntry::Procedure() != nullptr ? GameEntry::Procedure()->CurrentProcedure() : nullptr;
    return p != nullptr ? std::string(p->Name()) : std::string();
  }

  // Runs frames until `done` or `limit` frames; returns the frames run.
  template <typename Done>
  int RunUntil(Done done, int limit = 1200) {
    int n = 0;
    for (; n < limit && !done() && !game->QuitRequested(); ++n) game->RunFrame(kFrame);
    return n;
  }

  // Boots and plays until the hall and until the start form has gone.
  void ToTheHall() {
    Boot();
    game->RunFrame(kFrame);
    RunUntil([&] { return Procedure() == "ProcedureHall" && !UIExtension::HasUIForm(UIFormId::StartForm); });
    ASSERT_EQ(Procedure(), "ProcedureHall");
  }

  // Fires a scene-loaded event at once, as the scene loader would for some load.
  void FireSceneLoaded(void* userData) {
    auto e = std::make_unique<framework::LoadSceneSuccessEventArgs>();
    e->SceneAssetName = "Assets/GM/Scenes/Other.scene";
    e->UserData = userData;
    GameEntry::Event()->FireNow(this, std::move(e));
  }
};

TEST_F(FlowTest, AFreshSaveBootsThroughEveryProcedureToTheHallWithItsMusic) {
  framework::LogCapture log;
  Boot();
  std::vector<std::string> seen;
  RunUntil([&] {
    if (const std::string p = Procedure(); !p.empty() && (seen.empty() || seen.back() != p)) seen.push_back(p);
    return seen.size() > 0 && seen.back() == "ProcedureHall";
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"ProcedureLaunch", "ProcedureSplash", "ProcedureInitResources", "ProcedurePreload",
                                            "ProcedureLoading", "ProcedureChangeScene", "ProcedureHall"}));
  EXPECT_NE(GameEntry::Scene()->GetScene("Assets/GM/Scenes/Hall.scene"), nullptr);
  EXPECT_TRUE(Trevo::SoundExtension::MusicSerialId().has_value()) << "the hall's music plays";
  for (const char* line : {"Package resource mode detected.", "Init resources complete.", "Load font 'MainFont' OK.",
                           "Load scene 'Assets/GM/Scenes/Hall.scene' OK."})
    EXPECT_EQ(log.Count(framework::LogLevel::Info, line), 1) << line;
  // The hall asked for its main form through the UIForm table.
  auto* hall = dynamic_cast<Trevo::ProcedureHall*>(GameEntry::Procedure()->CurrentProcedure());
  ASSERT_NE(hall, nullptr);
  EXPECT_GT(hall->MainFormSerialId(), 0);
  EXPECT_FALSE(Trevo::BattleData::Instance().IsChangingScene());
}

TEST_F(FlowTest, TheHallAndTheBattleAnswerOnlyTheirOwnEvents) {
  ToTheHall();
  // The way home means nothing in the hall.
  Trevo::FireGameEvent(Trevo::OnBackHomeEventArgs::Create());
  game->RunFrame(kFrame);
  game->RunFrame(kFrame);
  EXPECT_EQ(Procedure(), "ProcedureHall");

  Trevo::FireGameEvent(Trevo::OnIntoBattleEventArgs::Create());
  game->RunFrame(kFrame);
  game->RunFrame(kFrame);
  ASSERT_EQ(Procedure(), "ProcedureChangeScene");
  // A scene load someone else asked for does not end the scene change.
  int other = 0;
  FireSceneLoaded(&other);
  EXPECT_TRUE(Trevo::BattleData::Instance().IsChangingScene());
  RunUntil([&] { return Procedure() == "ProcedureBattle"; }, 120);
  ASSERT_EQ(Procedure(), "ProcedureBattle");
  EXPECT_NE(GameEntry::Scene()->GetScene("Assets/GM/Scenes/Battle.scene"), nullptr);
  EXPECT_EQ(GameEntry::Scene()->GetScene("Assets/GM/Scenes/Hall.scene"), nullptr) << "the hall was unloaded";

  // Into-battle means nothing in the battle; the way home does.
  Trevo::FireGameEvent(Trevo::OnIntoBattleEventArgs::Create());
  RunUntil([] { return false; }, 3);
  EXPECT_EQ(Procedure(), "ProcedureBattle");
  Trevo::FireGameEvent(Trevo::OnBackHomeEventArgs::Create());
  RunUntil([&] { return Procedure() == "ProcedureHall"; }, 120);
  EXPECT_EQ(Procedure(), "ProcedureHall");
}

TEST_F(FlowTest, TheHallTakesOnlyTheFormItOpenedItself) {
  ToTheHall();
  auto* hall = dynamic_cast<Trevo::ProcedureHall*>(GameEntry::Procedure()->CurrentProcedure());
  ASSERT_NE(hall, nullptr);
  Trevo::UIFormBase* mainForm = hall->MainForm();
  ASSERT_NE(mainForm, nullptr);
  EXPECT_EQ(mainForm->FormId(), UIFormId::MainForm);
  // A form opened by someone else (here: the start form again) is not taken as the main form.
  Trevo::ProcedureLoading loading;
  UIExtension::OpenUIForm(UIFormId::StartForm, std::any(static_cast<framework::Procedure*>(&loading)));
  RunUntil([] { return false; }, 3);
  EXPECT_EQ(hall->MainForm(), mainForm);
}

// The start form finishes once its 1.5 s bar is full and a scene has loaded, whichever is last,
// then fades out (0.3 s) and closes with the form fade (0.3 s).
TEST_F(FlowTest, TheStartFormWaitsForItsBarAndForTheSceneLoad) {
  ToTheHall();
  struct Case {
    float loadAt;         // seconds after the opening at which a scene load arrives
    float closedBy;       // the form must be gone by then...
    float stillOpenUntil; // ...and still open at this time
  };
  for (const Case c : {Case{0.5f, 2.2f, 2.0f}, Case{2.5f, 3.2f, 3.0f}}) {
    Trevo::ProcedureLoading loading;
    UIExtension::OpenUIForm(UIFormId::StartForm, std::any(static_cast<framework::Procedure*>(&loading)));
    RunUntil([] { return UIExtension::HasUIForm(UIFormId::StartForm); }, 10);
    auto* form = dynamic_cast<Trevo::StartForm*>(UIExtension::GetUIForm(UIFormId::StartForm));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(loading.IsLoadedDone()) << "the procedure is told at once";
    float t = 0.0f;
    bool fired = false;
    float closedAt = -1.0f;
    while (t < 4.0f && closedAt < 0.0f) {
      if (!fired && t >= c.loadAt) {
        FireSceneLoaded(nullptr);
        fired = true;
      }
      game->RunFrame(kFrame);
      t += kFrame;
      if (!UIExtension::HasUIForm(UIFormId::StartForm)) closedAt = t;
    }
    EXPECT_GT(closedAt, c.stillOpenUntil) << "load at " << c.loadAt;
    EXPECT_LE(closedAt, c.closedBy) << "load at " << c.loadAt;
  }
}

// The clouds meet after 0.6 s, wait for a scene load, part over 1.2 s, and the form fades 0.3 s.
TEST_F(FlowTest, TheSwitchFormPartsTheCloudsOnceTheyMetAndASceneLoaded) {
  ToTheHall();
  for (const float loadAt : {0.2f, 1.0f}) {
    UIExtension::OpenUIForm(UIFormId::SwitchForm);
    // The first opening reads the layout (a frame later); the second reuses the instance at once.
    float t = 0.0f;
    while (!UIExtension::HasUIForm(UIFormId::SwitchForm) && t < 0.1f) {
      game->RunFrame(kFrame);
      t += kFrame;
    }
    ASSERT_TRUE(UIExtension::HasUIForm(UIFormId::SwitchForm));
    bool fired = false;
    float closedAt = -1.0f;
    while (t < 4.0f && closedAt < 0.0f) {
      if (!fired && t >= loadAt) {
        FireSceneLoaded(nullptr);
        fired = true;
      }
      game->RunFrame(kFrame);
      t += kFrame;
      if (!UIExtension::HasUIForm(UIFormId::SwitchForm)) closedAt = t;
    }
    const float expected = std::max(0.6f, loadAt) + 1.2f + 0.3f;
    EXPECT_NEAR(closedAt, expected, 0.1f) << "load at " << loadAt;
  }
}

TEST_F(FlowTest, ASingleInstanceFormOpensOnceInAFrame) {
  ToTheHall();
  // The flow never opened the switch form: the first call starts reading its layout, the second
  // finds it loading.
  const auto first = UIExtension::OpenUIForm(UIFormId::SwitchForm);
  const auto second = UIExtension::OpenUIForm(UIFormId::SwitchForm);
  EXPECT_TRUE(first.has_value());
  EXPECT_FALSE(second.has_value());
  game->RunFrame(kFrame);
  EXPECT_FALSE(UIExtension::OpenUIForm(UIFormId::SwitchForm).has_value()) << "and then open";
  // A form id without a row: the warning and nothing.
  framework::LogCapture log;
  EXPECT_FALSE(UIExtension::OpenUIForm(99).has_value());
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, "Can not load UI form '99' from data table."), 1);
}

TEST_F(FlowTest, AFormsLayersSortByGroupDepthAndPlaceAndKeepTheirOffsets) {
  ToTheHall();
  // The start form, open in group "Top" (depth 2), with a nested layer authored 5 above its root
  // (it was moved along with the root when the form took its place).
  Trevo::ProcedureLoading loading;
  UIExtension::OpenUIForm(UIFormId::StartForm, std::any(static_cast<framework::Procedure*>(&loading)));
  auto* form = dynamic_cast<Trevo::StartForm*>(UIExtension::GetUIForm(UIFormId::StartForm));
  ASSERT_NE(form, nullptr);
  engine::Node* bar = form->GetNode().Find("LoadingBarRoot");
  ASSERT_NE(bar, nullptr);
  auto& nested = bar->AddComponent<engine::ui::Canvas>();
  nested.SetSortingOrder(form->Depth() + 5);
  nested.SetOverrideSorting(true);
  form->OnDepthChanged(1, 2);
  EXPECT_EQ(form->Depth(), 10200);
  EXPECT_EQ(nested.SortingOrder(), 10205);
  form->OnDepthChanged(1, 2);
  EXPECT_EQ(nested.SortingOrder(), 10205) << "the same place changes nothing";
  std::size_t allocations = 0;
  {
    trevo_test::AllocationCounter counter(trevo_test::AllocationCounter::Scope::ThisThread);
    form->OnDepthChanged(1, 1);
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u) << "the layer list is kept between depth changes";
  EXPECT_EQ(form->Depth(), 10100);
  EXPECT_EQ(nested.SortingOrder(), 10105);
}

TEST_F(FlowTest, FadesOfZeroDurationSetTheAlphaAtOnce) {
  ToTheHall();
  Trevo::ProcedureLoading loading;
  UIExtension::OpenUIForm(UIFormId::StartForm, std::any(static_cast<framework::Procedure*>(&loading)));
  auto* form = dynamic_cast<Trevo::StartForm*>(UIExtension::GetUIForm(UIFormId::StartForm));
  ASSERT_NE(form, nullptr);
  form->StopAllRoutines();
  form->StartRoutine(Trevo::UIFormBase::FadeToAlpha(form->CanvasGroup(), 0.25f, 0.0f));
  game->RunFrame(kFrame);
  EXPECT_FLOAT_EQ(form->Alpha(), 0.25f);
  // Close(true) closes at once, without the fade.
  form->Close(true);
  EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::StartForm));
}

}  // namespace
