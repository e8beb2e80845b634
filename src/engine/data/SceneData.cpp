/*
 * Turns JSON text into nodes in two stages. ParseSceneData checks the top level and fills a
 * SceneData; Build then creates the nodes in a temporary scene, runs the steps that factories
 * queued, and hands over the finished roots through a callback. BuildScene and LoadTemplateJson
 * share Build and pass different callbacks. Errors go up as a bool plus text: Builder keeps the
 * message, and Build puts the scene's name in front of it.
 */
#include "engine/data/SceneData.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/data/TemplateLibrary.h"

#include <exception>

namespace engine {

namespace {
using nlohmann::json;

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

std::string Label(const SceneData& data) {
  return "Scene '" + data.name + "'";
}

// Creates nodes depth first in the staging scene, with one LoadContext shared by all factories of
// the file. Use one per file: call BuildNode for each root, then RunAfterLoad once, and read
// Error() after the first false.
class Builder {
 public:
  Builder(const ComponentRegistry& registry, Scene& staging, const TemplateLibrary* templates)
      : _registry(registry) {
    _context.scene = &staging;
    _context.templates = templates;
  }

  // Builds one node (and its subtree); `where` names it when it has no usable name yet.
  bool BuildNode(const json& j, Node* parent, const std::string& parentPath, const std::string& where, int depth = 1) {
    // Tested before any other work, so the recursion itself is bounded: a root comes in with depth
    // 1, its child with 2, and level 101 is refused.
    if (depth > kMaxNodeDepth)
      return Fail(where + ": nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    if (!j.is_object()) return Fail(where + ": a node must be an object, got " + std::string(fields::TypeName(j)));
    auto nameIt = j.find("name");
    if (nameIt == j.end()) return Fail(where + ": the node has no \"name\"");
    if (!nameIt->is_string()) return Fail(where + ": key 'name': expected a string, got " + std::string(fields::TypeName(*nameIt)));
    const std::string name = nameIt->get<std::string>();
    // Parent path "Hall" and name "Robot" give "Hall/Robot"; a root's path is just its name.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string label = "node '" + path + "'";

    std::string err;
    if (!fields::OnlyKeys(j, {"name", "active", "position", "rotation", "scale", "z", "components", "children"}, err))
      return Fail(label + ": " + err);
    bool active = true;
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    float z = 0.0f;
    if (!fields::Read(j, "active", active, err) || !fields::Read(j, "position", position, err) ||
        !fields::Read(j, "rotation", rotation, err) || !fields::Read(j, "scale", scale, err) ||
        !fields::Read(j, "z", z, err))
      return Fail(label + ": " + err);

    Node& node = _context.scene->CreateNode(name, parent);
    node.SetActive(active);
    node.SetLocalPosition(position);
    node.SetLocalRotation(rotation);
    node.SetLocalScale(scale);
    node.SetZ(z);

    // The components are made before the node's children from the file exist, so a factory can not
    // look down the tree yet; such lookups have to be queued as after-load steps.
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) return Fail(label + ": key 'components': expected an array, got " + std::string(fields::TypeName(*it)));
      for (std::size_t i = 0; i < it->size(); ++i)
        if (!BuildComponent((*it)[i], node, path, label, i)) return false;
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) return Fail(label + ": key 'children': expected an array, got " + std::string(fields::TypeName(*it)));
      for (std::size_t i = 0; i < it->size(); ++i)
        if (!BuildNode((*it)[i], &node, path, label + " child #" + std::to_string(i), depth + 1)) return false;
    }
    return true;
  }

  bool RunAfterLoad() {
    // Steps run in queue order up to the first failure. The nodes are still in the staging scene,
    // so a path from the roots sees only this file's nodes, not those already in the target.
    for (auto& step : _context.afterLoad) {
      std::string err;
      try {
        err = step();
      } catch (const std::exception& e) {
        err = e.what();
      }
      if (!err.empty()) return Fail("after load: " + err);
    }
    return true;
  }

  const std::string& Error() const { return _error; }

 private:
  bool BuildComponent(const json& c, Node& node, const std::string& path, const std::string& label, std::size_t index) {
    const std::string where = label + " component #" + std::to_string(index);
    if (!c.is_object()) return Fail(where + ": expected an object, got " + std::string(fields::TypeName(c)));
    auto typeIt = c.find("type");
    if (typeIt == c.end() || !typeIt->is_string()) return Fail(where + ": key 'type': expected a component type name");
    const std::string type = typeIt->get<std::string>();
    const ComponentFactory* factory = _registry.Find(type);
    if (!factory) return Fail(label + ": unknown component type '" + type + "'");
    // Set anew for each component, since the shared context still holds the path of the one made
    // before.
    _context.nodePath = path;
    std::string err;
    Component* made = nullptr;
    try {
      made = (*factory)(node, c, _context, err);
    } catch (const std::exception& e) {
      err = e.what();
      made = nullptr;
    }
    // A null result is what counts as failure; text left in `err` beside a made component is
    // ignored.
    if (!made) return Fail(label + " component '" + type + "': " + (err.empty() ? "the factory failed" : err));
    return true;
  }

