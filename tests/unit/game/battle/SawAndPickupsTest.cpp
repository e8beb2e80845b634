#include "WallFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/Block.h"
#include "game/battle/Gear.h"
#include "game/battle/Oil.h"
#include "game/battle/Tnt.h"
#include "game/data/Enums.h"
#include "game/events/GameEventFiring.h"

#include <functional>

namespace walltest {
namespace {

class SawTest : public WallTest {
 protected:
  // A wall from the cells (column, row) at `level`, the saw's size and power levels set.
  void Start(std::vector<std::pair<int, int>> cells, int level = 2, int sizeLevel = 1, int powerLevel = 1) {
    Picture picture;
    for (auto [i, j] : cells) picture.Set(20 * i, 20 * j, 255, 255, 255, 255);
    SavePicture(picture);
    auto& user = Trevo::UserData::Instance();
    user.SetLevel(level);
    user.SetAttributeLevel(Trevo::EAttributeType::SIZE, sizeLevel);
    user.SetAttributeLevel(Trevo::EAttributeType::POWER, powerLevel);
    StartBattle();
  }
  // A dynamic saw without gravity, named "Gear", at `at`; it runs from the next frame.
  engine::Node& AddSaw(engine::Vec2 at) {
    const std::string text = R"({"name": "Saw", "roots": [{"name": "Gear", "position": [)" + std::to_string(at.x) + "," +
                             std::to_string(at.y) + R"(], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "mass": 1},
        {"type": "CircleCollider2D", "radius": 0.2},
        {"type": "Gear"}]}]})";
    std::string error;
    EXPECT_TRUE(engine::LoadSceneJson(text, registry, *scene, &error, &templates)) << error;
    engine::Node& saw = *scene->GetRoot(scene->RootCount() - 1);
    body = saw.GetComponent<engine::Rigidbody2D>();
    return saw;
  }
  engine::Node& AddPickup(const char* name, engine::Vec2 at) {
    engine::Node& pickup = scene->Instantiate(Template(name));
    pickup.SetWorldPosition(at);
    return pickup;
  }
  // Drives the saw at `velocity` for `frames` frames.
  void Drive(engine::Vec2 velocity, int frames) {
    for (int i = 0; i < frames; ++i) {
      body->SetVelocity(velocity);
      Frame();
    }
  }
  // Through the pickup at (0, 3) from above, and out below.
  void PassThrough() {
    body->GetNode().SetWorldPosition({-1.0f, 4.0f});
    Drive({0.0f, -3.0f}, 45);
  }

  engine::Rigidbody2D* body = nullptr;
};

struct SawCase {
  const char* name;
  int sizeLevel;
  int powerLevel;
  float scale;
  int atk;
};

class SawScale : public SawTest, public ::testing::WithParamInterface<SawCase> {};

