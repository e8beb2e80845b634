// Cost of drawing one battle frame: 1050 tinted bricks, 50 coins and a 10-piece arm through the
// world renderer. "Software" draws into a reference-sized surface as headless runs do; "Window"
// opens a real window (GL through Mesa under Xvfb or SDL_VIDEODRIVER=offscreen) and is skipped
// when there is none. A window frame is drawn as the game draws it: the display's one clear,
// the world, the present; counter "present_ms" = the present alone, next to the same for
// BM_EmptyFrameWindow, a frame that is only the clear and the present.
// BM_ScreenFrame/<screen>_<driver>/shortcuts:S/kept:K: the whole game in a window on one SDL
// render driver ("software" or "opengl", the label, with the window's size), with the drawing
// shortcuts (engine/render/DrawShortcuts.h) on (S = 1) or off (S = 0, every quad as triangles
// and every picture blended, as frames were drawn before them), and the kept pictures of the
// still parts of a frame on (K = 1) or off (K = 0, every part drawn every frame; they are only
// ever used on the software renderer), frame after frame as the application runs them (the
// frame's work, the drawing, the present): first kReferenceFrames frames of the plain hall,
// then the screen (the hall, the mall or the leaderboard open over it, the leaderboard while
// the player's climb plays, or the battle of level 48 with every attribute at 50, nobody
// steering). Counters: frame_ms (median frame), mean_ms (mean frame),
// draw_ms (median drawing and present), over_60hz (share of frames over 16.7 ms), hall_ms (the
// median plain hall frame of the same run), x_hall (frame_ms over hall_ms), and kept_share and
// backdrop_share (the share of measured frames that copied the whole still part, or only what
// lies under a popup's dimmer, from a kept picture). A case whose window is not drawn by the
// driver it asked for fails.

#include "HallGame.h"

#include "engine/core/Scene.h"
#include "engine/platform/Display.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawShortcuts.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldRenderer.h"
#include "framework/resources/ResourceLoader.h"
#include "game/battle/LevelController.h"
#include "game/data/BattleData.h"
#include "game/data/RankData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/ui/MainForm.h"
#include "game/ui/UIExtension.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Times the display's presents.
class PresentClock {
 public:
  void Present(engine::Display& display) {
    const auto started = std::chrono::steady_clock::now();
    display.EndFrame();
    _seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ++_count;
  }
  void Report(benchmark::State& state) const {
    state.counters["present_ms"] = _count > 0 ? 1000.0 * _seconds / static_cast<double>(_count) : 0.0;
  }

 private:
  double _seconds = 0.0;
  long _count = 0;
};

void ProvideSolid(engine::TextureCache& cache, const std::string& name, int w, int h, std::uint8_t r, std::uint8_t g,
                  std::uint8_t b) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4));
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = 255;
  }
  cache.Provide(name, w, h, pixels.data());
}

// The battle frame's sprites (only the wall when `wallOnly`); returns the camera.
engine::Camera2D& BuildBattle(engine::Scene& scene, engine::TextureCache& cache, bool wallOnly = false) {
  ProvideSolid(cache, "brick", 64, 64, 230, 230, 230);
  ProvideSolid(cache, "coin", 64, 64, 250, 200, 40);
  ProvideSolid(cache, "pole", 40, 160, 120, 120, 130);
  ProvideSolid(cache, "joint", 60, 60, 200, 160, 40);
  ProvideSolid(cache, "saw", 256, 256, 180, 180, 190);
  auto& camera = scene.CreateNode("Camera").AddComponent<engine::Camera2D>();
  auto& wall = scene.CreateNode("Wall");
  for (int i = 0; i < 1050; ++i) {
    auto& node = scene.CreateNode("Block", &wall);
    node.SetLocalPosition({-2.9f + 0.2f * static_cast<float>(i % 30), -3.0f + 0.2f * static_cast<float>(i / 30)});
    auto& sprite = node.AddComponent<engine::SpriteRenderer>("brick");
    sprite.SetSize({0.18f, 0.18f});
    sprite.SetColor({0.3f + 0.0006f * static_cast<float>(i), 0.5f, 0.8f});
  }
  if (wallOnly) return camera;
  for (int i = 0; i < 50; ++i) {
    auto& node = scene.CreateNode("Gear");
    node.SetLocalPosition({-2.5f + 0.1f * static_cast<float>(i), -4.2f});
    node.AddComponent<engine::SpriteRenderer>("coin").SetSortingOrder(1);
  }
  engine::Node* parent = &scene.CreateNode("Robot");
  for (int i = 0; i < 10; ++i) {
    auto& piece = scene.CreateNode("Piece", parent);
    piece.SetLocalPosition({0.0f, 0.6f});
    piece.SetLocalRotation(8.0f);
    piece.AddComponent<engine::SpriteRenderer>(i == 9 ? "saw" : "pole").SetSortingOrder(2);
    scene.CreateNode("Joint", &piece).AddComponent<engine::SpriteRenderer>("joint").SetSortingOrder(3);
    parent = &piece;
  }
  return camera;
}

