/*
 * Turns a replay into launch options before the game exists, then gives the running game one
 * shared state that either plays a run or records it, never both. An input hook feeds or captures
 * each frame's input, and the end-of-frame hook adds it to the recording or notices the last
 * replayed frame. Battle reports reach the same state through a map keyed by the game. When
 * recording, a battle's end only marks a write as pending; the files are written at the end of the
 * frame.
 */
#include "app/replay/ReplayFeature.h"

#include "app/automation/Features.h"

#include "app/shell/Game.h"
#include "app/shell/LaunchOptions.h"
#include "app/replay/BestRuns.h"
#include "app/replay/InputBridge.h"
#include "app/replay/Playback.h"
#include "app/replay/Recorder.h"
#include "engine/core/Runtime.h"
#include "game/GameApi.h"
#include "framework/Framework.h"
#include "framework/Log.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/settings/SettingStore.h"
#include "framework/settings/SettingsFile.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>

namespace app::replay {
namespace {

// The replays of one running game.
struct ReplayState {
  Game* game = nullptr;
  std::shared_ptr<Playback> playback;  // a replay being played
  std::optional<Recorder> recorder;    // the run being recorded (every run but a replay)
  std::string recordPath;              // --record FILE
  std::optional<BestRuns> bestRuns;    // null when the save folder is another game's
  FrameInput frame;                    // this frame's input, until its end adds it
  int pendingBestLevel = 0;            // a battle ended this frame: written at the frame's end
  int pendingBestCoins = 0;
  bool pendingWrite = false;
  bool finished = false;  // a playback has ended (a difference, or its last frame)

  // Needs a playback. The first difference wins, and setting finished also keeps EndOfFrame from
  // asking for a quit with status 0 afterwards.
  void Fail(const std::string& why) {
    if (finished) return;
    finished = true;
    game->RequestQuit(1, fmt::format("The replay '{}' does not match the game: {}.", playback->Path(), why));
  }

  // The same bytes serve both files and hold the run from its launch, earlier battles included,
  // because a later battle can be replayed only by playing everything before it.
  void WriteRecording() {
    pendingWrite = false;
    const std::string bytes = recorder->Bytes();
    std::string error;
    if (!recordPath.empty() && !WriteAtomically(recordPath, bytes, &error)) framework::Log::Error("{0}", error);
    if (bestRuns && pendingBestLevel > 0) {
      if (bestRuns->Offer(pendingBestLevel, pendingBestCoins, bytes, &error))
        framework::Log::Info("The best run of level {0} ({1} coins) is kept for --replay-best {0}.", pendingBestLevel,
                             pendingBestCoins);
      else if (!error.empty())
        framework::Log::Error("{0} The player's progress is not affected.", error);
    }
    pendingBestLevel = 0;
  }

  void EndOfFrame() {
    const long index = game->FrameCount();
    if (recorder) {
      // The order matters: the override goes into the frame, the frame into the recording, and
      // only then is a file written. A battle that ends at frame 899 thus leaves a recording of
      // 900 frames, including the one it ended in.
      CaptureOverride(frame);
      recorder->AddFrame(frame);
      if (pendingWrite) WriteRecording();
    }
    // Frame indices start at 0, so 900 recorded frames are used up at index 899.
    if (playback && !finished && index + 1 >= playback->Frames()) {
      if (const std::string why = playback->CheckFinished(); !why.empty()) return Fail(why);
      finished = true;
      framework::Log::Info("The replay '{0}' played to its end: every battle as recorded.", playback->Path());
      game->RequestQuit(0);
    }
  }
};

// The pointers are weak because the hooks own the state; the map merely lets the battle reports
// find it by game.
std::map<const Game*, std::weak_ptr<ReplayState>>& States() {
  static std::map<const Game*, std::weak_ptr<ReplayState>> states;
  return states;
}

std::shared_ptr<ReplayState> StateOf(const Game& game) {
  auto it = States().find(&game);
  return it == States().end() ? nullptr : it->second.lock();
}

// The settings the run starts with, as settings.json would hold them.
nlohmann::json SaveSnapshot(const framework::SettingStore& store) {
  // Each value is read by its stored type, then encoded and parsed back, giving the JSON that
  // Playback later writes out as settings.json.
  framework::SettingMap values;
  for (const std::string& name : store.GetAllSettingNames()) {
    switch (store.TypeOf(name)) {
      case framework::SettingType::Bool: values.emplace(name, store.GetBool(name)); break;
      case framework::SettingType::Int: values.emplace(name, store.GetInt(name)); break;
      case framework::SettingType::Float: values.emplace(name, store.GetFloat(name)); break;
      case framework::SettingType::String: values.emplace(name, store.GetString(name)); break;
      case framework::SettingType::None: break;
    }
  }
  return nlohmann::json::parse(framework::EncodeSettings(values));
}

std::string DefaultSaveFolder() {
  char* pref = SDL_GetPrefPath("Trevo", "Trevo");
  // SDL returns null on failure, and the current folder then stands in; otherwise the string is
  // the caller's to free.
  if (pref == nullptr) return ".";
  std::string folder = pref;
  SDL_free(pref);
  return folder;
}

}  // namespace

bool PrepareLaunch(LaunchOptions& options, std::string* error) {
  std::string path = options.replayPath;
  // A best-run level takes precedence over a replay path; with neither given, the options are left
  // untouched.
  if (options.replayBest > 0) {
    const std::string folder = options.saveDir.empty() ? DefaultSaveFolder() : options.saveDir;
    path = BestRuns::FileFor(folder, options.replayBest).string();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      *error = fmt::format("There is no best run of level {} to replay: '{}' does not exist (a level's best run is kept "
                           "when a battle of it ends).",
                           options.replayBest, path);
      return false;
    }
  }
  if (path.empty()) return true;
  std::shared_ptr<Playback> playback = Playback::Open(path, error);
  if (playback == nullptr) return false;
  const Replay& r = playback->Data();
  options.seed = r.seed;
  options.seedGiven = true;
  options.saveDir = playback->SaveFolder().string();
  options.battleLevel = r.launch.battle;
  options.debug = r.launch.debug;
  options.adsPolicy = r.launch.ads;
  options.resourceMode = r.launch.resourceMode;
  options.language = r.launch.language;
  // This follows whether the recorded run had a window, not whether this launch has one, so a
  // headless replay of a windowed run still gets the recorded setting.
  options.adsInteractive = r.launch.window;
  // The recorded input plays: no bot, and nothing recorded again.
  options.autoplay = false;
  options.levels = 0;
  options.recordPath.clear();
  // The reference r stays valid after the move, since options now holds the same Playback; that
  // also keeps the scratch folder in place for the game.
  options.playback = std::move(playback);
  framework::Log::Info("Replaying '{0}': trevo {1}, seed {2}, {3} frames, {4} battle(s).", path, r.game, r.seed,
                       r.frames.size(), r.battles.size());
  return true;
}

