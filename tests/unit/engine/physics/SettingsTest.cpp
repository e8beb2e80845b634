// The scene's physics settings as scene data gives them: continuous collision, which keeps a
// fast body from passing through a thin static wall, can be switched off for a scene.
#include "PhysicsTestSupport.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/data/SceneData.h"
#include "engine/physics/PhysicsSettings2D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Settings : public physicstest::PhysicsFixture {
 protected:
  Settings() { engine::RegisterPhysicsComponents(registry); }

  // A small ball shot at 40 m/s (0.8 m a step) at a static wall 0.1 thick, 1 m ahead.
  engine::Node& ShootAtAThinWall() {
    StaticBox("Wall", {1.0f, 0.0f}, {0.1f, 4.0f});
    engine::Node& ball = scene.CreateNode("Ball");
    auto& rb = ball.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    rb.SetVelocity({40.0f, 0.0f});
    ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.05f);
    return ball;
  }

  engine::ComponentRegistry registry;
};

TEST_F(Settings, ContinuousCollisionIsOnUnlessTheSceneSwitchesItOff) {
  struct Case {
    const char* settings;  // the settings root of the scene data, or none
    bool continuous;
  };
  const Case cases[] = {
      {"", true},
      {R"({"name": "Physics", "components": [{"type": "PhysicsSettings2D"}]})", true},
      {R"({"name": "Physics", "components": [{"type": "PhysicsSettings2D", "continuousCollision": false}]})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    engine::Scene& s = runtime.CreateScene("Case");
    std::string error;
    ASSERT_TRUE(engine::LoadSceneJson(std::string(R"({"name": "Case", "roots": [)") + c.settings + "]}", registry, s, &error))
        << error;
    Steps(1);
    EXPECT_EQ(engine::PhysicsWorld::Of(s).ContinuousCollision(), c.continuous);
    runtime.RemoveScene(s);
  }
}

TEST_F(Settings, WithoutContinuousCollisionAFastBodyPassesThroughAThinWall) {
  for (const bool continuous : {true, false}) {
    SCOPED_TRACE(continuous ? "continuous" : "discrete");
    for (const auto& root : scene.Roots()) scene.Destroy(*root);
    Steps(1);
    engine::Node& settings = scene.CreateNode("Physics");
    settings.AddComponent<engine::PhysicsSettings2D>().SetContinuousCollision(continuous);
    engine::Node& ball = ShootAtAThinWall();
    Steps(10);
    if (continuous)
      EXPECT_LT(ball.WorldPosition().x, 1.0f) << "stopped at the wall";
    else
      EXPECT_GT(ball.WorldPosition().x, 2.0f) << "one step jumps over the wall";
  }
}

TEST_F(Settings, AChangeAfterTheStartTakesEffectAtOnce) {
  auto& settings = scene.CreateNode("Physics").AddComponent<engine::PhysicsSettings2D>();
  Steps(1);
  ASSERT_TRUE(World().ContinuousCollision());
  settings.SetContinuousCollision(false);
  EXPECT_FALSE(World().ContinuousCollision());
}

}  // namespace
