/*
 * Drives a level from two sides: a repeating timer drains the tank through Oiluse, and callers
 * report hits and broken bricks through Hit and Broke. InitLevel must run first, because it takes
 * over the wall's brick list and count, fills the tank and starts the timer; until then oilUsing
 * is false and a tick does nothing. Both sides meet in End, which sets _ended and clears oilUsing,
 * and the later paths test these flags instead of cancelling timers.
 */
#include "game/battle/LevelController.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/data/NodeFields.h"
#include "engine/math/Random.h"
#include "framework/events/EventPool.h"
#include "framework/FatalError.h"
#include "framework/Log.h"
#include "game/audio/SoundExtension.h"
#include "game/battle/BricksController.h"
#include "game/battle/WallComponents.h"
#include "game/config/Attribute.h"
#include "game/config/Level.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/Engine.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Trevo {

namespace {

constexpr const char* kSettleHandler = "LevelController.OnSettleEvent";

// The runtime that runs the controller's timers: its scene's, else the game's.
engine::Runtime* TimerRuntime(const engine::Component& self) {
  if (engine::Runtime* runtime = self.GetRuntime()) return runtime;
  if (Trevo::Engine::IsAttached()) return &Trevo::Engine::Runtime();
  return nullptr;
}

// Returns 0 for a whole of 0 or less, so an empty tank does not divide by zero: 30 of 120 gives
// 0.25, 0 of 0 gives 0.
float Share(int32_t part, int32_t whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

}  // namespace

LevelController::LevelController(engine::Node& node) : Cloneable(node) { s_instance = this; }

// The scene links are copied; the brick list, counters, flags and settle subscription take their
// defaults, so InitLevel must run on the copy as well.
LevelController::LevelController(const LevelController& other)
    : Cloneable(other),
      scene(other.scene),
      propsRoot(other.propsRoot),
      gemPurple(other.gemPurple),
      gemGreen(other.gemGreen),
      gemBlue(other.gemBlue),
      bomb(other.bomb),
      bigsaw(other.bigsaw),
      oil(other.oil) {
  // A copy starts a level of its own from the constructor's values.
  s_instance = this;
}

LevelController::~LevelController() {
  // A newer controller may have replaced this one as the instance, and its registration must
  // survive this destruction.
  if (s_instance == this) s_instance = nullptr;
}

// The burn timer is not cancelled here: its further ticks return at once in Oiluse because
// oilUsing is false. Calling this twice changes nothing, which matters since the controller also
// receives the settle event it fired itself.
void LevelController::End() {
  oilUsing = false;
  _ended = true;
}

void LevelController::OnSettleEvent() { End(); }

void LevelController::Start() {
  if (const Config::Level* row = BattleData::Instance().GetLevelCfg()) ShowBackground(*row);
}

void LevelController::ShowBackground(const Config::Level& row) {
  if (scene == nullptr) return;
  const int count = static_cast<int>(scene->ChildCount());
  if (count == 0) {
    if (!_backgroundMissing) framework::Log::Warning("Level background '{0}' has no background variants to show.", scene->Path());
    _backgroundMissing = true;
    return;
  }
  int id = row.SceneId();
  if (id < 0 || id >= count) {
    // With 5 backgrounds, SceneId 7 becomes 4 and -1 becomes 0. The flag keeps the second call,
    // from InitLevel, from warning again.
    const int clamped = std::clamp(id, 0, count - 1);
    if (!_backgroundMissing)
      framework::Log::Warning("Battle: SceneId {0} of level {1} is outside 0..{2}; showing background {3}.", id, row.Id(),
                              count - 1, clamped);
    _backgroundMissing = true;
    id = clamped;
  }
  scene->GetChild(static_cast<std::size_t>(id))->SetActive(true);
}

void LevelController::InitLevel() {
  if (_started) {
    framework::Log::Warning("Level controller '{0}' is already initialised.", GetNode().Path());
    return;
  }
  // brickList points at the wall's own vector, so it is usable only while that wall exists,
  // whereas brickCount is a number taken now and is the target Broke counts towards.
  if (BricksController* wall = BricksController::Instance()) {
    brickList = &wall->GetBrickList();
    brickCount = wall->GetBrickCount();
  } else {
    framework::Log::Error("Level controller '{0}' finds no brick wall.", GetNode().Path());
    brickList = nullptr;
    brickCount = 0;
  }

  const Config::Level* row = BattleData::Instance().GetLevelCfg();
  const Config::Attribute* oilRow = BattleData::Instance().GetAttributeOil();
  if (row == nullptr || oilRow == nullptr) {
    // Nothing would ever end the level: the game can not go on without its design data.
    framework::ReportFatal(fmt::format("Level controller '{0}' has no {1} row; the level does not start.",
                                       GetNode().Path(), row == nullptr ? "level" : "oil attribute"));
    return;
  }
  _started = true;
  if (!_settle.Active())
    _settle = framework::Subscription(
        GameEntry::Event(), OnSettleEventArgs::EventId, this, kSettleHandler,
        [this](const framework::EventPool::Sender&, const framework::GameEventArgs&) { OnSettleEvent(); });

  ShowBackground(*row);

  CreateProp(gemGreen, row->EmeraldNm());
  CreateProp(gemBlue, row->TopazNm());
  CreateProp(gemPurple, row->PurpleGemNm());
  CreateProp(oil, row->OilNm());
  CreateProp(bomb, row->BombNm());
  CreateProp(bigsaw, row->SawBigNm());

  oilAll = oilNum = oilRow->OilNm();
  // A tank of 0 loses the level on the first burning tick: oilNum is held at 0 and Oiluse settles.
  if (oilAll < 0) {
    framework::Log::Warning("Oil attribute row {0} has a negative tank {1}; taken as 0.", oilRow->Id(), oilAll);
    oilAll = oilNum = 0;
  }
  // Must be set before the timer starts, because the first tick has no delay and Oiluse returns
  // while this is false.
  oilUsing = true;

  if (engine::Runtime* runtime = TimerRuntime(*this)) {
    runtime->GetTimers().Start(OilTimerName, 0.0f, 1.0f, true, [this] { Oiluse(); }, this);
  } else {
    framework::Log::Error("Level controller '{0}' has no engine runtime; the oil does not burn.", GetNode().Path());
  }
}

// The checks come before any copy is made, since GetRandomPos needs a list that is not empty.
// Bricks are drawn independently, so two pickups can land on the same one.
void LevelController::CreateProp(const engine::Node* obj, int32_t num) {
  if (num <= 0) return;
  if (obj == nullptr) {
    framework::Log::Warning("Level controller '{0}' has no template for {1} pickups.", GetNode().Path(), num);
    return;
  }
  if (brickList == nullptr || brickList->empty()) {
    framework::Log::Warning("No brick to place {0} pickups '{1}' on; none placed.", num, obj->Name());
    return;
  }
  if (num > static_cast<int32_t>(brickList->size())) {
    // A damaged table must not make millions of pickups: no more than one a brick.
    framework::Log::Warning("{0} pickups '{1}' for {2} bricks; {2} placed.", num, obj->Name(), brickList->size());
    num = static_cast<int32_t>(brickList->size());
  }
  for (int32_t i = 0; i < num; ++i) {
    engine::Node& copy = GetScene().Instantiate(*obj);
    copy.SetName(obj->Name());
    const engine::Vec2 pos = GetRandomPos();
    copy.SetWorldPosition(pos);
    // Placed in the world first, then reparented with the world position kept, so a shifted
    // propsRoot does not move the pickup off its brick.
    if (propsRoot != nullptr) copy.SetParent(propsRoot, true);
  }
}

engine::Vec2 LevelController::GetRandomPos() {
  const int count = static_cast<int>(brickList->size());
  const int index = wall::Random(*this).Range(0, count - 1);
  return (*brickList)[static_cast<std::size_t>(index)]->WorldPosition();
}

void LevelController::Oiluse() {
  if (!oilUsing || BattleData::Instance().DragHintWaiting()) return;
  // Whole-number arithmetic: a tank of 95 loses 9 an idle tick, so 10 ticks leave 5 and the
  // eleventh reaches -4, which is raised to 0 and loses the level. Testing for non-zero is enough
  // because Update does not take oilCount below 0.
  if (oilCount != 0)
    oilNum -= 1;
  else
    oilNum -= oilAll / 10;  // the whole part of a tenth of the tank (oilAll is never negative)
  if (oilNum < 0) oilNum = 0;
  FireGameEvent(OnUpdateOilPercentEventArgs::Create(Share(oilNum, oilAll)));
  if (oilNum == 0) {
    End();
    FireGameEvent(OnSettleEventArgs::Create(false));
    SoundExtension::PlayUISound(LoseSoundId);
  }
}

void LevelController::Broke() {
  brokeNum += 1;
  if (_ended) return;
  // A brick count of 0 reports full progress, and the test below then wins on the first broken
  // brick.
  FireGameEvent(OnUpdateLevelPercentEventArgs::Create(brickCount > 0 ? Share(brokeNum, brickCount) : 1.0f));
  UserData::Instance().AssetCoinChange(wall::Random(*this).Range(1, 5));
  if (brokeNum >= brickCount) {
    FireGameEvent(OnSettleEventArgs::Create(true));
    SoundExtension::PlayUISound(WinSoundId);
    End();
    framework::Log::Debug("通关啦！");
  }
}

void LevelController::OilSuper() {
  if (_ended) return;
  oilUsing = false;
  oilNum = oilAll;
  FireGameEvent(OnUpdateOilPercentEventArgs::Create(1.0f));
  SoundExtension::PlayUISound(RefillSoundId);
  // The burn resumes at whichever end comes first: refills at 0 s and 6 s start it again at 10 s,
  // not 16 s.
  if (engine::Runtime* runtime = TimerRuntime(*this)) {
    // Each refill has its own timer: a later pickup does not cancel an earlier one's end.
    const std::string name = "LevelController.OilSuperEnd." + std::to_string(++_oilSuperTimers);
    runtime->GetTimers().Start(name, OilSuperSeconds, 0.0f, false, [this] { OilSuperEnd(); }, this);
  } else {
    framework::Log::Error("Level controller '{0}' has no engine runtime; the oil pause never ends.", GetNode().Path());
  }
}

void LevelController::OilSuperEnd() {
  // The level can end during a pause, and turning oilUsing back on then would let the burn run in
  // a finished level.
  if (_ended) return;
  oilUsing = true;
  framework::Log::Debug("supper end!");
}

void LevelController::Update() {
  if (oilCount > 0) oilCount -= 1;
}

bool LevelController::ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error) {
  return engine::fields::OnlyKeys(fields,
                                  {"scene", "propsRoot", "gemGreen", "gemBlue", "gemPurple", "oil", "bomb", "bigsaw"},
                                  error) &&
         engine::fields::ReadNodePath(fields, "scene", context, GetNode(), scene, error) &&
         engine::fields::ReadNodePath(fields, "propsRoot", context, GetNode(), propsRoot, error) &&
         engine::fields::ReadTemplate(fields, "gemGreen", context, gemGreen, error) &&
         engine::fields::ReadTemplate(fields, "gemBlue", context, gemBlue, error) &&
         engine::fields::ReadTemplate(fields, "gemPurple", context, gemPurple, error) &&
         engine::fields::ReadTemplate(fields, "oil", context, oil, error) &&
         engine::fields::ReadTemplate(fields, "bomb", context, bomb, error) &&
         engine::fields::ReadTemplate(fields, "bigsaw", context, bigsaw, error);
}

}  // namespace Trevo
