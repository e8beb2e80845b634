/*
 * Builds walls from test pictures and checks the bricks that come out, the state the level is left
 * in, and how a brick breaks. A test saves a picture, sets the level or the random seed where it
 * matters, and then calls StartBattle, which reads all of these, so the order can not be swapped.
 * The picture is sampled every 20 pixels in a grid of 30 columns by 35 rows, and sample (i, j)
 * lands at world (0.2 * i, 0.2 * j - 1.2). Failures that stop the game are read back from the
 * recorded fatal messages.
 */
#include "WallFixture.h"

#include "engine/math/Random.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/Block.h"

#include <cmath>

namespace walltest {
namespace {

struct Pixel {
  int x;
  int y;
  uint8_t alpha;
};

// One picture given as its set pixels, with the brick count it must yield; pixels not listed stay
// transparent.
struct SampleCase {
  const char* name;
  std::vector<Pixel> pixels;
  int bricks;
  engine::Vec2 near;  // where the only brick sits (before the jitter), when there is one
};

class WallSampling : public WallTest, public ::testing::WithParamInterface<SampleCase> {};

// An empty wall and a filled one take the same path up to the start of the level; they differ in
// the fatal message, which is expected exactly when no brick was made.
TEST_P(WallSampling, OpaqueSamplesBecomeBricksAndTheLevelStarts) {
  const SampleCase& c = GetParam();
  Picture picture;
  for (const Pixel& p : c.pixels) picture.Set(p.x, p.y, 200, 100, 50, p.alpha);
  SavePicture(picture);
  StartBattle();

  EXPECT_EQ(Wall().GetBrickCount(), c.bricks);
  // Has to stop the test on a mismatch, because front() below needs a list that is not empty.
  ASSERT_EQ(static_cast<int>(Wall().GetBrickList().size()), c.bricks);
  EXPECT_TRUE(Level().IsStarted()) << "the wall hands over to the level even when it is empty";
  EXPECT_EQ(Level().BrickCount(), c.bricks);
  // A level without a brick can not be played: the game stops, naming the picture.
  ASSERT_EQ(fatal.messages.size(), c.bricks == 0 ? 1u : 0u);
  if (c.bricks == 0) {
    EXPECT_NE(fatal.messages[0].find("wall_test.png"), std::string::npos) << fatal.messages[0];
  }
  if (c.bricks == 1) {
    const engine::Node* brick = Wall().GetBrickList().front();
    EXPECT_EQ(brick->Name(), "Block");
    // The jitter moves a brick by at most 0.02 on each axis; the remaining 0.005 is slack for
    // rounding and settling.
    EXPECT_NEAR(brick->WorldPosition().x, c.near.x, 0.025f);
    EXPECT_NEAR(brick->WorldPosition().y, c.near.y, 0.025f);
  }
}

// Alpha 128 is 128/255 = 0.502 and counts as opaque, while 127 gives 0.498 and does not. Pixel
// (580, 680) is sample (29, 34), the last one, so its brick sits at (5.8, 6.8 - 1.2 = 5.6). Pixels
// (10, 10) and (599, 699) are opaque but not on multiples of 20, so no sample meets them.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallSampling,
    ::testing::Values(SampleCase{"HalfAlphaIsOpaque", {{0, 0, 128}}, 1, {0.0f, -1.2f}},
                      SampleCase{"JustBelowHalf", {{0, 0, 127}}, 0, {}},
                      SampleCase{"Alpha049", {{0, 0, 125}}, 0, {}},
                      SampleCase{"LastSampleOnly", {{580, 680, 255}}, 1, {5.8f, 5.6f}},
                      SampleCase{"BetweenSamples", {{10, 10, 255}, {599, 699, 255}}, 0, {}},
                      SampleCase{"Transparent", {}, 0, {}}),
    [](const ::testing::TestParamInfo<SampleCase>& p) { return std::string(p.param.name); });

// A seeded random source rebuilds the wall exactly: a colour offset for every sample, then a
// position offset for each opaque one, column by column, bottom to top.
TEST_F(WallTest, SeededWallFollowsTheDrawOrder) {
  Picture picture;
  // Column 29 is listed before column 15 on purpose of order: bricks must follow the grid scan,
  // not this list.
  const std::vector<std::pair<int, int>> cells = {{0, 0}, {0, 34}, {3, 7}, {29, 0}, {15, 20}};
  for (auto [i, j] : cells) picture.Set(20 * i, 20 * j, static_cast<uint8_t>(8 * i), static_cast<uint8_t>(5 * j), 128, 255);
  SavePicture(picture);
  // Seeding must come right before the build, since any other draw in between would shift the
  // whole sequence compared below.
  runtime.GetRandom().Seed(4242);
  StartBattle();

  engine::Random expected(4242);
  std::vector<engine::Vec2> positions;
  std::vector<float> offsets;
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 35; ++j) {
      // Drawn before the opacity check, so transparent samples use up a number too; skipping it
      // for them would put every later brick out of step.
      const float c = expected.Range(-0.05f, 0.05f);
      bool opaque = false;
      for (auto cell : cells) opaque = opaque || cell == std::pair<int, int>{i, j};
      if (!opaque) continue;
      // A single draw serves both axes, so a brick shifts along the diagonal: cell (3, 7) sits at
      // (0.6 + r, 0.2 + r).
      const float r = expected.Range(-0.02f, 0.02f);
      positions.push_back({0.2f * static_cast<float>(i) + r, 0.2f * static_cast<float>(j) - 1.2f + r});
      offsets.push_back(c);
    }

