/*
 * Draws the hall's robot by switching and re-skinning nodes that already stand in the scene. Start
 * subscribes, then picks the background and draws the robot; later the two event handlers call
 * InitRobot again. InitRobot works from the current attribute rows and chariot id and keeps no
 * state between calls, so it can be repeated at will. The background is not redrawn by either
 * handler.
 */
#include "game/battle/Hall.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/data/NodeFields.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Log.h"
#include "game/audio/SoundExtension.h"
#include "game/battle/ArmComponents.h"
#include "game/config/Attribute.h"
#include "game/config/Level.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEvents.h"

#include <algorithm>

namespace Trevo {
// The shown pieces include the head, hence the minus one: ArmNm 1 is raised to 2 and gives 1
// segment, 5 gives 4, and 12 is cut to 8 and gives 7.
int Hall::ShownSegments(int armNm) { return std::min(std::max(armNm, 2), MaxShownPieces) - 1; }

void Hall::Start() {
  // Without a pool the robot is still drawn below; it just does not react to later changes.
  if (framework::EventPool* pool = GameEntry::Event()) {
    _upgraded = framework::Subscription(pool, OnUpgrateAttributeEventArgs::EventId, this, &Hall::UpgrateAttributeEvent);
    _skinChanged =
        framework::Subscription(pool, OnMallItemStateChangeEventArgs::EventId, this, &Hall::SkinStateChangeEvent);
  } else {
    framework::Log::Error("Hall: there is no event pool; upgrades will not redraw the robot.");
  }
  InitScene();
  InitRobot();
}

void Hall::OnDestroy() {
  framework::Log::Info("Hall log Unsubscribe");
  // The handlers are bound to `this`, so both subscriptions must end before the object goes.
  _upgraded.Reset();
  _skinChanged.Reset();
}

void Hall::InitScene() {
  if (scene == nullptr || scene->ChildCount() == 0) {
    framework::Log::Warning("Hall: no background variants to show.");
    return;
  }
  const Config::Level* row = BattleData::Instance().GetLevelCfg();
  // Without a level row the variants keep the active states the scene gave them.
  if (row == nullptr) return;
  const int count = static_cast<int>(scene->ChildCount());
  int id = row->SceneId();
  // With 3 variants, SceneId 7 becomes 2 and -1 becomes 0, so exactly one background is shown.
  if (id < 0 || id >= count) {
    const int clamped = std::clamp(id, 0, count - 1);
    framework::Log::Warning("Hall: SceneId {0} of level {1} is outside 0..{2}; showing background {3}.", id, row->Id(),
                            count - 1, clamped);
    id = clamped;
  }
  for (int i = 0; i < count; ++i) scene->GetChild(static_cast<std::size_t>(i))->SetActive(i == id);
}

void Hall::InitRobot() {
  if (robotArm == nullptr || robotHead == nullptr) {
    framework::Log::Error("Hall: robotArm and robotHead must be set; the robot is not drawn.");
    return;
  }
  const BattleData& battle = BattleData::Instance();
  const Config::Attribute* lengthRow = battle.GetAttributeLength();
  const Config::Attribute* sizeRow = battle.GetAttributeSize();
  // Both rows are checked before any node is touched, so a missing one leaves the display as it
  // was.
  if (lengthRow == nullptr || sizeRow == nullptr) return;

  engine::Node* saw = robotHead->GetChild(1);
  if (saw != nullptr) {
    const float s = static_cast<float>(sizeRow->SawSclae()) * 0.5f / 100.0f;
    saw->SetLocalScale({s, s});
  }
  // ShownSegments clamps silently, so the raw value is checked here to get the bad row logged.
  if (lengthRow->ArmNm() < 2)
    framework::Log::Warning("Hall: ArmNm {0} of attribute row {1} is below 2; showing one segment.", lengthRow->ArmNm(),
                            lengthRow->Id());
  int n = ShownSegments(lengthRow->ArmNm());

  engine::Node* base = robotArm->GetChild(0);
  engine::Node* chariots = robotArm->GetChild(1);
  // One index k is used on all three lists, so the shortest sets the limit: sizes 5, 5 and 4 allow
  // k from 0 to 3.
  int count = static_cast<int>(std::min({poles.size(), joints.size(), gears.size()}));
  if (count == 0) {
    framework::Log::Error("Hall: the sprite lists are empty; the robot is not drawn.");
    return;
  }
  // The chariot bodies narrow the limit further. An empty parent is left out, since it would bring
  // count to 0 and leave no valid index.
  if (chariots != nullptr && chariots->ChildCount() > 0) count = std::min(count, static_cast<int>(chariots->ChildCount()));
  const int k = arm::ChariotIndex(UserData::Instance().UsingChariotID(), count, "Hall");

  arm::ShowSprite(base, joints[static_cast<std::size_t>(k)]);
  // Only the chariot in use is shown: a chariot changed in the hall replaces the earlier one.
  if (chariots != nullptr)
    for (std::size_t i = 0; i < chariots->ChildCount(); ++i) chariots->GetChild(i)->SetActive(static_cast<int>(i) == k);

  // A missing base counts as zero segments, so the loop below never dereferences it.
  const int segments = base != nullptr ? static_cast<int>(base->ChildCount()) : 0;
  if (n > segments) {
    framework::Log::Warning("Hall: {0} segments asked for, the display has {1}.", n, segments);
    n = segments;
  }
  for (int i = 0; i < segments; ++i) {
    engine::Node* segment = base->GetChild(static_cast<std::size_t>(i));
    segment->SetActive(i < n);
    // Hidden segments keep their old sprites; they are re-skinned when a longer arm shows them.
    if (i >= n) continue;
    arm::ShowSprite(segment->GetChild(0), poles[static_cast<std::size_t>(k)]);
    arm::ShowSprite(segment->GetChild(1), joints[static_cast<std::size_t>(k)]);
  }

  // The head switches side with each added segment: n = 3 puts it at (-1.039231, 1.8) turned -60
  // degrees, n = 4 at (0, 2.4) turned +60. n is the count after the limits above, so the head sits
  // on the last segment really shown.
  const bool odd = n % 2 == 1;
  robotHead->SetLocalPosition({odd ? OddHeadX : 0.0f, SegmentRise * static_cast<float>(n)});
  robotHead->SetLocalRotation(odd ? -HeadTurn : HeadTurn);
  arm::ShowSprite(robotHead->GetChild(0), poles[static_cast<std::size_t>(k)]);
  arm::ShowSprite(saw, gears[static_cast<std::size_t>(k)]);
}

void Hall::UpgrateAttributeEvent(const framework::EventPool::Sender& /*sender*/, const framework::GameEventArgs& e) {
  const auto* args = dynamic_cast<const OnUpgrateAttributeEventArgs*>(&e);
  if (args == nullptr) return;
  // Animation and sound answer every upgrade type, but only length and size change what InitRobot
  // draws.
  if (an != nullptr) an->Play("LevelUp", 0, 0.0f);
  SoundExtension::PlayUISound(LevelUpSound);
  if (args->Type() == EAttributeType::LENGTH || args->Type() == EAttributeType::SIZE) InitRobot();
}

void Hall::SkinStateChangeEvent(const framework::EventPool::Sender& /*sender*/, const framework::GameEventArgs& /*e*/) {
  // The event's content is not needed: InitRobot reads the chariot in use from UserData.
  InitRobot();
}

bool Hall::ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"an", "poles", "joints", "gears", "scene", "robotArm", "robotHead"}, error))
    return false;
  if (!arm::ReadChariotSprites(fields, poles, joints, gears, error)) return false;
  // Checked first so that the error names the missing key; "an" is optional and therefore not in
  // this list.
  for (const char* key : {"scene", "robotArm", "robotHead"})
    if (!fields.contains(key)) {
      error = std::string("key '") + key + "' is missing";
      return false;
    }
  if (!engine::fields::ReadNodePath(fields, "scene", context, GetNode(), scene, error) ||
      !engine::fields::ReadNodePath(fields, "robotArm", context, GetNode(), robotArm, error) ||
      !engine::fields::ReadNodePath(fields, "robotHead", context, GetNode(), robotHead, error))
    return false;
  return engine::fields::ReadNodeComponent(fields, "an", context, GetNode(), "Animator", an, error);
}

}  // namespace Trevo
