#pragma once
// Fields of scene and template data that name other nodes or templates, for component
// factories. The same contract as engine/data/JsonFields.h: an absent key leaves `out` unchanged and
// succeeds; a value that can not be used fails with a message naming the key.
//
// A node path (engine/data/NodePath.h: "Root/Child" from the scene's roots, "./Child" or "../Sibling"
// from the node that holds the field) can only be resolved once every node of the file exists:
// the read checks the text now and queues the lookup on the LoadContext; a path that names no
// node then fails the whole load. `self` and whatever `out` refers to must live until the load
// ends (a component's own fields do).

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine::fields {

// The template named by field `key`, looked up in `context.templates` now. Fails when no such
// template is loaded (its file must be a dependency of the scene or template being read).
bool ReadTemplate(const nlohmann::json& fields, std::string_view key, const LoadContext& context, const Node*& out,
                  std::string& error);

// The node at the path in field `key`, seen from `self`; once the file is built `assign` gets it
// and returns an error message, or an empty string when the node suits the field. Fails now on
// a value that is not a string, an empty path or a context without a scene.
bool ReadNodePath(const nlohmann::json& fields, std::string_view key, LoadContext& context, Node& self,
                  std::function<std::string(Node&)> assign, std::string& error);

// The same into a node pointer: `out` is set once the file is built.
bool ReadNodePath(const nlohmann::json& fields, std::string_view key, LoadContext& context, Node& self, Node*& out,
                  std::string& error);

// The component T of the node at the path: the load fails when that node has none.
// `typeName` names T in the message ("node 'Hall/Robot' has no Animator").
template <typename T>
bool ReadNodeComponent(const nlohmann::json& fields, std::string_view key, LoadContext& context, Node& self,
                       std::string_view typeName, T*& out, std::string& error) {
  return ReadNodePath(
      fields, key, context, self,
      [&out, keyName = std::string(key), typeName = std::string(typeName)](Node& node) -> std::string {
        T* component = node.GetComponent<T>();
        if (component == nullptr) return "key '" + keyName + "': node '" + node.Path() + "' has no " + typeName;
        out = component;
        return {};
      },
      error);
}

}  // namespace engine::fields
