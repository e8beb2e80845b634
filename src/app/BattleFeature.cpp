/*
 * Starts, plays, reports and describes battles for command-line runs and tests. One BattleSession,
 * shared by the hooks that InstallBattleFeature adds, is advanced each frame: it subscribes to the
 * settle event, enters the requested battle from the hall, notices the battle scene loading or
 * unloading, and lets the bot steer the joystick. The settle event ends the measurement begun at
 * scene load and prints one result line. The dump section reads the live battle objects and
 * changes nothing.
 */
#include "app/BattleFeature.h"

#include "app/Automation.h"
#include "app/BattleBot.h"
#include "app/replay/ReplayFeature.h"
#include "app/Game.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteBounds.h"
#include "framework/events/EventPool.h"
#include "framework/Log.h"
#include "framework/procedures/ProcedureManager.h"
#include "framework/scenes/SceneLoader.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/BricksController.h"
#include "game/battle/LevelController.h"
#include "game/battle/RobotArm.h"
#include "game/battle/Tnt.h"
#include "game/config/TableComponent.h"
#include "game/config/Tables.h"
#include "game/entry/LaunchSettings.h"
#include "framework/localization/LocalizationManager.h"
#include "game/ui/SoundExtension.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/AssetUtility.h"
#include "game/ui/MainForm.h"
#include "game/ui/UIExtension.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace app {
namespace {


// State of the development entry and of the battle being measured. The event handler captures this
// object's address, so it has to stay in place until Unsubscribe has run. The start values are
// valid only once TrackBattleScene has seen the scene loaded.
struct BattleSession {
  enum class Entry { None, Battle };

  Game* game = nullptr;
  Entry entry = Entry::None;
  bool entryDecided = false;
  bool sceneAsked = false;

  bool subscribed = false;
  bool battleLoaded = false;
  bool reported = false;
  int level = 0;
  long startFrame = 0;
  double startTime = 0.0;
  int32_t startCoins = 0;

  bool autoplay = false;
  bool quitWhenDone = false;
  BattleBot bot;

  // Built once: the per-frame scene test must not allocate.
  const std::string battleAsset = Trevo::AssetUtility::GetSceneAsset("Battle");

  void DecideEntry() {
    entryDecided = true;
    const LaunchOptions& options = game->Options();
    // Without a positive level the entry stays None, and RunEntry returns early on each later
    // frame.
    if (options.battleLevel <= 0) return;
    entry = Entry::Battle;
    int level = options.battleLevel;
    if (level > Trevo::UserData::MaxLevel) {
      framework::Log::Warning("--battle {0} is beyond the last level; playing level {1}.", level, Trevo::UserData::MaxLevel);
      level = Trevo::UserData::MaxLevel;
    }
    // The override is set before the start button is pressed, so the battle that opens is the
    // requested level. It stays in force until the shutdown hook clears it.
    Trevo::BattleData::Instance().SetLevelOverride(level);
  }

  // The development entry "--battle N": the game's own flow up to the hall, then, once the main
  // form has laid out its hall view, its start button's action, once (so the switch form, the
  // battle view, the HUD and the form's countdowns run as after a real press).
  void RunEntry() {
    if (!entryDecided) DecideEntry();
    if (entry != Entry::Battle || sceneAsked) return;
    framework::ProcedureManager* procedures = Trevo::GameEntry::Procedure();
    framework::Procedure* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
    // Runs each frame, so returning here simply means trying again on the next one until the hall
    // is reached.
    if (current == nullptr || current->Name() != "ProcedureHall") return;
    auto* mainForm = dynamic_cast<Trevo::MainForm*>(Trevo::UIExtension::GetUIForm(Trevo::UIFormId::MainForm));
    // A press during a view or scene change is held back; the entry waits for a frame in which the
    // form exists and both are at rest.
    if (mainForm == nullptr || mainForm->IsViewChanging() || Trevo::BattleData::Instance().IsChangingScene()) return;
    // Set before the click so that the press happens once, and returning to the hall later does
    // not start another battle.
    sceneAsked = true;
    framework::Log::Info("Development entry: into the battle of level {0}.", Trevo::BattleData::Instance().CurrentLevel());
    mainForm->OnStartBtnClick();
  }

