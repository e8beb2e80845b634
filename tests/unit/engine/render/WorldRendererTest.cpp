#include "RenderTestSupport.h"
#include "support/AllocationCounter.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/ReferenceScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using rendertest::RenderFixture;
using rendertest::ShortcutsOff;

class WorldRendererTest : public RenderFixture {};

// The batches as a GPU renderer gets them (on the fixture's software renderer the shortcuts
// would make every upright sprite a copy of its own).
TEST_F(WorldRendererTest, BatchesRunsOfOneTexture) {
  ShortcutsOff geometry;
  struct Case {
    const char* what;
    std::vector<const char*> pictures;  // in tree order
    std::vector<int> orders;            // sorting order per sprite (empty: all 0)
    int calls;
  };
  const Case cases[] = {
      {"one texture", std::vector<const char*>(50, "white"), {}, 1},
      {"alternating textures", {"white", "red", "white", "red", "white", "red"}, {}, 6},
      {"two runs", {"white", "white", "white", "red", "red"}, {}, 2},
      // Interleaved in the tree, grouped by sorting order: each order is one run.
      {"grouped by sorting order", {"white", "red", "white", "red", "white", "red"}, {1, 2, 1, 2, 1, 2}, 2},
      {"nothing", {}, {}, 0},
  };
  for (const auto& c : cases) {
    engine::Scene fresh("Case");
    auto& cam = fresh.CreateNode("Camera").AddComponent<engine::Camera2D>();
    for (std::size_t i = 0; i < c.pictures.size(); ++i) {
      auto& node = fresh.CreateNode("S" + std::to_string(i));
      node.SetLocalPosition({0.1f * static_cast<float>(i) - 2.0f, 0});
      auto& sprite = node.AddComponent<engine::SpriteRenderer>(c.pictures[i]);
      if (!c.orders.empty()) sprite.SetSortingOrder(c.orders[i]);
    }
    engine::Scene* scenes[] = {&fresh};
    world->Draw(scenes, cam);
    EXPECT_EQ(world->LastFrameDrawCalls(), c.calls) << c.what;
    EXPECT_EQ(world->LastFrameSpriteCount(), c.pictures.size()) << c.what;
  }
}

TEST_F(WorldRendererTest, LargeWallIsOneCallPerTextureOnAGpuAndCopiesOnSoftware) {
  // 1050 bricks, 50 coins, a 10-piece arm of two pictures, as a battle frame has them.
  Provide("coin", 255, 200, 0, 64);
  Provide("pole", 120, 120, 120, 40);
  auto& wall = scene.CreateNode("Wall");
  for (int i = 0; i < 1050; ++i) {
    auto& brick = AddSprite("Block", "white", {-2.0f + 0.13f * static_cast<float>(i % 30), -4.0f + 0.2f * static_cast<float>(i / 30)}, &wall);
    brick.SetSize({0.18f, 0.18f});
    brick.SetColor({0.2f, 0.6f, 0.9f});
  }
  for (int i = 0; i < 50; ++i) AddSprite("Gold", "coin", {0.05f * static_cast<float>(i) - 1.0f, -4.5f}).SetSortingOrder(1);
  for (int i = 0; i < 10; ++i) {
    auto& piece = AddSprite("Piece", "pole", {-1.6f, 0.85f + 0.3f * static_cast<float>(i)});
    piece.SetSortingOrder(2);
    piece.GetNode().SetLocalRotation(5.0f);  // the arm's pieces lean, as in a battle
    AddSprite("Joint", "red", {}, &piece.GetNode()).SetSortingOrder(3);
  }
  // As a GPU renderer gets it: one geometry call per texture. On the software renderer: every
  // upright brick and coin is a copy of its own, the leaning pieces and joints two batches.
  struct Case {
    bool shortcuts;
    int calls;
  };
  for (const Case c : {Case{false, 4}, Case{true, 1050 + 50 + 2}}) {
    engine::SetDrawShortcuts(c.shortcuts);
    Draw();
    EXPECT_EQ(world->LastFrameSpriteCount(), 1050u + 50u + 20u);
    EXPECT_EQ(world->LastFrameDrawCalls(), c.calls);

    // The next frame reuses the buffers: nothing of ours is allocated.
    std::size_t allocations = 0;
    {
      trevo_test::AllocationCounter counter;
      Draw();
      allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u) << "shortcuts " << c.shortcuts;
    EXPECT_EQ(world->LastFrameDrawCalls(), c.calls);
  }
  engine::SetDrawShortcuts(true);
}

