// One fixed physics step of the full battle world: 1050 welded bricks (0.18 wide, 0.2 apart,
// 30 x 35, never colliding with each other), a 10-piece arm of welded and hinged pieces ending in
// a saw, 50 coins on a floor and the sensor zone under the wall.
//   BM_PlainBox2DStep  the world built on Box2D alone: the floor our frame is measured against
//   BM_WrapperStep     the same world built from the engine's physics components, stepped by
//                      PhysicsWorld (Prepare, step, node sync, contact dispatch)
// "asleep": the wall has settled and sleeps; "sweep": the saw is driven through the wall by
// setting its velocity every step, as the joystick does.

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 0.02f;
constexpr int kColumns = 30, kRows = 35, kArmPieces = 10, kCoins = 50;
constexpr std::uint16_t kBrickBits = 0x0002, kArmBits = 0x0004, kCoinBits = 0x0008;
constexpr float kSawSpeed = 4.0f;

// Where the saw is steered at step `n`: back and forth across the wall, rising and falling.
b2Vec2 SawTarget(long n) {
  const float t = static_cast<float>(n) * kDt;
  return {2.9f + 2.9f * std::sin(t * 0.9f), 2.2f + 3.0f * std::sin(t * 0.37f)};
}

b2Vec2 Steer(b2Vec2 from, long n) {
  b2Vec2 d = SawTarget(n) - from;
  const float len = d.Length();
  if (len > 1e-4f) d *= kSawSpeed / std::max(len, 1.0f);
  return d;
}

float Frequency(int piece) { return 1.0f - 0.05f * static_cast<float>(piece); }

// --- Box2D alone ---

struct PlainWorld {
  std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
  b2Body* saw = nullptr;

  b2Body* Body(b2BodyType type, b2Vec2 at) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    return world->CreateBody(&def);
  }
  static void Box(b2Body* body, float w, float h, std::uint16_t bits, std::uint16_t mask, bool sensor = false) {
    b2PolygonShape shape;
    shape.SetAsBox(0.5f * w, 0.5f * h);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.isSensor = sensor;
    fd.filter.categoryBits = bits;
    fd.filter.maskBits = mask;
    body->CreateFixture(&fd);
  }
  static void Circle(b2Body* body, float r, std::uint16_t bits, std::uint16_t mask) {
    b2CircleShape shape;
    shape.m_radius = r;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.filter.categoryBits = bits;
    fd.filter.maskBits = mask;
    body->CreateFixture(&fd);
  }
  void Weld(b2Body* a, b2Body* b, b2Vec2 anchor, float hz) {
    b2WeldJointDef def;
    def.Initialize(a, b, anchor);
    if (hz > 0.0f) b2AngularStiffness(def.stiffness, def.damping, hz, 0.5f, a, b);
    world->CreateJoint(&def);
  }
  void Hinge(b2Body* a, b2Body* b, b2Vec2 anchor) {
    b2RevoluteJointDef def;
    def.Initialize(a, b, anchor);
    world->CreateJoint(&def);
  }

  PlainWorld() {
    b2Body* ground = Body(b2_staticBody, {0, 0});
    for (int i = 0; i < kColumns; ++i)
      for (int j = 0; j < kRows; ++j) {
        const b2Vec2 at(0.2f * static_cast<float>(i), 0.2f * static_cast<float>(j) - 1.2f);
        b2Body* brick = Body(b2_dynamicBody, at);
        Box(brick, 0.18f, 0.18f, kBrickBits, static_cast<std::uint16_t>(0xFFFF & ~kBrickBits));
        Weld(brick, ground, at, 0.0f);
      }
    b2Body* prev = Body(b2_staticBody, {-1.6f, 0.25f});  // the arm's base
    Box(prev, 0.4f, 0.4f, kArmBits, 0);
    for (int i = 0; i < kArmPieces; ++i) {
      const b2Vec2 at(-1.6f, 0.85f + 1.2f * static_cast<float>(i));
      b2Body* piece = Body(b2_dynamicBody, at);
      Box(piece, 0.15f, 1.2f, kArmBits, static_cast<std::uint16_t>(0xFFFF & ~kArmBits));
      const b2Vec2 pin(at.x, at.y - 0.6f);
      Weld(piece, prev, pin, Frequency(i));
      Hinge(piece, prev, pin);
      prev = piece;
    }
    saw = Body(b2_dynamicBody, {-1.6f, 0.85f + 1.2f * (kArmPieces - 1) + 0.6f});
    Circle(saw, 0.25f, kArmBits, static_cast<std::uint16_t>(0xFFFF & ~kArmBits));
    Weld(saw, prev, saw->GetPosition(), 0.0f);
    b2Body* floor = Body(b2_staticBody, {-2.5f, -3.0f});
    Box(floor, 3.0f, 0.2f, 0x0001, 0xFFFF);
    for (int c = 0; c < kCoins; ++c) {
      b2Body* coin = Body(b2_dynamicBody, {-3.8f + 0.25f * static_cast<float>(c % 10), -2.8f + 0.25f * static_cast<float>(c / 10)});
      Circle(coin, 0.1f, kCoinBits, 0xFFFF);
    }
    b2Body* zone = Body(b2_staticBody, {2.9f, -2.0f});
    Box(zone, 8.0f, 0.5f, 0x0001, 0xFFFF, true);
  }
  void Step() { world->Step(kDt, 8, 3); }
};

