/*
 * Turns text fields of a component into pointers to other nodes. A template name is looked up at
 * once. A node path takes two steps: ReadNodePath checks the text and queues a closure on the
 * context, and when the after-load steps run, that closure resolves the path and hands the node to
 * `assign`. An error found that late travels back as the closure's returned string, not through
 * `error`.
 */
#include "engine/data/NodeFields.h"

#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/data/NodePath.h"
#include "engine/data/TemplateLibrary.h"

namespace engine::fields {

bool ReadTemplate(const nlohmann::json& fields, std::string_view key, const LoadContext& context, const Node*& out,
                  std::string& error) {
  if (!fields.is_object() || !fields.contains(key)) return true;
  std::string name;
  if (!Read(fields, key, name, error)) return false;
  // A context without a library ends in the same error as an unknown name.
  const Node* found = context.templates != nullptr ? context.templates->Get(name) : nullptr;
  if (found == nullptr) {
    error = "key '" + std::string(key) + "': no template named '" + name + "' (is its file a dependency?)";
    return false;
  }
  out = found;
  return true;
}

bool ReadNodePath(const nlohmann::json& fields, std::string_view key, LoadContext& context, Node& self,
                  std::function<std::string(Node&)> assign, std::string& error) {
  if (!fields.is_object() || !fields.contains(key)) return true;
  std::string path;
  if (!Read(fields, key, path, error)) return false;
  if (path.empty()) {
    error = "key '" + std::string(key) + "': the node path is empty";
    return false;
  }
  Scene* scene = context.scene;
  if (scene == nullptr) {
    error = "key '" + std::string(key) + "': no scene to find '" + path + "' in";
    return false;
  }
  Node* from = &self;
  // The step owns copies of the path, the key and `assign`, because the caller's may be gone when
  // it runs; only the scene and the node stay pointers.
  context.AfterLoad([scene, from, path, keyName = std::string(key), assign = std::move(assign)]() -> std::string {
    Node* target = ResolveNodePath(path, *from, *scene);
    if (target == nullptr) {
      std::string message = "key '" + keyName + "': no node at '" + path + "'";
      if (path[0] == '.') message += " (seen from '" + from->Path() + "')";
      return message;
    }
    return assign(*target);
  });
  return true;
}

bool ReadNodePath(const nlohmann::json& fields, std::string_view key, LoadContext& context, Node& self, Node*& out,
                  std::string& error) {
  return ReadNodePath(
      fields, key, context, self,
      [&out](Node& node) -> std::string {
        out = &node;
        return {};
      },
      error);
}

}  // namespace engine::fields
