/*
 * Checks how a node's local position, rotation and scale combine with its parents into world
 * values, and how the tree behaves when nodes are moved, looked up or switched on and off. Tables
 * of hand-computed cases drive the placement tests, with a new scene for each row so that no state
 * carries over. World values are read through the parent chain, then written back through the
 * setters or a reparent to show that both directions agree. The last tests cover child order, path
 * lookup and the activity that a node inherits from its ancestors.
 */
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Node;
using engine::Scene;
using engine::Vec2;

// Absolute tolerance for values that pass through float sine and cosine, where a 90 degree turn
// need not give an exact 0 or 1.
constexpr float kEps = 1e-4f;

// The label ends up in the failure message, which is the way to tell which table row failed.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kEps) << what;
  EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

// One parent and child setup in local values, followed by the child's expected world values.
// Rotations are in degrees.
struct WorldCase {
  const char* name;
  Vec2 parentPos;
  float parentRot;
  Vec2 parentScale;
  Vec2 childPos;
  float childRot;
  Vec2 childScale;
  Vec2 worldPos;
  float worldRot;
  Vec2 lossyScale;
};

TEST(Transform, WorldValuesThroughParent) {
  // In these rows rotations add up and scales multiply per axis: the last but one gives 90 - 30 =
  // 60 degrees, and "scaled parent" gives (2 * 0.5, 3 * 1) = (1, 3).
  const WorldCase cases[] = {
      {"identity parent", {0, 0}, 0, {1, 1}, {2, 3}, 10, {1, 1}, {2, 3}, 10, {1, 1}},
      {"moved parent", {5, -1}, 0, {1, 1}, {2, 3}, 0, {1, 1}, {7, 2}, 0, {1, 1}},
      // 90 degrees counter-clockwise turns +x into +y.
      {"rotated parent", {0, 0}, 90, {1, 1}, {1, 0}, 0, {1, 1}, {0, 1}, 90, {1, 1}},
      {"scaled parent", {0, 0}, 0, {2, 3}, {1, 1}, 0, {0.5f, 1}, {2, 3}, 0, {1, 3}},
      // Scale applies before rotation: local (1, 0) -> (2, 0) -> rotated 90 -> (0, 2), then moved.
      {"moved, rotated, scaled", {10, 0}, 90, {2, 2}, {1, 0}, -30, {1, 1}, {10, 2}, 60, {2, 2}},
      {"negative rotation", {0, 0}, -90, {1, 1}, {0, 2}, 0, {1, 1}, {2, 0}, -90, {1, 1}},
  };
  for (const WorldCase& c : cases) {
    Scene scene("S");
    Node& parent = scene.CreateNode("parent");
    parent.SetLocalPosition(c.parentPos);
    parent.SetLocalRotation(c.parentRot);
    parent.SetLocalScale(c.parentScale);
    Node& child = scene.CreateNode("child", &parent);
    child.SetLocalPosition(c.childPos);
    child.SetLocalRotation(c.childRot);
    child.SetLocalScale(c.childScale);

    ExpectNear(child.WorldPosition(), c.worldPos, c.name);
    EXPECT_NEAR(child.WorldRotation(), c.worldRot, kEps) << c.name;
    ExpectNear(child.LossyScale(), c.lossyScale, c.name);
    // The world matrix, the point transforms and the position agree.
    ExpectNear(child.WorldMatrix().Translation(), c.worldPos, c.name);
    // The child's local position is a point in the parent's space, so transforming it by the
    // parent must give the child's world position, and the inverse must lead back.
    ExpectNear(parent.TransformPoint(c.childPos), c.worldPos, c.name);
    ExpectNear(parent.InverseTransformPoint(c.worldPos), c.childPos, c.name);
    // Setting the world position back through the parent lands on the same local position.
    child.SetLocalPosition({0, 0});
    // The local position was zeroed just before, so the value read next can come only from this
    // setter's conversion into parent space.
    child.SetWorldPosition(c.worldPos);
    ExpectNear(child.LocalPosition(), c.childPos, c.name);
  }
}

