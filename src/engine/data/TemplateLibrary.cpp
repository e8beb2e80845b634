/*
 * Keeps a map from names to nodes that the private scene owns, filled by Create and Register and
 * searched by Get.
 */
#include "engine/data/TemplateLibrary.h"

namespace engine {

const Node* TemplateLibrary::Get(std::string_view name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second;
}

std::vector<std::string> TemplateLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, node] : _byName) names.push_back(name);
  return names;
}

Node* TemplateLibrary::Create(std::string name) {
  if (Has(name)) return nullptr;
  Node& node = _scene.CreateNode(name);
  _byName.emplace(std::move(name), &node);
  return &node;
}

bool TemplateLibrary::Register(Node& root) {
  // A node of another scene is refused, since the map's plain pointers rely on `_scene` to keep
  // the nodes alive.
  if (&root.GetScene() != &_scene || root.Parent() != nullptr || Has(root.Name())) return false;
  _byName.emplace(root.Name(), &root);
  return true;
}

}  // namespace engine
