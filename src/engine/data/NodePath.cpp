/*
 * Walks a dotted path segment by segment from the given node, and leaves any other path to the
 * scene's own lookup.
 */
#include "engine/data/NodePath.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

Node* ResolveNodePath(std::string_view path, Node& self, const Scene& scene) {
  if (path.empty()) return nullptr;
  if (path[0] != '.') return scene.Find(path);
  Node* current = &self;
  // Stepping above a root makes `current` null, which ends the walk and is returned.
  while (!path.empty() && current) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment == "." || segment.empty()) continue;
    if (segment == "..")
      current = current->Parent();
    else
      current = current->Find(segment);
  }
  return current;
}

}  // namespace engine