// Scale size * 0.5 / 100 and damage SawPower; a big saw adds 0.5 and makes every hit break.
TEST_P(SawScale, ComesFromTheAttributesAndTheBigSawGrowsIt) {
  const SawCase& c = GetParam();
  Start({{0, 0}}, 2, c.sizeLevel, c.powerLevel);
  engine::Node& saw = AddSaw({-1.0f, 4.0f});
  Frame();
  auto* gear = saw.GetComponent<Trevo::Gear>();
  EXPECT_FLOAT_EQ(saw.LocalScale().x, c.scale);
  EXPECT_FLOAT_EQ(saw.LocalScale().y, c.scale);
  EXPECT_EQ(gear->Atk(), c.atk);

  framework::LogCapture log;
  AddPickup("Bigsaw", {-1.0f, 3.0f});
  Drive({0.0f, -3.0f}, 45);
  EXPECT_EQ(scene->FindDeep("Bigsaw"), nullptr) << "the pickup is destroyed";
  EXPECT_FLOAT_EQ(saw.LocalScale().x, c.scale + 0.5f);
  EXPECT_FLOAT_EQ(saw.LocalScale().y, c.scale + 0.5f);
  EXPECT_EQ(gear->Atk(), 999999);
  EXPECT_EQ(SoundRequests(log, "big_saw"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SawScale,
                         ::testing::Values(SawCase{"Size100Power1", 1, 1, 0.5f, 1},
                                           SawCase{"Size120Power3", 2, 2, 0.6f, 3},
                                           // Different levels: the size comes from the size row,
                                           // the damage from the power row.
                                           SawCase{"Size120Power1", 2, 1, 0.6f, 1},
                                           SawCase{"Size100Power3", 1, 2, 0.5f, 3}),
                         [](const ::testing::TestParamInfo<SawCase>& p) { return std::string(p.param.name); });

struct GemCase {
  const char* name;
  std::function<int()> count;
};

class GemPickup : public SawTest, public ::testing::WithParamInterface<GemCase> {};

TEST_P(GemPickup, PaysOneDiamondAndGoes) {
  Start({{0, 0}});
  AddSaw({-1.0f, 4.0f});
  Frame();
  framework::LogCapture log;
  const int before = GetParam().count();
  AddPickup(GetParam().name, {-1.0f, 3.0f});
  Drive({0.0f, -3.0f}, 45);
  EXPECT_EQ(GetParam().count(), before + 1);
  EXPECT_EQ(scene->FindDeep(GetParam().name), nullptr);
  EXPECT_EQ(SoundRequests(log, "gem_pickup"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GemPickup,
    ::testing::Values(GemCase{"GemGreen", [] { return Trevo::UserData::Instance().AssetDiamondGreenCnt(); }},
                      GemCase{"GemBlue", [] { return Trevo::UserData::Instance().AssetDiamondBlueCnt(); }},
                      GemCase{"GemPurple", [] { return Trevo::UserData::Instance().AssetDiamondPurpleCnt(); }}),
    [](const ::testing::TestParamInfo<GemCase>& p) { return std::string(p.param.name); });

// A saw pressed against one brick while it slides along it over many frames: one contact start,
// one hit.
TEST_F(SawTest, SlidingAlongABrickIsOneHit) {
  Start({{5, 15}}, 1);  // BrickBlood 3
  engine::Node* brick = Wall().GetBrickList().front();
  const engine::Vec2 at = brick->WorldPosition();
  AddSaw({at.x + 0.09f + 0.1f + 0.02f, at.y - 0.06f});  // radius 0.2 at scale 0.5
  Frame();
  Drive({-0.6f, 0.0f}, 6);
  Drive({-0.05f, 0.2f}, 30);
  auto* block = brick->GetComponent<Trevo::Block>();
  EXPECT_EQ(block->Hp(), 2);
  EXPECT_FALSE(block->IsBroke());
}

struct OpenRequestCase {
  const char* name;
  const char* sound;  // played once by the effect
};

class PickupWhileAdOpen : public SawTest, public ::testing::WithParamInterface<OpenRequestCase> {};

// With an interstitial due and ready, the effect waits for the ad to close; touching the pickup
// again meanwhile asks nothing more, and the effect comes once.
TEST_P(PickupWhileAdOpen, TakesEffectOnce) {
  Start({{0, 0}, {0, 1}});
  engine::Node& saw = AddSaw({-1.0f, 4.0f});
  Frame();
  Trevo::AdData::Instance().SetBattleADInterLastSeconds(0.0f);
  phone->interReady = true;
  framework::LogCapture log;
  AddPickup(GetParam().name, {-1.0f, 3.0f});
  PassThrough();
  PassThrough();
  EXPECT_EQ(phone->interShows, 1);
  Frame();
  EXPECT_EQ(SoundRequests(log, GetParam().sound), 0) << "nothing before the ad closes";

  engine::JavaBridge::SendMessageTo("AdController", "OnInterClosed", "");
  engine::JavaBridge::DeliverMessages();
  Frames(2);
  EXPECT_EQ(SoundRequests(log, GetParam().sound), 1);
  if (std::string(GetParam().name) == "Bigsaw") {
    EXPECT_FLOAT_EQ(saw.LocalScale().x, 1.0f);
  }
  if (std::string(GetParam().name) == "Oil") {
    EXPECT_EQ(scene->FindDeep("Oil"), nullptr);
  }
  PassThrough();
  Frame();
  EXPECT_EQ(SoundRequests(log, GetParam().sound), 1);
  EXPECT_EQ(phone->interShows, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickupWhileAdOpen,
                         ::testing::Values(OpenRequestCase{"Bigsaw", "big_saw"}, OpenRequestCase{"Oil", "oil_refill"},
                                           OpenRequestCase{"Tnt", "bomb_explode"}),
                         [](const ::testing::TestParamInfo<OpenRequestCase>& p) { return std::string(p.param.name); });

// Once the level has ended (here by a settle event, as the debug panel ends it) the saw takes
// nothing: no gem is paid, no ad is asked for though one is due, every pickup stays in place.
TEST_F(SawTest, AfterTheEndEveryPickupIsLeftAlone) {
  Start({{0, 0}});
  engine::Node& saw = AddSaw({-1.0f, 4.0f});
  Frame();
  Trevo::FireGameEvent(Trevo::OnSettleEventArgs::Create(false));
  Frame();
  ASSERT_TRUE(Level().IsEnded());
  Trevo::AdData::Instance().SetBattleADInterLastSeconds(0.0f);
  phone->interReady = true;
  const auto& user = Trevo::UserData::Instance();
  const auto gems = [&user] {
    return user.AssetDiamondGreenCnt() + user.AssetDiamondBlueCnt() + user.AssetDiamondPurpleCnt();
  };
  const int gemsBefore = gems();
  const float scale = saw.LocalScale().x;
  for (const char* name : {"GemGreen", "GemBlue", "GemPurple", "Oil", "Tnt", "Bigsaw"}) {
    SCOPED_TRACE(name);
    engine::Node& pickup = AddPickup(name, {-1.0f, 3.0f});
    const std::weak_ptr<const void> alive = pickup.LivenessToken();
    PassThrough();
    const bool left = !alive.expired() && !pickup.IsDestroyed();
    EXPECT_TRUE(left);
    if (left) scene->Destroy(pickup);  // out of the way of the next one
    Frame();
  }
  EXPECT_EQ(gems(), gemsBefore);
  EXPECT_EQ(phone->interShows, 0);
  EXPECT_FLOAT_EQ(saw.LocalScale().x, scale);
}

TEST_F(SawTest, OilCanRefillsTheTank) {
  Start({{0, 0}, {0, 1}});
  AddSaw({-1.0f, 4.0f});
  for (int i = 0; i < 5; ++i) {
    for (int f = 0; f < Trevo::LevelController::BusyFrames; ++f) Level().Update();
    Level().Oiluse();
  }
  ASSERT_LT(Level().OilNum(), 60);
  AddPickup("Oil", {-1.0f, 3.0f});
  PassThrough();
  EXPECT_EQ(Level().OilNum(), 60);
  EXPECT_FALSE(Level().OilUsing());
  EXPECT_EQ(scene->FindDeep("Oil"), nullptr);
}

// Bricks at distance 1.0 and 1.01 from the bomb: only the first breaks and it is thrown by the
// force 10 * d; a brick already falling is left alone.
TEST_F(SawTest, BombBreaksHangingBricksWithinOneUnit) {
  Start({{29, 34}, {29, 33}});
  const engine::Node& blockTemplate = Template("Block");
  engine::Node& inside = Pool().spawn(blockTemplate, {-1.0f, 3.0f});
  engine::Node& outside = Pool().spawn(blockTemplate, {-2.0f, 4.01f});
  engine::Node& falling = Pool().spawn(blockTemplate, {-2.5f, 3.0f});
  for (engine::Node* b : {&inside, &outside, &falling}) Wall().GetBrickList().push_back(b);
  engine::Node& bomb = AddPickup("Tnt", {-2.0f, 3.0f});
  Frame();
  falling.GetComponent<engine::FixedJoint2D>()->SetEnabled(false);
  falling.GetComponent<Trevo::Block>()->SetBroked();

  framework::LogCapture log;
  bomb.GetComponent<Trevo::Tnt>()->GetAward();
  EXPECT_FALSE(inside.GetComponent<engine::FixedJoint2D>()->IsEnabled());
  EXPECT_TRUE(inside.GetComponent<Trevo::Block>()->IsBroke());
  EXPECT_EQ(inside.GetComponent<Trevo::Block>()->Hp(), 1) << "the bomb does not touch hit points";
  EXPECT_TRUE(outside.GetComponent<engine::FixedJoint2D>()->IsEnabled());
  EXPECT_FALSE(outside.GetComponent<Trevo::Block>()->IsBroke());
  EXPECT_EQ(Level().BrokeNum(), 1);

  EXPECT_FALSE(bomb.GetComponent<engine::SpriteRenderer>()->Enabled());
  EXPECT_FALSE(bomb.GetComponent<engine::BoxCollider2D>()->IsEnabled());
  EXPECT_TRUE(bomb.GetChild(0)->ActiveSelf());
  EXPECT_FALSE(bomb.GetChild(1)->ActiveSelf());

  auto* thrown = inside.GetComponent<engine::Rigidbody2D>();
  const float mass = thrown->EffectiveMass();
  ASSERT_GT(mass, 0.0f);
  Frames(3);
  EXPECT_NEAR(thrown->Velocity().x, 10.0f * 1.0f / mass * 0.02f, 0.02f);
  EXPECT_EQ(outside.GetComponent<engine::Rigidbody2D>()->Velocity().x, 0.0f);
  EXPECT_EQ(SoundRequests(log, "bomb_explode"), 1);

  bomb.GetComponent<Trevo::Tnt>()->GetAward();
  Frames(30);
  EXPECT_EQ(SoundRequests(log, "bomb_explode"), 1) << "a bomb goes off once";
  EXPECT_FALSE(bomb.GetChild(0)->ActiveSelf()) << "the explosion plays once";
}

// The bomb among the last hanging bricks completes the wall: the win comes from the bomb.
TEST_F(SawTest, BombCanWinTheLevel) {
  Start({{0, 10}, {1, 10}});
  const engine::Vec2 at = Wall().GetBrickList().front()->WorldPosition();
  // Above the two bricks, within reach of both; the saw comes down onto the bomb only.
  engine::Node& bomb = AddPickup("Tnt", at + engine::Vec2{0.1f, 0.5f});
  AddSaw({at.x + 0.1f, at.y + 1.7f});
  Frame();
  Drive({0.0f, -3.0f}, 24);
  EXPECT_TRUE(bomb.GetComponent<Trevo::Tnt>()->HasExploded());
  EXPECT_EQ(Level().BrokeNum(), 2);
  EXPECT_TRUE(Level().IsEnded());
  Frame();
  ASSERT_EQ(Count(Trevo::OnSettleEventArgs::EventId), 1);
  EXPECT_EQ(Events(Trevo::OnSettleEventArgs::EventId).front().value, 1.0f);
}

}  // namespace
}  // namespace walltest