void InstallReplayFeature(const FeatureContext& context) {
  Game& game = context.game;
  auto state = std::make_shared<ReplayState>();
  state->game = &game;
  const LaunchOptions& options = game.Options();
  state->playback = options.playback;
  if (!state->playback) {
    Replay header;
    header.game = TREVO_VERSION;
    // Read from the generator itself, so a run launched without a given seed can be replayed as
    // well.
    header.seed = game.Runtime().GetRandom().StartSeed();
    // The values go in by position, so their order must match the members that PrepareLaunch reads
    // back by name.
    header.launch = {options.battleLevel, options.debug, options.adsPolicy, options.resourceMode, options.language,
                     !options.headless};
    // The device's language decides the shown one on a first launch; a replay stands it in with
    // --language (in the editor mode --language itself decides).
    if (auto* texts = game.Framework().Get<framework::LocalizationManager>(); texts != nullptr && options.resourceMode != "editor")
      header.launch.language = std::string(framework::LanguageName(texts->SystemLanguage()));
    if (auto* store = game.Framework().Get<framework::SettingStore>()) {
      header.save = SaveSnapshot(*store);
      if (store->CanSave()) state->bestRuns.emplace(store->File().parent_path());
    }
    state->recorder.emplace(std::move(header));
    state->recordPath = options.recordPath;
  }
  States()[&game] = state;

  game.AddInputHook([state](engine::Input& input) {
    Game& g = *state->game;
    if (state->playback) {
      // Past the last recorded frame nothing is fed in.
      if (const FrameInput* f = state->playback->Frame(g.FrameCount())) Reach(*f, input);
    } else {
      state->frame = Capture(input, g.Runtime().GetTime().UnscaledDeltaTime());
    }
  });
  game.Runtime().AddHook(engine::FramePhase::EndOfFrame, [state] { state->EndOfFrame(); });
  game.AddShutdownHook([state] {
    if (state->recorder && !state->recordPath.empty() && state->recorder->Battles().empty())
      framework::Log::Warning("No battle ended in this run: nothing was recorded into '{0}'.", state->recordPath);
    // Entries are keyed by address, so a later game at the same address must not find this one.
    States().erase(state->game);
  });
}

void ReportBattleStart(Game& game, int level) {
  std::shared_ptr<ReplayState> state = StateOf(game);
  if (!state) return;
  const Trevo::GameApi::Loadout u = Trevo::GameApi::CurrentLoadout();
  // Both modes build the same record: a replay compares it with the recorded one, a recording
  // keeps it open until the battle ends.
  BattleRecord battle;
  battle.level = level;
  battle.attributes = {u.oil, u.length, u.size, u.power};
  battle.chariot = u.chariot;
  battle.startFrame = game.FrameCount();
  if (state->playback) {
    if (const std::string why = state->playback->CheckBattleStart(battle); !why.empty()) state->Fail(why);
  } else {
    state->recorder->BattleStarted(battle);
  }
}

void ReportBattleEnd(Game& game, int coins, const std::string& resultLine) {
  std::shared_ptr<ReplayState> state = StateOf(game);
  if (!state) return;
  if (state->playback) {
    if (const std::string why = state->playback->CheckBattleEnd(game.FrameCount(), resultLine); !why.empty())
      state->Fail(why);
    return;
  }
  // An end without a start asks for no write. Otherwise the level comes from the record just
  // closed, since the caller passes only the coins and the line.
  if (!state->recorder->BattleEnded(game.FrameCount(), coins, resultLine)) return;
  state->pendingWrite = true;
  state->pendingBestLevel = state->recorder->Battles().back().level;
  state->pendingBestCoins = coins;
}

}  // namespace app::replay
