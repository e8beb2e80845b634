/*
 * Turns reports of hits, paid coins and bombs into particle bursts and a fading camera shake.
 * Start looks up the emitters and the camera on the configured nodes; before that, or when one is
 * missing, the matching report does nothing. A bomb only sets the remaining shake time, and Update
 * then counts it down and moves the view. Callers reach the newest object through a static pointer
 * that the constructors set.
 */
#include "game/battle/BattleEffects.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonFields.h"
#include "engine/data/NodeFields.h"
#include "engine/render/Camera2D.h"
#include "engine/render/ParticleEmitter.h"
#include "framework/Log.h"
#include "game/battle/WallComponents.h"

#include <cmath>
#include <numbers>

namespace Trevo {
namespace {

// A null node returns quietly because each effect is optional; a node without the wanted component
// is taken as a data mistake and logged.
template <typename T>
T* ComponentOn(engine::Node* node, const char* key, const char* what) {
  if (node == nullptr) return nullptr;
  T* found = node->GetComponent<T>();
  if (found == nullptr) framework::Log::Warning("Battle effects: '{0}' ({1}) has no {2}; it is not shown.", node->Path(), key, what);
  return found;
}

}  // namespace

BattleEffects::BattleEffects(engine::Node& node) : Cloneable(node) { s_instance = this; }

// Copies the scene data only. The component pointers stay null and the shake time 0, so the copy's
// own Start must look up its parts.
BattleEffects::BattleEffects(const BattleEffects& other)
    : Cloneable(other),
      sparksNode(other.sparksNode),
      coinPopNode(other.coinPopNode),
      cameraNode(other.cameraNode),
      sparksPerHit(other.sparksPerHit),
      sparksPerBomb(other.sparksPerBomb),
      shakeAmplitude(other.shakeAmplitude),
      shakeSeconds(other.shakeSeconds),
      shakeFrequency(other.shakeFrequency) {
  s_instance = this;
}

BattleEffects::~BattleEffects() {
  // A newer object may have taken the pointer over; destroying an older one must not clear it.
  if (s_instance == this) s_instance = nullptr;
}

void BattleEffects::Start() {
  _sparks = ComponentOn<engine::ParticleEmitter>(sparksNode, "sparks", "ParticleEmitter");
  _coinPop = ComponentOn<engine::ParticleEmitter>(coinPopNode, "coinPop", "ParticleEmitter");
  _camera = ComponentOn<engine::Camera2D>(cameraNode, "camera", "Camera");
}

void BattleEffects::SawHit(engine::Vec2 point, engine::Vec2 away) {
  if (_sparks != nullptr) _sparks->Emit(point, away, sparksPerHit);
}

void BattleEffects::CoinPaid(engine::Vec2 where) {
  if (_coinPop != nullptr) _coinPop->Emit(where, {0.0f, 1.0f}, 1);
}

void BattleEffects::Bomb(engine::Vec2 center) {
  if (_sparks != nullptr) _sparks->Emit(center, {}, sparksPerBomb);
  Shake(shakeSeconds);
}

void BattleEffects::Shake(float seconds) {
  // The negated test also turns away NaN. Without a camera the time stays 0, so ShakeLeft does not
  // report a shake nobody sees.
  if (_camera == nullptr || !(seconds > 0.0f)) return;
  _shakeLeft = seconds;
}

void BattleEffects::Update() {
  if (_shakeLeft <= 0.0f || _camera == nullptr) return;
  engine::Runtime* runtime = GetRuntime();
  // Without a runtime the step is 0, so the shake holds its place instead of ending.
  const float dt = runtime != nullptr ? runtime->GetTime().DeltaTime() : 0.0f;
  _shakeLeft -= dt;
  // The offset is set back once at the end; otherwise the view would stay at the last shaken
  // position.
  if (_shakeLeft <= 0.0f) {
    _shakeLeft = 0.0f;
    _camera->SetViewOffset({});
    return;
  }
  // With the defaults and 0.175 s left of 0.35, t is 0.175, fade is 0.5 and the amplitude is 0.2 *
  // 0.25 = 0.05 world units.
  const float t = shakeSeconds - _shakeLeft;
  const float fade = _shakeLeft / shakeSeconds;
  const float a = shakeAmplitude * fade * fade;
  const float w = 2.0f * std::numbers::pi_v<float> * shakeFrequency;
  // The factor 1.3 gives the vertical swing another frequency than the horizontal one, so the view
  // does not simply circle.
  _camera->SetViewOffset({a * std::sin(w * t), a * std::cos(1.3f * w * t)});
}

bool BattleEffects::ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"sparks", "sparksPerHit", "sparksPerBomb", "coinPop", "camera", "shakeAmplitude",
                                         "shakeSeconds", "shakeFrequency"},
                                error))
    return false;
  if (!engine::fields::ReadNodePath(fields, "sparks", context, GetNode(), sparksNode, error) ||
      !engine::fields::ReadNodePath(fields, "coinPop", context, GetNode(), coinPopNode, error) ||
      !engine::fields::ReadNodePath(fields, "camera", context, GetNode(), cameraNode, error) ||
      !engine::fields::Read(fields, "sparksPerHit", sparksPerHit, error) ||
      !engine::fields::Read(fields, "sparksPerBomb", sparksPerBomb, error) ||
      !engine::fields::Read(fields, "shakeAmplitude", shakeAmplitude, error) ||
      !engine::fields::Read(fields, "shakeSeconds", shakeSeconds, error) ||
      !engine::fields::Read(fields, "shakeFrequency", shakeFrequency, error))
    return false;
  if (sparksPerHit < 0 || sparksPerBomb < 0) {
    error = "keys 'sparksPerHit', 'sparksPerBomb': expected counts >= 0";
    return false;
  }
  // shakeSeconds must be above 0 because Update divides by it. The negated comparisons also reject
  // NaN.
  if (!(shakeAmplitude >= 0.0f) || !(shakeSeconds > 0.0f) || !(shakeFrequency >= 0.0f)) {
    error = "keys 'shakeAmplitude' (>= 0), 'shakeSeconds' (> 0), 'shakeFrequency' (>= 0): out of range";
    return false;
  }
  return true;
}

}  // namespace Trevo
