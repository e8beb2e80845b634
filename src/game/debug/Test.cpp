/*
 * Turns the panel's two button names into handlers that fire a settlement event, won or lost, and
 * takes the panel out of a run that does not show it.
 */
#include "game/debug/Test.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"

namespace Trevo {

Test* Test::RemoveUnlessShown(Test* panel) {
  if (panel == nullptr || s_Shown) return panel;
  engine::Node& node = panel->GetNode();
  node.SetActive(false);
  node.GetScene().Destroy(node);
  return nullptr;
}

void Test::OnSucceedClick() { FireGameEvent(OnSettleEventArgs::Create(true)); }

void Test::OnFailedClick() { FireGameEvent(OnSettleEventArgs::Create(false)); }

// The handlers capture this, so they must not be called once the panel is destroyed. An unknown
// name gives an empty function.
std::function<void()> Test::FindButtonHandler(std::string_view name) {
  if (name == "OnSucceedClick") return [this] { OnSucceedClick(); };
  if (name == "OnFailedClick") return [this] { OnFailedClick(); };
  return {};
}

bool Test::ReadFields(const nlohmann::json& fields, engine::LoadContext& /*context*/, std::string& error) {
  return engine::fields::OnlyKeys(fields, {}, error);
}

}  // namespace Trevo
