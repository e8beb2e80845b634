/*
 * Steps small Box2D scenes through the engine and checks which nodes hear about the start of a
 * contact, how often, and with what data. Probes on the nodes append to one log owned by the
 * fixture, and the tests count its entries by own name, other name and trigger flag. A step lasts
 * 0.02 s, and start distances and speeds are chosen so that bodies meet well inside the stepped
 * time. Probes are attached before stepping, so the single report of a start is not missed.
 */
#include "PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::BodyType;
using engine::Collision;
using engine::FixedJoint2D;
using engine::Node;
using engine::Vec2;
using physicstest::Body;
using physicstest::Contact;
using physicstest::ContactProbe;
using physicstest::CountContacts;

class Contacts : public physicstest::PhysicsFixture {
 protected:
  std::vector<Contact> log;
  // The probe keeps a pointer to the shared log, so entries from different nodes land in one list.
  // A test that reuses node names in a loop has to clear the log between rounds.
  ContactProbe& Probe(Node& n) { return n.AddComponent<ContactProbe>(&log); }
};

TEST_F(Contacts, SolidAndTriggerContactsReachBothSidesOnceAfterTheStep) {
  Node& floor = StaticBox("Floor", {0, -0.5f}, {10.0f, 1.0f});
  Node& zone = StaticBox("Zone", {0, 2.0f}, {10.0f, 0.5f}, true);
  Node& ball = Box("Ball", {0, 3.0f}, {0.2f, 0.2f});
  Probe(floor);
  Probe(zone);
  Probe(ball);
  Steps(150);  // through the zone, onto the floor, then resting

  EXPECT_EQ(CountContacts(log, "Ball", "Zone", true), 1);
  EXPECT_EQ(CountContacts(log, "Zone", "Ball", true), 1);
  EXPECT_EQ(CountContacts(log, "Ball", "Floor", false), 1);
  EXPECT_EQ(CountContacts(log, "Floor", "Ball", false), 1);
  // Two pairs with two sides each give 4 entries. More would mean that leaving the zone or resting
  // on the floor was logged as a new start.
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(World().PendingContactCount(), 0u);

  for (const Contact& c : log) {
    if (c.trigger || c.self != "Ball") continue;
    EXPECT_NEAR(c.point.y, 0.0f, 0.05f);            // on the floor's top
    EXPECT_GT(c.relativeVelocity.y, 3.0f);          // the floor "comes up" at the falling ball
  }
}

TEST_F(Contacts, SlidingAlongDoesNotRepeat) {
  // A saw moved along a row of hanging bricks by its velocity every step.
  std::vector<Node*> bricks;
  for (int i = 0; i < 5; ++i) {
    // Bricks 0.18 wide stand 0.2 apart with their tops at 0.09. The saw's lowest point is 0.17 -
    // 0.1 = 0.07, so it overlaps the row by 0.02 on its way.
    Node& b = Box("Block", {0.2f * static_cast<float>(i), 0.0f}, {0.18f, 0.18f});
    b.AddComponent<FixedJoint2D>();
    auto& c = *b.GetComponent<engine::BoxCollider2D>();
    // The mask lacks the bricks' own category bit (0x0002 & 0xFFFD = 0), so neighbours do not push
    // one another.
    c.SetFilter({0x0002, 0xFFFD, 0});
    bricks.push_back(&b);
  }
  Node& saw = scene.CreateNode("Gear");
  saw.SetWorldPosition({-0.3f, 0.17f});
  auto& sawBody = saw.AddComponent<engine::Rigidbody2D>();
  sawBody.SetGravityScale(0.0f);
  sawBody.SetFixedRotation(true);
  saw.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
  Probe(saw);
  for (int i = 0; i < 60; ++i) {
    // Set again before each step because touching a brick can change it. 60 steps of 0.02 s at
    // speed 1 cover 1.2, from x = -0.3 to about 0.9.
    sawBody.SetVelocity({1.0f, 0.0f});
    Steps(1);
  }
  EXPECT_GT(saw.WorldPosition().x, 0.8f);
  // The bricks share one name, so this sums the starts over the whole row.
  const long hits = CountContacts(log, "Gear", "Block", false);
  EXPECT_GE(hits, 1);
  EXPECT_LE(hits, 5);  // at most one start per brick, not one per step
}

