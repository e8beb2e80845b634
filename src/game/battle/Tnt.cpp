/*
 * Turns a saw contact into a single blast on the brick wall. The trigger handler latches the bomb
 * and sends an ad request, and both answers lead to GetAward, which loosens nearby bricks, reports
 * them to the level controller and starts the explosion. From then on Update advances the pictures
 * by game time until the last one has been shown. The wall, level and effects singletons may each
 * be absent, and the blast then skips their part.
 */
#include "game/battle/Tnt.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Log.h"
#include "game/ads/AdUtility.h"
#include "game/audio/SoundExtension.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/Block.h"
#include "game/battle/BricksController.h"
#include "game/battle/LevelController.h"

namespace Trevo {

// Only the settings are copied; flags and token come from the header's initializers. Sharing the
// source's token would keep it from expiring when this copy is destroyed.
Tnt::Tnt(const Tnt& other)
    : Cloneable(other), _explodeFrames(other._explodeFrames), _frameSeconds(other._frameSeconds) {}

void Tnt::OnTriggerEnter(const engine::Collision& collision) {
  if (collision.other == nullptr || collision.other->Name() != "Gear" || _triggered || LevelController::HasEnded()) return;
  _triggered = true;
  // The answer may arrive after this bomb is destroyed, so the callback checks the token before it
  // touches the captured this pointer.
  std::weak_ptr<int> alive = _alive;
  auto award = [this, alive] {
    if (!alive.expired()) GetAward();
  };
  AdUtility::Instance().ReqBattleADInterstitial(award, [award](const std::string&) { award(); });
}

void Tnt::GetAward() {
  if (_exploded) return;
  _exploded = true;
  // Also set here because GetAward can be called without a contact; a later saw contact then
  // requests no ad.
  _triggered = true;
  engine::Node& self = GetNode();
  const engine::Vec2 center = self.WorldPosition();

  BricksController* wall = BricksController::Instance();
  LevelController* level = LevelController::Instance();
  if (wall != nullptr) {
    // Copy: the level controller's work must not change the list under the loop.
    const std::vector<engine::Node*> bricks = wall->GetBrickList();
    for (engine::Node* brick : bricks) {
      const engine::Vec2 d = brick->WorldPosition() - center;
      // A brick at d = (0, 0.5) is in reach and gets force (0, 5); one at (0, 1.2) is skipped.
      if (d.Length() > BlastRadius) continue;
      auto* joint = brick->GetComponent<engine::FixedJoint2D>();
      if (joint == nullptr || !joint->IsEnabled()) continue;
      // The enabled joint marks a brick as still standing. Disabling it makes a second bomb in
      // reach pass over the brick, so its Broke call is not repeated.
      joint->SetEnabled(false);
      if (auto* body = brick->GetComponent<engine::Rigidbody2D>()) body->AddForce(d * BlastForce);
      if (auto* block = brick->GetComponent<Block>()) block->SetBroked();
      if (level != nullptr) level->Broke();
      if (BattleEffects* effects = BattleEffects::Instance()) effects->CoinPaid(brick->WorldPosition());
    }
  } else {
    framework::Log::Warning("Bomb '{0}' finds no brick wall.", self.Path());
  }

  if (auto* sprite = self.GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
  if (auto* box = self.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
  if (engine::Node* explosion = self.GetChild(0)) {
    explosion->SetActive(true);
    if (!_explodeFrames.empty()) {
      if (auto* sprite = explosion->GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(_explodeFrames.front());
      _playing = true;
      _playTime = 0.0f;
      _shownFrame = 0;
    }
  }
  if (engine::Node* idle = self.GetChild(1)) idle->SetActive(false);
  if (BattleEffects* effects = BattleEffects::Instance()) effects->Bomb(center);
  SoundExtension::PlayUISound(ExplodeSoundId);
}

void Tnt::Update() {
  if (!_playing) return;
  engine::Runtime* runtime = GetRuntime();
  if (runtime == nullptr) return;
  _playTime += runtime->GetTime().DeltaTime();
  engine::Node* explosion = GetNode().GetChild(0);
  auto* sprite = explosion != nullptr ? explosion->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (sprite == nullptr) {
    _playing = false;
    return;
  }
  // Derived from total time, so a slow frame skips pictures instead of delaying the end: at 0.06 s
  // each, 0.13 s gives picture 2.
  const auto frame = static_cast<std::size_t>(_playTime / _frameSeconds);
  if (frame >= _explodeFrames.size()) {
    _playing = false;
    explosion->SetActive(false);  // the blast is over
    return;
  }
  if (frame != _shownFrame) {
    _shownFrame = frame;
    sprite->SetSprite(_explodeFrames[frame]);
  }
}

bool Tnt::ReadFields(const nlohmann::json& fields, engine::LoadContext& /*context*/, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"explodeFrames", "frameSeconds"}, error) ||
      !engine::fields::Read(fields, "explodeFrames", _explodeFrames, error) ||
      !engine::fields::Read(fields, "frameSeconds", _frameSeconds, error))
    return false;
  // Update divides by this value, so zero must not get through; the negated test rejects NaN too.
  if (!(_frameSeconds > 0.0f)) {
    error = "key 'frameSeconds': expected a number above 0";
    return false;
  }
  return true;
}

}  // namespace Trevo
