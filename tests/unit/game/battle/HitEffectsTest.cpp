// What the battle shows of its hits: sparks where the saw strikes a brick, a darker brick for
// every hit point it has lost, a coin pop where a broken brick pays, and a short camera shake
// with a burst of sparks when a bomb goes off. None of it changes the game.
#include "WallFixture.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/Block.h"
#include "game/battle/Tnt.h"
#include "game/data/Enums.h"

#include <algorithm>
#include <cmath>

namespace walltest {
namespace {

// The test battle scene with a camera and the effects.
const std::string kSceneWithEffects = [] {
  // The battle scene text is parsed and extended, not copied, so these tests run on the same wall,
  // pool and templates as the other battle tests.
  nlohmann::json scene = nlohmann::json::parse(kBattleScene);
  scene["roots"].push_back(nlohmann::json::parse(R"({"name": "Camera", "components": [{"type": "Camera"}]})"));
  // The paths given to BattleEffects are the ones Emitter and Camera look up below, so a renamed
  // node must change in both places. The tests also count on the numbers: 4 sparks a hit, 20 a
  // bomb, and a shake of at most 0.3 a side for 0.3 s.
  scene["roots"].push_back(nlohmann::json::parse(R"({"name": "Effects",
    "components": [{"type": "BattleEffects", "sparks": "Effects/Sparks", "sparksPerHit": 4, "sparksPerBomb": 20,
                    "coinPop": "Effects/CoinPop", "camera": "Camera", "shakeAmplitude": 0.3, "shakeSeconds": 0.3}],
    "children": [
      {"name": "Sparks", "components": [{"type": "ParticleEmitter", "capacity": 64, "life": [0.2, 0.3]}]},
      {"name": "CoinPop", "components": [{"type": "ParticleEmitter", "capacity": 16, "life": [0.4, 0.4]}]}]})"));
  return scene.dump();
}();

class HitEffectsTest : public WallTest {
 protected:
  void SetUp() override {
    WallTest::SetUp();
    // Must come before Start, which loads a scene that names this type.
    ASSERT_TRUE(registry.RegisterType<Trevo::BattleEffects>("BattleEffects"));
  }
  // A wall of white bricks in the cells (column, row) at `level`, power at `powerLevel`.
  void Start(std::vector<std::pair<int, int>> cells, int level, int powerLevel = 1) {
    Picture picture;
    // A cell is 20 pixels wide, so cell (5, 15) is drawn by the single pixel (100, 300).
    for (auto [i, j] : cells) picture.Set(20 * i, 20 * j, 200, 100, 50, 255);
    SavePicture(picture);
    // Level and power are stored before the battle starts, so that it starts with them.
    Trevo::UserData::Instance().SetLevel(level);
    Trevo::UserData::Instance().SetAttributeLevel(Trevo::EAttributeType::POWER, powerLevel);
    StartBattle(kSceneWithEffects.c_str());
    Frame();  // the effects find their parts
  }
  engine::ParticleEmitter& Emitter(const char* path) { return *scene->Find(path)->GetComponent<engine::ParticleEmitter>(); }
  engine::Camera2D& Camera() { return *scene->Find("Camera")->GetComponent<engine::Camera2D>(); }
};

TEST_F(HitEffectsTest, ABrickDarkensByTheShareOfHitPointsLostAndPopsACoinWhenItBreaks) {
  Start({{5, 5}}, 1);  // BrickBlood 3
  engine::Node& brick = *Wall().GetBrickList().front();
  auto& block = *brick.GetComponent<Trevo::Block>();
  auto& sprite = *brick.GetComponent<engine::SpriteRenderer>();
  // A copy, since the sprite's own colour changes with the first hit.
  const engine::Color unhurt = sprite.Color();
  const float shade = block.damageShade;
  // With a shade of 1 every brightness expected below would be 1, and a brick that never darkens
  // would pass.
  ASSERT_LT(shade, 1.0f);
  struct Step {
    int hpLeft;
    float brightness;
  };
  // Brightness falls in a straight line from 1 at full hit points to the shade at none: shade + (1
  // - shade) * hpLeft / 3. A shade of 0.4 would give 0.8, 0.6 and 0.4.
  for (const Step s : {Step{2, shade + (1 - shade) * 2 / 3}, Step{1, shade + (1 - shade) / 3}, Step{0, shade}}) {
    SCOPED_TRACE(s.hpLeft);
    // Checked before the hit, so the last pass proves that two hits with one hit point left have
    // popped nothing.
    EXPECT_EQ(Emitter("Effects/CoinPop").LiveCount(), 0) << "no pop while the brick hangs";
    block.Broke(1);
    EXPECT_NEAR(sprite.Color().r, unhurt.r * s.brightness, 1e-4f);
    EXPECT_NEAR(sprite.Color().b, unhurt.b * s.brightness, 1e-4f);
    EXPECT_EQ(sprite.Color().a, unhurt.a);
  }
  EXPECT_TRUE(block.IsBroke());
  EXPECT_EQ(Emitter("Effects/CoinPop").LiveCount(), 1) << "the broken brick pays with a pop";
  const engine::Color fallen = sprite.Color();
  // No frame has run since the breaking hit, so the first pop is still alive and a second one
  // would make the count 2.
  block.Broke(1);
  EXPECT_EQ(sprite.Color(), fallen) << "a hit on a falling brick shows nothing more";
  EXPECT_EQ(Emitter("Effects/CoinPop").LiveCount(), 1);
}

TEST_F(HitEffectsTest, TheSawThrowsSparksWhereItStrikes) {
  Start({{5, 15}}, 1);
  const engine::Vec2 at = Wall().GetBrickList().front()->WorldPosition();
  // The saw starts 0.8 to the left of the brick at the same height, with no gravity to pull it off
  // the line.
  const std::string text = R"({"name": "Saw", "roots": [{"name": "Gear", "position": [)" + std::to_string(at.x - 0.8f) + "," +
                           std::to_string(at.y) + R"(], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0, "mass": 1}, {"type": "CircleCollider2D", "radius": 0.2},
      {"type": "Gear"}]}]})";
  std::string error;
  ASSERT_TRUE(engine::LoadSceneJson(text, registry, *scene, &error, &templates)) << error;
  // The saw's scene is loaded into the running one, so its only root is the last.
  auto* saw = scene->GetRoot(scene->RootCount() - 1)->GetComponent<engine::Rigidbody2D>();
  Frame();
  int hitFrame = -1;
  // At 3 units a second, 40 frames of 1/60 s cover 2 units, well over the 0.8 to the brick. The
  // loop ends at the first sparks, before they can die or a second hit can add more.
  for (int f = 0; f < 40 && hitFrame < 0; ++f) {
    // Set anew each frame, so nothing that slows the saw on the way can keep it from arriving.
    saw->SetVelocity({3.0f, 0.0f});
    Frame();
    if (Emitter("Effects/Sparks").LiveCount() > 0) hitFrame = f;
  }
  ASSERT_GE(hitFrame, 0) << "a hit throws sparks";
  EXPECT_EQ(Emitter("Effects/Sparks").LiveCount(), 4);
  EXPECT_EQ(Wall().GetBrickList().front()->GetComponent<Trevo::Block>()->Hp(), 2) << "in the frame of the hit";
  const engine::Node& sparks = Emitter("Effects/Sparks").GetNode();
  for (std::size_t i = 0; i < sparks.ChildCount(); ++i) {
    const engine::Node& spark = *sparks.GetChild(i);
    // Particles with a disabled sprite are not showing, and their positions mean nothing here.
    if (!spark.GetComponent<engine::SpriteRenderer>()->Enabled()) continue;
    // Measured from the brick's centre: sparks thrown from the saw's starting point, 0.8 away,
    // would fail.
    EXPECT_LT(engine::Distance(spark.WorldPosition(), at), 0.4f) << "the sparks start at the contact";
  }
}

