#pragma once
// The whole game headless and in the hall, with every application feature installed (the UI
// system that hit-tests taps, the simulated ad service, the dump sections), for the tests of the
// settlement and the chariot offer. Ads answer only when the test says so: nothing is ready
// until SetRewardReady / SetInterReady, and a shown ad waits for Answer(...).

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
#include "framework/events/EventPool.h"
#include "framework/events/Subscription.h"
#include "framework/procedures/ProcedureManager.h"
#include "game/ads/AdData.h"
#include "game/ads/AdUtility.h"
#include "game/data/BattleData.h"
#include "game/data/RankData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEvents.h"
#include "game/ui/Toast.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormBase.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace trevo_test {

class SettleFixture : public GameFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
    engine::Display::Options display;
    display.headless = true;
    std::string error;
    ASSERT_TRUE(_display.Open(display, &error)) << error;
    app::LaunchOptions options = Options();
    options.adsPolicy = "script";
    Boot(options);
    app::InstallFrame(*game, _display);
    app::InstallFeatures({*game, _automation, _display});
    ads = std::dynamic_pointer_cast<adservice::SimulatedAdService>(
        engine::JavaBridge::FindClass(adservice::SimulatedAdService::ClassName()));
    ASSERT_NE(ads, nullptr);
    Trevo::ClearRecentToasts();
    for (int i = 0; i < 1200 && !InTheHall(); ++i) Frame();
    ASSERT_TRUE(InTheHall());
  }

  void TearDown() override {
    _backHome.Reset();
    ads.reset();
    if (game) game->Shutdown();
    game.reset();
    _display.Close();
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    GameFixture::TearDown();
  }

  bool InTheHall() const {
    auto* procedures = Trevo::GameEntry::Procedure();
    auto* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
    return current != nullptr && current->Name() == "ProcedureHall" &&
           !Trevo::UIExtension::HasUIForm(Trevo::UIFormId::StartForm);
  }

  // One frame as the application runs it.
  void Frame() {
    game->Runtime().GetInput().BeginFrame();
    game->RunFrame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Frames until `done` (at most `limit`); whether it came true.
  template <typename Done>
  bool FramesUntil(Done done, int limit = 120) {
    for (int i = 0; i < limit && !done(); ++i) Frame();
    return done();
  }

  // Opens form `id` with `userData` and runs until it is open; the form, or nullptr.
  template <typename Form>
  Form* Open(Trevo::UIFormId id, std::any userData) {
    Trevo::UIExtension::OpenUIForm(id, std::move(userData));
    FramesUntil([id] { return Trevo::UIExtension::HasUIForm(id); });
    Frame();  // the UI system lays the new form out before the next press
    return dynamic_cast<Form*>(Trevo::UIExtension::GetUIForm(id));
  }

  // The shown widget at `path` under the open form `id`.
  engine::Node* WidgetOf(Trevo::UIFormId id, const std::string& path) {
    Trevo::UIFormBase* form = Trevo::UIExtension::GetUIForm(id);
    return form != nullptr ? form->GetNode().Find(path) : nullptr;
  }

  // A press on the centre of the widget, released a frame later, through the real hit test.
  // `beforeRelease` runs just before the releasing frame (the click happens in it).
  template <typename BeforeRelease>
  void Tap(Trevo::UIFormId id, const std::string& path, BeforeRelease beforeRelease) {
    engine::Node* widget = WidgetOf(id, path);
    ASSERT_NE(widget, nullptr) << path;
    const auto* rect = widget->GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr) << path;
    engine::Input& input = game->Runtime().GetInput();
    input.BeginFrame();
    input.SetPointer(rect->WorldRect().Center(), true);
    game->RunFrame(kFrame);
    beforeRelease();
    input.BeginFrame();
    input.SetPointer(input.PointerPosition(), false);
    game->RunFrame(kFrame);
  }
  void Tap(Trevo::UIFormId id, const std::string& path) {
    Tap(id, path, [] {});
  }

  // Counts OnBackHomeEventArgs as the event pool delivers them.
  void CountBackHome() {
    _backHome = framework::Subscription(
        Trevo::GameEntry::Event(), Trevo::OnBackHomeEventArgs::EventId, this, "test",
        [this](const framework::EventPool::Sender&, const framework::GameEventArgs&) { ++backHomes; });
  }

  // Shown texts that are localization keys with no text in the dictionary.
  std::vector<std::string> MissingTexts() {
    std::vector<std::string> missing;
    const nlohmann::json dump = game->Dump();
    for (const auto& text : dump["ui"]["texts"])
      if (text["text"].get<std::string>().rfind("<NoKey>", 0) == 0) missing.push_back(text["path"].get<std::string>());
    return missing;
  }

  // A rewarded ad or interstitial is on screen, waiting for its answer.
  bool AdShowing() const { return ads->CurrentAd() != adservice::SimulatedAdService::Showing::None; }
  // The answer the simulated service would give, delivered to the game at the next frame.
  void Answer(const char* method) {
    ASSERT_TRUE(ads->Answer(method)) << method;
    Frame();
  }

  std::shared_ptr<adservice::SimulatedAdService> ads;
  int backHomes = 0;

 private:
  engine::Display _display;
  app::Automation _automation;
  framework::Subscription _backHome;
};

}  // namespace trevo_test
