// The particle emitter: bursts from a pool of sprites that fly, fall, fade and hide on game
// time, reuse the oldest slot when full, repeat exactly for a seed, allocate nothing per frame,
// and refuse bad scene data.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneData.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ParticleEmitter;
using engine::Vec2;

// Fixture whose registry and runtime live as long as one test. SetUp fills the registry before
// Make loads a scene, because the loader looks up the ParticleEmitter type there. Nothing moves by
// itself: a test steps the runtime with Frame, or a single emitter with Advance.
class ParticleEmitterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine::RegisterRenderComponents(registry)); }

  // An emitter from scene data fields (without braces), in the runtime.
  ParticleEmitter& Make(const std::string& fields, std::string name = "Sparks") {
    // The given fields follow a comma, so at least one is needed to keep the JSON valid. The
    // sprite is already given here and must not be repeated.
    const std::string text = R"({"name": "S", "roots": [{"name": ")" + name +
                             R"(", "components": [{"type": "ParticleEmitter", "sprite": "spark.png", )" + fields + "}]}]}";
    auto scene = std::make_unique<engine::Scene>();
    std::string error;
    EXPECT_TRUE(engine::LoadSceneJson(text, registry, *scene, &error)) << error;
    // The runtime takes over the scene, so the local pointer is empty from here on and the emitter
    // is looked up through the returned reference.
    engine::Scene& added = runtime.AddScene(std::move(scene));
    return *added.Find(name)->GetComponent<ParticleEmitter>();
  }

  // One whole turn of the runtime. The first call after Make also starts the emitter, so tests run
  // it once before their first Emit.
  void Frame(float seconds = 1.0f / 60.0f) {
    runtime.BeginFrame(seconds);
    runtime.RunSceneUpdates();
    runtime.EndFrame();
  }

  // The shown particles' sprites.
  static std::vector<const engine::SpriteRenderer*> Shown(const ParticleEmitter& emitter) {
    // The pool's sprites are children of the emitter's node and stay there when hidden; the
    // enabled flag alone tells a shown particle. Every child must carry a SpriteRenderer, since
    // the flag is read without a null check.
    std::vector<const engine::SpriteRenderer*> out;
    const engine::Node& node = emitter.GetNode();
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      if (const auto* s = node.GetChild(i)->GetComponent<engine::SpriteRenderer>(); s->Enabled()) out.push_back(s);
    return out;
  }

  engine::ComponentRegistry registry;
  engine::Runtime runtime;
};

