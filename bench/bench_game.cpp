// The whole game as main runs it: app::RunApplication (the display, the boot, every feature of
// the real game, the frame loop), watched from outside after every frame.
//   BM_BotBattle/level:L/attributes:A  the bot plays level L with every attribute at level A
//                      to the end, headless, at 1/60 s a frame. Counters:
//                        phys_ms      mean cost of one fixed step (FixedUpdates, physics,
//                                     contact dispatch), wall milliseconds
//                        worst50_ms   the same over the worst 50 consecutive frames
//                        allocs       heap allocations per frame of the battle
//                        quiet_allocs heap allocations per frame in which, and in the frame
//                                     before which, no event of the event pool fired (the
//                                     saw's hits still play sounds and new coins are made)
//                        game_per_wall game seconds run per wall second
//                        coins_peak   most coins in play at once
//                        frames, won
//   BM_QuietFrames/headless|window  a battle of level 1 nobody plays, every feature installed,
//                      in a window (drawn and presented; on SDL's offscreen driver when there
//                      is no display) or headless: quiet_allocs = heap allocations per frame
//                      over the frames in which no event fired, after a warm-up (0 expected)
// Log lines and the end-of-battle line go to a scratch file, not to the console.

#include "CountingAllocator.h"
#include "RawCutModel.h"

#include "app/Application.h"
#include "app/Game.h"
#include "app/LaunchOptions.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/Framework.h"
#include "framework/audio/AudioDeferredBackend.h"
#include "framework/audio/SoundService.h"
#include "framework/events/EventPool.h"
#include "app/BattleBot.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/BricksController.h"
#include "game/battle/LevelController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/RobotArm.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kWindowFrames = 50;

