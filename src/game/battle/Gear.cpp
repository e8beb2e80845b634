/*
 * Turns the saw's contacts into game effects: solid ones damage bricks, trigger ones collect
 * pickups. Damage and scale are read from the attribute rows once; a big saw later replaces the
 * damage and adds to the scale. That award is the asynchronous path: the contact queues the
 * pickup's address, and the effect runs when the ad request answers, by which time the pickup or
 * the saw may be gone.
 */
#include "game/battle/Gear.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/Log.h"
#include "game/ads/AdUtility.h"
#include "game/audio/SoundExtension.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/Block.h"
#include "game/battle/LevelController.h"
#include "game/config/Attribute.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"

#include <algorithm>

namespace Trevo {

namespace {

// Depth-first search that includes `node` itself. `wanted` is compared and not dereferenced, so it
// may point to freed memory.
bool Contains(const engine::Node& node, const engine::Node* wanted) {
  if (&node == wanted) return true;
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    if (Contains(*node.GetChild(i), wanted)) return true;
  return false;
}

// True while `node` is still a live node of `scene`: compares addresses only, so a node freed
// since it was remembered is never touched.
bool IsLiveNode(const engine::Scene& scene, const engine::Node* node) {
  for (const auto& root : scene.Roots())
    if (Contains(*root, node)) return !node->IsDestroyed();
  return false;
}

}  // namespace

// _attributesTaken keeps its default false, so a copy reads the rows again even though atk and
// size were copied.
Gear::Gear(const Gear& other) : Cloneable(other), atk(other.atk), size(other.size) {
  // A copy has no open requests and a token of its own.
}

void Gear::TakeAttributes() {
  // Start can come after the arm's own call; returning here keeps it from undoing a big saw's atk
  // and scale.
  if (_attributesTaken) return;
  _attributesTaken = true;
  const Config::Attribute* power = BattleData::Instance().GetAttributePower();
  const Config::Attribute* sizeRow = BattleData::Instance().GetAttributeSize();
  if (power == nullptr || sizeRow == nullptr)
    framework::Log::Error("Saw '{0}' has no power or size row; it cuts with 1 at size 100.", GetNode().Path());
  atk = power != nullptr ? power->SawPower() : 1;
  size = sizeRow != nullptr ? sizeRow->SawSclae() : 100;
  const float scale = static_cast<float>(size) * 0.5f / 100.0f;
  GetNode().SetLocalScale(engine::Vec2{scale, scale});
}

void Gear::OnCollisionEnter(const engine::Collision& collision) {
  engine::Node* other = collision.other;
  if (other == nullptr || other->Name() != "Block") return;
  if (auto* brick = other->GetComponent<Block>()) {
    brick->Broke(atk);
    if (BattleEffects* effects = BattleEffects::Instance()) {
      // The sparks fly from the saw as it is drawn this frame (a little behind the physics).
      const auto* body = GetNode().GetComponent<engine::Rigidbody2D>();
      // Without a body the correction is zero. The second argument, from the brick's position to
      // the contact point, is left uncorrected.
      const engine::Vec2 drawnLag = body != nullptr ? body->DrawnPosition() - GetNode().WorldPosition() : engine::Vec2{};
      effects->SawHit(collision.point + drawnLag, collision.point - other->WorldPosition());
    }
  } else {
    framework::Log::Warning("Node '{0}' is named Block but has no Block behaviour.", other->Path());
    return;
  }
  SoundExtension::PlaySound(HitSoundId);
}

void Gear::OnTriggerEnter(const engine::Collision& collision) {
  engine::Node* other = collision.other;
  // A pickup already destroyed is skipped, so another contact with it does not pay again.
  if (other == nullptr || other->IsDestroyed() || LevelController::HasEnded()) return;
  const std::string& name = other->Name();
  if (name == "Bigsaw") {
    if (std::find(_pendingBigsaws.begin(), _pendingBigsaws.end(), other) != _pendingBigsaws.end()) return;
    _pendingBigsaws.push_back(other);
    // The callbacks hold a raw `this`. _alive goes with the saw, so an expired token means `this`
    // must not be touched.
    std::weak_ptr<int> alive = _alive;
    auto award = [this, alive, other] {
      if (alive.expired()) return;
      TakeBigsaw(other);
    };
    // Success and failure share one award; if both were called, the second would find no pending
    // entry in TakeBigsaw.
    AdUtility::Instance().ReqBattleADInterstitial(award, [award](const std::string&) { award(); });
  } else if (name == "GemGreen") {
    TakeGem(*other, &UserData::AssetDiaGreenChange);
  } else if (name == "GemBlue") {
    TakeGem(*other, &UserData::AssetDiaBlueChange);
  } else if (name == "GemPurple") {
    TakeGem(*other, &UserData::AssetDiaPurpleChange);
  }
}

void Gear::TakeBigsaw(engine::Node* pickup) {
  auto it = std::find(_pendingBigsaws.begin(), _pendingBigsaws.end(), pickup);
  if (it == _pendingBigsaws.end()) return;  // answered already
  _pendingBigsaws.erase(it);
  // The award still applies when the pickup vanished while the request was open; only the
  // destruction is skipped.
  if (IsLiveNode(GetScene(), pickup)) GetScene().Destroy(*pickup);
  const engine::Vec2 scale = GetNode().LocalScale();
  // The step is added to the current scale, so pickups accumulate: 0.5 becomes 1.0, then 1.5,
  // while atk stays at BigSawAtk.
  GetNode().SetLocalScale(engine::Vec2{scale.x + BigSawScaleStep, scale.y + BigSawScaleStep});
  atk = BigSawAtk;
  SoundExtension::PlayUISound(BigSawSoundId);
}

// `pay` selects the UserData method for the colour, so the three gem kinds share one path.
void Gear::TakeGem(engine::Node& pickup, void (UserData::*pay)(int32_t)) {
  (UserData::Instance().*pay)(1);
  GetScene().Destroy(pickup);
  SoundExtension::PlayUISound(GemSoundId);
}

bool Gear::ReadFields(const nlohmann::json& fields, engine::LoadContext& /*context*/, std::string& error) {
  return engine::fields::OnlyKeys(fields, {}, error);
}

}  // namespace Trevo
