// Frame cost of the leaderboard's climb next to a plain hall frame, in the whole game run
// headless as the application runs it (every feature installed, the hall scene loaded).
//   BM_HallFrame       one frame of the hall with no form open
//   BM_RankClimbFrame  the frames of a whole climb: the leaderboard opened with a climb pending
//                      (the frame that opens it refills all 35 rows and asks for their flags),
//                      played to the end of its counter, then closed; the time is per frame
// Argument 0: the frame's logic only (Game::RunFrame, the UI's layout and hit test included);
// 1: also drawn and presented in a window (GL through Mesa under Xvfb or with
// SDL_VIDEODRIVER=offscreen; skipped when no window opens).
// Counters: perFrameUs, the mean; maxFrameUs, the slowest frame once every picture is loaded
// (the first climb, which also reads the flags from disk, is run before the measurement);
// allocsPerFrame, heap allocations per frame (the climb's: mostly its opening frame).

#include "CountingAllocator.h"
#include "HallGame.h"

#include "app/automation/Automation.h"
#include "app/automation/Features.h"
#include "app/shell/Game.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "framework/Log.h"
#include "framework/procedures/Procedure.h"
#include "framework/procedures/ProcedureManager.h"
#include "game/data/RankData.h"
#include "game/entry/GameEntry.h"
#include "game/ui/RankForm.h"
#include "game/ui/UIExtension.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

using trevo_bench::HallGame;

// The bench for `state`, or nullptr after skipping it (no window to draw in).
std::unique_ptr<HallGame> MakeBench(benchmark::State& state) {
  try {
    return std::make_unique<HallGame>(state.range(0) != 0 ? HallGame::Draw::Window : HallGame::Draw::None);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

struct FrameStats {
  double sumUs = 0.0;
  double maxUs = 0.0;
  long frames = 0;
  long allocations = 0;
  // One frame of `bench`, counted.
  void Run(HallGame& bench) {
    const long before = bench::HeapAllocations();
    const double us = bench.Frame();
    allocations += bench::HeapAllocations() - before;
    sumUs += us;
    maxUs = std::max(maxUs, us);
    ++frames;
  }
  void Report(benchmark::State& state) const {
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["perFrameUs"] = sumUs / n;
    state.counters["maxFrameUs"] = maxUs;
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / n;
  }
};

void BM_HallFrame(benchmark::State& state) {
  std::unique_ptr<HallGame> bench = MakeBench(state);
  if (bench == nullptr) return;
  FrameStats stats;
  for (auto _ : state) stats.Run(*bench);
  stats.Report(state);
}
BENCHMARK(BM_HallFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Opens the leaderboard with a climb of one place pending, plays it to its end and closes it;
// false when it does not open or does not end.
bool OneClimb(HallGame& bench, FrameStats* stats) {
  Trevo::RankData& rank = Trevo::RankData::Instance();
  rank.SetRank(std::max(rank.Rank() - 1, 1));
  rank.SetWaitRankAnimation(true);
  if (!Trevo::UIExtension::OpenUIForm(Trevo::UIFormId::RankForm)) return false;
  for (int i = 0; i < 600; ++i) {
    if (stats != nullptr)
      stats->Run(bench);
    else
      bench.Frame();
    auto* form = dynamic_cast<Trevo::RankForm*>(Trevo::UIExtension::GetUIForm(Trevo::UIFormId::RankForm));
    if (form != nullptr && !form->IsAnimating()) {
      Trevo::UIExtension::CloseUIForm(*form);
      return true;
    }
  }
  return false;
}

void BM_RankClimbFrame(benchmark::State& state) {
  std::unique_ptr<HallGame> bench = MakeBench(state);
  if (bench == nullptr) return;
  if (!OneClimb(*bench, nullptr)) {
    state.SkipWithError("the leaderboard's climb does not run");
    return;
  }
  FrameStats stats;
  for (auto _ : state)
    if (!OneClimb(*bench, &stats)) {
      state.SkipWithError("the leaderboard's climb does not run");
      return;
    }
  stats.Report(state);
  state.counters["framesPerClimb"] = static_cast<double>(stats.frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RankClimbFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
