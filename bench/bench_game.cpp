// The whole game as main runs it: app::RunApplication (the display, the boot, every feature of
// the real game, the frame loop), watched from outside after every frame.
//   BM_BotBattle/level:L/attributes:A/box2d_timers:T  the bot plays level L with every
//                      attribute at level A to the end, headless, at 1/60 s a frame. Box2D
//                      times every step for a profile nobody reads, with gettimeofday; with
//                      T = 0 that clock answers a constant for the battle and its raw model
//                      (both pay the timers alike, so the ratios read truer without). Counters:
//                        phys_ms      mean cost of one fixed step (FixedUpdates, physics,
//                                     contact dispatch), wall milliseconds
//                        loop_ms      the whole frame loop of the battle (input, the bot,
//                                     forms, events, updates, fixed steps, the save) per fixed
//                                     step, wall milliseconds, without this watch's own work
//                        raw_ms, x_raw, x_raw_loop  the raw Box2D model of the same battle
//                                     per step, and phys_ms and loop_ms over it
//                        worst50_ms   the same over the worst 50 consecutive frames
//                        allocs       heap allocations per frame of the battle
//                        quiet_allocs heap allocations per frame in which, and in the frame
//                                     before which, no event of the event pool fired (the
//                                     saw's hits still play sounds and new coins are made)
//                        game_per_wall game seconds run per wall second
//                        coins_peak   most coins in play at once
//                        saves, saves_per_s  settings files written during the battle
//                        frames, won
//   BM_QuietFrames/headless|window  a battle of level 1 nobody plays, every feature installed,
//                      in a window (drawn and presented; on SDL's offscreen driver when there
//                      is no display, the driver is the label) or headless: quiet_allocs = heap
//                      allocations per frame over kMeasuredFrames frames in which no event
//                      fired, after a warm-up (0 expected). The online gift is ready from the
//                      start (its countdown fires an event every frame), as after a long play.
// A case that measured nothing (no battle frame, no quiet frame) fails with an error.
// Every run starts from fresh game data (the singletons are released after each), so a
// benchmark measures the same alone as after the others.
// Log lines and the end-of-battle line go to a scratch file, not to the console.

#include "CountingAllocator.h"
#include "RawCutModel.h"

#include "app/shell/Application.h"
#include "app/shell/Game.h"
#include "app/shell/LaunchOptions.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/audio/AudioDeferredBackend.h"
#include "framework/audio/SoundService.h"
#include "framework/events/EventPool.h"
#include "framework/Framework.h"
#include "framework/settings/SettingStore.h"
#include "game/ads/AdData.h"
#include "game/ads/AdUtility.h"
#include "game/battle/BricksController.h"
#include "game/battle/LevelController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/RobotArm.h"
#include "game/data/BattleData.h"
#include "game/data/OnlineData.h"
#include "game/data/RankData.h"
#include "game/data/SoundData.h"
#include "game/data/UserData.h"
#include "game/debug/BotView.h"
#include "game/entry/GameEntry.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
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

// Set while a battle runs without Box2D's step timers (see gettimeofday below).
std::atomic<bool> g_stoppedWallClock{false};

}  // namespace