TEST(Transform, ThreeLevelsAndWorldRotationSetter) {
  Scene scene("S");
  Node& a = scene.CreateNode("a");
  a.SetLocalRotation(90);
  Node& b = scene.CreateNode("b", &a);
  b.SetLocalPosition({1, 0});  // world (0, 1)
  b.SetLocalRotation(90);      // world 180
  Node& c = scene.CreateNode("c", &b);
  c.SetLocalPosition({1, 0});  // along b's x axis, which points to -x in the world
  // b sits at (0, 1) and is turned by 180 degrees, so c's local (1, 0) becomes (-1, 0), and the
  // sum is (-1, 1).
  ExpectNear(c.WorldPosition(), {-1, 1}, "c");
  c.SetWorldRotation(45);
  // The setter takes off the parent's world rotation of 180. The result stays at -135 and is not
  // wrapped to the equivalent 225.
  EXPECT_NEAR(c.LocalRotation(), 45 - 180, kEps);
  EXPECT_NEAR(c.WorldRotation(), 45, kEps);
}

// A zero scale on x flattens that axis, so no inverse exists for it and a plain division would
// give infinity or NaN. The inverse yields exactly 0 there, while y is still undone normally: 4 /
// 2 = 2.
TEST(Transform, ZeroScaleParentDoesNotBreakInverse) {
  Scene scene("S");
  Node& parent = scene.CreateNode("parent");
  parent.SetLocalScale({0, 2});
  const Vec2 local = parent.InverseTransformPoint({5, 4});
  EXPECT_EQ(local.x, 0.0f);
  EXPECT_NEAR(local.y, 2.0f, kEps);
}

// One way of reparenting the same node, with the values expected once it hangs under the new
// parent.
struct ReparentCase {
  const char* name;
  bool keepWorld;
  Vec2 localPos;   // expected local values under the new parent
  float localRot;
  Vec2 localScale;
  Vec2 worldPos;   // expected world position afterwards
};

TEST(Transform, SetParentKeepsWorldOrLocal) {
  // The node sits at world (3, 4), rotated 30, scale 2; the new parent is at (1, 1), rotated 90,
  // scaled 2.
  const ReparentCase cases[] = {
      {"keep world", true, {1.5f, -1.0f}, -60, {1, 1}, {3, 4}},
      {"keep local", false, {3, 4}, 30, {2, 2}, {-7, 7}},
  };
  for (const ReparentCase& c : cases) {
    Scene scene("S");
    Node& node = scene.CreateNode("node");
    node.SetLocalPosition({3, 4});
    node.SetLocalRotation(30);
    node.SetLocalScale({2, 2});
    Node& parent = scene.CreateNode("parent");
    parent.SetLocalPosition({1, 1});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2});

    ASSERT_TRUE(node.SetParent(&parent, c.keepWorld)) << c.name;
    EXPECT_EQ(node.Parent(), &parent) << c.name;
    // The node must have left the list of roots, or it would be reachable both there and under its
    // parent.
    EXPECT_EQ(scene.RootCount(), 1u) << c.name;
    ExpectNear(node.LocalPosition(), c.localPos, c.name);
    EXPECT_NEAR(node.LocalRotation(), c.localRot, kEps) << c.name;
    ExpectNear(node.LocalScale(), c.localScale, c.name);
    ExpectNear(node.WorldPosition(), c.worldPos, c.name);

    // Back to a root with keepWorld: the world position survives the round trip.
    const Vec2 before = node.WorldPosition();
    // A null parent turns the node into a root again, which is why the root count goes back to 2.
    ASSERT_TRUE(node.SetParent(nullptr, true));
    EXPECT_EQ(node.Parent(), nullptr);
    ExpectNear(node.WorldPosition(), before, c.name);
    EXPECT_EQ(scene.RootCount(), 2u);
  }
}