TEST_F(ParticleEmitterTest, ABurstFliesFallsFadesAndHides) {
  // Both ends of the life and speed ranges are equal, and the spread is 0, so the seed has no say
  // and exact positions can be expected.
  ParticleEmitter& sparks = Make(R"("capacity": 8, "life": [1, 1], "speed": [2, 2], "spread": 0, "size": [0.2, 0.1],
      "endScale": 0, "color": [1, 0.5, 0, 1], "endColor": [0, 0, 1, 0], "gravity": -4, "alignToVelocity": true)");
  Frame();  // Start makes the pool
  ASSERT_EQ(sparks.GetNode().ChildCount(), 8u);
  EXPECT_TRUE(Shown(sparks).empty()) << "nothing shows before a burst";

  sparks.Emit({1, 2}, {3, 0}, 3);  // along +x, any length
  EXPECT_EQ(sparks.LiveCount(), 3);
  ASSERT_EQ(Shown(sparks).size(), 3u);
  // Half of the 1 s life passes. From (1, 2), velocity (2, -2) over 0.5 s leads to (2, 1). Width
  // goes from 0.2 to 0.1, red from 1 to 0.5 and alpha from 1 to 0.5. The flight points at -45
  // degrees, which is below the -40 checked.
  sparks.Advance(0.5f);
  const engine::SpriteRenderer& one = *Shown(sparks).front();
  // One step of 0.5 s: the pull of gravity first changes the velocity to (2, -2), which moves it.
  EXPECT_NEAR(one.GetNode().WorldPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(one.GetNode().WorldPosition().y, 2.0f - 1.0f, 1e-4f);
  EXPECT_NEAR(one.Size().x, 0.1f, 1e-4f) << "half way to endScale 0";
  EXPECT_NEAR(one.Color().r, 0.5f, 1e-4f);
  EXPECT_NEAR(one.Color().a, 0.5f, 1e-4f);
  EXPECT_LT(one.GetNode().WorldRotation(), -40.0f) << "turned along its flight, now heading down";
  // The age is now 0.5 + 0.6 = 1.1 s, past the life of 1 s.
  sparks.Advance(0.6f);
  EXPECT_EQ(sparks.LiveCount(), 0);
  EXPECT_TRUE(Shown(sparks).empty()) << "a particle whose life is over is hidden";
}

TEST_F(ParticleEmitterTest, AFullPoolThrowsItsOldestParticlesAgain) {
  // With speed 0 a particle starts and stays at its burst's place, so its position tells which
  // burst threw it.
  ParticleEmitter& sparks = Make(R"("capacity": 4, "life": [1, 1], "speed": [0, 0])");
  Frame();
  sparks.Emit({0, 0}, {}, 3);
  sparks.Advance(0.5f);
  sparks.Emit({5, 5}, {}, 3);  // one free slot, then the two oldest
  EXPECT_EQ(sparks.LiveCount(), 4);
  int atNewPlace = 0;
  for (const auto* s : Shown(sparks)) atNewPlace += s->GetNode().WorldPosition() == Vec2(5, 5) ? 1 : 0;
  EXPECT_EQ(atNewPlace, 3);
  // The survivor of the first burst reaches 1.1 s and ends, while the three of the second are only
  // 0.6 s old.
  sparks.Advance(0.6f);
  EXPECT_EQ(sparks.LiveCount(), 3) << "the one left from the first burst is over";
}

TEST_F(ParticleEmitterTest, TheSameSeedThrowsTheSameBurstAndGameTimeMovesIt) {
  ParticleEmitter& a = Make(R"("seed": 7, "speed": [1, 5], "life": [0.5, 1])", "A");
  ParticleEmitter& b = Make(R"("seed": 7, "speed": [1, 5], "life": [0.5, 1])", "B");
  Frame();
  a.Emit({0, 0}, {0, 1}, 5);
  b.Emit({0, 0}, {0, 1}, 5);
  // Ten frames are about 0.17 s, less than the shortest life of 0.5 s, so all five particles are
  // still shown and front() below has an element.
  for (int i = 0; i < 10; ++i) Frame();
  const auto shownA = Shown(a);
  const auto shownB = Shown(b);
  ASSERT_EQ(shownA.size(), shownB.size());
  for (std::size_t i = 0; i < shownA.size(); ++i)
    EXPECT_EQ(shownA[i]->GetNode().WorldPosition(), shownB[i]->GetNode().WorldPosition());

  const Vec2 before = shownA.front()->GetNode().WorldPosition();
  // Frame still passes 1/60 s to the runtime; only the scaled game time stands still, and the
  // particles must follow that one.
  runtime.GetTime().SetTimeScale(0.0f);  // the game stands still (an ad on screen)
  Frame();
  EXPECT_EQ(shownA.front()->GetNode().WorldPosition(), before);
}

TEST_F(ParticleEmitterTest, AFrameWithParticlesInFlightAllocatesNothing) {
  ParticleEmitter& sparks = Make(R"("capacity": 64, "life": [0.5, 1], "alignToVelocity": true)");
  Frame();
  sparks.Emit({0, 0}, {1, 1}, 10);
  // Making the pool and the first frame in flight may allocate, so both are done before the
  // counter starts.
  Frame();
  trevo_test::AllocationCounter counter;
  // Ten particles plus six per frame fill the 64 slots at the ninth burst. All 21 frames take 0.35
  // s, less than the shortest life, so later bursts must take slots still in flight, and that path
  // may not allocate either.
  for (int i = 0; i < 20; ++i) {
    sparks.Emit({0, 0}, {1, 0}, 6);
    Frame();
  }
  EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(ParticleEmitterTest, BadSceneDataIsRefusedWithTheKey) {
  // Each case breaks one rule: a bound out of range, a range whose low end is above its high end,
  // or an unknown key, which is refused rather than skipped.
  const struct {
    const char* fields;
    const char* error;
  } cases[] = {
      {R"("capacity": 0)", "capacity"},
      {R"("capacity": 100000)", "capacity"},
      {R"("life": [0, 1])", "life"},
      {R"("life": [2, 1])", "life"},
      {R"("speed": [-1, 1])", "speed"},
      {R"("spread": 200)", "spread"},
      {R"("size": [0, 1])", "size"},
      {R"("endScale": -1)", "endScale"},
      {R"("drag": -0.5)", "drag"},
      {R"("colour": [1, 1, 1])", "colour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    const std::string text = R"({"name": "S", "roots": [{"name": "E", "components": [{"type": "ParticleEmitter", )" +
                             std::string(c.fields) + "}]}]}";
    engine::Scene scene;
    std::string error;
    EXPECT_FALSE(engine::LoadSceneJson(text, registry, scene, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
