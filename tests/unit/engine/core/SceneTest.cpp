#include "unit/engine/EngineTestSupport.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include <utility>

namespace {

using engine::Node;
using engine::Scene;
using enginetest::HookLog;
using enginetest::Probe;

// --- template copies ---

TEST(SceneInstantiate, CopiesNamesTransformsAndComponents) {
  HookLog log;  // first: scene teardown still writes to it
  Scene templates("Templates");
  Node& block = templates.CreateNode("Block");
  block.SetLocalPosition({1, 2});
  block.SetLocalRotation(15);
  block.SetLocalScale({2, 3});
  block.SetZ(4);
  block.SetActive(false);
  Node& sprite = templates.CreateNode("Sprite", &block);
  Node& outside = templates.CreateNode("Outside");
  auto& probe = block.AddComponent<Probe>(&log);
  probe.value = 7;
  probe.target = &sprite;  // inside the template: remapped to the copy
  auto& spriteProbe = sprite.AddComponent<Probe>(&log);
  spriteProbe.target = &outside;  // outside: kept

  Scene battle("Battle");
  Node& pool = battle.CreateNode("Pool");
  Node& copy = battle.Instantiate(block, &pool);

  EXPECT_EQ(copy.Name(), "Block");  // no suffix
  EXPECT_EQ(&copy.GetScene(), &battle);
  EXPECT_EQ(copy.Parent(), &pool);
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_EQ(copy.LocalPosition(), (engine::Vec2{1, 2}));
  EXPECT_EQ(copy.LocalRotation(), 15.0f);
  EXPECT_EQ(copy.LocalScale(), (engine::Vec2{2, 3}));
  EXPECT_EQ(copy.Z(), 4.0f);
  ASSERT_EQ(copy.ChildCount(), 1u);
  Node* copiedSprite = copy.GetChild(0);
  EXPECT_EQ(copiedSprite->Name(), "Sprite");

  auto* copiedProbe = copy.GetComponent<Probe>();
  ASSERT_NE(copiedProbe, nullptr);
  EXPECT_NE(copiedProbe, &probe);
  EXPECT_EQ(&copiedProbe->GetNode(), &copy);
  EXPECT_EQ(copiedProbe->value, 7);
  EXPECT_EQ(copiedProbe->target, copiedSprite);
  EXPECT_EQ(copiedSprite->GetComponent<Probe>()->target, &outside);

  // The copy is independent of the template.
  copiedProbe->value = 9;
  copy.SetName("Renamed");
  EXPECT_EQ(probe.value, 7);
  EXPECT_EQ(block.Name(), "Block");
  EXPECT_EQ(templates.NodeCount(), 3u);
  EXPECT_EQ(battle.NodeCount(), 3u);
}

TEST(SceneInstantiate, CopyUnderItsOwnSubtreeCopiesOnce) {
  Scene scene("S");
  Node& root = scene.CreateNode("root");
  Node& child = scene.CreateNode("child", &root);
  Node& copy = scene.Instantiate(root, &child);
  EXPECT_EQ(copy.Parent(), &child);
  EXPECT_EQ(copy.ChildCount(), 1u);
  EXPECT_EQ(copy.GetChild(0)->ChildCount(), 0u);
  EXPECT_EQ(scene.NodeCount(), 4u);
}

TEST(SceneInstantiate, CopyStartsAfreshEvenIfTemplateStarted) {
  HookLog log;  // first: scene teardown still writes to it
  Scene scene("S");
  Node& live = scene.CreateNode("Live");
  live.AddComponent<Probe>(&log);
  scene.RunUpdate();
  Node& copy = scene.Instantiate(live);
  const Probe* copied = copy.GetComponent<Probe>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FALSE(copied->HasStarted());
  log.lines.clear();
  scene.RunUpdate();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Live:Start", "Live:Update", "Live:Update"}));
}

// --- start order and hook rules ---

TEST(SceneHooks, StartBeforeUpdateAndNewNodesWaitForNextPass) {
  HookLog log;  // first: scene teardown still writes to it
  Scene scene("S");
  Node& spawner = scene.CreateNode("Spawner");
  auto& p = spawner.AddComponent<Probe>(&log);
  Node* spawned = nullptr;
  p.onUpdate = [&](Probe& self) {
    if (spawned) return;
    spawned = &self.GetScene().CreateNode("Spawned");
    spawned->AddComponent<Probe>(&log);
  };
  scene.RunUpdate();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Spawner:Start", "Spawner:Update"}));
  log.lines.clear();
  scene.RunUpdate();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Spawned:Start", "Spawner:Update", "Spawned:Update"}));
}

TEST(SceneHooks, InactiveAndDisabledGetNothingUntilTheyRun) {
  HookLog log;  // first: scene teardown still writes to it
  Scene scene("S");
  Node& parent = scene.CreateNode("Parent");
  Node& node = scene.CreateNode("Node", &parent);
  auto& probe = node.AddComponent<Probe>(&log);
  Node& off = scene.CreateNode("Off");
  auto& disabled = off.AddComponent<Probe>(&log);
  disabled.SetEnabled(false);
  parent.SetActive(false);

  scene.RunUpdate();
  scene.RunFixedUpdate();
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(probe.HasStarted());

  parent.SetActive(true);
  scene.RunFixedUpdate();  // no FixedUpdate before Start
  EXPECT_TRUE(log.lines.empty());
  scene.RunUpdate();
  scene.RunFixedUpdate();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Node:Start", "Node:Update", "Node:FixedUpdate"}));

  // Deactivated after starting: updates stop; Start is not repeated on reactivation.
  log.lines.clear();
  node.SetActive(false);
  scene.RunUpdate();
  node.SetActive(true);
  scene.RunUpdate();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Node:Update"}));
}

// A behaviour that says it has no work in one or both per-frame passes.
class QuietProbe : public Probe {
 public:
  QuietProbe(Node& node, HookLog* log, bool update, bool fixedUpdate) : Probe(node, log) {
    SetFrameHooks(update, fixedUpdate);
  }
};

TEST(SceneHooks, OptingOutOfAPassKeepsStartDestroyAndContacts) {
  HookLog log;  // first: scene teardown still writes to it
  Scene scene("S");
  Node& brick = scene.CreateNode("Brick");
  brick.AddComponent<QuietProbe>(&log, false, false);
  Node& coin = scene.CreateNode("Coin");
  coin.AddComponent<QuietProbe>(&log, false, true);
  scene.RunUpdate();
  scene.RunFixedUpdate();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Brick:Start", "Coin:Start", "Coin:FixedUpdate"}));

  log.lines.clear();
  scene.DispatchCollisionEnter(brick, engine::Collision{&coin, {0, 0}, {0, 0}});
  scene.Destroy(brick);
  scene.FlushDestroyed();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Brick:Collision:Coin", "Brick:OnDestroy"}));
}

// A quiet behaviour whose passes are turned on later.
class WakingProbe : public QuietProbe {
 public:
  WakingProbe(Node& node, HookLog* log) : QuietProbe(node, log, false, false) {}
  void Wake() { SetFrameHooks(true, false); }
};

// A wall of started bricks that opt out of both passes lists nothing, and a rebuild walks past
// it; whatever then changes inside one of them is still found.
TEST(SceneHooks, AQuietSubtreeStillShowsWhatChangesInIt) {
  HookLog log;  // first: scene teardown still writes to it
  Scene scene("S");
  Node& coin = scene.CreateNode("Coin");
  coin.AddComponent<Probe>(&log);
  std::vector<Node*> walls;
  std::vector<Node*> bricks;
  for (int w = 0; w < 5; ++w) {
    Node& wall = scene.CreateNode("Wall" + std::to_string(w));
    walls.push_back(&wall);
    for (int b = 0; b < 3; ++b) {
      Node& brick = scene.CreateNode("Brick", &wall);
      brick.AddComponent<WakingProbe>(&log);
      bricks.push_back(&brick);
    }
  }
  // Two levels of switched-off nodes in wall 4: the inner one is switched on first, its parent
  // after a rebuild.
  Node& box = scene.CreateNode("Box", walls[4]);
  Node& inner = scene.CreateNode("Inner", &box);
  inner.AddComponent<Probe>(&log);
  inner.SetActive(false);
  box.SetActive(false);
  scene.RunUpdate();
  scene.RunUpdate();  // every brick started: the walls list nothing now
  log.lines.clear();

  bricks[0]->AddComponent<Probe>(&log);                          // wall 0: a behaviour added
  static_cast<WakingProbe*>(bricks[3]->ComponentAt(0))->Wake();  // wall 1: a brick's pass on
  scene.CreateNode("Spark", bricks[6]).AddComponent<Probe>(&log);  // wall 2: a child made
  coin.SetParent(bricks[9]);                                     // wall 3: a node moved in
  inner.SetActive(true);                                         // wall 4: under a node still off
  scene.RunUpdate();
  std::sort(log.lines.begin(), log.lines.end());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Brick:Start", "Brick:Update", "Brick:Update", "Coin:Update",
                                                 "Spark:Start", "Spark:Update"}));

  log.lines.clear();
  box.SetActive(true);
  scene.RunUpdate();
  EXPECT_EQ(log.lines.front(), "Inner:Start");
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Inner:Update"), 1);
}

