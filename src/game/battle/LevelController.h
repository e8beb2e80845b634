#pragma once
// Runs one level of the battle scene once the wall is built: shows the level's background,
// scatters the pickups over the wall, burns the oil once a second, counts broken bricks, pays
// coins for them and ends the level (won: every brick broken; lost: the tank is empty).
//
// Oil: the tank holds OilNm of the oil attribute's row. A repeating timer of game time calls
// Oiluse at once and then every second; a tick takes 1 unit while the saw has hit a brick within
// the last 300 frames (oilCount > 0, counted down once per frame) and a tenth of the full tank
// (whole units) otherwise; no tick burns while the first battle's hint waits for the player's
// first drag (BattleData::DragHintWaiting). OilSuper refills the tank and pauses the burn for 10 s of game time;
// each pickup starts its own 10 s timer.
//
// Game rules kept here:
// - the level ends at its own win or loss, or at a settle event fired by anyone else (the debug
//   panel's win and lose buttons), which it hears from InitLevel on;
// - an ended level (won or lost) stays ended: a brick broken afterwards is counted but pays no
//   coins and fires nothing (no progress, no second settle event), OilSuper no longer refills
//   the tank and OilSuperEnd does not start the burn again; the saw, the pickups and the arm ask
//   HasEnded() and leave gems, oil cans, bombs, big saws and the joystick alone from then on;
// - a SceneId outside the background children is clamped into them (a warning, once);
// - a level that places pickups on a wall without bricks logs a warning and places nothing; a
//   count of one kind above the number of bricks is taken as that number, with a warning;
// - a missing Level or Attribute row is reported as fatal (framework/FatalError.h: the game
//   stops with the message); the level does not start (no pickups, no burn).
//
// Events (through the event pool, delivered on its next update): OnUpdateLevelPercentEventArgs
// from every Broke, OnUpdateOilPercentEventArgs from every burning tick and from OilSuper (1.0),
// OnSettleEventArgs (win from Broke, loss from Oiluse). UI sounds: 10005 won, 10006 lost, 10007
// refilled.
//
// Scene data ("type": "LevelController"), every key optional:
//   "scene": "Path/To/Backgrounds"   node whose child number SceneId is shown (others untouched)
//   "propsRoot": "Path/To/Props"     node the pickups are put under (world position kept)
//   "gemGreen", "gemBlue", "gemPurple", "oil", "bomb", "bigsaw": template names of the six
//                                    pickups ("GemGreen", "GemBlue", "GemPurple", "Oil", "Tnt",
//                                    "Bigsaw" in the game's templates)
// Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"
#include "framework/events/Subscription.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
struct LoadContext;
class Node;
}  // namespace engine

namespace Trevo {

namespace Config {
class Level;
}

class LevelController : public engine::Cloneable<LevelController, engine::Behaviour> {
 public:
  // Frames without a brick hit before the burn switches to the idle rate.
  static constexpr int32_t BusyFrames = 300;
  static constexpr float OilSuperSeconds = 10.0f;
  static constexpr int WinSoundId = 10005;
  static constexpr int LoseSoundId = 10006;
  static constexpr int RefillSoundId = 10007;

  explicit LevelController(engine::Node& node);
  LevelController(const LevelController& other);
  ~LevelController() override;

  // The controller of the running battle scene (the last one created), or nullptr.
  static LevelController* Instance() { return s_instance; }
  // The running level has been won or lost (false without a level controller).
  static bool HasEnded() { return s_instance != nullptr && s_instance->_ended; }

  // --- scene data ---
  engine::Node* scene = nullptr;
  engine::Node* propsRoot = nullptr;
  const engine::Node* gemPurple = nullptr;
  const engine::Node* gemGreen = nullptr;
  const engine::Node* gemBlue = nullptr;
  const engine::Node* bomb = nullptr;
  const engine::Node* bigsaw = nullptr;
  const engine::Node* oil = nullptr;

  // Called once by the wall when it has been built.
  void InitLevel();
  // The saw hit a brick: the burn stays at the busy rate for the next 300 frames.
  void Hit() { oilCount = BusyFrames; }
  // One more brick is broken (by the saw or a bomb).
  void Broke();
  // Refill and pause the burn for 10 s.
  void OilSuper();
  // Ends a pause started by OilSuper (its timer calls it).
  void OilSuperEnd();
  // One burn tick (the repeating timer calls it).
  void Oiluse();

  // Shows the level's background at once, so the scene never shows a frame without it while
  // the wall's picture loads (InitLevel shows it again, as the level's first step).
  void Start() override;
  // Counts oilCount down once per frame.
  void Update() override;

  // --- state, for the bot, the automation dump and tests ---
  int32_t BrickCount() const { return brickCount; }
  int32_t BrokeNum() const { return brokeNum; }
  int32_t OilAll() const { return oilAll; }
  int32_t OilNum() const { return oilNum; }
  bool OilUsing() const { return oilUsing; }
  int32_t OilCount() const { return oilCount; }
  // InitLevel has run.
  bool IsStarted() const { return _started; }
  // The level was won or lost.
  bool IsEnded() const { return _ended; }
  // The wall's brick list handed over by InitLevel (nullptr before).
  const std::vector<engine::Node*>* BrickList() const { return brickList; }
  // Name of the repeating burn timer.
  static constexpr const char* OilTimerName = "LevelController.Oiluse";

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  // The level is over: no more burning; nothing but the brick count changes from now on.
  void End();
  void OnSettleEvent();
  // Activates child SceneId of `scene`, clamped into its children (a warning, once, when it had
  // to be clamped or there is none).
  void ShowBackground(const Config::Level& row);
  // `num` copies of `obj` on random brick positions, under propsRoot.
  void CreateProp(const engine::Node* obj, int32_t num);
  // The world position of a brick drawn from the list without its last entry.
  engine::Vec2 GetRandomPos();

  std::vector<engine::Node*>* brickList = nullptr;
  int32_t brickCount = 0;
  int32_t brokeNum = 0;
  int32_t oilAll = 0;
  int32_t oilNum = 0;
  bool oilUsing = false;
  int32_t oilCount = BusyFrames;

  bool _started = false;
  bool _ended = false;
  framework::Subscription _settle;  // from the level's start until the controller goes; a copy starts without
  bool _backgroundMissing = false;
  int _oilSuperTimers = 0;

  static inline LevelController* s_instance = nullptr;
};

}  // namespace Trevo
