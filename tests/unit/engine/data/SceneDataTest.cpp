/*
 * Checks how scene and template JSON turns into nodes and components: a complete good file, a
 * table of broken ones, the nesting limit, and templates loaded and copied by name. A registry
 * maps the type string in the file to a factory, and the component defined here reads its own
 * fields through the shared field readers. Plain values are read on the spot, while references to
 * nodes are queued in the load context, since they may point forward in the file. A failed load
 * returns false with a message naming the place, and the target scene must stay as it was.
 */
#include "unit/engine/EngineTestSupport.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/data/JsonFields.h"
#include "engine/data/NodeFields.h"
#include "engine/data/SceneData.h"
#include "engine/data/TemplateLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::ComponentRegistry;
using engine::LoadContext;
using engine::Node;
using engine::Scene;
namespace fields = engine::fields;

// A component with typed fields, the way game components read theirs.
class Brick : public engine::Cloneable<Brick, engine::Behaviour> {
 public:
  using Cloneable::Cloneable;
  int hp = 1;
  float mass = 1.0f;
  bool breakable = true;
  std::string label;
  engine::Color tint;
  // Not owned: it points at the template library's own node, so the library has to outlive this
  // component.
  const Node* coin = nullptr;   // a template
  Node* anchor = nullptr;       // a node of the same file, by path
  Brick* buddy = nullptr;       // the Brick of a node of the same file

  // Returns false at the first bad field, with its message in error. True does not mean that
  // anchor and buddy are set: their lookups wait in ctx until the nodes exist, so neither pointer
  // may be used in here.
  bool ReadFields(const nlohmann::json& j, LoadContext& ctx, std::string& error) {
    // The key check comes first, so a typo such as "hq" is reported instead of being ignored. A
    // new field must be added to this list as well as to the reads, or files that use it are
    // rejected. Keys may be left out: the Wall's Brick in the good file gives just an anchor.
    if (!fields::OnlyKeys(j, {"hp", "mass", "breakable", "label", "tint", "coin", "anchor", "buddy"}, error) ||
        !fields::Read(j, "hp", hp, error) || !fields::Read(j, "mass", mass, error) ||
        !fields::Read(j, "breakable", breakable, error) || !fields::Read(j, "label", label, error) ||
        !fields::Read(j, "tint", tint, error))
      return false;
    // GetNode() is the starting point for relative paths: "./Block" goes down from it and ".."
    // goes up to its parent.
    return fields::ReadTemplate(j, "coin", ctx, coin, error) &&
           fields::ReadNodePath(j, "anchor", ctx, GetNode(), anchor, error) &&
           fields::ReadNodeComponent(j, "buddy", ctx, GetNode(), "Brick", buddy, error);
  }
};

ComponentRegistry MakeRegistry() {
  ComponentRegistry registry;
  registry.RegisterType<Brick>("Brick");
  // The key "missing" is absent from the test data, so at() throws before the conditional is
  // evaluated. The loader has to turn that exception into an ordinary failure that names the node
  // and component.
  registry.Register("Throws", [](Node&, const nlohmann::json& j, LoadContext&, std::string&) -> engine::Component* {
    return j.at("missing").get<int>() ? nullptr : nullptr;  // a careless factory that throws
  });
  return registry;
}

