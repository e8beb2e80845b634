#pragma once
// The arm's, hall's and camera's behaviours as scene data names them, and the helpers they share.
//
// RegisterArmComponents adds, by class name: "RobotArm", "Hall", "GearCamera", "Battle", and
// the engine's "Animator" (the hall's "LevelUp" player). Returns false when one of the names
// was already taken (the others are still registered).
//
// Field conventions of these components:
// - a template field holds the name of a template of the scene (a ".prefab" dependency, loaded
//   before the file that names it); an unknown name fails the load;
// - a node field holds the path of a node of the same file (engine/data/NodeFields.h: "Root/Child"
//   from the file's roots, "./Child" or "../Sibling" from the node); an unknown path fails the load;
// - a sprite list is an array of sprite asset names, one per chariot, index = chariot id - 1.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
struct LoadContext;
class Node;
}  // namespace engine

namespace Trevo {

bool RegisterArmComponents(engine::ComponentRegistry& registry);

namespace arm {

// Reads a sprite list field (unchanged when absent).
bool ReadSpriteList(const nlohmann::json& fields, std::string_view key, std::vector<std::string>& out,
                    std::string& error);

// Reads the arm's three per-chariot sprite lists ("poles", "joints", "gears"), which must be of
// one length (one sprite per chariot each).
bool ReadChariotSprites(const nlohmann::json& fields, std::vector<std::string>& poles, std::vector<std::string>& joints,
                        std::vector<std::string>& gears, std::string& error);

// Chariot id -> index into the per-chariot lists, clamped into [0, count - 1]. An id outside
// 1..count logs a warning naming `who`. count must be > 0.
int ChariotIndex(int chariotId, int count, std::string_view who);

// Shows `sprite` on the SpriteRenderer of `node`; nothing for a null node or one without.
void ShowSprite(engine::Node* node, const std::string& sprite);

}  // namespace arm

}  // namespace Trevo
