/*
 * Registers the arm-side behaviours and holds the helpers they share for sprite lists and chariot
 * ids. The lists are checked while scene data loads, and at run time ChariotIndex turns an id into
 * a list position and ShowSprite puts a sprite on a node. Bad lists fail the load with an error
 * text, whereas a bad id costs only a warning.
 */
#include "game/battle/ArmComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Log.h"
#include "game/battle/Battle.h"
#include "game/battle/GearCamera.h"
#include "game/battle/Hall.h"
#include "game/battle/RobotArm.h"

#include <algorithm>

namespace Trevo {

bool RegisterArmComponents(engine::ComponentRegistry& registry) {
  bool ok = registry.RegisterType<RobotArm>("RobotArm");
  // The call stands before && ok, so an earlier failure does not keep this type from being
  // registered.
  ok = registry.RegisterType<Hall>("Hall") && ok;
  ok = registry.RegisterType<GearCamera>("GearCamera") && ok;
  ok = registry.RegisterType<Battle>("Battle") && ok;
  ok = engine::RegisterAnimatorComponent(registry) && ok;
  return ok;
}

namespace arm {

bool ReadSpriteList(const nlohmann::json& fields, std::string_view key, std::vector<std::string>& out,
                    std::string& error) {
  // Read into a local list first, so out keeps its old content when the field is wrong or empty.
  std::vector<std::string> list;
  if (!engine::fields::Read(fields, key, list, error)) return false;
  if (!fields.contains(key)) return true;
  if (list.empty()) {
    error = "key '" + std::string(key) + "': needs at least one sprite (one per chariot)";
    return false;
  }
  out = std::move(list);
  return true;
}

bool ReadChariotSprites(const nlohmann::json& fields, std::vector<std::string>& poles, std::vector<std::string>& joints,
                        std::vector<std::string>& gears, std::string& error) {
  if (!ReadSpriteList(fields, "poles", poles, error) || !ReadSpriteList(fields, "joints", joints, error) ||
      !ReadSpriteList(fields, "gears", gears, error))
    return false;
  // An absent list counts with the length the caller passed in, so data that overrides one list
  // must keep that length.
  if (poles.size() != joints.size() || poles.size() != gears.size()) {
    error = "keys 'poles', 'joints', 'gears': the lists must have one sprite per chariot each (the same length)";
    return false;
  }
  return true;
}

int ChariotIndex(int chariotId, int count, std::string_view who) {
  const int index = chariotId - 1;
  if (index >= 0 && index < count) return index;
  // With count 3, id 5 gives index 4, clamped to 2 and logged as chariot 3. A count of 0 would
  // invert the bounds, which std::clamp does not allow.
  const int clamped = std::clamp(index, 0, count - 1);
  framework::Log::Warning("{0}: chariot id {1} is outside 1..{2}; showing chariot {3}.", who, chariotId, count,
                          clamped + 1);
  return clamped;
}

void ShowSprite(engine::Node* node, const std::string& sprite) {
  if (node == nullptr) return;
  if (auto* renderer = node->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sprite);
}

}  // namespace arm

}  // namespace Trevo