TEST(SceneData, GoodFileBuildsTheTree) {
  // The references are laid out to point forward and back: the Wall's Brick names a child that
  // comes after it, Block names the later root Anchor, and its buddy goes back up to the Wall.
  // Looking them up while reading from top to bottom would miss the first two.
  const char* text = R"({
    "name": "Battle",
    "dependencies": ["Assets/GM/a.png", "Assets/GM/b.png"],
    "roots": [
      {"name": "Wall", "position": [1.5, -2], "rotation": 90, "scale": [2, 2], "z": 3,
       "components": [{"type": "Brick", "anchor": "./Block"}],
       "children": [
         {"name": "Block", "active": false,
          "components": [{"type": "Brick", "hp": 5, "mass": 0.25, "breakable": false,
                          "label": "b", "tint": "#FF800080", "coin": "Coin", "anchor": "Anchor", "buddy": ".."}]}
       ]},
      {"name": "Anchor"}
    ]})";
  ComponentRegistry registry = MakeRegistry();
  engine::TemplateLibrary templates;
  // Must exist before the load, because a template name that the library lacks makes the whole
  // file fail.
  templates.Create("Coin");
  Scene scene;
  std::string error;
  ASSERT_TRUE(engine::LoadSceneJson(text, registry, scene, &error, &templates)) << error;
  EXPECT_EQ(scene.Name(), "Battle");
  ASSERT_EQ(scene.RootCount(), 2u);
  Node* wall = scene.Find("Wall");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->LocalPosition(), (engine::Vec2{1.5f, -2.0f}));
  EXPECT_EQ(wall->LocalRotation(), 90.0f);
  EXPECT_EQ(wall->LocalScale(), (engine::Vec2{2, 2}));
  EXPECT_EQ(wall->Z(), 3.0f);
  Node* block = scene.Find("Wall/Block");
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(block->ActiveSelf());
  auto* brick = block->GetComponent<Brick>();
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick->hp, 5);
  // Exact comparison works here because 0.25 has an exact binary form, as do the other fractions
  // in this file's text.
  EXPECT_EQ(brick->mass, 0.25f);
  EXPECT_FALSE(brick->breakable);
  EXPECT_EQ(brick->label, "b");
  // The digits are red, green, blue, alpha: FF is 255, 80 is 128, 00 is 0 and the last 80 is 128.
  EXPECT_EQ(brick->tint, engine::Color::FromRgba8(255, 128, 0, 128));
  // Compares addresses: the field refers to the library's node itself, not to a copy.
  EXPECT_EQ(brick->coin, templates.Get("Coin"));
  EXPECT_EQ(brick->anchor, scene.Find("Anchor"));
  // Paths seen from the node that holds the field: down to a child, up to the parent.
  EXPECT_EQ(brick->buddy, wall->GetComponent<Brick>());
  EXPECT_EQ(wall->GetComponent<Brick>()->anchor, block);
  // The loaded nodes must belong to the caller's scene, not to some temporary one used while
  // reading.
  EXPECT_EQ(&brick->GetScene(), &scene);

  // Dependencies come from the same text without a registry, a template library or a scene, and
  // keep the order of the file.
  std::vector<std::string> deps;
  ASSERT_TRUE(engine::ReadSceneDependencies(text, deps, &error));
  EXPECT_EQ(deps, (std::vector<std::string>{"Assets/GM/a.png", "Assets/GM/b.png"}));
}

struct BadCase {
  const char* name;
  const char* text;
  const char* errorPart;  // must appear in the message
};

