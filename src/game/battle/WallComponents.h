#pragma once
// The wall's behaviours as scene data names them, and the small helpers they share.
//
// RegisterWallComponents adds, by class name: "ObjectPool", "BricksController", "Block",
// "LevelController", "Gear", "Gold", "Oil", "Tnt" (each header lists its JSON fields). Returns
// false when one of the names was already taken (the others are still registered).
//
// Field conventions of these components:
// - a template field holds the name of a template of the scene (a ".prefab" dependency, loaded
//   before the file that names it); an unknown name fails the load;
// - a node field holds the path of a node of the same file (engine/data/NodeFields.h: "Level",
//   "Scene/Backgrounds" from the file's roots); an unknown path fails the load.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {
class Component;
class ComponentRegistry;
struct LoadContext;
class Node;
class Random;
}  // namespace engine

namespace Trevo {

bool RegisterWallComponents(engine::ComponentRegistry& registry);

namespace wall {

// The random source of every draw on the wall: the engine runtime's (Trevo::Engine), so a seeded
// run rebuilds a wall exactly. Without an attached runtime, the runtime of `self`'s scene; failing
// that a fixed-seed fallback, with an error logged once.
engine::Random& Random(const engine::Component& self);

}  // namespace wall

}  // namespace Trevo