constexpr SDL_Color kBackground{59, 63, 76, 255};

// Draws frames onto `renderer`; with a `display`, each frame is cleared and presented by it.
void RunFrames(benchmark::State& state, SDL_Renderer* renderer, engine::Display* display, bool wallOnly = false) {
  engine::TextureCache cache(renderer);
  engine::WorldRenderer world(cache);
  engine::Scene scene("Battle");
  engine::Camera2D& camera = BuildBattle(scene, cache, wallOnly);
  engine::Scene* scenes[] = {&scene};
  PresentClock presents;
  for (auto _ : state) {
    if (display != nullptr) display->BeginFrame(kBackground);
    world.Draw(scenes, camera);
    if (display != nullptr)
      presents.Present(*display);
    else
      SDL_RenderFlush(renderer);
  }
  state.counters["sprites"] = static_cast<double>(world.LastFrameSpriteCount());
  state.counters["drawCalls"] = world.LastFrameDrawCalls();
  if (display != nullptr) presents.Report(state);
}

// Software renderer on a reference-sized surface, as headless screenshots draw.
void Software(benchmark::State& state, bool wallOnly) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, engine::kReferenceWidth,
                                                        engine::kReferenceHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer == nullptr) {
    state.SkipWithError("no software renderer");
    if (surface != nullptr) SDL_FreeSurface(surface);
    return;
  }
  RunFrames(state, renderer, nullptr, wallOnly);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

void BM_BattleFrameSoftware(benchmark::State& state) { Software(state, false); }
BENCHMARK(BM_BattleFrameSoftware)->Unit(benchmark::kMillisecond);
void BM_WallOnlySoftware(benchmark::State& state) { Software(state, true); }
BENCHMARK(BM_WallOnlySoftware)->Unit(benchmark::kMillisecond);

// Opens the game's window; false (the benchmark skipped) when there is none.
bool OpenWindow(benchmark::State& state, engine::Display& display) {
  engine::Display::Options options;
  std::string error;
  if (!display.Open(options, &error)) {
    state.SkipWithError(("no window: " + error).c_str());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(display.Renderer(), &info);
  state.SetLabel(info.name != nullptr ? info.name : "?");
  return true;
}

void BM_BattleFrameWindow(benchmark::State& state) {
  engine::Display display;
  if (OpenWindow(state, display)) RunFrames(state, display.Renderer(), &display);
}
BENCHMARK(BM_BattleFrameWindow)->Unit(benchmark::kMillisecond);

void BM_EmptyFrameWindow(benchmark::State& state) {
  engine::Display display;
  if (!OpenWindow(state, display)) return;
  PresentClock presents;
  for (auto _ : state) {
    display.BeginFrame(kBackground);
    presents.Present(display);
  }
  presents.Report(state);
}
BENCHMARK(BM_EmptyFrameWindow)->Unit(benchmark::kMillisecond);

enum class Screen { Hall, Mall, Leaderboard, LeaderboardClimbing, Battle48 };

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// Runs frames until `done` says so (or `limit` frames have run); true when it did.
template <typename Done>
bool RunUntil(trevo_bench::HallGame& game, Done done, int limit = 1200) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    game.Frame();
  }
  return done();
}

// Opens `screen` over the settled hall; false with a reason when it does not come.
bool OpenScreen(trevo_bench::HallGame& game, Screen screen, std::string& why) {
  using Trevo::UIExtension;
  using Trevo::UIFormId;
  const auto settled = [] { return Trevo::GameEntry::Resource()->PendingCount() == 0; };
  switch (screen) {
    case Screen::Hall:
      return true;
    case Screen::Mall:
    case Screen::Leaderboard:
    case Screen::LeaderboardClimbing: {
      const bool climbing = screen == Screen::LeaderboardClimbing;
      if (climbing) {  // as after a level that earned 50 000 coins: the climb plays at the opening
        Trevo::RankData& rank = Trevo::RankData::Instance();
        rank.SetRank(std::max(rank.Rank() - 500, 0));
        rank.SetWaitRankAnimation(true);
      }
      const UIFormId id = screen == Screen::Mall ? UIFormId::MallForm : UIFormId::RankForm;
      UIExtension::OpenUIForm(id);
      if (!RunUntil(game, [&] { return UIExtension::HasUIForm(id) && settled(); })) {
        why = "the popup did not open";
        return false;
      }
      for (int i = 0; i < (climbing ? 10 : 90); ++i) game.Frame();  // its opening animation ends
      return true;
    }
    case Screen::Battle48: {
      for (auto type : {Trevo::EAttributeType::OIL, Trevo::EAttributeType::LENGTH, Trevo::EAttributeType::SIZE,
                        Trevo::EAttributeType::POWER})
        Trevo::UserData::Instance().SetAttributeLevel(type, 50);
      Trevo::BattleData::Instance().SetLevelOverride(48);
      auto* main = dynamic_cast<Trevo::MainForm*>(UIExtension::GetUIForm(UIFormId::MainForm));
      if (main == nullptr) {
        why = "no main form";
        return false;
      }
      main->OnStartBtnClick();
      const auto started = [] {
        const Trevo::LevelController* level = Trevo::LevelController::Instance();
        return level != nullptr && level->IsStarted() && !UIExtension::HasUIForm(UIFormId::SwitchForm);
      };
      if (!RunUntil(game, started)) {
        why = "the battle did not start";
        return false;
      }
      for (int i = 0; i < 30; ++i) game.Frame();
      return true;
    }
  }
  return false;
}

