// What opening the mall costs, next to a plain hall frame, in the whole game run headless with
// its UI system and texture cache (as in a window, without presenting).
//   BM_HallFrame           one frame in the hall with no popup open: the frame of reference
//   BM_MallFirstOpening    the first opening on a fresh game: every frame from the request until
//                          the form is open and every picture and icon is in (the layout arrives,
//                          the eight rows are made, their pictures and icons arrive), and the
//                          first frame that shows it whole; time = the sum of those frames;
//                          counters: frames, worstFrameMs, frame1Ms .. frame3Ms (the layout is read
//                          and the rows made; the pictures are decoded; the mall is shown),
//                          rowsMade (nodes added to the UI scene)
//   BM_MallSecondOpening   opening the cached mall again and its first frame: counters rowsMade,
//                          loads (resource requests), texturesMade and picturesGiven (pixels
//                          handed to the texture cache), which must all be 0
// Argument 0: the frames only (RunFrame); 1: each frame also drawn (Game::Render through the
// headless software renderer, which makes the textures the first time a picture is drawn).

#include "HallGame.h"

#include "app/automation/Automation.h"
#include "app/automation/Features.h"
#include "app/shell/Game.h"
#include "engine/core/Scene.h"
#include "engine/platform/Display.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Image.h"
#include "framework/Log.h"
#include "framework/procedures/ProcedureManager.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/ui/UIManager.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/ui/MallForm.h"
#include "game/ui/UIExtension.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using Trevo::GameEntry;
using Trevo::UIExtension;
using Trevo::UIFormId;

using trevo_bench::HallGame;

HallGame::Draw DrawFor(const benchmark::State& state) {
  return state.range(0) != 0 ? HallGame::Draw::Headless : HallGame::Draw::None;
}
bool MallReady() { return UIExtension::HasUIForm(UIFormId::MallForm) && GameEntry::Resource()->PendingCount() == 0; }
std::size_t UiNodes() { return GameEntry::UI()->UIScene().NodeCount(); }
std::size_t Textures() {
  const engine::TextureCache* cache = engine::ui::Image::DefaultTextureCache();
  return cache != nullptr ? cache->TextureCount() : 0;
}
std::uint64_t CacheGeneration() {
  const engine::TextureCache* cache = engine::ui::Image::DefaultTextureCache();
  return cache != nullptr ? cache->Generation() : 0;
}

void BM_HallFrame(benchmark::State& state) {
  HallGame hall(DrawFor(state));
  for (int i = 0; i < 120; ++i) hall.Frame();  // the banners and the hall scene settle
  for (auto _ : state) hall.Frame();
}
BENCHMARK(BM_HallFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MallFirstOpening(benchmark::State& state) {
  double frames = 0.0, worst = 0.0, rows = 0.0;
  double frameMs[3] = {0.0, 0.0, 0.0};
  for (auto _ : state) {
    state.PauseTiming();
    auto hall = std::make_unique<HallGame>(DrawFor(state));
    for (int i = 0; i < 120; ++i) hall->Frame();
    const std::size_t nodes = UiNodes();
    state.ResumeTiming();

    UIExtension::OpenUIForm(UIFormId::MallForm);
    int n = 0;
    auto timed = [&] {
      const double seconds = hall->Frame() / 1e6;
      worst = std::max(worst, seconds);
      if (n < 3) frameMs[n] += seconds * 1000.0;
      ++n;
    };
    while (!MallReady() && n < 120) timed();
    // The first frame that shows the mall whole.
    timed();

    state.PauseTiming();
    if (!MallReady()) state.SkipWithError("the mall did not open");
    frames += n;
    rows += static_cast<double>(UiNodes() - nodes);
    hall.reset();
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["frames"] = frames / iterations;
  state.counters["worstFrameMs"] = worst * 1000.0;
  state.counters["rowsMade"] = rows / iterations;
  for (int i = 0; i < 3; ++i) state.counters["frame" + std::to_string(i + 1) + "Ms"] = frameMs[i] / iterations;
}
BENCHMARK(BM_MallFirstOpening)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MallSecondOpening(benchmark::State& state) {
  HallGame hall(DrawFor(state));
  UIExtension::OpenUIForm(UIFormId::MallForm);
  for (int i = 0; i < 120 && !MallReady(); ++i) hall.Frame();
  for (int i = 0; i < 30; ++i) hall.Frame();
  double rows = 0.0, loads = 0.0, textures = 0.0, cacheChanges = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    UIExtension::GetUIForm(UIFormId::MallForm)->Close(true);
    hall.Frame();
    const std::size_t nodes = UiNodes();
    const std::size_t made = Textures();
    const std::uint64_t generation = CacheGeneration();
    state.ResumeTiming();

    UIExtension::OpenUIForm(UIFormId::MallForm);
    loads += static_cast<double>(GameEntry::Resource()->PendingCount());
    hall.Frame();

    state.PauseTiming();
    rows += static_cast<double>(UiNodes() - nodes);
    textures += static_cast<double>(Textures() - made);
    cacheChanges += static_cast<double>(CacheGeneration() - generation);
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["rowsMade"] = rows / iterations;
  state.counters["loads"] = loads / iterations;
  state.counters["texturesMade"] = textures / iterations;
  state.counters["picturesGiven"] = cacheChanges / iterations;
}
BENCHMARK(BM_MallSecondOpening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