  const auto& bricks = Wall().GetBrickList();
  ASSERT_EQ(bricks.size(), positions.size());
  std::size_t k = 0;
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 35; ++j) {
      bool opaque = false;
      for (auto cell : cells) opaque = opaque || cell == std::pair<int, int>{i, j};
      if (!opaque) continue;
      SCOPED_TRACE("cell " + std::to_string(i) + "," + std::to_string(j));
      EXPECT_NEAR(bricks[k]->WorldPosition().x, positions[k].x, 1e-3f);
      EXPECT_NEAR(bricks[k]->WorldPosition().y, positions[k].y, 1e-3f);
      const engine::Color tint = bricks[k]->GetComponent<engine::SpriteRenderer>()->Color();
      // The same offset goes to red, green and blue, and alpha stays at 1. Nothing is clamped: in
      // column 0 red is just the offset, which may be negative.
      EXPECT_FLOAT_EQ(tint.r, static_cast<float>(8 * i) / 255.0f + offsets[k]);
      EXPECT_FLOAT_EQ(tint.g, static_cast<float>(5 * j) / 255.0f + offsets[k]);
      EXPECT_FLOAT_EQ(tint.b, 128.0f / 255.0f + offsets[k]);
      EXPECT_FLOAT_EQ(tint.a, 1.0f);
      ++k;
    }
}

// The brick template hangs still on its joint and the wall falls asleep.
TEST_F(WallTest, FullWallHangsStillAndSleeps) {
  Picture picture;
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 35; ++j) picture.Set(20 * i, 20 * j, 255, 255, 255, 255);
  SavePicture(picture);
  StartBattle();
  // 30 * 35 samples, 50 more than the pool holds ready, so building the wall has to drain the
  // queue.
  ASSERT_EQ(Wall().GetBrickCount(), 1050);
  EXPECT_EQ(Pool().QueuedCount("Block"), 0u) << "the first 1000 bricks come from the pool";

  std::vector<engine::Vec2> before;
  for (const engine::Node* b : Wall().GetBrickList()) before.push_back(b->WorldPosition());
  Frames(120);
  float drift = 0.0f;
  for (std::size_t k = 0; k < before.size(); ++k)
    drift = std::max(drift, engine::Distance(before[k], Wall().GetBrickList()[k]->WorldPosition()));
  // The limit applies to the brick that moved furthest, not to an average.
  EXPECT_LT(drift, 2e-3f);
  EXPECT_EQ(engine::PhysicsWorld::Find(*scene)->AwakeBodyCount(), 0u);
}

TEST_F(WallTest, LevelBackgroundIsShown) {
  Picture picture;
  SavePicture(picture);
  // Set before the battle starts, so that the background is picked for this level; the neighbours
  // are checked as well to show that the others are off.
  Trevo::UserData::Instance().SetLevel(1);  // SceneId 1
  StartBattle();
  EXPECT_FALSE(scene->Find("Backgrounds/Bg0")->ActiveSelf());
  EXPECT_TRUE(scene->Find("Backgrounds/Bg1")->ActiveSelf());
  EXPECT_FALSE(scene->Find("Backgrounds/Bg2")->ActiveSelf());
}

struct BrokenPicture {
  const char* name;
  const char* bytes;  // nullptr: no file at all
};

class WallPictureFailure : public WallTest, public ::testing::WithParamInterface<BrokenPicture> {};

