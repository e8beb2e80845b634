#pragma once
// Component types that scene and template data may name, each with a factory that makes the
// component on a node and reads its own fields (see JsonFields.h for the typed reads).
//
// A factory gets the node (already named, placed and parented), the component's JSON object
// (including its "type" key) and the load context. It adds its component to the node and returns
// it, or returns nullptr with `error` set ("key 'hp': expected an integer, got a string"); the
// loader adds the node path and component type. A factory should not throw; if it does, the load
// fails with the exception's message.

#include "engine/core/Component.h"
#include "engine/core/Node.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class TemplateLibrary;

// What a factory may use while a file loads.
struct LoadContext {
  // The scene being built: a staging scene whose roots move to the target scene once the whole
  // file has loaded, so do not keep a reference to it.
  Scene* scene = nullptr;
  // Templates the data may name (for fields that hold a template), or nullptr.
  const TemplateLibrary* templates = nullptr;
  // Path of the node being built, for messages.
  std::string nodePath;

  // Runs `step` once every node of the file exists (to look up nodes by path through `scene`).
  // A non-empty return value is an error that fails the load.
  void AfterLoad(std::function<std::string()> step) { afterLoad.push_back(std::move(step)); }
  std::vector<std::function<std::string()>> afterLoad;
};

using ComponentFactory =
    std::function<Component*(Node& node, const nlohmann::json& fields, LoadContext& context, std::string& error)>;

class ComponentRegistry {
 public:
  // Returns false (and keeps the first factory) when the type name is already registered.
  bool Register(std::string typeName, ComponentFactory factory);
  // Registers T through a factory that makes T(node) and then calls
  // `bool T::ReadFields(const nlohmann::json&, LoadContext&, std::string& error)`.
  template <typename T>
  bool RegisterType(std::string typeName) {
    return Register(std::move(typeName),
                    [](Node& node, const nlohmann::json& fields, LoadContext& context, std::string& error) -> Component* {
                      T& component = node.AddComponent<T>();
                      if (!component.ReadFields(fields, context, error)) return nullptr;
                      return &component;
                    });
  }
  const ComponentFactory* Find(std::string_view typeName) const;
  bool Has(std::string_view typeName) const { return Find(typeName) != nullptr; }
  std::vector<std::string> TypeNames() const;

 private:
  std::map<std::string, ComponentFactory, std::less<>> _factories;
};

}  // namespace engine
