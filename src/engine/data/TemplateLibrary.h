#pragma once
// Template nodes by name, for gameplay to copy with Scene::Instantiate. The library owns its
// templates in a private scene that never runs (no hooks, no runtime). Templates live as long as
// the library; a name is loaded once.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TemplateLibrary {
 public:
  TemplateLibrary() : _scene("Templates") {}
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  // The template of that name, or nullptr.
  const Node* Get(std::string_view name) const;
  bool Has(std::string_view name) const { return Get(name) != nullptr; }
  std::vector<std::string> Names() const;

  // A new empty template built in code; nullptr when the name is taken.
  Node* Create(std::string name);
  // Registers `root`, which must be a root of Storage(), under its name; false when taken.
  bool Register(Node& root);
  // The scene the templates live in (to build templates in code).
  Scene& Storage() { return _scene; }

 private:
  Scene _scene;
  std::map<std::string, Node*, std::less<>> _byName;
};

// Loads a template file (one root) into `library` under the root's name. Factories see
// `library` as their templates, so a template may name templates loaded before it. Fails, adding
// nothing, on any error or when the name is already loaded. `loadedName` gets the name.
bool LoadTemplateJson(std::string_view text, const ComponentRegistry& registry, TemplateLibrary& library,
                      std::string* error, std::string* loadedName = nullptr);

}  // namespace engine