TEST(SceneHooks, AHookThatSwitchesOffALaterBehaviourStopsItInTheSamePass) {
  HookLog log;  // first: scene teardown still writes to it
  Scene scene("S");
  Node& first = scene.CreateNode("First");
  auto& p = first.AddComponent<Probe>(&log);
  Node& second = scene.CreateNode("Second");
  second.AddComponent<Probe>(&log);
  scene.RunUpdate();  // both started; the lists are settled
  log.lines.clear();
  p.onUpdate = [&](Probe&) { second.SetActive(false); };
  scene.RunUpdate();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"First:Update"}));
}

TEST(SceneHooks, ContactsGoToRunnableBehavioursOfTheNode) {
  HookLog log;  // first: scene teardown still writes to it
  Scene scene("S");
  Node& saw = scene.CreateNode("Gear");
  saw.AddComponent<Probe>(&log);
  auto& off = saw.AddComponent<Probe>(&log);
  off.SetEnabled(false);
  Node& brick = scene.CreateNode("Block");
  scene.DispatchCollisionEnter(saw, engine::Collision{&brick, {1, 2}, {0, -1}});
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Gear:Collision:Block"}));
}

// --- deferred destroy ---

TEST(SceneDestroy, DeferredToFlushWithOnDestroyParentsFirst) {
  HookLog log;  // first: scene teardown still writes to it
  Scene scene("S");
  Node& parent = scene.CreateNode("Parent");
  parent.AddComponent<Probe>(&log);
  Node& child = scene.CreateNode("Child", &parent);
  child.AddComponent<Probe>(&log);
  Node& never = scene.CreateNode("NeverStarted", &parent);
  never.AddComponent<Probe>(&log);
  never.SetActive(false);
  scene.RunUpdate();
  log.lines.clear();

  scene.Destroy(parent);
  scene.Destroy(child);  // already destroyed with its parent: no second entry
  EXPECT_TRUE(parent.IsDestroyed());
  EXPECT_TRUE(child.IsDestroyed());
  EXPECT_EQ(scene.Find("Parent/Child"), &child);  // still there until the flush
  scene.RunUpdate();                                 // but it gets no more hooks
  EXPECT_TRUE(log.lines.empty());

  scene.FlushDestroyed();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Parent:OnDestroy", "Child:OnDestroy"}));
  EXPECT_EQ(scene.RootCount(), 0u);
  EXPECT_EQ(scene.NodeCount(), 0u);
  scene.FlushDestroyed();
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST(SceneDestroy, BehavioursDestroyAndCreateDuringHooksSafely) {
  HookLog log;  // first: scene teardown still writes to it
  // Run under the address sanitizer this also shows that no hook touches a freed behaviour.
  Scene scene("S");
  std::vector<Node*> nodes;
  std::vector<Probe*> probes;
  for (int i = 0; i < 6; ++i) {
    Node& n = scene.CreateNode(std::string(1, 'N').append(std::to_string(i)));
    probes.push_back(&n.AddComponent<Probe>(&log));
    nodes.push_back(&n);
  }
  // N0 destroys N1 (later in the order) and itself, and makes a new node.
  probes[0]->onUpdate = [&](Probe& self) {
    self.GetScene().Destroy(*nodes[1]);
    self.GetScene().Destroy(self.GetNode());
    self.GetScene().CreateNode("Made").AddComponent<Probe>(&log);
  };
  // N3's OnDestroy destroys N4 and makes a node under the dying N5: both go in the same flush.
  probes[3]->onDestroy = [&](Probe& self) {
    self.GetScene().Destroy(*nodes[4]);
    self.GetScene().CreateNode("Orphan", nodes[5]);
  };
  bool destroyedOthers = false;
  probes[2]->onUpdate = [&](Probe& self) {
    if (std::exchange(destroyedOthers, true)) return;
    self.GetScene().Destroy(*nodes[3]);
    self.GetScene().Destroy(*nodes[5]);
  };

  scene.RunUpdate();
  EXPECT_EQ(log.Count("N1:Update"), 0);  // destroyed earlier in the same pass
  EXPECT_EQ(log.Count("N3:Update"), 0);
  EXPECT_EQ(log.Count("N4:Update"), 1);
  EXPECT_EQ(log.Count("Made:Start"), 0);
  scene.FlushDestroyed();
  EXPECT_EQ(log.Count("N0:OnDestroy"), 1);
  EXPECT_EQ(log.Count("N1:OnDestroy"), 1);
  EXPECT_EQ(log.Count("N4:OnDestroy"), 1);
  EXPECT_EQ(log.Count("N5:OnDestroy"), 1);
  EXPECT_EQ(scene.RootCount(), 2u);  // N2 and "Made" are left
  EXPECT_EQ(scene.Find("N2"), scene.GetRoot(0));
  EXPECT_EQ(scene.Find("Made"), scene.GetRoot(1));
  EXPECT_EQ(scene.NodeCount(), 2u);

  scene.RunUpdate();
  EXPECT_EQ(log.Count("Made:Start"), 1);
}

TEST(SceneDestroy, DestroyListenersSeeEveryComponent) {
  int seen = 0;
  {
    Scene scene("S");
    scene.AddComponentDestroyedListener([&seen](engine::Component&) { ++seen; });
    Node& a = scene.CreateNode("a");
    a.AddComponent<Probe>(nullptr);  // never started: no OnDestroy, but the listener sees it
    scene.CreateNode("b", &a).AddComponent<Probe>(nullptr);
    scene.CreateNode("c").AddComponent<Probe>(nullptr);
    scene.Destroy(a);
    scene.FlushDestroyed();
    EXPECT_EQ(seen, 2);
  }  // the scene's own teardown
  EXPECT_EQ(seen, 3);
}

TEST(SceneDestroy, MovingANodeOutOfADestroyedParentKeepsItDestroyed) {
  Scene scene("S");
  Node& parent = scene.CreateNode("parent");
  Node& child = scene.CreateNode("child", &parent);
  Node& keep = scene.CreateNode("keep");
  scene.Destroy(parent);
  child.SetParent(&keep);
  scene.FlushDestroyed();
  EXPECT_EQ(scene.RootCount(), 1u);
  EXPECT_EQ(keep.ChildCount(), 0u);
  EXPECT_EQ(scene.NodeCount(), 1u);
}

TEST(SceneParent, MovingBetweenScenesMovesTheSubtree) {
  HookLog log;  // first: scene teardown still writes to it
  Scene a("A");
  Scene b("B");
  Node& node = a.CreateNode("node");
  a.CreateNode("kid", &node).AddComponent<Probe>(&log);
  Node& host = b.CreateNode("host");
  ASSERT_TRUE(node.SetParent(&host));
  EXPECT_EQ(&node.GetScene(), &b);
  EXPECT_EQ(&node.GetChild(0)->GetScene(), &b);
  EXPECT_EQ(a.NodeCount(), 0u);
  EXPECT_EQ(b.NodeCount(), 3u);
  a.RunUpdate();
  EXPECT_TRUE(log.lines.empty());
  b.RunUpdate();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"kid:Start", "kid:Update"}));
}

}  // namespace