TEST_F(HitEffectsTest, ABombShakesTheViewBrieflyAndThrowsSparksAndPops) {
  // Three neighbouring cells, at a level whose bricks have one hit point, so one blast can break
  // them all.
  Start({{29, 34}, {29, 33}, {28, 34}}, 2);
  const engine::Vec2 at = Wall().GetBrickList().front()->WorldPosition();
  engine::Node& bomb = scene->Instantiate(Template("Tnt"));
  bomb.SetWorldPosition(at + engine::Vec2{0.1f, 0.1f});
  Frame();
  const engine::Vec2 cameraAt = Camera().GetNode().WorldPosition();
  // Called directly, without a saw, and the counts are read before another frame can age the
  // particles.
  bomb.GetComponent<Trevo::Tnt>()->GetAward();
  EXPECT_EQ(Emitter("Effects/Sparks").LiveCount(), 20);
  EXPECT_EQ(Emitter("Effects/CoinPop").LiveCount(), 3) << "one pop for each brick the bomb breaks";
  // The peak over 12 frames is kept, because the offset in a single frame may be close to zero.
  float largest = 0.0f;
  for (int f = 0; f < 12; ++f) {
    Frame();
    largest = std::max(largest, Camera().ViewOffset().Length());
    // Each axis may reach 0.3, so the longest offset is the diagonal, about 0.424, plus rounding.
    EXPECT_LE(Camera().ViewOffset().Length(), 0.3f * std::sqrt(2.0f) + 1e-4f);
  }
  EXPECT_GT(largest, 0.1f) << "the view shakes";
  EXPECT_EQ(Camera().GetNode().WorldPosition(), cameraAt) << "the camera node itself stays";
  // With the 12 frames above this makes 22, about 0.37 s.
  Frames(10);  // past 0.3 s
  EXPECT_EQ(Camera().ViewOffset(), engine::Vec2(0, 0));
  EXPECT_EQ(scene->Find("Effects")->GetComponent<Trevo::BattleEffects>()->ShakeLeft(), 0.0f);
}

}  // namespace
}  // namespace walltest