  bool Fail(std::string message) {
    _error = std::move(message);
    return false;
  }

  const ComponentRegistry& _registry;
  LoadContext _context;
  std::string _error;
};

// Builds the roots in a staging scene; on success hands them to `adopt` in order.
template <typename Adopt>
bool Build(const SceneData& data, const ComponentRegistry& registry, const TemplateLibrary* templates,
           std::string* error, Adopt&& adopt) {
  // Everything is created here first, so an early return below drops the partial tree with this
  // local scene and leaves the target untouched.
  Scene staging(data.name);
  Builder builder(registry, staging, templates);
  if (!data.roots.is_array()) {
    SetError(error, Label(data) + ": key 'roots': expected an array");
    return false;
  }
  for (std::size_t i = 0; i < data.roots.size(); ++i) {
    if (!builder.BuildNode(data.roots[i], nullptr, {}, "root #" + std::to_string(i))) {
      SetError(error, Label(data) + ": " + builder.Error());
      return false;
    }
  }
  // Has to come after the last root, because a path may name a node in any of them.
  if (!builder.RunAfterLoad()) {
    SetError(error, Label(data) + ": " + builder.Error());
    return false;
  }
  // The pointers are collected first because adopting a root takes it out of staging.Roots(),
  // which would upset a loop over that list.
  std::vector<Node*> roots;
  for (const auto& r : staging.Roots()) roots.push_back(r.get());
  for (Node* r : roots) adopt(*r);
  return true;
}
}  // namespace

bool ParseSceneData(std::string_view text, SceneData& out, std::string* error) {
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    SetError(error, std::string("Scene data is not valid JSON: ") + e.what());
    return false;
  }
  if (!doc.is_object()) {
    SetError(error, "Scene data must be a JSON object, got " + std::string(fields::TypeName(doc)));
    return false;
  }
  SceneData data;
  std::string err;
  // The name is read ahead of the other checks so that their messages can carry it.
  if (!fields::Read(doc, "name", data.name, err)) {
    SetError(error, "Scene data: " + err);
    return false;
  }
  const std::string label = Label(data);
  if (!fields::OnlyKeys(doc, {"name", "dependencies", "roots"}, err) ||
      !fields::Read(doc, "dependencies", data.dependencies, err)) {
    SetError(error, label + ": " + err);
    return false;
  }
  if (auto it = doc.find("roots"); it != doc.end()) {
    if (!it->is_array()) {
      SetError(error, label + ": key 'roots': expected an array, got " + std::string(fields::TypeName(*it)));
      return false;
    }
    data.roots = std::move(*it);
  }
  // `out` is written only here, so a failed parse leaves the caller's data as it was.
  out = std::move(data);
  return true;
}

bool ReadSceneDependencies(std::string_view text, std::vector<std::string>& out, std::string* error) {
  SceneData data;
  if (!ParseSceneData(text, data, error)) return false;
  out = std::move(data.dependencies);
  return true;
}

bool BuildScene(const SceneData& data, const ComponentRegistry& registry, Scene& into, std::string* error,
                const TemplateLibrary* templates) {
  const bool ok = Build(data, registry, templates, error, [&into](Node& root) { into.AdoptRoot(root); });
  if (ok && into.Name().empty()) into.SetName(data.name);
  return ok;
}

bool LoadSceneJson(std::string_view text, const ComponentRegistry& registry, Scene& into, std::string* error,
                   const TemplateLibrary* templates) {
  SceneData data;
  return ParseSceneData(text, data, error) && BuildScene(data, registry, into, error, templates);
}

bool LoadTemplateJson(std::string_view text, const ComponentRegistry& registry, TemplateLibrary& library,
                      std::string* error, std::string* loadedName) {
  SceneData data;
  if (!ParseSceneData(text, data, error)) return false;
  if (data.roots.size() != 1) {
    SetError(error, Label(data) + ": a template file must have exactly one root, it has " +
                        std::to_string(data.roots.size()));
    return false;
  }
  const json& root = data.roots[0];
  // A taken name is refused before building, since the root would otherwise already be in
  // Storage() when Register turned it down. A root without a usable name skips this test and gets
  // its error from Build.
  if (root.is_object()) {
    auto it = root.find("name");
    if (it != root.end() && it->is_string() && library.Has(it->get<std::string>())) {
      SetError(error, Label(data) + ": template '" + it->get<std::string>() + "' is already loaded");
      return false;
    }
  }
  Node* built = nullptr;
  if (!Build(data, registry, &library, error, [&](Node& r) {
        library.Storage().AdoptRoot(r);
        built = &r;
      }))
    return false;
  // Register accepts only roots of Storage(), so this follows the adoption. Until here the library
  // does not know the name, which means that a template can not refer to itself.
  library.Register(*built);
  if (loadedName) *loadedName = built->Name();
  return true;
}

}  // namespace engine
