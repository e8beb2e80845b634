#include "app/BattleFeature.h"

#include "app/Automation.h"
#include "app/Game.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/EventPool.h"
#include "framework/Log.h"
#include "framework/ProcedureManager.h"
#include "framework/SceneLoader.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/BricksController.h"
#include "game/battle/LevelController.h"
#include "game/battle/RobotArm.h"
#include "game/battle/Tnt.h"
#include "game/config/TableComponent.h"
#include "game/config/Tables.h"
#include "game/entry/LaunchSettings.h"
#include "framework/LocalizationManager.h"
#include "game/ui/SoundExtension.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEvents.h"
#include "game/ui/AssetUtility.h"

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

bool IsHanging(const engine::Node* brick) {
  if (brick == nullptr || brick->IsDestroyed() || !brick->ActiveInHierarchy()) return false;
  const auto* joint = brick->GetComponent<engine::FixedJoint2D>();
  return joint != nullptr && joint->IsEnabled();
}


// The demo bot: steers the saw toward the nearest hanging brick, or toward a pickup close to the
// saw. A brick it has pressed on for a while without breaking it gets a short back-off so the
// next push is a new contact; a target it can not get to is left for later.
class BattleBot {
 public:
  static constexpr float PickupReach = 1.2f;
  // While the saw touches its brick it backs off now and then, so the next push is a new hit.
  static constexpr int PushFrames = 8;
  static constexpr int BackOffFrames = 4;
  static constexpr float TouchMargin = 0.3f;
  static constexpr int GiveUpFrames = 420;
  static constexpr int PickupGiveUpFrames = 120;

  void Reset() {
    _target = nullptr;
    _targetFrames = 0;
    _backOff = 0;
    _skipped.clear();
  }

  // The joystick axes for this frame.
  engine::Vec2 Decide() {
    Trevo::RobotArm* arm = Trevo::RobotArm::Instance();
    Trevo::BricksController* wall = Trevo::BricksController::Instance();
    if (arm == nullptr || arm->GearRb == nullptr || wall == nullptr) return {};
    const engine::Vec2 saw = arm->GearRb->Position();

    const engine::Node* target = ChoosePickup(saw);
    bool pickup = target != nullptr;
    if (!pickup) target = ChooseBrick(saw, wall->GetBrickList());
    if (target == nullptr) return {};
    if (target != _target) {
      _target = target;
      _targetFrames = 0;
      _pushFrames = 0;
      _backOff = 0;
    }
    ++_targetFrames;
    if (_targetFrames > (pickup ? PickupGiveUpFrames : GiveUpFrames)) {
      _skipped[target] = true;
      _target = nullptr;
      return {};
    }
    engine::Vec2 d{target->WorldPosition().x - saw.x, target->WorldPosition().y - saw.y};
    const float length = std::hypot(d.x, d.y);
    if (length < 1e-4f) return {};
    d = {d.x / length, d.y / length};
    const bool touching = length < SawRadius(*arm->GearRb) + TouchMargin;
    if (!pickup && touching && ++_pushFrames >= PushFrames) {
      _pushFrames = 0;
      _backOff = BackOffFrames;
    }
    if (_backOff > 0) {
      --_backOff;
      return {-d.x, -d.y};
    }
    return d;
  }

 private:
  static float SawRadius(const engine::Rigidbody2D& saw) {
    const auto* circle = saw.GetNode().GetComponent<engine::CircleCollider2D>();
    if (circle == nullptr) return 0.4f;
    const engine::Vec2 scale = saw.GetNode().LossyScale();
    return circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
  }

  const engine::Node* ChoosePickup(engine::Vec2 saw) {
    Trevo::LevelController* level = Trevo::LevelController::Instance();
    if (level == nullptr || level->propsRoot == nullptr) return nullptr;
    const engine::Node* best = nullptr;
    float bestDistance = PickupReach;
    for (std::size_t i = 0; i < level->propsRoot->ChildCount(); ++i) {
      const engine::Node* prop = level->propsRoot->GetChild(i);
      if (prop->IsDestroyed() || !prop->ActiveInHierarchy() || _skipped.count(prop) != 0) continue;
      // A bomb that has gone off stays in the scene while its effect plays: nothing to fetch.
      if (const auto* bomb = prop->GetComponent<Trevo::Tnt>(); bomb != nullptr && bomb->IsTriggered()) continue;
      const float d = engine::Distance(prop->WorldPosition(), saw);
      if (d < bestDistance) {
        bestDistance = d;
        best = prop;
      }
    }
    return best;
  }

