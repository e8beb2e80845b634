#include "WallFixture.h"

#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Collision.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/Block.h"

#include <cmath>
#include <set>

namespace walltest {
namespace {

class PoolTest : public WallTest {
 protected:
  void SetUp() override {
    WallTest::SetUp();
    if (HasFatalFailure()) return;
    Picture empty;
    SavePicture(empty);
    StartBattle();
  }
};

TEST_F(PoolTest, PreloadsInactiveNamedCopies) {
  EXPECT_EQ(Pool().QueuedCount("Gold"), 50u);
  EXPECT_EQ(Pool().QueuedCount("Block"), 1000u);
  const engine::Node& node = Pool().GetNode();
  ASSERT_EQ(node.ChildCount(), 1050u);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const engine::Node* child = node.GetChild(i);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_EQ(child->Name(), i < 50 ? "Gold" : "Block") << i;
  }
}

TEST_F(PoolTest, SpawnsFirstInFirstOutAndPlacesTheObject) {
  const engine::Node& block = Template("Block");
  engine::Node* first = Pool().GetNode().GetChild(50);
  engine::Node* second = Pool().GetNode().GetChild(51);
  first->SetLocalRotation(30.0f);

  engine::Node& a = Pool().spawn(block, {1.5f, 2.5f});
  EXPECT_EQ(&a, first);
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_EQ(a.WorldPosition(), (engine::Vec2{1.5f, 2.5f}));
  EXPECT_EQ(a.WorldRotation(), 0.0f);
  EXPECT_EQ(a.Parent(), &Pool().GetNode()) << "a spawned object stays a child of the pool";
  EXPECT_EQ(&Pool().spawn(block, {0, 0}), second);
  EXPECT_EQ(Pool().QueuedCount("Block"), 998u);

  // A returned object waits behind the ones already queued.
  Pool().despawn(a);
  EXPECT_FALSE(a.ActiveSelf());
  for (int i = 0; i < 998; ++i) ASSERT_NE(&Pool().spawn(block, {0, 0}), &a);
  EXPECT_EQ(&Pool().spawn(block, {0, 0}), &a);

  // An empty queue makes a new copy, a root of the scene, named as the template.
  const std::size_t roots = scene->RootCount();
  engine::Node& made = Pool().spawn(block, {-1.0f, 0.5f});
  EXPECT_EQ(made.Parent(), nullptr);
  EXPECT_EQ(scene->RootCount(), roots + 1);
  EXPECT_EQ(made.Name(), "Block");
  EXPECT_EQ(made.WorldPosition(), (engine::Vec2{-1.0f, 0.5f}));
}

TEST_F(PoolTest, RespawnedBodyStartsAtRest) {
  engine::Node& coin = Pool().spawn(Template("Gold"), {3.0f, 3.0f});
  Frames(20);
  auto* body = coin.GetComponent<engine::Rigidbody2D>();
  ASSERT_LT(body->Velocity().y, -1.0f);
  Pool().despawn(coin);
  for (int i = 0; i < 49; ++i) Pool().spawn(Template("Gold"), {0, 0});
  ASSERT_EQ(&Pool().spawn(Template("Gold"), {3.0f, 3.0f}), &coin);
  EXPECT_EQ(body->Velocity(), (engine::Vec2{}));
  EXPECT_EQ(body->AngularVelocity(), 0.0f);
}

TEST_F(PoolTest, KeepsAtMostAThousandPerName) {
  const engine::Node& block = Template("Block");
  engine::Node& taken = Pool().spawn(block, {0, 0});
  engine::Node& extra = scene->Instantiate(block);
  Pool().despawn(extra);
  ASSERT_EQ(Pool().QueuedCount("Block"), 1000u);
  Pool().despawn(taken);
  EXPECT_TRUE(taken.IsDestroyed());
  EXPECT_EQ(Pool().QueuedCount("Block"), 1000u);
}

TEST_F(PoolTest, ForeignAndRepeatedDespawnsAreSafe) {
  framework::LogCapture log;
  engine::Node& stranger = scene->CreateNode("Stranger");
  Pool().despawn(stranger);
  EXPECT_TRUE(stranger.IsDestroyed());
  EXPECT_TRUE(log.Has(framework::LogLevel::Warning, "Object pool has no queue for 'Stranger'; the object is destroyed."));

  engine::Node& coin = Pool().spawn(Template("Gold"), {0, 0});
  Pool().despawn(coin);
  Pool().despawn(coin);
  EXPECT_EQ(Pool().QueuedCount("Gold"), 50u) << "a second despawn must not queue the object twice";
  Frame();
}

// A broken brick falls into the "Airwall" zone: it leaves the list (the count stays), goes back
// to the pool, and one coin appears at (-2.54, -2.2), spinning; the coin rolls into "Recycle"
// and goes back to the pool with sound 10009.
TEST_F(WallTest, BrokenBrickTurnsIntoACoin) {
  Picture picture;
  picture.Set(100, 0, 255, 255, 255, 255);
  SavePicture(picture);
  Trevo::UserData::Instance().SetLevel(2);  // BrickBlood 1
  StartBattle();
  ASSERT_EQ(Wall().GetBrickCount(), 1);
  engine::Node* brick = Wall().GetBrickList().front();
  brick->GetComponent<Trevo::Block>()->Broke(1);

  int frames = 0;
  while (!Wall().GetBrickList().empty() && frames < 180) {
    Frame();
    ++frames;
  }
  ASSERT_TRUE(Wall().GetBrickList().empty()) << "the brick never reached the Airwall zone";
  EXPECT_EQ(Wall().GetBrickCount(), 1);
  EXPECT_EQ(Level().BrickCount(), 1);
  EXPECT_FALSE(brick->ActiveSelf());
  EXPECT_EQ(Pool().QueuedCount("Block"), 1000u);
  EXPECT_EQ(Pool().QueuedCount("Gold"), 49u);

  engine::Node* coin = nullptr;
  int activeCoins = 0;
  for (std::size_t i = 0; i < Pool().GetNode().ChildCount(); ++i) {
    engine::Node* child = Pool().GetNode().GetChild(i);
    if (child->Name() == "Gold" && child->ActiveSelf()) {
      coin = child;
      ++activeCoins;
    }
  }
  ASSERT_EQ(activeCoins, 1);
  EXPECT_NEAR(coin->WorldPosition().x, -2.54f, 0.05f);
  EXPECT_NEAR(coin->WorldPosition().y, -2.2f, 0.05f);

  framework::LogCapture log;
  Frames(3);
  EXPECT_LT(coin->GetComponent<engine::Rigidbody2D>()->AngularVelocity(), 0.0f) << "coins spin clockwise";
  frames = 0;
  while (coin->ActiveSelf() && frames < 180) {
    Frame();
    ++frames;
  }
  EXPECT_FALSE(coin->ActiveSelf()) << "the coin never reached Recycle";
  EXPECT_EQ(Pool().QueuedCount("Gold"), 50u);
  Frame();
  EXPECT_EQ(SoundRequests(log, "coin_drop"), 1);
}

// A bomb can throw a broken brick over the recycler or past the floor's end, where it would fall
// for ever and its coin never come: once it falls below the battle it is recycled as if it had
// reached the zone, once. A hanging brick is never taken for a fallen one.
TEST_F(WallTest, ABrokenBrickThrownOutOfTheBattleStillTurnsIntoOneCoin) {
  Picture picture;
  picture.Set(100, 0, 255, 255, 255, 255);
  picture.Set(120, 0, 255, 255, 255, 255);
  SavePicture(picture);
  Trevo::UserData::Instance().SetLevel(2);  // BrickBlood 1
  StartBattle();
  ASSERT_EQ(Wall().GetBrickCount(), 2);
  engine::Node* thrown = Wall().GetBrickList().front();
  engine::Node* hanging = Wall().GetBrickList().back();
  thrown->GetComponent<Trevo::Block>()->Broke(1);
  // Where a blast sends it: beyond the recycler, high up, off every floor.
  thrown->SetWorldPosition({60.0f, 12.0f});
  thrown->GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, 0.0f});

  int frames = 0;
  while (thrown->ActiveSelf() && frames < 600) {
    Frame();
    ++frames;
  }
  ASSERT_FALSE(thrown->ActiveSelf()) << "the thrown brick fell for ever";
  EXPECT_EQ(Wall().GetBrickList(), std::vector<engine::Node*>{hanging});
  EXPECT_EQ(Pool().QueuedCount("Gold"), 49u) << "one coin for the thrown brick";
  Frames(120);
  EXPECT_TRUE(hanging->ActiveSelf()) << "a hanging brick is not a fallen one";
  EXPECT_EQ(Wall().GetBrickList().size(), 1u);
}

