/*
 * Loads scene JSON through the component registry and checks that physics fields reach their
 * components, that bad values are refused with a useful error, and that shapes Box2D cannot take
 * are left without a fixture. The fixture registers the physics types once per test, and a helper
 * wraps component text in a one-node scene and loads it. Loading only fills in components; the
 * tests step the world before looking at joints, fixtures or effective mass. Refusal happens in
 * two stages: single values are checked while reading, and the placed shape is checked when its
 * fixture is due.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Diagnostics.h"
#include "engine/data/SceneData.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/PolygonCollider2D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Node;
using engine::Vec2;
using physicstest::Body;

class Fields : public physicstest::PhysicsFixture {
 protected:
  // EXPECT rather than ASSERT, because a fatal assertion returns from the function and GoogleTest
  // does not allow that in a constructor.
  Fields() { EXPECT_TRUE(engine::RegisterPhysicsComponents(registry)); }
  // Builds the scene by joining text, so the arguments must fit the JSON around them. extraRoot
  // goes before Thing and has to end with a comma. components lands inside an open array and may
  // close it to add further keys to Thing, as long as it leaves one array open for the closing
  // brackets.
  bool Load(const std::string& components, std::string* error, const std::string& extraRoot = "") {
    const std::string text = R"({"name": "T", "roots": [)" + extraRoot +
                             R"({"name": "Thing", "position": [1, 2], "components": [)" + components + "]}]}";
    return engine::LoadSceneJson(text, registry, scene, error);
  }
  engine::ComponentRegistry registry;
};

TEST_F(Fields, RegistersEveryType) {
  for (const char* t : {"Rigidbody2D", "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "FixedJoint2D",
                        "HingeJoint2D", "PhysicsSettings2D"})
    EXPECT_TRUE(registry.Has(t)) << t;
  // The same registry already holds these types from the constructor, so this call is the second
  // one.
  EXPECT_FALSE(engine::RegisterPhysicsComponents(registry));  // twice: refused
}

TEST_F(Fields, AFullBrickLoadsWithEveryField) {
  std::string error;
  ASSERT_TRUE(Load(R"({"type": "Rigidbody2D", "bodyType": "dynamic", "mass": 2, "linearDamping": 0.1,
                       "angularDamping": 0.2, "gravityScale": 0.5, "fixedRotation": true, "bullet": true,
                       "allowSleep": false, "awake": true, "velocity": [1, 0], "angularVelocity": 0},
                      {"type": "BoxCollider2D", "size": [0.18, 0.18], "offset": [0, 0.1], "isTrigger": false,
                       "friction": 0.3, "restitution": 0.1, "density": 2, "enabled": true, "category": 2,
                       "mask": 65533, "group": -1},
                      {"type": "FixedJoint2D", "frequency": 1.5, "dampingRatio": 0.3, "anchor": [0, 0.5],
                       "enableCollision": false, "enabled": true})",
                   &error))
      << error;
  Node* n = scene.Find("Thing");
  // Stops here on a missing node, since the lines below dereference it.
  ASSERT_NE(n, nullptr);
  auto& rb = Body(*n);
  EXPECT_EQ(rb.Mass(), 2.0f);
  EXPECT_EQ(rb.GravityScale(), 0.5f);
  EXPECT_TRUE(rb.FixedRotation());
  EXPECT_EQ(rb.Velocity(), (Vec2{1, 0}));
  auto& box = *n->GetComponent<engine::BoxCollider2D>();
  EXPECT_EQ(box.Size(), (Vec2{0.18f, 0.18f}));
  // 65533 is 0xFFFD: everything except category bit 2, which is the brick's own category.
  EXPECT_EQ(box.Filter(), (engine::CollisionFilter{2, 65533, -1}));
  auto& weld = *n->GetComponent<engine::FixedJoint2D>();
  EXPECT_EQ(weld.Frequency(), 1.5f);
  // The JSON gives no connectedAnchor, so the anchor on the other side is still worked out
  // automatically. Giving one switches this off, as the hinge in the next test shows.
  EXPECT_TRUE(weld.AutoConfigureConnectedAnchor());
  // The joint is created by a step, not by loading.
  Steps(1);
  EXPECT_TRUE(weld.IsCreated());
  // The mass given on the body wins over the shape's: density 2 on a 0.18 x 0.18 box would give
  // only about 0.065.
  EXPECT_NEAR(rb.EffectiveMass(), 2.0f, 1e-5f);
}

TEST_F(Fields, ConnectedBodiesResolveByPath) {
  std::string error;
  // This text closes Thing's component array and opens a children array, which the helper's
  // closing brackets then finish. Base comes in as a separate root in front of Thing.
  ASSERT_TRUE(Load(R"({"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.1},
                      {"type": "HingeJoint2D", "connectedBody": "Base", "connectedAnchor": [0, 0.6]},
                      {"type": "FixedJoint2D", "connectedBody": "./Child"}],
                    "children": [{"name": "Child", "components": [{"type": "Rigidbody2D"}]})",
                   &error, R"({"name": "Base", "components": [{"type": "Rigidbody2D", "bodyType": "static"}]}, )"))
      << error;
  Node* thing = scene.Find("Thing");
  auto* hinge = thing->GetComponent<engine::HingeJoint2D>();
  // A plain path is found from the scene's roots, while "./Child" below starts at the node that
  // owns the joint.
  EXPECT_EQ(hinge->ConnectedBody(), scene.Find("Base")->GetComponent<engine::Rigidbody2D>());
  EXPECT_FALSE(hinge->AutoConfigureConnectedAnchor());
  EXPECT_EQ(hinge->ConnectedAnchor(), (Vec2{0, 0.6f}));
  EXPECT_EQ(thing->GetComponent<engine::FixedJoint2D>()->ConnectedBody(),
            scene.Find("Thing/Child")->GetComponent<engine::Rigidbody2D>());
}

// Each row must fail to load, and its error must contain the given text. Rows that expect "key
// '...'" are stricter than those with the bare name, since they also pin the wording around the
// key.
TEST_F(Fields, BadValuesFailTheLoadWithTheKeyNamed) {
  struct Case {
    const char* component;
    const char* expect;  // part of the error
  };
  // The rows cover wrong types, wrong counts, values out of range and keys the component does not
  // take. Some sit just past a limit: category 65536 needs 17 bits, and group 40000 is above the
  // signed 16-bit maximum of 32767. The points (0,0), (1,0), (2,0) lie on one line and enclose no
  // area. 1e30 still fits a float but is far too large for the physics, while 1e39 does not fit a
  // float at all.
  const Case cases[] = {
      {R"({"type": "Rigidbody2D", "bodyType": "floating"})", "bodyType"},
      {R"({"type": "Rigidbody2D", "mass": -1})", "mass"},
      {R"({"type": "Rigidbody2D", "mass": "heavy"})", "mass"},
      {R"({"type": "Rigidbody2D", "linearDamping": -0.5})", "linearDamping"},
      {R"({"type": "Rigidbody2D", "fixedRotation": 1})", "fixedRotation"},
      {R"({"type": "Rigidbody2D", "drag": 1})", "drag"},
      {R"({"type": "BoxCollider2D", "size": [0, 1]})", "size"},
      {R"({"type": "BoxCollider2D", "size": [1]})", "size"},
      {R"({"type": "BoxCollider2D", "friction": -1})", "friction"},
      {R"({"type": "BoxCollider2D", "category": 65536})", "category"},
      {R"({"type": "BoxCollider2D", "mask": -1})", "mask"},
      {R"({"type": "BoxCollider2D", "group": 40000})", "group"},
      {R"({"type": "BoxCollider2D", "isTrigger": "yes"})", "isTrigger"},
      {R"({"type": "CircleCollider2D", "radius": 0})", "radius"},
      {R"({"type": "CircleCollider2D", "size": [1, 1]})", "size"},
      {R"({"type": "PolygonCollider2D"})", "points"},
      {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0]]})", "points"},
      {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [2, 0]]})", "points"},
      {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], "up"]})", "points"},
      {R"({"type": "FixedJoint2D", "dampingRatio": -1})", "dampingRatio"},
      {R"({"type": "FixedJoint2D", "frequency": "fast"})", "frequency"},
      {R"({"type": "FixedJoint2D", "connectedBody": "Nowhere"})", "Nowhere"},
      {R"({"type": "FixedJoint2D", "connectedBody": ""})", "connectedBody"},
      {R"({"type": "HingeJoint2D", "frequency": 1})", "frequency"},
      {R"({"type": "HingeJoint2D", "anchor": [0, "a"]})", "anchor"},
      // Values Box2D can not take (its asserts end the process) are refused when read.
      {R"({"type": "BoxCollider2D", "size": [1e30, 1e30]})", "key 'size'"},
      {R"({"type": "BoxCollider2D", "size": [1e39, 1]})", "key 'size'"},
      {R"({"type": "CircleCollider2D", "radius": 1e30})", "key 'radius'"},
      {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1e30, 0], [0, 1e30]]})", "key 'points'"},
      {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1e39, 0], [0, 1]]})", "key 'points'"},
      {R"({"type": "BoxCollider2D", "offset": [1e30, 0]})", "key 'offset'"},
      {R"({"type": "BoxCollider2D", "density": 1e30})", "key 'density'"},
      {R"({"type": "BoxCollider2D", "restitution": 2})", "key 'restitution'"},
      {R"({"type": "BoxCollider2D", "friction": 1e30})", "key 'friction'"},
      {R"({"type": "Rigidbody2D", "mass": 1e30})", "key 'mass'"},
      {R"({"type": "Rigidbody2D", "velocity": [1e30, 0]})", "key 'velocity'"},
      {R"({"type": "Rigidbody2D", "angularVelocity": -1e30})", "key 'angularVelocity'"},
      {R"({"type": "Rigidbody2D", "gravityScale": 1e30})", "key 'gravityScale'"},
      {R"({"type": "Rigidbody2D", "angularDamping": 1e30})", "key 'angularDamping'"},
      {R"({"type": "FixedJoint2D", "frequency": 1e30})", "key 'frequency'"},
      {R"({"type": "FixedJoint2D", "dampingRatio": 1e30})", "key 'dampingRatio'"},
      {R"({"type": "HingeJoint2D", "anchor": [0, 1e30]})", "key 'anchor'"},
      {R"({"type": "HingeJoint2D", "connectedAnchor": [1e30, 0]})", "key 'connectedAnchor'"},
      {R"({"type": "PhysicsSettings2D", "continuousCollision": "off"})", "continuousCollision"},
      {R"({"type": "PhysicsSettings2D", "gravity": [0, -9.81]})", "gravity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    std::string error;
    // Colliders and joints sit beside a body, as they do in real data.
    const std::string component = c.component;
    // Body rows are loaded alone so that Thing does not get two bodies. The other rows get a plain
    // body in front, which leaves the tested component as the only cause of failure.
    const bool isBody = component.find("Rigidbody2D") != std::string::npos;
    EXPECT_FALSE(Load(isBody ? component : R"({"type": "Rigidbody2D"}, )" + component, &error));
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
  // The scene is not cleared between rows, so a node left by any one of them would show up here.
  EXPECT_EQ(scene.RootCount(), 0u);  // nothing half-built stays behind
  Steps(1);                          // and nothing dangles in the world
  EXPECT_EQ(World().BodyCount(), 0u);
}

// Shapes that pass the field checks but that Box2D still can not take once placed on their body
// (a node scaled up a million times, a speck far from its body's centre, whose inertia Box2D's
// float sum cancels to zero and asserts on) get no fixture and an error; the world steps on.
TEST_F(Fields, ShapesBox2DCanNotTakeOnTheirBodyGetNoFixture) {
  std::vector<std::string> errors;
  // The sink is set for the whole engine, not for this fixture, and it writes into the local
  // vector.
  engine::SetErrorSink([&](std::string_view message) { errors.emplace_back(message); });
  struct Case {
    const char* name;
    const char* text;
    const char* reason;
  };
  // For the speck, inertia per unit of mass is r^2 / 2 = 0.0000045 about its own centre, plus the
  // squared distance 10^2 + 7^2 = 149. Floats near 149 are about 0.000015 apart, so the small part
  // is lost in the sum and nothing remains once the distance is subtracted again. The huge box is
  // a valid 1 x 1 until its node's scale makes it a million units wide.
  const Case cases[] = {
      {"scaled far beyond the limit",
       R"({"name": "T", "roots": [{"name": "Huge", "scale": [1e6, 1e6], "components": [{"type": "Rigidbody2D"},
          {"type": "BoxCollider2D", "size": [1, 1]}]}]})",
       "reaches"},
      {"a speck out on its body (Box2D asserts on this one)",
       R"({"name": "T", "roots": [{"name": "Speck", "components": [{"type": "Rigidbody2D"},
          {"type": "CircleCollider2D", "radius": 0.003, "offset": [10, 7]}]}]})",
       "too small for its distance"},
      {"a small box far out on its body",
       R"({"name": "T", "roots": [{"name": "Chip", "components": [{"type": "Rigidbody2D"},
          {"type": "BoxCollider2D", "size": [0.01, 0.012], "offset": [0, 800]}]}]})",
       "too small for its distance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    std::string error;
    // Loading succeeds because each field is acceptable alone; only the combination on the body is
    // not.
    ASSERT_TRUE(engine::LoadSceneJson(c.text, registry, scene, &error)) << error;
    Steps(3);
    // Nodes from earlier cases stay in the scene, so the newest root is the last one.
    engine::Node* root = scene.GetRoot(scene.RootCount() - 1);
    EXPECT_EQ(root->GetComponent<engine::Collider2D>()->Fixture(), nullptr);
    // One error over three steps: a refused shape is not reported again on each step, and neither
    // are those left from earlier cases.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
  }
  // The sink refers to the local vector, so it is replaced before that vector goes out of scope.
  engine::SetErrorSink({});
}

TEST_F(Fields, AConnectedBodyWithoutARigidbodyIsAnError) {
  std::string error;
  // Plain exists and the path resolves, so this failure differs from the unknown name "Nowhere"
  // above: the node is found but has no body to connect to.
  EXPECT_FALSE(Load(R"({"type": "Rigidbody2D"}, {"type": "FixedJoint2D", "connectedBody": "Plain"})", &error,
                    R"({"name": "Plain"}, )"));
  EXPECT_NE(error.find("has no Rigidbody2D"), std::string::npos) << error;
}

TEST_F(Fields, APolygonMakesItsHull) {
  std::string error;
  // The points are in no winding order and (0,0) lies inside the square, so a usable shape needs
  // the hull to be computed first.
  ASSERT_TRUE(Load(R"({"type": "Rigidbody2D", "bodyType": "static"},
                      {"type": "PolygonCollider2D", "points": [[1, 1], [-1, -1], [1, -1], [0, 0], [-1, 1]]})",
                   &error))
      << error;
  Steps(1);
  auto* poly = scene.Find("Thing")->GetComponent<engine::PolygonCollider2D>();
  ASSERT_NE(poly->Fixture(), nullptr);  // the inner point is dropped, the square stays
  std::string why;
  // Three equal points have no area. The call returns false, fills in the reason and leaves the
  // earlier points in place.
  EXPECT_FALSE(poly->SetPoints({{0, 0}, {0, 0}, {0, 0}}, &why));
  EXPECT_FALSE(why.empty());
  // Points() gives back the five points as loaded, including the inner one, not the four corners
  // of the hull.
  EXPECT_EQ(poly->Points().size(), 5u);
}

}  // namespace
