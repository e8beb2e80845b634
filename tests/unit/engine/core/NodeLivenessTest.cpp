#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Node;
using engine::Scene;

TEST(NodeLiveness, TokenOutlivesDestroyUntilTheFlushThenExpiresForTheWholeSubtree) {
  Scene scene("S");
  Node& parent = scene.CreateNode("Parent");
  Node& child = scene.CreateNode("Child", &parent);
  Node& other = scene.CreateNode("Other");
  const std::weak_ptr<const void> parentToken = parent.LivenessToken();
  const std::weak_ptr<const void> childToken = child.LivenessToken();
  const std::weak_ptr<const void> otherToken = other.LivenessToken();
  parent.LivenessToken();  // a later call shares the token: the first one stays good
  EXPECT_FALSE(parentToken.expired());

  scene.Destroy(parent);
  // Marked, not freed: the pointer is still good, and the node says it is going.
  EXPECT_FALSE(childToken.expired());
  EXPECT_TRUE(child.IsDestroyed());

  scene.FlushDestroyed();
  EXPECT_TRUE(parentToken.expired());
  EXPECT_TRUE(childToken.expired());
  EXPECT_FALSE(otherToken.expired());
}

TEST(NodeLiveness, TokenExpiresWhenItsSceneIsUnloaded) {
  engine::Runtime runtime;
  Scene& hall = runtime.CreateScene("Hall");
  const std::weak_ptr<const void> token = hall.CreateNode("Light").LivenessToken();
  EXPECT_FALSE(token.expired());
  ASSERT_TRUE(runtime.RemoveScene(hall));
  EXPECT_TRUE(token.expired());
}

}  // namespace