// Box2D's only use of the wall clock is its step profile; the game and the benchmark time
// themselves with the steady clock.
extern "C" int gettimeofday(struct timeval* __restrict tv, void* __restrict /*tz*/) noexcept {
  if (tv == nullptr) return 0;
  if (g_stoppedWallClock) {
    tv->tv_sec = 0;
    tv->tv_usec = 0;
    return 0;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tv->tv_sec = now.tv_sec;
  tv->tv_usec = now.tv_nsec / 1000;
  return 0;
}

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
    const auto entered = std::chrono::steady_clock::now();
    const bool timed = _watching && !_ended;  // a frame inside the battle's wall time
    Observe(game);
    if (timed) _ownSeconds += std::chrono::duration<double>((_ended ? _endWall : std::chrono::steady_clock::now()) - entered).count();
  }

  void Observe(app::Game& game) {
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
      _savesAtStart = SavesCompleted(game);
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
        _endWall = std::chrono::steady_clock::now();
        _saves = SavesCompleted(game) - _savesAtStart;
        _wallSeconds = std::chrono::duration<double>(_endWall - _startWall).count();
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
    state.counters["loop_ms"] = LoopMs();
    state.counters["worst50_ms"] = WorstMs();
    state.counters["allocs"] = static_cast<double>(allocations) / frames;
    state.counters["quiet_allocs"] =
        quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    state.counters["game_per_wall"] = _wallSeconds > 0.0 ? _gameSeconds / _wallSeconds : 0.0;
    state.counters["coins_peak"] = static_cast<double>(_coinsPeak);
    state.counters["saves"] = static_cast<double>(_saves);
    state.counters["saves_per_s"] = _gameSeconds > 0.0 ? static_cast<double>(_saves) / _gameSeconds : 0.0;
    state.counters["frames"] = static_cast<double>(_frames.size());
    state.counters["won"] = _won ? 1.0 : 0.0;
  }

  bool Ended() const { return _ended; }
  bool MeasuredSteps() const { return FixedSteps() > 0; }
  double WallSeconds() const { return _wallSeconds; }
  // The game's frame loop per fixed step, without the watch.
  double LoopMs() const {
    const long steps = FixedSteps();
    return steps > 0 ? 1000.0 * (_wallSeconds - _ownSeconds) / static_cast<double>(steps) : 0.0;
  }
  const bench::BattleTrack& Track() const { return _track; }
  // Mean and worst-stretch cost per fixed step, milliseconds.
  double MeanMs() const;
  double WorstMs() const;

 private:
  static std::uint64_t SavesCompleted(app::Game& game) {
    const auto* store = game.Framework().Get<framework::SettingStore>();
    return store != nullptr ? store->SavesCompleted() : 0;
  }
  long FixedSteps() const {
    long steps = 0;
    for (const FrameRecord& f : _frames) steps += f.fixedSteps;
    return steps;
  }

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
        if (Trevo::BotView::IsHanging(brick))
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
  double _ownSeconds = 0.0;
  std::uint64_t _savesAtStart = 0, _saves = 0;  // this watch's work inside the battle's wall time
  std::chrono::steady_clock::time_point _startWall, _endWall;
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
// False (the benchmark failed) when the model measured nothing.
bool ReportRawModel(benchmark::State& state, const BattleWatch& watch, int level, int attributes) {
  bench::RawCutModel model(TREVO_DEFAULT_ASSET_ROOT, level, attributes);
  // 50 frames of 1/60 s are 42 fixed steps.
  const bench::RawCutModel::Result raw = model.Run(watch.Track(), 42);
  if (!(raw.meanMs > 0.0)) {
    state.SkipWithError("the raw model of the battle stepped nothing");
    return false;
  }
  state.counters["raw_ms"] = raw.meanMs;
  state.counters["raw_worst50_ms"] = raw.worstMs;
  state.counters["raw_broken"] = raw.broken;
  state.counters["raw_coins_peak"] = static_cast<double>(raw.coinsPeak);
  state.counters["x_raw"] = watch.MeanMs() / raw.meanMs;
  state.counters["x_raw_loop"] = watch.LoopMs() / raw.meanMs;
  state.counters["x_raw_worst"] = raw.worstMs > 0.0 ? watch.WorstMs() / raw.worstMs : 0.0;
  return true;
}

// The game data outlives a run of the game in this process: every run starts from fresh data.
void ReleaseGameSingletons() {
  Trevo::UserData::Release();
  Trevo::BattleData::Release();
  Trevo::OnlineData::Release();
  Trevo::RankData::Release();
  Trevo::SoundData::Release();
  Trevo::AdData::Release();
  Trevo::AdUtility::Release();
}