TEST_F(Contacts, FilterBitsKeepBricksFromTouchingBricks) {
  struct Case {
    std::uint16_t category, mask;
    bool touch;
  };
  const Case cases[] = {
      {0x0001, 0xFFFF, true},   // default: everything touches
      {0x0002, 0xFFFD, false},  // bricks: not with bricks
      {0x0004, 0x0001, false},  // not with each other's category
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    log.clear();
    Node& a = Box("A", {0, 0}, {0.5f, 0.5f});
    Node& b = Box("B", {0, 2}, {0.5f, 0.5f});
    Body(a).SetGravityScale(0.0f);
    // B covers 5 * 30 * 0.02 = 3 units, from y = 2 to -1 if nothing stops it, which is why ending
    // below -0.5 proves it passed through A.
    Body(b).SetVelocity({0, -5});
    Body(b).SetGravityScale(0.0f);
    // Both boxes get the same filter, so they touch only if a category is in its own mask: 0x0001
    // & 0xFFFF is nonzero, 0x0004 & 0x0001 is 0.
    for (Node* n : {&a, &b}) n->GetComponent<engine::BoxCollider2D>()->SetFilter({c.category, c.mask, 0});
    Probe(a);
    Steps(30);
    EXPECT_EQ(CountContacts(log, "A", "B", false), c.touch ? 1 : 0);
    if (!c.touch) {
      EXPECT_LT(b.WorldPosition().y, -0.5f);  // passed through
    }
    scene.Destroy(a);
    scene.Destroy(b);
    // Destroyed nodes go when the frame ends; this step clears them before the next case creates A
    // and B again.
    Steps(1);
  }
}

TEST_F(Contacts, HandlersMayChangeTheWorld) {
  // Each handler does one thing Box2D forbids inside its own callbacks.
  struct Case {
    const char* what;
    std::function<void(Node& self, Node& other)> act;
    // Takes the other node's name rather than a reference, because the act may have destroyed that
    // node.
    std::function<void(Node& self, const std::string& otherName)> check;
  };
  const Case cases[] = {
      {"destroy the other", [this](Node&, Node& other) { scene.Destroy(other); },
       [this](Node&, const std::string& otherName) { EXPECT_EQ(scene.Find(otherName), nullptr); }},
      {"release a joint", [](Node& self, Node&) { self.GetComponent<FixedJoint2D>()->SetEnabled(false); },
       [](Node& self, const std::string&) { EXPECT_LT(self.WorldPosition().y, 0.5f); }},
      {"push the other", [](Node&, Node& other) { Body(other).AddForce({400.0f, 0.0f}); },
       [this](Node&, const std::string& otherName) { EXPECT_GT(scene.Find(otherName)->WorldPosition().x, 0.5f); }},
      {"deactivate self", [](Node& self, Node&) { self.SetActive(false); },
       [](Node& self, const std::string&) { EXPECT_FALSE(Body(self).IsSimulated()); }},
      {"switch the collider off", [](Node& self, Node&) { self.GetComponent<engine::BoxCollider2D>()->SetEnabled(false); },
       [](Node& self, const std::string&) { EXPECT_EQ(self.GetComponent<engine::BoxCollider2D>()->Fixture(), nullptr); }},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string selfName = "Self" + std::to_string(round), otherName = "Other" + std::to_string(round);
    ++round;
    Node& self = Box(selfName, {0, 1}, {0.4f, 0.4f});
    // Holds self at y = 1 against gravity and the hit, so falling below 0.5 shows that the joint
    // was really released.
    self.AddComponent<FixedJoint2D>();
    Node& other = Box(otherName, {0, 2}, {0.2f, 0.2f});
    // The gap is 1.9 - 1.2 = 0.7, closed at speed 5 in about 7 of the 40 steps.
    Body(other).SetVelocity({0, -5});
    int calls = 0;
    Probe(self).onContact = [&](ContactProbe& p, const Collision& col) {
      ++calls;
      ASSERT_EQ(col.other, &other);
      c.act(p.GetNode(), other);
    };
    Steps(40);
    EXPECT_EQ(calls, 1);
    c.check(self, otherName);
    scene.Destroy(self);
    // Looked up by name because the first case has already destroyed this node and left the
    // reference unusable.
    if (Node* o = scene.Find(otherName)) scene.Destroy(*o);
    Steps(1);
  }
}