// A private save folder, and the console sent to a scratch file while the game runs (its tail
// is printed when the run fails).
class Sandbox {
 public:
  Sandbox() {
    std::random_device rd;
    base = fs::temp_directory_path() / ("trevo-bench-game-" + std::to_string(rd()));
    fs::create_directories(base / "saves");
  }
  ~Sandbox() {
    std::error_code ec;
    fs::remove_all(base, ec);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // Runs `body` with standard output and error going to the scratch file.
  template <typename Body>
  int Quietly(Body body) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::cout.flush();
    const int savedOut = dup(1), savedErr = dup(2);
    const int scratch = open((base / "console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(scratch, 1);
    dup2(scratch, 2);
    close(scratch);
    const int status = body();
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);
    return status;
  }

  std::string ConsoleTail() const {
    std::ifstream in(base / "console.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string out;
    for (std::size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
  }

  fs::path base;
};

app::LaunchOptions Options(const Sandbox& sandbox, int level) {
  app::LaunchOptions options;
  options.headless = true;
  options.assetRoot = TREVO_DEFAULT_ASSET_ROOT;
  options.saveDir = (sandbox.base / "saves").string();
  options.seed = 1;
  options.seedGiven = true;
  options.battleLevel = level;
  options.frames = 60 * 600;  // a bound: no battle lasts ten minutes
  return options;
}

// Coins in play: the pool's copies (its children) and the coins it made once its queue ran dry
// (scene roots) that are active.
long LiveCoins() {
  Trevo::ObjectPool* pool = Trevo::ObjectPool::Instance();
  if (pool == nullptr || pool->gold == nullptr) return 0;
  const std::string& name = pool->gold->Name();
  long live = 0;
  const engine::Node& pooled = pool->GetNode();
  for (std::size_t i = 0; i < pooled.ChildCount(); ++i)
    if (const engine::Node* child = pooled.GetChild(i); child->ActiveSelf() && child->Name() == name) ++live;
  for (const auto& root : pool->GetScene().Roots())
    if (root->ActiveSelf() && root->Name() == name) ++live;
  return live;
}

// What one frame of the watched game cost.
struct FrameRecord {
  double fixedSeconds = 0.0;
  int fixedSteps = 0;
  long allocations = 0;
  bool quiet = false;  // no event fired in this frame or the one before
};

// Watches RunApplication frame by frame from the moment the battle has started. Allocation-free
// itself once its buffer is reserved.
class BattleWatch {
 public:
  explicit BattleWatch(int attributeLevel) : _attributeLevel(attributeLevel) {
    _frames.reserve(60 * 600);
    _track.Reserve(60 * 600);
  }

  void operator()(app::Game& game) {
    if (!_attributesSet) {
      _attributesSet = true;  // the first frame asks for the tables; the battle starts later
      if (_attributeLevel > 0)
        for (auto type : {Trevo::EAttributeType::OIL, Trevo::EAttributeType::LENGTH, Trevo::EAttributeType::SIZE,
                          Trevo::EAttributeType::POWER})
          Trevo::UserData::Instance().SetAttributeLevel(type, _attributeLevel);
    }
    const long allocations = bench::HeapAllocations();
    const std::uint64_t fired = Trevo::GameEntry::Event() != nullptr ? Trevo::GameEntry::Event()->FiredCount() : 0;
    const bool quiet = fired == _lastFired && _lastFired == _firedBefore;
    _firedBefore = _lastFired;
    _lastFired = fired;
    Trevo::LevelController* level = Trevo::LevelController::Instance();
    if (!_watching && level != nullptr && level->IsStarted()) {
      _watching = true;
      _startGameTime = game.Runtime().GetTime().GameTime();
      _startWall = std::chrono::steady_clock::now();
    }
    if (_watching && !_ended) {
      const engine::Runtime& rt = game.Runtime();
      _frames.push_back(FrameRecord{rt.LastFixedStepsSeconds(), rt.LastFixedStepCount(), allocations - _lastAllocations,
                                    quiet});
      _coinsPeak = std::max(_coinsPeak, LiveCoins());
      Track(game.Runtime().GetTime().GameTime() - _startGameTime);
      if (level == nullptr || level->IsEnded()) {
        _ended = true;
        Trevo::BricksController* wall = Trevo::BricksController::Instance();
        _won = level != nullptr && wall != nullptr && level->BrokeNum() >= wall->GetBrickCount();
        _gameSeconds = game.Runtime().GetTime().GameTime() - _startGameTime;
        _wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _startWall).count();
      }
    }
    _lastAllocations = bench::HeapAllocations();
  }

  void Report(benchmark::State& state) const {
    long allocations = 0, quietFrames = 0, quietAllocations = 0;
    for (const FrameRecord& f : _frames) {
      allocations += f.allocations;
      if (f.quiet) {
        ++quietFrames;
        quietAllocations += f.allocations;
      }
    }
    const double frames = static_cast<double>(std::max<std::size_t>(_frames.size(), 1));
    state.counters["phys_ms"] = MeanMs();
    state.counters["worst50_ms"] = WorstMs();
    state.counters["allocs"] = static_cast<double>(allocations) / frames;
    state.counters["quiet_allocs"] =
        quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    state.counters["game_per_wall"] = _wallSeconds > 0.0 ? _gameSeconds / _wallSeconds : 0.0;
    state.counters["coins_peak"] = static_cast<double>(_coinsPeak);
    state.counters["frames"] = static_cast<double>(_frames.size());
    state.counters["won"] = _won ? 1.0 : 0.0;
  }

  bool Ended() const { return _ended; }
  double WallSeconds() const { return _wallSeconds; }
  const bench::BattleTrack& Track() const { return _track; }
  // Mean and worst-stretch cost per fixed step, milliseconds.
  double MeanMs() const;
  double WorstMs() const;

 private:
  // Where the saw is and which bricks came off the wall this frame, for the raw model.
  void Track(double time) {
    bench::BattleTrack::Frame frame;
    frame.time = time;
    if (Trevo::RobotArm* arm = Trevo::RobotArm::Instance(); arm != nullptr && arm->GearRb != nullptr) {
      const engine::Node& saw = arm->GearRb->GetNode();
      frame.sawX = saw.WorldPosition().x;
      frame.sawY = saw.WorldPosition().y;
      const engine::Vec2 scale = saw.LossyScale();
      if (const auto* circle = saw.GetComponent<engine::CircleCollider2D>())
        frame.sawRadius = circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    }
    std::array<bool, bench::BattleTrack::kColumns * bench::BattleTrack::kRows> hanging{};
    if (Trevo::BricksController* wall = Trevo::BricksController::Instance())
      for (const engine::Node* brick : wall->GetBrickList())
        if (app::IsHanging(brick))
          if (const int cell = bench::BattleTrack::Cell(brick->WorldPosition().x, brick->WorldPosition().y); cell >= 0)
            hanging[static_cast<std::size_t>(cell)] = true;
    frame.firstBroken = _track.broken.size();
    if (!_track.frames.empty())
      for (std::size_t cell = 0; cell < hanging.size(); ++cell)
        if (_hanging[cell] && !hanging[cell]) _track.broken.push_back(static_cast<int>(cell));
    frame.brokenCount = _track.broken.size() - frame.firstBroken;
    _hanging = hanging;
    _track.frames.push_back(frame);
  }

  int _attributeLevel;
  bool _attributesSet = false;
  bool _watching = false;
  bool _ended = false;
  bool _won = false;
  std::uint64_t _lastFired = 0, _firedBefore = 0;
  long _lastAllocations = 0;
  long _coinsPeak = 0;
  double _startGameTime = 0.0, _gameSeconds = 0.0, _wallSeconds = 0.0;
  std::chrono::steady_clock::time_point _startWall;
  std::vector<FrameRecord> _frames;
  bench::BattleTrack _track;
  std::array<bool, bench::BattleTrack::kColumns * bench::BattleTrack::kRows> _hanging{};
};

double BattleWatch::MeanMs() const {
  double seconds = 0.0;
  long steps = 0;
  for (const FrameRecord& f : _frames) {
    seconds += f.fixedSeconds;
    steps += f.fixedSteps;
  }
  return steps > 0 ? 1000.0 * seconds / static_cast<double>(steps) : 0.0;
}

double BattleWatch::WorstMs() const {
  double worst = 0.0, windowSeconds = 0.0;
  long windowSteps = 0;
  for (std::size_t i = 0; i < _frames.size(); ++i) {
    windowSeconds += _frames[i].fixedSeconds;
    windowSteps += _frames[i].fixedSteps;
    if (i >= kWindowFrames) {
      windowSeconds -= _frames[i - kWindowFrames].fixedSeconds;
      windowSteps -= _frames[i - kWindowFrames].fixedSteps;
    }
    if (i + 1 >= kWindowFrames && windowSteps > 0)
      worst = std::max(worst, 1000.0 * windowSeconds / static_cast<double>(windowSteps));
  }
  return worst;
}

// The raw Box2D model of the same battle, for as many fixed steps as the game ran; the ratios
// of the game's cost to the model's.
void ReportRawModel(benchmark::State& state, const BattleWatch& watch, int level, int attributes) {
  bench::RawCutModel model(TREVO_DEFAULT_ASSET_ROOT, level, attributes);
  // 50 frames of 1/60 s are 42 fixed steps.
  const bench::RawCutModel::Result raw = model.Run(watch.Track(), 42);
  state.counters["raw_ms"] = raw.meanMs;
  state.counters["raw_worst50_ms"] = raw.worstMs;
  state.counters["raw_broken"] = raw.broken;
  state.counters["raw_coins_peak"] = static_cast<double>(raw.coinsPeak);
  state.counters["x_raw"] = raw.meanMs > 0.0 ? watch.MeanMs() / raw.meanMs : 0.0;
  state.counters["x_raw_worst"] = raw.worstMs > 0.0 ? watch.WorstMs() / raw.worstMs : 0.0;
}

void ReleaseGameSingletons() {
  Trevo::UserData::Release();
  Trevo::BattleData::Release();
}

void BM_BotBattle(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const int attributes = static_cast<int>(state.range(1));
  for (auto _ : state) {
    Sandbox sandbox;
    app::LaunchOptions options = Options(sandbox, level);
    options.autoplay = true;
    BattleWatch watch(attributes);
    const int status = sandbox.Quietly([&] { return app::RunApplication(options, std::ref(watch)); });
    ReleaseGameSingletons();
    if (status != 0 || !watch.Ended()) {
      state.SkipWithError(("the bot's battle did not end:\n" + sandbox.ConsoleTail()).c_str());
      return;
    }
    state.SetIterationTime(watch.WallSeconds());
    watch.Report(state);
    ReportRawModel(state, watch, level, attributes);
  }
}

// True once the sound device has opened (or been given up) and taken over: the frame that
// does it loads the sounds on the device.
bool SoundSettled(app::Game& game) {
  auto* sound = game.Framework().Get<framework::SoundService>();
  const auto* deferred = sound != nullptr ? dynamic_cast<const framework::DeferredAudioBackend*>(&sound->Backend()) : nullptr;
  return deferred == nullptr || deferred->Settled();
}

// A battle of level 1 that nobody plays, with every feature installed: after a warm-up (the
// wall built, the textures loaded, the sound device open), the heap allocations of the frames in
// which no event fired.
class QuietWatch {
 public:
  static constexpr long kWarmUpFrames = 60;

  void operator()(app::Game& game) {
    const long allocations = bench::HeapAllocations() - _lastAllocations;
    const std::uint64_t fired = Trevo::GameEntry::Event() != nullptr ? Trevo::GameEntry::Event()->FiredCount() : 0;
    const bool quiet = fired == _lastFired && _lastFired == _firedBefore;
    _firedBefore = _lastFired;
    _lastFired = fired;
    Trevo::LevelController* level = Trevo::LevelController::Instance();
    if (level != nullptr && level->IsStarted() && SoundSettled(game) && ++_startedFrames > kWarmUpFrames) {
      if (quiet) {
        ++_quietFrames;
        _quietAllocations += allocations;
      } else {
        ++_eventFrames;
      }
    }
    _lastAllocations = bench::HeapAllocations();
  }

  void Report(benchmark::State& state) const {
    state.counters["quiet_allocs"] =
        _quietFrames > 0 ? static_cast<double>(_quietAllocations) / static_cast<double>(_quietFrames) : -1.0;
    state.counters["quiet_frames"] = static_cast<double>(_quietFrames);
    state.counters["event_frames"] = static_cast<double>(_eventFrames);
  }

 private:
  std::uint64_t _lastFired = 0, _firedBefore = 0;
  long _lastAllocations = 0;
  long _startedFrames = 0, _quietFrames = 0, _eventFrames = 0, _quietAllocations = 0;
};

void BM_QuietFrames(benchmark::State& state, bool window) {
  // Without a display server, a window opens on SDL's offscreen driver (drawn through Mesa).
  if (window && std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr)
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  for (auto _ : state) {
    Sandbox sandbox;
    app::LaunchOptions options = Options(sandbox, 1);
    options.headless = !window;
    options.frames = 720;
    QuietWatch watch;
    const auto started = std::chrono::steady_clock::now();
    const int status = sandbox.Quietly([&] { return app::RunApplication(options, std::ref(watch)); });
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    ReleaseGameSingletons();
    if (status != 0) {
      state.SkipWithError(("the game stopped:\n" + sandbox.ConsoleTail()).c_str());
      return;
    }
    watch.Report(state);
  }
}

// Other work on the machine only ever adds time: each battle is played three times, and the
// fastest run ("_min") is the figure to read, next to the median.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

BENCHMARK(BM_BotBattle)
    ->ArgNames({"level", "attributes"})
    ->Args({1, 1})
    ->Args({1, 50})
    ->Args({48, 1})
    ->Args({48, 50})
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QuietFrames, headless, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QuietFrames, window, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