// Unlike an empty picture, which still starts the level, an unreadable one leaves it unstarted,
// with no oil timer and no events.
TEST_P(WallPictureFailure, StopsTheGameAndBuildsNoLevel) {
  if (GetParam().bytes != nullptr) {
    // The stream does not create directories; without this the file would not be written and the
    // case would silently repeat the missing one.
    fs::create_directories(PicturePath().parent_path());
    std::ofstream(PicturePath(), std::ios::binary) << GetParam().bytes;
  }
  StartBattle();
  Frames(3);
  EXPECT_EQ(Wall().GetBrickCount(), 0);
  EXPECT_TRUE(Wall().GetBrickList().empty());
  EXPECT_FALSE(Level().IsStarted());
  EXPECT_FALSE(runtime.GetTimers().IsRunning(Trevo::LevelController::OilTimerName));
  EXPECT_TRUE(events.empty());
  // The level can not be played: the game stops with the error line.
  ASSERT_EQ(fatal.messages.size(), 1u);
  // rfind from position 0 compares the start of the message only, leaving the reason at its end
  // open.
  EXPECT_EQ(fatal.messages[0].rfind("Can not level sprite 'Assets/GM/Gameplay/Res/Image/Levels/wall_test.png' from "
                                    "'Assets/GM/Gameplay/Res/Image/Levels/wall_test.png' with error message '",
                                    0),
            0u)
      << fatal.messages[0];
}

// A wall must name its brick and a level object that runs the level: without them the battle
// would never start (or count as won with no brick), so the scene is refused when it is read.
TEST_F(WallTest, AWallWithoutItsBrickOrLevelObjectIsNotLoaded) {
  struct Case {
    const char* name;
    const char* wall;
    const char* reason;
  };
  const Case cases[] = {
      {"no level object", R"({"type": "BricksController", "block": "Block"})", "key 'levelObject' is missing"},
      {"no brick", R"({"type": "BricksController", "levelObject": "Level"})", "key 'block' is missing"},
      {"a level object without a level controller", R"({"type": "BricksController", "block": "Block", "levelObject": "Props"})",
       "node 'Props' has no LevelController"},
  };
  // Must match the text in kBattleScene exactly, or find returns npos and replace throws.
  const std::string original = R"({"type": "BricksController", "block": "Block", "levelObject": "Level"})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so one replacement does not carry into the next.
    std::string text = kBattleScene;
    text.replace(text.find(original), original.size(), c.wall);
    engine::Scene made;
    std::string error;
    EXPECT_FALSE(engine::LoadSceneJson(text, registry, made, &error, &templates));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(made.Roots().size(), 0u) << "nothing of a refused scene is kept";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WallPictureFailure,
                         ::testing::Values(BrokenPicture{"Missing", nullptr}, BrokenPicture{"NotAPicture", "not a png"}),
                         [](const ::testing::TestParamInfo<BrokenPicture>& p) { return std::string(p.param.name); });

// hp 3 hit with 2: hangs with 1; the second hit breaks it; a third on the falling brick only
// lowers hp. Every hit marks the level busy.
TEST_F(WallTest, BrickTakesHitsAndBreaksOnce) {
  Picture picture;
  picture.Set(100, 300, 255, 255, 255, 255);
  SavePicture(picture);
  Trevo::UserData::Instance().SetLevel(1);  // BrickBlood 3
  StartBattle();
  ASSERT_EQ(Wall().GetBrickCount(), 1);
  engine::Node* node = Wall().GetBrickList().front();
  auto* brick = node->GetComponent<Trevo::Block>();
  auto* joint = node->GetComponent<engine::FixedJoint2D>();
  ASSERT_EQ(brick->Hp(), 3);

  struct Hit {
    int hp;
    bool broke;
    int counted;
  };
  // Damage is subtracted without a floor: 3 - 2 = 1, 1 - 2 = -1, -1 - 2 = -3. The broken count
  // stays at 1 after the third hit.
  const Hit expected[] = {{1, false, 0}, {-1, true, 1}, {-3, true, 1}};
  for (const Hit& h : expected) {
    // Lets the busy count move on from the previous hit, so the check below shows that this hit
    // set it again.
    for (int i = 0; i < 10; ++i) Level().Update();
    brick->Broke(2);
    EXPECT_EQ(brick->Hp(), h.hp);
    EXPECT_EQ(brick->IsBroke(), h.broke);
    EXPECT_EQ(joint->IsEnabled(), !h.broke);
    EXPECT_EQ(Level().BrokeNum(), h.counted);
    EXPECT_EQ(Level().OilCount(), Trevo::LevelController::BusyFrames);
  }
  // Released, it falls.
  const float y = node->WorldPosition().y;
  // The required drop of 0.05 is 25 times the drift allowed for a hanging wall, so settling can
  // not pass for a fall.
  Frames(10);
  EXPECT_LT(node->WorldPosition().y, y - 0.05f);
}

}  // namespace
}  // namespace walltest
