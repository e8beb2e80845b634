#pragma once
// The battle scene's own behaviour. It has no work: the wall, the level, the arm and the camera
// each run themselves. Its presence marks a node tree as the battle scene.
// Scene data ("type": "Battle"): no fields.

#include "engine/core/Behaviour.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
struct LoadContext;
}

namespace Trevo {

class Battle : public engine::Cloneable<Battle, engine::Behaviour> {
 public:
  explicit Battle(engine::Node& node) : Cloneable(node) {}

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);
};

}  // namespace Trevo