TEST_F(WorldRendererTest, SortsBySortingOrderThenFarthestZThenTreeOrder) {
  struct Spec {
    const char* name;
    int order;
    float z;
  };
  // Tree order as listed; tint red channel carries the index so the vertices tell who is who.
  const Spec specs[] = {
      {"front", 5, 0.0f}, {"far", 0, 3.0f}, {"near", 0, -1.0f}, {"middleA", 0, 0.0f}, {"middleB", 0, 0.0f}, {"back", -2, -9.0f},
  };
  const std::vector<std::string> expected = {"back", "far", "middleA", "middleB", "near", "front"};
  for (std::size_t i = 0; i < std::size(specs); ++i) {
    auto& sprite = AddSprite(specs[i].name, "white");
    sprite.SetSortingOrder(specs[i].order);
    sprite.GetNode().SetZ(specs[i].z);
    sprite.SetColor(engine::Color::FromRgba8(static_cast<std::uint8_t>(i * 10), 0, 0));
  }
  Draw();
  ASSERT_EQ(world->LastFrameSpriteCount(), std::size(specs));
  const auto vertices = world->LastFrameVertices();
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const std::size_t index = vertices[k * 4].color.r / 10;
    EXPECT_EQ(specs[index].name, expected[k]) << "draw position " << k;
  }
}

TEST_F(WorldRendererTest, ParentZCountsTowardsItsChildren) {
  auto& farParent = scene.CreateNode("FarParent");
  farParent.SetZ(5.0f);
  auto& near = AddSprite("Near", "white");
  near.SetColor(engine::Color::FromRgba8(1, 0, 0));
  auto& child = AddSprite("Child", "white", {}, &farParent);  // later in tree order, but farther
  child.SetColor(engine::Color::FromRgba8(2, 0, 0));
  Draw();
  ASSERT_EQ(world->LastFrameSpriteCount(), 2u);
  EXPECT_EQ(world->LastFrameVertices()[0].color.r, 2);
  EXPECT_EQ(world->LastFrameVertices()[4].color.r, 1);
}

TEST_F(WorldRendererTest, VerticesCarryTintPlacementAndFlips) {
  // Camera at the origin, size 5: 192 px a unit, origin at (540, 960).
  auto& sprite = AddSprite("Tinted", "white", {1, 0});
  sprite.SetColor({1.0f, 0.5f, 0.25f, 0.5f});
  Draw();
  auto v = world->LastFrameVertices();
  ASSERT_EQ(v.size(), 4u);
  for (const auto& vertex : v) {
    EXPECT_EQ(vertex.color.r, 255);
    EXPECT_EQ(vertex.color.g, 128);
    EXPECT_EQ(vertex.color.b, 64);
    EXPECT_EQ(vertex.color.a, 128);
  }
  // A 1 x 1 unit quad centred on (1, 0): bottom-left, bottom-right, top-right, top-left.
  const SDL_FPoint corners[] = {{636, 1056}, {828, 1056}, {828, 864}, {636, 864}};
  const SDL_FPoint uvs[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int c = 0; c < 4; ++c) {
    EXPECT_NEAR(v[c].position.x, corners[c].x, 1e-3) << c;
    EXPECT_NEAR(v[c].position.y, corners[c].y, 1e-3) << c;
    EXPECT_EQ(v[c].tex_coord.x, uvs[c].x) << c;
    EXPECT_EQ(v[c].tex_coord.y, uvs[c].y) << c;
  }

  // Pivot at the bottom-left, explicit size, both flips.
  sprite.SetPivot({0, 0});
  sprite.SetSize({1, 0.5f});
  sprite.SetFlipX(true);
  sprite.SetFlipY(true);
  Draw();
  v = world->LastFrameVertices();
  const SDL_FPoint moved[] = {{732, 960}, {924, 960}, {924, 864}, {732, 864}};
  const SDL_FPoint flipped[] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
  for (int c = 0; c < 4; ++c) {
    EXPECT_NEAR(v[c].position.x, moved[c].x, 1e-3) << c;
    EXPECT_NEAR(v[c].position.y, moved[c].y, 1e-3) << c;
    EXPECT_EQ(v[c].tex_coord.x, flipped[c].x) << c;
    EXPECT_EQ(v[c].tex_coord.y, flipped[c].y) << c;
  }
}

