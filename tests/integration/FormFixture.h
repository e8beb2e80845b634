#pragma once
// The whole game headless in-process as the application runs it, with every feature installed
// (the UI system lays the forms out and hit-tests the pointer, the simulated ad service answers,
// a headless surface to draw on), brought to the hall. Forms are opened by id and driven through
// taps on their real buttons. The data managers are released after each test, so each one
// starts from a fresh save.

#include "GameFixture.h"

#include "app/automation/Automation.h"
#include "app/automation/Features.h"
#include "app/shell/Frame.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/ui/RectTransform.h"
#include "framework/procedures/Procedure.h"
#include "framework/procedures/ProcedureManager.h"
#include "game/ads/AdData.h"
#include "game/ads/AdUtility.h"
#include "game/data/BattleData.h"
#include "game/data/OnlineData.h"
#include "game/data/RankData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace trevo_test {

class FormFixture : public GameFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void TearDown() override {
    game.reset();
    display.Close();
    GameFixture::TearDown();
  }

  // Boots with `options`, installs the features and plays until the hall is up and the start
  // form has gone.
  void ToTheHall(const app::LaunchOptions& options) {
    BootWithFeatures(options);
    for (int i = 0; i < 1200 && !InHall(); ++i) Frame();
    ASSERT_TRUE(InHall()) << "the flow did not reach the hall";
  }
  void ToTheHall() { ToTheHall(Options()); }

  // Boots with `options` and installs the features on a headless surface; no frame has run.
  void BootWithFeatures(const app::LaunchOptions& options) {
    Boot(options);
    std::string error;
    engine::Display::Options displayOptions;
    displayOptions.headless = true;
    ASSERT_TRUE(display.Open(displayOptions, &error)) << error;
    keptPictures = app::InstallFrame(*game, display);
    app::InstallFeatures({*game, automation, display});
  }

  static bool InHall() {
    framework::ProcedureManager* procedures = Trevo::GameEntry::Procedure();
    framework::Procedure* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
    return current != nullptr && current->Name() == "ProcedureHall" &&
           !Trevo::UIExtension::HasUIForm(Trevo::UIFormId::StartForm);
  }

  // One frame as the application runs it.
  void Frame(float seconds = kFrame) {
    game->Runtime().GetInput().BeginFrame();
    game->RunFrame(seconds);
  }
  void Frames(int n, float seconds = kFrame) {
    for (int i = 0; i < n; ++i) Frame(seconds);
  }

  // Opens the form of `id` and runs frames until it is open and shows (a form still at alpha 0
  // takes no press); nullptr when it never opens.
  template <typename Form>
  Form* Open(Trevo::UIFormId id) {
    EXPECT_TRUE(Trevo::UIExtension::OpenUIForm(id).has_value());
    for (int i = 0; i < 10 && !Trevo::UIExtension::HasUIForm(id); ++i) Frame();
    auto* form = dynamic_cast<Form*>(Trevo::UIExtension::GetUIForm(id));
    for (int i = 0; i < 10 && form != nullptr && !(form->Alpha() > 0.0f); ++i) Frame();
    return form;
  }

  // A press and a release at the centre of `widget`'s rect, a frame apart, as a finger would.
  void Tap(const engine::Node& widget) {
    const auto* rect = widget.GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr) << widget.Path() << " is no UI widget";
    engine::Input& input = game->Runtime().GetInput();
    const engine::Vec2 centre = rect->WorldRect().Center();
    game->Runtime().GetInput().BeginFrame();
    input.SetPointer(centre, true);
    game->RunFrame(kFrame);
    game->Runtime().GetInput().BeginFrame();
    input.SetPointer(centre, false);
    game->RunFrame(kFrame);
  }
  void Tap(const Trevo::UIFormBase& form, const std::string& path) {
    const engine::Node* widget = form.GetNode().Find(path);
    ASSERT_NE(widget, nullptr) << "no widget at " << path;
    Tap(*widget);
  }

  app::Automation automation;
  engine::Display display;
  std::function<app::KeptPictureCounts()> keptPictures;  // of the installed frame
};

}  // namespace trevo_test
