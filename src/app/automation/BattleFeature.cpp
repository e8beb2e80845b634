/*
 * Follows battles from scene load to settlement and can start one or play it by itself. One
 * session object, shared by the hooks, holds the state: the frame hook subscribes to the end
 * event, tries the entry, notices the scene coming and going, and steers. The settlement callback
 * reports against the values noted at load and stops the steering.
 */
#include "app/automation/BattleFeature.h"

#include "app/bots/BattleBot.h"
#include "app/replay/ReplayFeature.h"
#include "app/shell/Game.h"
#include "engine/core/Runtime.h"
#include "engine/input/FloatingJoystick.h"
#include "framework/Log.h"
#include "game/GameApi.h"

#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <string>

namespace app {
namespace {

namespace api = Trevo::GameApi;

struct BattleSession {
  enum class Entry { None, Battle };

  Game* game = nullptr;
  Entry entry = Entry::None;
  bool entryDecided = false;
  bool sceneAsked = false;

  framework::Subscription battleEnd;  // the settlement events, once the event pool is there
  bool battleLoaded = false;
  bool reported = false;
  int level = 0;
  long startFrame = 0;
  double startTime = 0.0;
  int32_t startCoins = 0;

  bool autoplay = false;
  bool quitWhenDone = false;
  BattleBot bot;

  void DecideEntry() {
    entryDecided = true;
    const LaunchOptions& options = game->Options();
    if (options.battleLevel <= 0) return;
    entry = Entry::Battle;
    // Set before the hall is asked to start, so the battle begins with this level.
    api::OverrideBattleLevel(options.battleLevel);
  }

  // The development entry "--battle N": the game's own flow up to the hall, then, once the main
  // form has laid out its hall view, its start button's action, once (so the switch form, the
  // battle view, the HUD and the form's countdowns run as after a real press).
  void RunEntry() {
    if (!entryDecided) DecideEntry();
    if (entry != Entry::Battle || sceneAsked) return;
    // Asked again each frame until the call returns true, then not again in this run.
    sceneAsked = api::StartBattleFromHall();
  }

  void Subscribe() {
    // Tried each frame until the subscription is active. The test keeps one settlement from being
    // delivered twice.
    if (!battleEnd.Active()) battleEnd = api::WatchBattleEnd(this, [this](bool won) { OnSettle(won); });
  }

  // Acts only on a change between loaded and unloaded. Loading takes the starting figures that the
  // report later subtracts, and unloading hands the stick back from the bot.
  void TrackBattleScene() {
    const bool loaded = api::BattleSceneLoaded();
    if (loaded && !battleLoaded) {
      battleLoaded = true;
      reported = false;
      level = api::CurrentLevel();
      startFrame = game->FrameCount();
      startTime = game->Runtime().GetTime().GameTime();
      startCoins = api::LevelCoinEarn();
      bot.Reset();
      replay::ReportBattleStart(*game, level);
    } else if (!loaded && battleLoaded) {
      battleLoaded = false;
      if (autoplay) engine::FloatingJoystick::ClearOverride();
    }
  }

  void OnSettle(bool won) {
    // The first settlement counts; later ones in the same battle are dropped until a new load
    // clears the flag.
    if (!battleLoaded || reported) return;
    reported = true;
    const long frames = game->FrameCount() - startFrame;
    const double seconds = game->Runtime().GetTime().GameTime() - startTime;
    // Differences from the load: coins 40 then and 65 now give coins=25, and frames 100 and 1900
    // give frames=1800.
    const int32_t coins = api::LevelCoinEarn() - startCoins;
    const std::string line = fmt::format("battle level={} result={} coins={} frames={} seconds={:.2f}", level,
                                         won ? "won" : "lost", coins, frames, seconds);
    std::cout << line << std::endl;
    framework::Log::Info("{0}", line);
    replay::ReportBattleEnd(*game, coins, line);
    // Centres the stick and holds it there until the scene unloads. Steering stops once the battle
    // is reported, so it does not overwrite this.
    if (autoplay) engine::FloatingJoystick::SetOverride(0.0f, 0.0f);
    if (quitWhenDone) game->RequestQuit(0);
  }

  void Steer() {
    if (!autoplay || !battleLoaded || reported) return;
    const engine::Vec2 axes = bot.Decide();
    engine::FloatingJoystick::SetOverride(axes.x, axes.y);
  }

  nlohmann::json DumpLevel() const {
    if (!battleLoaded) return nullptr;
    return api::Dump::Level(game->Runtime());
  }
};

}  // namespace

void InstallBattleFeature(const FeatureContext& context) {
  Game& game = context.game;
  auto session = std::make_shared<BattleSession>();
  session->game = &game;
  session->autoplay = game.Options().autoplay;
  // A script or a set number of levels decides the run's length itself, so the bot's first
  // settlement quits only without either.
  session->quitWhenDone = game.Options().autoplay && game.Options().headless && game.Options().scriptPath.empty() &&
                          game.Options().levels == 0;

  game.AddFrameHook([session](float) {
    session->Subscribe();
    session->RunEntry();
    // Must come before steering: on the load frame it resets the bot and clears the reported flag,
    // so the first decision starts fresh.
    session->TrackBattleScene();
    session->Steer();
  });
  game.AddDumpSection("level", [session] { return session->DumpLevel(); });
  // The stick override and the level override are set outside the session, so they are cleared by
  // hand and do not outlast it.
  game.AddShutdownHook([session] {
    session->battleEnd.Reset();
    if (session->autoplay) engine::FloatingJoystick::ClearOverride();
    api::ClearBattleLevelOverride();
  });
}

}  // namespace app