TEST_F(Contacts, ANodeDestroyedByAHandlerGetsNoFurtherContacts) {
  // A bomb-like body hits two bricks in the same step; the first brick's handler destroys it.
  Node& bomb = Box("Bomb", {0, 1}, {1.0f, 0.2f});
  Body(bomb).SetVelocity({0, -5});
  Body(bomb).SetGravityScale(0.0f);
  Node& left = Box("Left", {-0.3f, 0}, {0.2f, 0.2f});
  Node& right = Box("Right", {0.3f, 0}, {0.2f, 0.2f});
  left.AddComponent<FixedJoint2D>();
  right.AddComponent<FixedJoint2D>();
  Probe(bomb);
  for (Node* n : {&left, &right})
    Probe(*n).onContact = [this](ContactProbe&, const Collision& c) { scene.Destroy(*c.other); };
  Steps(30);
  // Exactly one brick's handler ran (then the bomb was gone); the bomb heard of at most that one.
  EXPECT_EQ(CountContacts(log, "Left", "Bomb", false) + CountContacts(log, "Right", "Bomb", false), 1);
  // Zero or one, depending on whether the bomb's own report comes before or after the brick's
  // handler destroys it.
  EXPECT_LE(CountContacts(log, "Bomb", "Left", false) + CountContacts(log, "Bomb", "Right", false), 1);
}

TEST_F(Contacts, AColliderOnAChildNodeReportsToItAndToItsBody) {
  StaticBox("Floor", {0, -0.5f}, {10.0f, 1.0f});
  Node& cart = scene.CreateNode("Cart");
  cart.SetWorldPosition({0, 1});
  cart.AddComponent<engine::Rigidbody2D>();
  Node& wheel = scene.CreateNode("Wheel", &cart);
  wheel.SetLocalPosition({0, -0.5f});
  // The wheel has no body of its own, so its collider attaches to the cart's body above it.
  wheel.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
  Probe(cart);
  Probe(wheel);
  Steps(100);
  EXPECT_EQ(CountContacts(log, "Wheel", "Floor", false), 1);
  EXPECT_EQ(CountContacts(log, "Cart", "Floor", false), 1);
  EXPECT_EQ(wheel.GetComponent<engine::CircleCollider2D>()->AttachedBody(), cart.GetComponent<engine::Rigidbody2D>());
  // Floor top 0 + wheel radius 0.2 + wheel offset 0.5 = 0.7.
  EXPECT_NEAR(cart.WorldPosition().y, 0.7f, 0.02f);  // resting on the wheel
}

TEST_F(Contacts, TriggersReportTheirBodyPositionAndNeverPush) {
  Node& zone = StaticBox("Airwall", {0, 0}, {2.0f, 0.5f}, true);
  Node& coin = Box("Coin", {0, 1}, {0.2f, 0.2f});
  Probe(coin);
  Probe(zone);
  Steps(50);
  EXPECT_LT(coin.WorldPosition().y, -1.0f);  // fell through
  // An assert, so the loop below is known to have a coin entry to check.
  ASSERT_EQ(CountContacts(log, "Coin", "Airwall", true), 1);
  for (const Contact& c : log)
    if (c.self == "Coin") {
      EXPECT_EQ(c.point, (Vec2{0, 0}));  // where the zone's body is
    }
}

}  // namespace