  const engine::Node* ChooseBrick(engine::Vec2 saw, const std::vector<engine::Node*>& bricks) {
    // Keep pushing the current brick while it hangs: switching every frame makes the saw dither.
    if (_target != nullptr && _skipped.count(_target) == 0) {
      for (const engine::Node* b : bricks)
        if (b == _target && IsHanging(b)) return b;
    }
    const engine::Node* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    bool anyHanging = false;
    for (const engine::Node* b : bricks) {
      if (!IsHanging(b)) continue;
      anyHanging = true;
      if (_skipped.count(b) != 0) continue;
      const float d = engine::Distance(b->WorldPosition(), saw);
      if (d < bestDistance) {
        bestDistance = d;
        best = b;
      }
    }
    // Everything left was given up on once: try them all again.
    if (best == nullptr && anyHanging && !_skipped.empty()) {
      _skipped.clear();
      return ChooseBrick(saw, bricks);
    }
    return best;
  }

  const engine::Node* _target = nullptr;
  int _targetFrames = 0;
  int _backOff = 0;
  int _pushFrames = 0;
  std::unordered_map<const engine::Node*, bool> _skipped;
};

struct BattleSession {
  enum class Entry { None, Battle, Hall };

  Game* game = nullptr;
  Entry entry = Entry::None;
  bool entryDecided = false;
  bool tablesAsked = false;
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
  const std::string hallAsset = Trevo::AssetUtility::GetSceneAsset("Hall");

  void DecideEntry() {
    entryDecided = true;
    const LaunchOptions& options = game->Options();
    if (options.battleLevel > 0) {
      entry = Entry::Battle;
      int level = options.battleLevel;
      if (level > Trevo::UserData::MaxLevel) {
        framework::Log::Warning("--battle {0} is beyond the last level; playing level {1}.", level,
                                Trevo::UserData::MaxLevel);
        level = Trevo::UserData::MaxLevel;
      }
      Trevo::BattleData::Instance().SetLevelOverride(level);
    } else if (options.hall) {
      entry = Entry::Hall;
    } else {
      framework::ProcedureManager* procedures = Trevo::GameEntry::Procedure();
      if (procedures == nullptr || procedures->Owner().ProcedureCount() == 0) entry = Entry::Battle;
    }
  }

  // The development entry: tables first, then the scene.
  void RunEntry() {
    if (!entryDecided) DecideEntry();
    if (entry == Entry::None || sceneAsked) return;
    if (!tablesAsked) {
      tablesAsked = true;
      // What the launch and preload steps of the game's flow do, in their order: language,
      // resource variant and sound settings, then the tables and the dictionary.
      Trevo::LaunchSettings::InitLanguageSettings();
      Trevo::LaunchSettings::InitCurrentVariant();
      Trevo::LaunchSettings::InitSoundSettings();
      if (framework::LocalizationManager* localization = Trevo::GameEntry::Localization()) {
        framework::ReadDataCallbacks answers;
        answers.failure = [](const std::string& name, const std::string& message, void*) {
          framework::Log::Error("Can not load dictionary '{0}' from '{1}' with error message '{2}'.", name, name, message);
        };
        localization->ReadData(Trevo::AssetUtility::GetDictionaryAsset("Default", false), 100, this, std::move(answers));
      }
      if (Trevo::TableComponent* tables = Trevo::GameEntry::Table())
        tables->LoadConfigs();
      else
        framework::Log::Error("The development entry needs the table component; no scene is loaded.");
    }
    if (!Trevo::GameEntry::ConfigTables()) return;
    framework::SceneLoader* scenes = Trevo::GameEntry::Scene();
    if (scenes == nullptr) {
      framework::Log::Error("The development entry needs the scene component; no scene is loaded.");
      sceneAsked = true;
      return;
    }
    sceneAsked = true;
    const std::string& asset = entry == Entry::Battle ? battleAsset : hallAsset;
    framework::Log::Info("Development entry: loading '{0}'.", asset);
    scenes->LoadScene(asset, 0, this);
    if (entry == Entry::Battle) Trevo::BattleData::Instance().SetInBattle(true);
  }