void BM_PlainBox2DStep(benchmark::State& state, bool sweep) {
  PlainWorld w;
  for (int i = 0; i < 500; ++i) w.Step();  // settle: the wall and coins fall asleep
  long n = 0;
  for (auto _ : state) {
    if (sweep) w.saw->SetLinearVelocity(Steer(w.saw->GetPosition(), n++));
    w.Step();
  }
  int awake = 0;
  for (b2Body* b = w.world->GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake() && b->GetType() == b2_dynamicBody;
  state.counters["awake"] = awake;
}

// --- the engine's components ---

struct WrapperWorld {
  engine::Scene scene{"Battle"};
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(scene);
  engine::Rigidbody2D* saw = nullptr;

  static engine::CollisionFilter Filter(std::uint16_t bits, std::uint16_t mask) { return {bits, mask, 0}; }

  engine::Node& BoxNode(const std::string& name, engine::Node* parent, engine::Vec2 at, engine::Vec2 size,
                        engine::BodyType type, engine::CollisionFilter filter) {
    engine::Node& n = scene.CreateNode(name, parent);
    n.SetWorldPosition(at);
    n.AddComponent<engine::Rigidbody2D>().SetBodyType(type);
    auto& box = n.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetFilter(filter);
    return n;
  }

  WrapperWorld() {
    engine::Node& wall = scene.CreateNode("Wall");
    for (int i = 0; i < kColumns; ++i)
      for (int j = 0; j < kRows; ++j) {
        engine::Node& brick = BoxNode("Block", &wall, {0.2f * static_cast<float>(i), 0.2f * static_cast<float>(j) - 1.2f},
                                      {0.18f, 0.18f}, engine::BodyType::Dynamic,
                                      Filter(kBrickBits, static_cast<std::uint16_t>(0xFFFF & ~kBrickBits)));
        brick.AddComponent<engine::FixedJoint2D>();
      }
    engine::Node& root = BoxNode("RobotRoot", nullptr, {-1.6f, 0.25f}, {0.4f, 0.4f}, engine::BodyType::Static,
                                 Filter(kArmBits, 0));
    engine::Rigidbody2D* prev = root.GetComponent<engine::Rigidbody2D>();
    float prevTop = 0.0f;  // connected anchor on the previous piece
    engine::Node* last = &root;
    for (int i = 0; i < kArmPieces; ++i) {
      engine::Node& piece = BoxNode("RobotBody", &root, {-1.6f, 0.85f + 1.2f * static_cast<float>(i)}, {0.15f, 1.2f},
                                    engine::BodyType::Dynamic,
                                    Filter(kArmBits, static_cast<std::uint16_t>(0xFFFF & ~kArmBits)));
      auto& weld = piece.AddComponent<engine::FixedJoint2D>();
      auto& hinge = piece.AddComponent<engine::HingeJoint2D>();
      for (engine::Joint2D* j : {static_cast<engine::Joint2D*>(&weld), static_cast<engine::Joint2D*>(&hinge)}) {
        j->SetConnectedBody(prev);
        j->SetAnchor({0, -0.6f});
        j->SetConnectedAnchor({0, prevTop});
      }
      weld.SetFrequency(Frequency(i));
      weld.SetDampingRatio(0.5f);
      prev = piece.GetComponent<engine::Rigidbody2D>();
      prevTop = 0.6f;
      last = &piece;
    }
    engine::Node& sawNode = scene.CreateNode("Gear", last);
    sawNode.SetLocalPosition({0, 0.6f});
    saw = &sawNode.AddComponent<engine::Rigidbody2D>();
    auto& circle = sawNode.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(0.25f);
    circle.SetFilter(Filter(kArmBits, static_cast<std::uint16_t>(0xFFFF & ~kArmBits)));
    sawNode.AddComponent<engine::FixedJoint2D>().SetConnectedBody(prev);

    engine::Node& floor = scene.CreateNode("Recycle");
    floor.SetWorldPosition({-2.5f, -3.0f});
    floor.AddComponent<engine::BoxCollider2D>().SetSize({3.0f, 0.2f});
    engine::Node& coins = scene.CreateNode("Coins");
    for (int c = 0; c < kCoins; ++c) {
      engine::Node& coin = scene.CreateNode("Gold", &coins);
      coin.SetWorldPosition({-3.8f + 0.25f * static_cast<float>(c % 10), -2.8f + 0.25f * static_cast<float>(c / 10)});
      coin.AddComponent<engine::Rigidbody2D>();
      auto& cc = coin.AddComponent<engine::CircleCollider2D>();
      cc.SetRadius(0.1f);
      cc.SetFilter(Filter(kCoinBits, 0xFFFF));
    }
    engine::Node& zone = scene.CreateNode("Airwall");
    zone.SetWorldPosition({2.9f, -2.0f});
    auto& zoneBox = zone.AddComponent<engine::BoxCollider2D>();
    zoneBox.SetSize({8.0f, 0.5f});
    zoneBox.SetTrigger(true);
  }
  void Step() {
    physics.Step(kDt);
    physics.DispatchContacts();
  }
};

void BM_WrapperStep(benchmark::State& state, bool sweep) {
  WrapperWorld w;
  for (int i = 0; i < 500; ++i) w.Step();
  long n = 0;
  for (auto _ : state) {
    if (sweep) {
      const engine::Vec2 p = w.saw->Position();
      const b2Vec2 v = Steer({p.x, p.y}, n++);
      w.saw->SetVelocity({v.x, v.y});
    }
    w.Step();
  }
  state.counters["awake"] = static_cast<double>(w.physics.AwakeBodyCount());
}

BENCHMARK_CAPTURE(BM_PlainBox2DStep, asleep, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainBox2DStep, sweep, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WrapperStep, asleep, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WrapperStep, sweep, true)->Unit(benchmark::kMicrosecond);

}  // namespace