void BM_BotBattle(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const int attributes = static_cast<int>(state.range(1));
  struct WallClock {
    explicit WallClock(bool stopped) { g_stoppedWallClock = stopped; }
    ~WallClock() { g_stoppedWallClock = false; }
  } clock(state.range(2) == 0);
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
    if (!watch.MeasuredSteps()) {
      state.SkipWithError("the battle ran no fixed step");
      return;
    }
    state.SetIterationTime(watch.WallSeconds());
    watch.Report(state);
    if (!ReportRawModel(state, watch, level, attributes)) return;
  }
}

// True once the sound device has opened (or been given up) and taken over: the frame that
// does it loads the sounds on the device.
bool SoundSettled(app::Game& game) {
  auto* sound = game.Framework().Get<framework::SoundService>();
  const auto* deferred = sound != nullptr ? dynamic_cast<const framework::DeferredAudioBackend*>(&sound->Backend()) : nullptr;
  return deferred == nullptr || deferred->Settled();
}

// The name of the driver that draws the game's window, or "" when there is no window.
std::string WindowDriver() {
  for (Uint32 id = 1; id < 16; ++id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
    SDL_RendererInfo info{};
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr) return info.name;
  }
  return {};
}

// A battle of level 1 that nobody plays, with every feature installed: after a warm-up (the
// wall built, the textures loaded, the sound device open), the heap allocations of the frames in
// which no event fired.
class QuietWatch {
 public:
  static constexpr long kWarmUpFrames = 60;
  // Frames watched after the warm-up; then the watch ends the run.
  static constexpr long kMeasuredFrames = 600;

  void operator()(app::Game& game) {
    const long allocations = bench::HeapAllocations() - _lastAllocations;
    if (!_giftReady) {
      _giftReady = true;  // no countdown event every frame
      Trevo::OnlineData::Instance().SetOnlineDrawLastSeconds(0.0f);
      _driver = WindowDriver();
    }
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
      if (_quietFrames + _eventFrames >= kMeasuredFrames) game.RequestQuit(0);
    }
    _lastAllocations = bench::HeapAllocations();
  }

  // False (the benchmark failed) when no quiet frame was seen.
  bool Report(benchmark::State& state) const {
    if (_quietFrames == 0) {
      state.SkipWithError(("no quiet frame seen (" + std::to_string(_eventFrames) + " battle frames with events)").c_str());
      return false;
    }
    state.counters["quiet_allocs"] = static_cast<double>(_quietAllocations) / static_cast<double>(_quietFrames);
    state.counters["quiet_frames"] = static_cast<double>(_quietFrames);
    state.counters["event_frames"] = static_cast<double>(_eventFrames);
    return true;
  }
  const std::string& Driver() const { return _driver; }

 private:
  bool _giftReady = false;
  std::string _driver;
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
    options.headless = !window;  // the watch ends the run once it has seen its frames
    QuietWatch watch;
    const auto started = std::chrono::steady_clock::now();
    const int status = sandbox.Quietly([&] { return app::RunApplication(options, std::ref(watch)); });
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    ReleaseGameSingletons();
    if (status != 0) {
      state.SkipWithError(("the game stopped:\n" + sandbox.ConsoleTail()).c_str());
      return;
    }
    if (window && watch.Driver().empty()) {
      state.SkipWithError("no window was drawn");
      return;
    }
    if (!watch.Report(state)) return;
    if (window) state.SetLabel(watch.Driver());
  }
}

// Other work on the machine only ever adds time: each battle is played three times, and the
// fastest run ("_min") is the figure to read, next to the median.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

BENCHMARK(BM_BotBattle)
    ->ArgNames({"level", "attributes", "box2d_timers"})
    ->Args({1, 1, 1})
    ->Args({1, 50, 1})
    ->Args({48, 1, 1})
    ->Args({48, 50, 1})
    ->Args({48, 50, 0})
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QuietFrames, headless, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QuietFrames, window, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
