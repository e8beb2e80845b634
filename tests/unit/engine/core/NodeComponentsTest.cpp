// Looking components up by type on a node: the node remembers its answers, and what it
// remembers follows the components added later and the copies made from templates.

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Node;
using engine::Scene;

class Shape : public engine::Component {
 public:
  using Component::Component;
};
class Box : public engine::Cloneable<Box, Shape> {
 public:
  using Cloneable::Cloneable;
};
class Circle : public engine::Cloneable<Circle, Shape> {
 public:
  using Cloneable::Cloneable;
};
template <int N>
class Tag : public engine::Cloneable<Tag<N>, engine::Component> {
 public:
  using engine::Cloneable<Tag<N>, engine::Component>::Cloneable;
};

// Looks for a Box on the node it is copied onto, while the copy's components are still being
// made (a Box after it on the template is not there yet).
class Seeker : public engine::Component {
 public:
  using Component::Component;
  std::unique_ptr<Component> Clone(Node& into) const override {
    auto copy = std::make_unique<Seeker>(into);
    copy->boxSeenWhileCopying = into.GetComponent<Box>();
    return copy;
  }
  Box* boxSeenWhileCopying = nullptr;
};

TEST(NodeComponents, LookupsFollowTheComponentsAddedLater) {
  Scene scene("S");
  Node& node = scene.CreateNode("Brick");
  EXPECT_EQ(node.GetComponent<Box>(), nullptr);
  EXPECT_EQ(node.GetComponent<Shape>(), nullptr);

  Circle& circle = node.AddComponent<Circle>();
  EXPECT_EQ(node.GetComponent<Box>(), nullptr);
  EXPECT_EQ(node.GetComponent<Shape>(), &circle) << "a base type finds the first derived component";

  Box& box = node.AddComponent<Box>();
  EXPECT_EQ(node.GetComponent<Box>(), &box) << "the earlier 'none' is forgotten";
  EXPECT_EQ(node.GetComponent<Shape>(), &circle);
  EXPECT_EQ(node.GetComponent<Circle>(), &circle);
  const Node& constNode = node;
  EXPECT_EQ(constNode.GetComponent<const Box>(), &box);

  // More types than the node remembers at once: each answer stays right, asked in turn.
  Tag<1>& t1 = node.AddComponent<Tag<1>>();
  Tag<2>& t2 = node.AddComponent<Tag<2>>();
  Tag<3>& t3 = node.AddComponent<Tag<3>>();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(node.GetComponent<Tag<1>>(), &t1);
    EXPECT_EQ(node.GetComponent<Tag<2>>(), &t2);
    EXPECT_EQ(node.GetComponent<Tag<3>>(), &t3);
    EXPECT_EQ(node.GetComponent<Tag<4>>(), nullptr);
    EXPECT_EQ(node.GetComponent<Box>(), &box);
    EXPECT_EQ(node.GetComponent<Circle>(), &circle);
  }
}

TEST(NodeComponents, ACopyAnswersWithItsOwnComponents) {
  Scene templates("Templates");
  Node& templ = templates.CreateNode("Brick");
  templ.AddComponent<Seeker>();
  templ.AddComponent<Box>();
  ASSERT_NE(templ.GetComponent<Box>(), nullptr);  // the template remembers its own answers

  Scene battle("Battle");
  Node& copy = battle.Instantiate(templ);
  Seeker* seeker = copy.GetComponent<Seeker>();
  ASSERT_NE(seeker, nullptr);
  EXPECT_EQ(seeker->boxSeenWhileCopying, nullptr);
  Box* box = copy.GetComponent<Box>();
  ASSERT_NE(box, nullptr) << "the lookup made while the copy was filling is forgotten";
  EXPECT_EQ(&box->GetNode(), &copy);
  EXPECT_NE(box, templ.GetComponent<Box>());
}

}  // namespace