  void Subscribe() {
    if (subscribed) return;
    framework::EventPool* pool = Trevo::GameEntry::Event();
    if (pool == nullptr) return;
    subscribed = pool->Subscribe(Trevo::OnSettleEventArgs::EventId, this, "BattleFeature.OnSettle",
                                 [this](const framework::EventPool::Sender&, const framework::GameEventArgs& e) {
                                   if (const auto* settle = dynamic_cast<const Trevo::OnSettleEventArgs*>(&e))
                                     OnSettle(settle->IsWin());
                                 });
  }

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
    if (loaded && !battleLoaded) {
      battleLoaded = true;
      reported = false;
      level = Trevo::BattleData::Instance().CurrentLevel();
      startFrame = game->FrameCount();
      startTime = game->Runtime().GetTime().GameTime();
      startCoins = Trevo::UserData::Instance().LevelCoinEarn();
      bot.Reset();
      PlaySceneMusic(2);
    } else if (!loaded && battleLoaded) {
      battleLoaded = false;
      if (autoplay) engine::FloatingJoystick::ClearOverride();
    }
  }

  // The scene's music, as a scene change plays it once the scene has loaded.
  static void PlaySceneMusic(int sceneId) {
    const auto& tables = Trevo::GameEntry::ConfigTables();
    if (!tables) return;
    const auto* row = tables->SceneItem().GetOrDefault(sceneId);
    if (row != nullptr && !row->BgmName().empty()) Trevo::SoundExtension::PlayMusic(row->BgmName());
  }

  void OnSettle(bool won) {
    if (!battleLoaded || reported) return;
    reported = true;
    const long frames = game->FrameCount() - startFrame;
    const double seconds = game->Runtime().GetTime().GameTime() - startTime;
    const int32_t coins = Trevo::UserData::Instance().LevelCoinEarn() - startCoins;
    const std::string line = fmt::format("battle level={} result={} coins={} frames={} seconds={:.2f}", level,
                                         won ? "won" : "lost", coins, frames, seconds);
    std::cout << line << std::endl;
    framework::Log::Info("{0}", line);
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
    Trevo::LevelController* level = Trevo::LevelController::Instance();
    Trevo::BricksController* wall = Trevo::BricksController::Instance();
    if (level == nullptr || wall == nullptr) return nullptr;
    int hanging = 0;
    for (const engine::Node* b : wall->GetBrickList())
      if (IsHanging(b)) ++hanging;
    return {{"number", Trevo::BattleData::Instance().CurrentLevel()},
            {"brickCount", wall->GetBrickCount()},
            {"brokeNum", level->BrokeNum()},
            {"oilNum", level->OilNum()},
            {"oilAll", level->OilAll()},
            {"oilUsing", level->OilUsing()},
            {"hanging", hanging},
            {"ended", level->IsEnded()}};
  }
};

}  // namespace

void InstallBattleFeature(Game& game, Automation& /*automation*/, engine::Display& /*display*/) {
  engine::ComponentRegistry& components = game.Components();
  if (!components.Has("Rigidbody2D")) {
    engine::RegisterPhysicsComponents(components);
    engine::InstallPhysics(game.Runtime());
  }
  if (!Trevo::RegisterBattleComponents(components))
    framework::Log::Warning("Some battle component names were already registered; the first ones are kept.");

  auto session = std::make_shared<BattleSession>();
  session->game = &game;
  session->autoplay = game.Options().autoplay;
  session->quitWhenDone = game.Options().autoplay && game.Options().headless && game.Options().scriptPath.empty();

  game.AddFrameHook([session](float) {
    session->Subscribe();
    session->RunEntry();
    session->TrackBattleScene();
    session->Steer();
  });
  game.AddDumpSection("level", [session] { return session->DumpLevel(); });
  game.AddShutdownHook([session] {
    session->Unsubscribe();
    if (session->autoplay) engine::FloatingJoystick::ClearOverride();
    Trevo::BattleData::Instance().ClearLevelOverride();
  });
}

}  // namespace app