TEST(SceneData, BadFilesFailCleanlyAndAddNothing) {
  // Messages are built from the outside in: scene, node path, component, key, then the reason.
  // Node paths run from the root, so B under A is 'A/B', and a node without a name is given by its
  // index instead. The last case has a valid root before the bad one, so it fails if roots are
  // added to the scene as they are read.
  const BadCase cases[] = {
      {"not JSON", R"({"name": "S", "roots": [)", "not valid JSON"},
      {"not an object", R"([1, 2])", "must be a JSON object"},
      {"unknown top key", R"({"name": "S", "rooms": []})", "unknown key 'rooms'"},
      {"roots not an array", R"({"name": "S", "roots": {}})", "key 'roots'"},
      {"dependency not a string", R"({"name": "S", "dependencies": [3]})", "key 'dependencies'"},
      {"node without name", R"({"name": "S", "roots": [{"position": [0, 0]}]})", "root #0: the node has no \"name\""},
      {"node name not a string", R"({"name": "S", "roots": [{"name": 4}]})", "key 'name'"},
      {"position with one number", R"({"name": "S", "roots": [{"name": "A", "position": [1]}]})",
       "node 'A': key 'position'"},
      {"active not a bool", R"({"name": "S", "roots": [{"name": "A", "active": 1}]})", "node 'A': key 'active'"},
      {"typo in a node key", R"({"name": "S", "roots": [{"name": "A", "postion": [1, 2]}]})",
       "node 'A': unknown key 'postion'"},
      {"children not an array", R"({"name": "S", "roots": [{"name": "A", "children": {}}]})", "key 'children'"},
      {"unknown component type",
       R"({"name": "S", "roots": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
       "Scene 'S': node 'A/B': unknown component type 'Nope'"},
      {"component without type", R"({"name": "S", "roots": [{"name": "A", "components": [{"hp": 1}]}]})",
       "node 'A' component #0: key 'type'"},
      {"wrong field type",
       R"({"name": "S", "roots": [{"name": "A", "components": [{"type": "Brick", "hp": "five"}]}]})",
       "Scene 'S': node 'A' component 'Brick': key 'hp': expected an integer, got a string"},
      {"fractional integer", R"({"name": "S", "roots": [{"name": "A", "components": [{"type": "Brick", "hp": 1.5}]}]})",
       "key 'hp'"},
      {"integer out of range",
       R"({"name": "S", "roots": [{"name": "A", "components": [{"type": "Brick", "hp": 99999999999}]}]})",
       "32-bit"},
      {"bad colour", R"({"name": "S", "roots": [{"name": "A", "components": [{"type": "Brick", "tint": "#12"}]}]})",
       "key 'tint'"},
      {"unknown field", R"({"name": "S", "roots": [{"name": "A", "components": [{"type": "Brick", "hq": 1}]}]})",
       "unknown key 'hq'"},
      {"missing template", R"({"name": "S", "roots": [{"name": "A", "components": [{"type": "Brick", "coin": "Gold"}]}]})",
       "key 'coin': no template named 'Gold'"},
      {"dangling path", R"({"name": "S", "roots": [{"name": "A", "components": [{"type": "Brick", "anchor": "X/Y"}]}]})",
       "key 'anchor': no node at 'X/Y'"},
      {"dangling relative path",
       R"({"name": "S", "roots": [{"name": "A", "components": [{"type": "Brick", "anchor": "./X"}]}]})",
       "key 'anchor': no node at './X' (seen from 'A')"},
      {"empty path", R"({"name": "S", "roots": [{"name": "A", "components": [{"type": "Brick", "anchor": ""}]}]})",
       "key 'anchor': the node path is empty"},
      {"path not a string", R"({"name": "S", "roots": [{"name": "A", "components": [{"type": "Brick", "anchor": 3}]}]})",
       "key 'anchor': expected a string"},
      {"node without the component",
       R"({"name": "S", "roots": [{"name": "A", "components": [{"type": "Brick", "buddy": "B"}]}, {"name": "B"}]})",
       "key 'buddy': node 'B' has no Brick"},
      {"factory throws", R"({"name": "S", "roots": [{"name": "A", "components": [{"type": "Throws"}]}]})",
       "node 'A' component 'Throws'"},
      {"second root bad, first good",
       R"({"name": "S", "roots": [{"name": "Good"}, {"name": "Bad", "z": "high"}]})", "node 'Bad': key 'z'"},
  };
  ComponentRegistry registry = MakeRegistry();
  engine::TemplateLibrary templates;
  for (const BadCase& c : cases) {
    // A fresh scene for each case, holding one node. Anything left over from a failed load raises
    // the counts checked below, and a name taken over from the file would replace "Existing".
    Scene scene("Existing");
    scene.CreateNode("Keep");
    std::string error;
    EXPECT_FALSE(engine::LoadSceneJson(c.text, registry, scene, &error, &templates)) << c.name;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(scene.RootCount(), 1u) << c.name;
    EXPECT_EQ(scene.NodeCount(), 1u) << c.name;
    EXPECT_EQ(scene.Name(), "Existing") << c.name;
  }
  // No error pointer: still no crash.
  Scene scene;
  EXPECT_FALSE(engine::LoadSceneJson("{", registry, scene, nullptr));
}

// Outside a scene load there is nothing to resolve a path in: the read says so instead of
// queueing a lookup that would run against no scene.
TEST(SceneData, ANodeFieldWithoutASceneFailsAtOnce) {
  Scene scene;
  Node& node = scene.CreateNode("A");
  // Left without a scene on purpose. The node does sit in one, which shows that the reader goes by
  // the context and not by the node.
  LoadContext context;
  Node* out = nullptr;
  std::string error;
  EXPECT_FALSE(fields::ReadNodePath(nlohmann::json{{"anchor", "B"}}, "anchor", context, node, out, error));
  EXPECT_NE(error.find("key 'anchor': no scene"), std::string::npos) << error;
  // A queued lookup would write to out later, when that local may be gone.
  EXPECT_TRUE(context.afterLoad.empty());
}

