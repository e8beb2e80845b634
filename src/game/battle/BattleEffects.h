#pragma once
// What the player sees and feels of the battle's hits, beyond the physics: sparks where the saw
// strikes a brick, a small pop where a broken brick pays its coins, and a short camera shake
// when a bomb goes off (with a burst of sparks). The saw, the bricks and the bomb tell it what
// happened (SawHit, CoinPaid, Bomb); it only draws and moves the view, so it changes nothing of
// the game: its particles draw from their own random sources and the shake moves the camera's
// view offset, not the camera node that the follow rule steers.
//
// The shake: for shakeSeconds after a bomb, the view is offset by
//   shakeAmplitude * (left / shakeSeconds)^2 * (sin(2 pi f t), cos(2 pi 1.3 f t))
// world units, f = shakeFrequency, t the time since the bomb, `left` the time still to go; a
// second bomb starts it afresh. It runs on game time, and the offset is back at (0, 0) after.
//
// The emitters and the camera must live as long as this behaviour (the same scene).
//
// Scene data ("type": "BattleEffects"), every key optional (a missing part is simply not shown):
//   "sparks": "Effects/Sparks"     node with the ParticleEmitter of the sparks
//   "sparksPerHit": 5              sparks a saw hit throws
//   "sparksPerBomb": 24            sparks a bomb throws, all around
//   "coinPop": "Effects/CoinPop"   node with the ParticleEmitter of the coin pops
//   "camera": "Main Camera"        node with the Camera the bomb shakes
//   "shakeAmplitude": 0.2   "shakeSeconds": 0.35   "shakeFrequency": 22
// Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Camera2D;
struct LoadContext;
class Node;
class ParticleEmitter;
}  // namespace engine

namespace Trevo {

class BattleEffects : public engine::Cloneable<BattleEffects, engine::Behaviour> {
 public:
  explicit BattleEffects(engine::Node& node);
  BattleEffects(const BattleEffects& other);
  ~BattleEffects() override;

  // The effects of the running battle scene (the last one created), or nullptr.
  static BattleEffects* Instance() { return s_instance; }

  // --- scene data ---
  engine::Node* sparksNode = nullptr;
  engine::Node* coinPopNode = nullptr;
  engine::Node* cameraNode = nullptr;
  int sparksPerHit = 5;
  int sparksPerBomb = 24;
  float shakeAmplitude = 0.2f;
  float shakeSeconds = 0.35f;
  float shakeFrequency = 22.0f;

  // The saw struck something at world `point`; the sparks fly toward `away` (from the brick).
  void SawHit(engine::Vec2 point, engine::Vec2 away);
  // A broken brick at world `where` paid its coins.
  void CoinPaid(engine::Vec2 where);
  // A bomb went off at world `center`.
  void Bomb(engine::Vec2 center);

  // Seconds of shake still to go (0 when the view is still).
  float ShakeLeft() const { return _shakeLeft; }

  // Finds the emitters and the camera on the named nodes (a warning for each one missing).
  void Start() override;
  // The shake, on the frame's game time.
  void Update() override;

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  void Shake(float seconds);

  engine::ParticleEmitter* _sparks = nullptr;
  engine::ParticleEmitter* _coinPop = nullptr;
  engine::Camera2D* _camera = nullptr;
  float _shakeLeft = 0.0f;

  static inline BattleEffects* s_instance = nullptr;
};

}  // namespace Trevo