TEST_F(WorldRendererTest, RotationAndScaleComeFromTheWorldMatrix) {
  auto& parent = scene.CreateNode("Arm");
  parent.SetLocalRotation(90.0f);
  parent.SetLocalScale({2, 2});
  auto& sprite = AddSprite("Piece", "white", {1, 0}, &parent);  // world centre (0, 2)
  sprite.SetPivot({0, 0});
  sprite.SetSize({0.5f, 0.5f});
  Draw();
  const auto v = world->LastFrameVertices();
  ASSERT_EQ(v.size(), 4u);
  // After a quarter turn and a doubled scale: local bottom-left (0, 0) -> world (0, 2), local
  // bottom-right (0.5, 0) -> world (0, 3), local top-left (0, 0.5) -> world (-1, 2).
  EXPECT_NEAR(v[0].position.x, 540, 1e-2);
  EXPECT_NEAR(v[0].position.y, 960 - 2 * 192, 1e-2);
  EXPECT_NEAR(v[1].position.x, 540, 1e-2);
  EXPECT_NEAR(v[1].position.y, 960 - 3 * 192, 1e-2);
  EXPECT_NEAR(v[3].position.x, 540 - 192, 1e-2);
  EXPECT_NEAR(v[3].position.y, 960 - 2 * 192, 1e-2);
}

TEST_F(WorldRendererTest, SkipsWhatIsNotShown) {
  auto& shown = AddSprite("Shown", "white");
  AddSprite("Disabled", "white").SetEnabled(false);
  auto& hiddenParent = scene.CreateNode("Hidden");
  hiddenParent.SetActive(false);
  AddSprite("UnderHidden", "white", {}, &hiddenParent);
  AddSprite("NoPicture", "");
  AddSprite("Offscreen", "white", {20, 0});
  AddSprite("Missing", "nowhere.png");
  auto& destroyed = AddSprite("Destroyed", "white");
  scene.Destroy(destroyed.GetNode());
  Draw();
  EXPECT_EQ(world->LastFrameSpriteCount(), 1u);
  ASSERT_EQ(world->LastFrameBatches().size(), 1u);
  EXPECT_EQ(world->LastFrameBatches()[0].texture, textures->Get(shown.Sprite())->texture);
  Draw();
  EXPECT_EQ(warnings.size(), 1u) << "a missing picture is reported once";
}

TEST_F(WorldRendererTest, RedSpriteLandsWhereTheCameraPutsIt) {
  // Camera moved to (1, 1); a red 1 x 1 unit sprite at (2, 1) covers x 636..828, y 864..1056.
  cameraNode->SetLocalPosition({1, 1});
  auto& rotated = AddSprite("Blue", "blue", {-1, -1});
  rotated.GetNode().SetLocalRotation(45.0f);
  AddSprite("Red", "red", {2, 1});
  Draw();
  const struct {
    int x, y;
    SDL_Color expected;
  } probes[] = {
      {732, 960, {255, 0, 0, 255}},   // red centre
      {640, 868, {255, 0, 0, 255}},   // just inside a corner
      {630, 960, {0, 0, 0, 255}},     // just left of it: the camera's black background
      {732, 1062, {0, 0, 0, 255}},    // just below it
      {156, 1344, {0, 0, 255, 255}},  // the blue diamond's centre: world (-1, -1)
      // Turned 45 degrees: a corner reaches 136 px along the axis, an edge only 96 px along the
      // diagonal, the other way round from an unturned square.
      {156 + 120, 1344, {0, 0, 255, 255}},
      {156 + 80, 1344 - 80, {0, 0, 0, 255}},
  };
  for (const auto& p : probes) {
    const SDL_Color got = PixelAt(p.x, p.y);
    EXPECT_EQ(got.r, p.expected.r) << p.x << "," << p.y;
    EXPECT_EQ(got.g, p.expected.g) << p.x << "," << p.y;
    EXPECT_EQ(got.b, p.expected.b) << p.x << "," << p.y;
  }
}

