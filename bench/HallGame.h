#pragma once
// A game in the hall for the screens' benchmarks: a fresh save, booted as the application boots
// it (every feature installed), run until the hall is up with no start or switch form left.
// Draw::None runs frames only; Draw::Headless also draws each frame through the headless
// software renderer (no present); Draw::Window draws and presents in a real window (Xvfb, or
// SDL_VIDEODRIVER=offscreen), on SDL's render driver `renderDriver` when one is named
// ("software", "opengl"; empty: the display's own choice), then without waiting for the
// screen's refresh (a frame costs what it draws). The constructor throws when the
// display can not be opened or the hall does not come.

#include "app/automation/Automation.h"
#include "app/automation/Features.h"
#include "app/shell/Frame.h"
#include "app/shell/Game.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "framework/Log.h"
#include "framework/procedures/Procedure.h"
#include "framework/procedures/ProcedureManager.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/ui/UIExtension.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace trevo_bench {

class HallGame {
 public:
  enum class Draw { None, Headless, Window };
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit HallGame(Draw draw, const std::string& renderDriver = {}) : _draw(draw) {
    namespace fs = std::filesystem;
    framework::Log::SetConsoleLevel(framework::LogLevel::Error);
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) throw std::runtime_error(SDL_GetError());
    std::string error;
    engine::Display::Options display;
    display.headless = draw != Draw::Window;
    if (!renderDriver.empty()) {
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver.c_str());
      SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    }
    const bool opened = _display.Open(display, &error);
    if (!renderDriver.empty()) {
      SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
      SDL_ResetHint(SDL_HINT_RENDER_VSYNC);
    }
    if (!opened) throw std::runtime_error("no display: " + error);
    std::random_device rd;
    _saves = fs::temp_directory_path() / ("trevo-bench-hall-" + std::to_string(rd()));
    fs::create_directories(_saves);
    app::LaunchOptions options;
    options.headless = true;
    options.assetRoot = TREVO_DEFAULT_ASSET_ROOT;
    options.saveDir = _saves.string();
    options.seed = 1;
    options.seedGiven = true;
    game = std::make_unique<app::Game>(options);
    if (!game->Boot(&error)) throw std::runtime_error("the game does not boot: " + error);
    keptPictures = app::InstallFrame(*game, _display);
    app::InstallFeatures({*game, _automation, _display});
    for (int i = 0; i < 1200 && !InTheHall(); ++i) Frame();
    if (!InTheHall()) throw std::runtime_error("the game did not reach the hall");
  }
  ~HallGame() {
    game.reset();
    _display.Close();
    Trevo::UserData::Release();
    Trevo::BattleData::Release();
    std::error_code ec;
    std::filesystem::remove_all(_saves, ec);
  }
  HallGame(const HallGame&) = delete;
  HallGame& operator=(const HallGame&) = delete;

  // One frame as the application runs it; returns its microseconds (LastDrawMicros: the part
  // spent drawing and presenting).
  double Frame() {
    const auto start = std::chrono::steady_clock::now();
    game->Runtime().GetInput().BeginFrame();
    game->RunFrame(kFrameSeconds);
    const auto drawn = std::chrono::steady_clock::now();
    if (_draw != Draw::None) game->Render(_display);
    if (_draw == Draw::Window) _display.EndFrame();
    const auto end = std::chrono::steady_clock::now();
    _lastDrawMicros = std::chrono::duration<double, std::micro>(end - drawn).count();
    return std::chrono::duration<double, std::micro>(end - start).count();
  }
  double LastDrawMicros() const { return _lastDrawMicros; }
  const engine::Display& Display() const { return _display; }

  static bool InTheHall() {
    using Trevo::UIExtension;
    using Trevo::UIFormId;
    auto* procedures = Trevo::GameEntry::Procedure();
    auto* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
    return current != nullptr && current->Name() == "ProcedureHall" && !UIExtension::HasUIForm(UIFormId::StartForm) &&
           !UIExtension::HasUIForm(UIFormId::SwitchForm);
  }

  std::unique_ptr<app::Game> game;
  std::function<app::KeptPictureCounts()> keptPictures;  // of the frame's kept pictures

 private:
  Draw _draw;
  double _lastDrawMicros = 0.0;
  std::filesystem::path _saves;
  app::Automation _automation;
  engine::Display _display;
};

}  // namespace trevo_bench