  void Subscribe() {
    if (subscribed) return;
    framework::EventPool* pool = Trevo::GameEntry::Event();
    // The event pool may not exist in the first frames. The flag stays false then, and the frame
    // hook tries again.
    if (pool == nullptr) return;
    subscribed = pool->Subscribe(Trevo::OnSettleEventArgs::EventId, this, "BattleFeature.OnSettle",
                                 [this](const framework::EventPool::Sender&, const framework::GameEventArgs& e) {
                                   if (const auto* settle = dynamic_cast<const Trevo::OnSettleEventArgs*>(&e))
                                     OnSettle(settle->IsWin());
                                 });
  }

  // Must run before the session is destroyed, because the subscribed handler uses its address. The
  // pool is asked first whether the subscription is still there, and may itself already be gone.
  void Unsubscribe() {
    if (!subscribed) return;
    subscribed = false;
    if (framework::EventPool* pool = Trevo::GameEntry::Event();
        pool != nullptr && pool->Check(Trevo::OnSettleEventArgs::EventId, this, "BattleFeature.OnSettle"))
      pool->Unsubscribe(Trevo::OnSettleEventArgs::EventId, this, "BattleFeature.OnSettle");
  }

  void TrackBattleScene() {
    framework::SceneLoader* scenes = Trevo::GameEntry::Scene();
    const bool loaded = scenes != nullptr && scenes->SceneIsLoaded(battleAsset);
    // Acts on the change and not on the state: the start values are taken in the first frame that
    // sees the scene loaded, and again only after a frame that saw it unloaded.
    if (loaded && !battleLoaded) {
      battleLoaded = true;
      reported = false;
      level = Trevo::BattleData::Instance().CurrentLevel();
      startFrame = game->FrameCount();
      startTime = game->Runtime().GetTime().GameTime();
      // The earnings counter is not assumed to start at zero, so its value is kept as a baseline
      // for OnSettle to subtract.
      startCoins = Trevo::UserData::Instance().LevelCoinEarn();
      bot.Reset();
      replay::ReportBattleStart(*game, level);
    } else if (!loaded && battleLoaded) {
      battleLoaded = false;
      // Hands the joystick back on leaving the battle, or the bot's last override would remain in
      // the hall.
      if (autoplay) engine::FloatingJoystick::ClearOverride();
    }
  }

  void OnSettle(bool won) {
    // Ignores a settle event outside a tracked battle and a second one within the same battle, so
    // each tracked battle prints at most one line.
    if (!battleLoaded || reported) return;
    reported = true;
    const long frames = game->FrameCount() - startFrame;
    const double seconds = game->Runtime().GetTime().GameTime() - startTime;
    // Only this battle's earnings count: 120 at the start and 150 now gives 30.
    const int32_t coins = Trevo::UserData::Instance().LevelCoinEarn() - startCoins;
    // A level 3 win with 30 coins, 1800 frames and 30 seconds reads "battle level=3 result=won
    // coins=30 frames=1800 seconds=30.00".
    const std::string line = fmt::format("battle level={} result={} coins={} frames={} seconds={:.2f}", level,
                                         won ? "won" : "lost", coins, frames, seconds);
    std::cout << line << std::endl;
    framework::Log::Info("{0}", line);
    replay::ReportBattleEnd(*game, coins, line);
    // Centres the stick so the arm does not keep the bot's last direction. Steer sets nothing
    // more, since the battle is now reported.
    if (autoplay) engine::FloatingJoystick::SetOverride(0.0f, 0.0f);
    if (quitWhenDone) game->RequestQuit(0);
  }

  void Steer() {
    if (!autoplay || !battleLoaded || reported) return;
    const engine::Vec2 axes = bot.Decide();
    engine::FloatingJoystick::SetOverride(axes.x, axes.y);
  }

