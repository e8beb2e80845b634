#pragma once
// Node references in scene and template data. A path names nodes by their exact names, '/'
// between steps:
//   "Hall/Robot/Saw"       from the roots of the scene being loaded (the first root named "Hall")
//   "./Knob", "./Track/Knob"  from the node that holds the field, down through its children
//   "../Fill", ".."         from that node too, ".." stepping up to the parent
// Each step takes the first child of that name; inactive nodes are found too.

#include <string_view>

namespace engine {

class Node;
class Scene;

// The node at `path` seen from `self` in `scene`, or nullptr (also for an empty path).
Node* ResolveNodePath(std::string_view path, Node& self, const Scene& scene);

}  // namespace engine
