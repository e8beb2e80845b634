/*
 * Keeps component factories by type name and hands out pointers to the stored ones.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {

bool ComponentRegistry::Register(std::string typeName, ComponentFactory factory) {
  // An empty std::function throws when called, so it is refused here.
  if (!factory) return false;
  return _factories.emplace(std::move(typeName), std::move(factory)).second;
}

// The pointer stays valid while more types register, since map elements do not move.
const ComponentFactory* ComponentRegistry::Find(std::string_view typeName) const {
  auto it = _factories.find(typeName);
  return it == _factories.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> names;
  names.reserve(_factories.size());
  for (const auto& [name, factory] : _factories) names.push_back(name);
  return names;
}

}  // namespace engine