TEST_F(WorldRendererTest, LargeSpritesAreCutIntoCellsThatCoverThemExactly) {
  // A background the size of the whole canvas, turned a little, from a large and a small
  // picture: both used to be two huge triangles, which the software renderer cannot fill.
  Provide("backdrop", 0, 255, 0, 540);
  for (const char* picture : {"backdrop", "red"}) {
    engine::Scene fresh("Case");
    auto& cam = fresh.CreateNode("Camera").AddComponent<engine::Camera2D>();
    cam.SetBackgroundColor(engine::Color::Black());
    auto& sprite = fresh.CreateNode("Bg").AddComponent<engine::SpriteRenderer>(picture);
    sprite.SetSize({12, 20});
    sprite.GetNode().SetLocalRotation(3.0f);
    engine::Scene* scenes[] = {&fresh};
    Clear(cam);
    world->Draw(scenes, cam);
    SDL_RenderFlush(renderer);
    EXPECT_EQ(world->LastFrameDrawCalls(), 1) << picture;
    EXPECT_EQ(world->LastFrameSpriteCount(), 1u) << picture;
    EXPECT_GT(world->LastFrameQuadCount(), 1u) << picture;
    for (const auto& v : world->LastFrameVertices()) {
      EXPECT_GE(v.tex_coord.x, 0.0f);
      EXPECT_LE(v.tex_coord.x, 1.0f);
    }
    // Every probe is covered: no gaps between the cells.
    for (int y = 0; y < engine::kReferenceHeight; y += 97)
      for (int x = 0; x < engine::kReferenceWidth; x += 89) {
        const SDL_Color c = PixelAt(x, y);
        ASSERT_EQ(c.r + c.g, 255) << picture << " at " << x << "," << y;
      }
  }
}

TEST_F(WorldRendererTest, TintMultipliesTheTextureOnScreen) {
  auto& sprite = AddSprite("Brick", "white");
  sprite.SetColor({0.0f, 1.0f, 0.0f});
  Draw();
  const SDL_Color got = PixelAt(540, 960);
  EXPECT_EQ(got.r, 0);
  EXPECT_EQ(got.g, 255);
  EXPECT_EQ(got.b, 0);
}

// A body and what hangs under it are drawn between the body's last two physics steps; the nodes
// keep the last step's pose, and what did not move in the last step is drawn where it is.
TEST_F(WorldRendererTest, BodiesAndTheirChildrenAreDrawnBetweenTheLastTwoSteps) {
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(scene);
  physics.SetGravity({0.0f, 0.0f});
  engine::Node& arm = scene.CreateNode("Arm");
  auto& body = arm.AddComponent<engine::Rigidbody2D>();
  body.SetVelocity({10.0f, 0.0f});    // 0.2 units a step
  body.SetAngularVelocity(900.0f);     // 18 degrees a step
  AddSprite("Tip", "red", {1.0f, 0.0f}, &arm);
  engine::Node& crate = scene.CreateNode("Crate");
  crate.SetWorldPosition({-2.0f, -2.0f});
  crate.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType::Static);
  AddSprite("Label", "blue", {0.0f, 0.0f}, &crate);
  physics.Step(0.02f);
  physics.Step(0.02f);
  ASSERT_NEAR(arm.WorldPosition().x, 0.4f, 1e-5f);

  const float ppu = camera->PixelsPerUnit();
  auto centreOf = [this](std::size_t sprite) {
    const auto v = world->LastFrameVertices();
    engine::Vec2 sum;
    for (std::size_t c = 0; c < 4; ++c) sum += engine::Vec2{v[sprite * 4 + c].position.x, v[sprite * 4 + c].position.y};
    return sum * 0.25f;
  };
  struct Case {
    float fraction;
    float x, rotation;  // the arm's pose drawn
  };
  for (const Case c : {Case{0.5f, 0.3f, 27.0f}, Case{0.0f, 0.2f, 18.0f}, Case{1.0f, 0.4f, 36.0f}}) {
    SCOPED_TRACE(c.fraction);
    engine::Scene* scenes[] = {&scene};
    world->Draw(scenes, *camera, c.fraction);
    ASSERT_EQ(world->LastFrameSpriteCount(), 2u);
    const float r = c.rotation * engine::kDegToRad;
    const engine::Vec2 tip{c.x + std::cos(r), std::sin(r)};
    const engine::Vec2 tipOnScreen = centreOf(0);
    EXPECT_NEAR(tipOnScreen.x, 540.0f + tip.x * ppu, 0.01f * ppu);
    EXPECT_NEAR(tipOnScreen.y, 960.0f - tip.y * ppu, 0.01f * ppu);
    const engine::Vec2 labelOnScreen = centreOf(1);
    EXPECT_NEAR(labelOnScreen.x, 540.0f - 2.0f * ppu, 0.01f);
    EXPECT_NEAR(labelOnScreen.y, 960.0f + 2.0f * ppu, 0.01f);
  }
  EXPECT_NEAR(arm.WorldPosition().x, 0.4f, 1e-5f) << "drawing moves no node";
  EXPECT_NEAR(arm.WorldRotation(), 36.0f, 1e-3f);
}

}  // namespace