TEST(Transform, SetParentMovesToEndOfChildren) {
  Scene scene("S");
  Node& parent = scene.CreateNode("p");
  Node& a = scene.CreateNode("a", &parent);
  Node& b = scene.CreateNode("b", &parent);
  Node& other = scene.CreateNode("o");
  // Moving a away and back appends it behind b, so its old first place is not restored.
  ASSERT_TRUE(a.SetParent(&other));
  ASSERT_TRUE(a.SetParent(&parent));
  EXPECT_EQ(parent.GetChild(0), &b);
  EXPECT_EQ(parent.GetChild(1), &a);
  EXPECT_EQ(a.SiblingIndex(), 1u);
  // An index past the last child gives null, so callers can probe without checking the count
  // first.
  EXPECT_EQ(parent.GetChild(2), nullptr);
}

TEST(Transform, FindByPathAndName) {
  Scene scene("S");
  Node& ui = scene.CreateNode("UI");
  Node& panel = scene.CreateNode("Panel", &ui);
  Node& first = scene.CreateNode("Button", &panel);
  scene.CreateNode("Button", &panel);  // same name: the first one wins
  Node& deep = scene.CreateNode("Label", &first);
  deep.SetActive(false);              // inactive nodes are found too

  struct PathCase {
    const char* path;
    Node* expected;
  };
  // Names must match in case, and an empty path or an empty part before or after a slash matches
  // nothing.
  const PathCase fromRoots[] = {
      {"UI", &ui},         {"UI/Panel", &panel}, {"UI/Panel/Button", &first},
      {"UI/Panel/Button/Label", &deep}, {"UI/Missing", nullptr}, {"", nullptr},
      {"UI/", nullptr},    {"/UI", nullptr},     {"ui", nullptr},
  };
  for (const PathCase& c : fromRoots) EXPECT_EQ(scene.Find(c.path), c.expected) << c.path;

  EXPECT_EQ(ui.Find("Panel/Button/Label"), &deep);
  EXPECT_EQ(ui.Find("UI"), nullptr);  // paths are below the node
  // FindDeep takes a bare name and searches at any depth below the node, leaving out the node
  // itself.
  EXPECT_EQ(ui.FindDeep("Label"), &deep);
  EXPECT_EQ(scene.FindDeep("Button"), &first);
  EXPECT_EQ(ui.FindDeep("UI"), nullptr);
  EXPECT_EQ(deep.Path(), "UI/Panel/Button/Label");
}

// Records each activity callback, so a test can count the changes as well as read the final state.
class ActivityProbe : public engine::Cloneable<ActivityProbe> {
 public:
  using Cloneable::Cloneable;
  std::vector<bool> changes;
  void OnActiveInHierarchyChanged(bool active) override { changes.push_back(active); }
};

TEST(Transform, ActivityThroughTheHierarchy) {
  Scene scene("S");
  Node& root = scene.CreateNode("root");
  Node& mid = scene.CreateNode("mid", &root);
  Node& leaf = scene.CreateNode("leaf", &mid);
  auto& probe = leaf.AddComponent<ActivityProbe>();

  root.SetActive(false);
  // ActiveSelf is the node's own flag and ignores its ancestors; ActiveInHierarchy needs the whole
  // chain to be on.
  EXPECT_TRUE(leaf.ActiveSelf());
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  mid.SetActive(false);   // already inactive through root: no change for leaf
  root.SetActive(true);   // still inactive through mid
  mid.SetActive(true);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  // Four switches give two callbacks, because the two in the middle leave the leaf's effective
  // state at false.
  EXPECT_EQ(probe.changes, (std::vector<bool>{false, true}));

  // Moving under an inactive parent deactivates in the hierarchy, too.
  Node& off = scene.CreateNode("off");
  off.SetActive(false);
  leaf.SetParent(&off);
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  EXPECT_EQ(probe.changes.back(), false);
}

}  // namespace
