#pragma once
// Scene and template files: JSON node trees with typed components.
//
//   {"name": "Battle",
//    "dependencies": ["Assets/GM/....png", ...],          // assets to load before building
//    "roots": [NODE, ...]}
//   NODE = {"name": "Wall", "active": true, "position": [x, y], "rotation": 0 (degrees, ccw),
//           "scale": [1, 1], "z": 0,
//           "components": [{"type": "TypeName", ...its fields}], "children": [NODE, ...]}
// Every key but a node's "name" is optional; unknown keys are errors. A template file has the
// same form with exactly one root. Nodes nest at most kMaxNodeDepth levels (a root is level 1):
// deeper is an error, so that no walk of a tree read from a file can run out of stack.
//
// Loading never throws and never leaves half a tree behind: the file is built in a staging
// scene and moved into the target only when every node, component and after-load step
// succeeded. On failure the functions return false and `error` (when given) names the file's
// scene, the node path and the key: "Scene 'Battle': node 'Wall/Block' component 'Block': key
// 'hp': expected an integer, got a string".

#include "engine/core/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class TemplateLibrary;

// The deepest nesting of nodes a scene, template or form layout file may have (the game's own
// files go a dozen levels deep).
inline constexpr int kMaxNodeDepth = 100;

// A parsed and shape-checked file, not yet built.
struct SceneData {
  std::string name;
  std::vector<std::string> dependencies;
  nlohmann::json roots = nlohmann::json::array();
};

// JSON syntax and the top-level keys; nodes are checked when built.
bool ParseSceneData(std::string_view text, SceneData& out, std::string* error);
// The "dependencies" list of a scene or template file.
bool ReadSceneDependencies(std::string_view text, std::vector<std::string>& out, std::string* error);

// Builds the roots of `data` as new last roots of `into`. The scene takes the file's name when it
// has none yet. `templates` is handed to the factories (fields that name a template).
bool BuildScene(const SceneData& data, const ComponentRegistry& registry, Scene& into,
                std::string* error, const TemplateLibrary* templates = nullptr);
// ParseSceneData + BuildScene.
bool LoadSceneJson(std::string_view text, const ComponentRegistry& registry, Scene& into,
                   std::string* error, const TemplateLibrary* templates = nullptr);

}  // namespace engine