  static nlohmann::json Point(engine::Vec2 p) { return {{"x", p.x}, {"y", p.y}}; }
  static nlohmann::json Edges(const engine::Rect& r) {
    // An empty rectangle has no meaningful edges, so it is dumped as null, for example the wall
    // once no brick hangs.
    if (r.empty) return nullptr;
    return {{"left", r.left}, {"bottom", r.bottom}, {"right", r.right}, {"top", r.top}};
  }

  // Gives null outside a battle and also while the level or wall controller does not exist. The
  // local variable level hides the member of the same name, so the number in the result is read
  // from BattleData.
  nlohmann::json DumpLevel() const {
    if (!battleLoaded) return nullptr;
    Trevo::LevelController* level = Trevo::LevelController::Instance();
    Trevo::BricksController* wall = Trevo::BricksController::Instance();
    if (level == nullptr || wall == nullptr) return nullptr;
    Trevo::RobotArm* arm = Trevo::RobotArm::Instance();
    const engine::Rigidbody2D* saw = arm != nullptr ? arm->GearRb : nullptr;
    int hanging = 0;
    engine::Rect wallBounds;
    const engine::Node* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const engine::Node* b : wall->GetBrickList()) {
      if (!IsHanging(b)) continue;
      ++hanging;
      wallBounds.Add(engine::SpriteBounds(*b));
      // Hanging bricks are counted and added to the wall's bounds even without a saw; only the
      // search for the nearest one needs its position.
      if (saw == nullptr) continue;
      // The strict comparison keeps the first brick found when two are equally near.
      if (const float d = engine::Distance(b->WorldPosition(), saw->Position()); d < nearestDistance) {
        nearestDistance = d;
        nearest = b;
      }
    }
    engine::Rect robotBounds;
    if (arm != nullptr) {
      robotBounds = engine::SpriteBounds(arm->GetNode());
      if (arm->RobotRoot != nullptr) robotBounds.Add(engine::SpriteBounds(*arm->RobotRoot));
    }
    const engine::Camera2D* camera = engine::Camera2D::Main(game->Runtime());
    return {{"number", Trevo::BattleData::Instance().CurrentLevel()},
            {"brickCount", wall->GetBrickCount()},
            {"brokeNum", level->BrokeNum()},
            {"oilNum", level->OilNum()},
            {"oilAll", level->OilAll()},
            {"oilUsing", level->OilUsing()},
            {"hanging", hanging},
            {"ended", level->IsEnded()},
            {"saw", saw != nullptr ? Point(saw->Position()) : nlohmann::json()},
            {"sawShown", saw != nullptr ? Point(saw->DrawnPosition()) : nlohmann::json()},
            {"nearestBrick", nearest != nullptr ? Point(nearest->WorldPosition()) : nlohmann::json()},
            {"view", camera != nullptr ? Edges(camera->ViewRect()) : nlohmann::json()},
            {"wall", Edges(wallBounds)},
            {"robot", Edges(robotBounds)}};
  }
};

}  // namespace

void InstallBattleFeature(Game& game, Automation& /*automation*/, engine::Display& /*display*/) {
  auto session = std::make_shared<BattleSession>();
  session->game = &game;
  session->autoplay = game.Options().autoplay;
  // Quits by itself after one battle only in an unattended run: the bot plays, there is no window,
  // no script decides the end, and no levels count was given.
  session->quitWhenDone = game.Options().autoplay && game.Options().headless && game.Options().scriptPath.empty() &&
                          game.Options().levels == 0;

  // The order matters. Subscribing comes first so a settle event is not missed, and tracking comes
  // before steering so the bot has been reset before its first decision in a new battle.
  game.AddFrameHook([session](float) {
    session->Subscribe();
    session->RunEntry();
    session->TrackBattleScene();
    session->Steer();
  });
  game.AddDumpSection("level", [session] { return session->DumpLevel(); });
  // Undoes what outlives the session: the subscription, the joystick override and the level
  // override.
  game.AddShutdownHook([session] {
    session->Unsubscribe();
    if (session->autoplay) engine::FloatingJoystick::ClearOverride();
    Trevo::BattleData::Instance().ClearLevelOverride();
  });
}

}  // namespace app