void BM_ScreenFrame(benchmark::State& state, Screen screen, const std::string& driver) {
  constexpr int kReferenceFrames = 120;
  struct Shortcuts {
    explicit Shortcuts(bool on) { engine::SetDrawShortcuts(on); }
    ~Shortcuts() { engine::SetDrawShortcuts(true); }
  } shortcuts(state.range(0) != 0);
  struct KeptPictures {
    explicit KeptPictures(bool on) { engine::SetKeptPictures(on); }
    ~KeptPictures() { engine::SetKeptPictures(true); }
  } kept(state.range(1) != 0);
  try {
    trevo_bench::HallGame game(trevo_bench::HallGame::Draw::Window, driver);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(game.Display().Renderer(), &info);
    const std::string drawnBy = info.name != nullptr ? info.name : "";
    if (drawnBy != driver) {
      state.SkipWithError(("the window is drawn by '" + drawnBy + "', not by '" + driver + "'").c_str());
      return;
    }
    for (int i = 0; i < 120; ++i) game.Frame();  // the banners and the hall scene settle
    std::vector<double> hall;
    for (int i = 0; i < kReferenceFrames; ++i) hall.push_back(game.Frame() / 1000.0);
    std::string why;
    if (!OpenScreen(game, screen, why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    std::vector<double> frames, draws;
    const app::KeptPictureCounts keptBefore = game.keptPictures();
    for (auto _ : state) {
      frames.push_back(game.Frame() / 1000.0);
      draws.push_back(game.LastDrawMicros() / 1000.0);
    }
    if (screen == Screen::Battle48 &&
        (Trevo::LevelController::Instance() == nullptr || Trevo::LevelController::Instance()->IsEnded())) {
      state.SkipWithError("the battle ended while it was measured");
      return;
    }
    const double over = static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 1000.0 / 60.0; }));
    state.counters["frame_ms"] = Median(frames);
    state.counters["mean_ms"] = frames.empty() ? 0.0 : std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    state.counters["draw_ms"] = Median(draws);
    state.counters["over_60hz"] = frames.empty() ? 0.0 : over / static_cast<double>(frames.size());
    state.counters["hall_ms"] = Median(hall);
    state.counters["x_hall"] = Median(hall) > 0.0 ? Median(frames) / Median(hall) : 0.0;
    const app::KeptPictureCounts keptAfter = game.keptPictures();
    const double measured = std::max<double>(1.0, static_cast<double>(frames.size()));
    state.counters["kept_share"] = static_cast<double>(keptAfter.stillReuses - keptBefore.stillReuses) / measured;
    state.counters["backdrop_share"] = static_cast<double>(keptAfter.backdropReuses - keptBefore.backdropReuses) / measured;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(game.Display().Renderer(), &w, &h);
    state.SetLabel(driver + " " + std::to_string(w) + "x" + std::to_string(h));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

#define TREVO_SCREEN_FRAME(name, screen)                                                                    \
  BENCHMARK_CAPTURE(BM_ScreenFrame, name##_software, screen, "software")                                   \
      ->ArgNames({"shortcuts", "kept"})->Args({0, 0})->Args({1, 0})->Args({1, 1})->Iterations(300)         \
      ->Unit(benchmark::kMillisecond);                                                                     \
  BENCHMARK_CAPTURE(BM_ScreenFrame, name##_opengl, screen, "opengl")                                       \
      ->ArgNames({"shortcuts", "kept"})->Args({0, 0})->Args({1, 1})->Iterations(300)->Unit(benchmark::kMillisecond)
TREVO_SCREEN_FRAME(hall, Screen::Hall);
TREVO_SCREEN_FRAME(mall, Screen::Mall);
TREVO_SCREEN_FRAME(leaderboard, Screen::Leaderboard);
// The climb plays for about 3.4 s: 150 frames measure it moving.
BENCHMARK_CAPTURE(BM_ScreenFrame, leaderboard_climbing_software, Screen::LeaderboardClimbing, "software")
    ->ArgNames({"shortcuts", "kept"})->Args({0, 0})->Args({1, 0})->Args({1, 1})->Iterations(150)->Unit(benchmark::kMillisecond);
TREVO_SCREEN_FRAME(battle48, Screen::Battle48);

}  // namespace