// Nodes nested `depth` levels deep, the root at level 1.
std::string NestedScene(int depth) {
  std::string text = R"({"name": "Deep", "roots": [)";
  // Opens one node per level and leaves it open. For depth 2 this gives a node N whose children
  // array holds a second, still open N.
  for (int i = 0; i < depth; ++i) text += std::string(i == 0 ? "" : R"(, "children": [)") + R"({"name": "N")";
  // Closes from the inside out. The outermost node gets just "}", because the array around it is
  // roots, which the return line closes. For depth 2 the closers are "}]", "}" and then "]}".
  for (int i = 0; i < depth; ++i) text += i + 1 < depth ? "}]" : "}";
  return text + "]}";
}

TEST(SceneData, NestingIsLimitedAtReadTime) {
  ComponentRegistry registry = MakeRegistry();
  {
    Scene scene("S");
    std::string error;
    EXPECT_TRUE(engine::LoadSceneJson(NestedScene(engine::kMaxNodeDepth), registry, scene, &error)) << error;
    EXPECT_EQ(scene.NodeCount(), static_cast<std::size_t>(engine::kMaxNodeDepth));
  }
  // The first depth past the limit, and one so large that reading it by unchecked recursion could
  // exhaust the stack.
  for (int depth : {engine::kMaxNodeDepth + 1, 20000}) {
    Scene scene("S");
    std::string error;
    EXPECT_FALSE(engine::LoadSceneJson(NestedScene(depth), registry, scene, &error)) << depth;
    // The output is cut to 200 characters because a message that spells out the node path could
    // run to tens of thousands at the larger depth.
    EXPECT_NE(error.find("Scene 'Deep'"), std::string::npos) << error.substr(0, 200);
    EXPECT_NE(error.find("nested deeper than 100 levels"), std::string::npos) << error.substr(0, 200);
    EXPECT_EQ(scene.NodeCount(), 0u);
  }
}

TEST(SceneData, TemplatesLoadOnceAndInstantiateByName) {
  ComponentRegistry registry = MakeRegistry();
  engine::TemplateLibrary templates;
  std::string error, name;
  // The scene name and the root name differ on purpose, so the check on name below can tell which
  // of them is the key.
  const char* coin = R"({"name": "Coin", "roots": [{"name": "Gold", "scale": [0.5, 0.5]}]})";
  const char* brick = R"({"name": "Block", "roots": [{"name": "Block",
      "components": [{"type": "Brick", "hp": 3, "coin": "Gold"}], "children": [{"name": "Sprite"}]}]})";
  // Has to load before the Block template, whose Brick refers to "Gold" by name.
  ASSERT_TRUE(engine::LoadTemplateJson(coin, registry, templates, &error, &name)) << error;
  EXPECT_EQ(name, "Gold");  // keyed by the root's name
  ASSERT_TRUE(engine::LoadTemplateJson(brick, registry, templates, &error)) << error;

  EXPECT_FALSE(engine::LoadTemplateJson(coin, registry, templates, &error));
  EXPECT_NE(error.find("already loaded"), std::string::npos) << error;
  EXPECT_FALSE(engine::LoadTemplateJson(R"({"name": "Two", "roots": [{"name": "A"}, {"name": "B"}]})", registry,
                                        templates, &error));
  EXPECT_NE(error.find("exactly one root"), std::string::npos) << error;
  // Sorted by name, not by load order, since Gold was loaded first. The two rejected files have
  // left nothing behind.
  EXPECT_EQ(templates.Names(), (std::vector<std::string>{"Block", "Gold"}));

  Scene battle("Battle");
  Node& copy = battle.Instantiate(*templates.Get("Block"));
  EXPECT_EQ(copy.Name(), "Block");
  EXPECT_EQ(copy.Find("Sprite")->Name(), "Sprite");
  auto* b = copy.GetComponent<Brick>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->hp, 3);
  EXPECT_EQ(b->coin, templates.Get("Gold"));  // a template outside the copy stays the template
}

}  // namespace