// A coin goes back to the pool only at "Recycle": landing on any other collider (a floor, the
// wall's bricks) leaves it rolling.
TEST_F(WallTest, ACoinThatLandsElsewhereKeepsRolling) {
  Picture picture;
  picture.Set(100, 0, 255, 255, 255, 255);
  SavePicture(picture);
  StartBattle();
  engine::Node& floor = scene->CreateNode("Floor");
  floor.SetWorldPosition({3.0f, -2.0f});
  floor.AddComponent<engine::BoxCollider2D>().SetSize({8.0f, 0.4f});
  engine::Node& coin = Pool().spawn(Template("Gold"), {3.0f, -1.0f});
  Frames(60);
  EXPECT_TRUE(coin.ActiveSelf()) << "a floor is not the recycler";
  EXPECT_NEAR(coin.WorldPosition().y, -1.68f, 0.05f) << "the coin rests on the floor";
  EXPECT_EQ(Pool().QueuedCount("Gold"), 49u);
}

// Each recycled brick pushes its coin once with a continuous force (k, 0), k a whole number
// drawn from -4 to 3: one step later the coin moves sideways at k / mass * step. The bricks
// reach the zone one at a time and each coin goes back to the pool before the next, so no coin
// touches another.
TEST_F(WallTest, RecycledBricksPushTheirCoinsWithWholeForcesFromMinusFourToThree) {
  Picture picture;
  for (int n = 0; n < 70; ++n) picture.Set(20 * (n / 35), 20 * (n % 35), 255, 255, 255, 255);
  SavePicture(picture);
  StartBattle();
  ASSERT_EQ(Wall().GetBrickCount(), 70);
  engine::Collision airwall;
  airwall.other = scene->Find("Airwall");
  ASSERT_NE(airwall.other, nullptr);

  std::set<int> forces;
  for (engine::Node* brick : std::vector<engine::Node*>(Wall().GetBrickList())) {
    brick->GetComponent<Trevo::Block>()->OnTriggerEnter(airwall);
    engine::Node* coin = nullptr;
    for (std::size_t i = 0; i < Pool().GetNode().ChildCount(); ++i) {
      engine::Node* child = Pool().GetNode().GetChild(i);
      if (child->Name() == "Gold" && child->ActiveSelf()) coin = child;
    }
    ASSERT_NE(coin, nullptr);
    Frames(2);  // at least one fixed step; the force acts in the first only
    auto* body = coin->GetComponent<engine::Rigidbody2D>();
    const float k = body->Velocity().x * body->EffectiveMass() / engine::Time::kFixedDeltaTime;
    EXPECT_NEAR(k, std::round(k), 1e-3f) << "a whole force, applied for one step";
    forces.insert(static_cast<int>(std::lround(k)));
    Pool().despawn(*coin);
  }
  EXPECT_TRUE(Wall().GetBrickList().empty());
  EXPECT_EQ(forces, (std::set<int>{-4, -3, -2, -1, 0, 1, 2, 3}));
}

}  // namespace
}  // namespace walltest
