/*
 * Checks how a camera maps world units to the 1080 by 1920 reference canvas and back, what its
 * view covers, and which camera counts as the main one. It also checks the bounds of the sprites
 * drawn in a subtree. The orthographic size is half the view's height in world units, so the scale
 * is 960 / size pixels a unit. Scenes are built in memory and queried directly, with no frame
 * drawn.
 */
#include "engine/core/Runtime.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteBounds.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Camera2D;
using engine::Vec2;

// With scale 960 / size, x is 540 + (world.x - camera.x) * scale and y is 960 - (world.y -
// camera.y) * scale. At size 2.5 the scale is 384, so a point 2.5 units below the camera lands at
// 960 + 960 = 1920, the canvas's bottom edge.
struct MappingCase {
  Vec2 cameraPosition;
  float size;
  Vec2 world;
  Vec2 reference;  // y down
};

TEST(Camera2DTest, MapsWorldPointsToTheReferenceCanvasAndBack) {
  const MappingCase cases[] = {
      {{0, 0}, 5, {0, 0}, {540, 960}},             // the camera's position is the canvas centre
      {{0, 0}, 5, {1, 0}, {732, 960}},             // 1920 / 10 = 192 px a unit
      {{0, 0}, 5, {0, 1}, {540, 768}},             // world y up is canvas y down
      {{0, 0}, 5, {-2.8125f, 5}, {0, 0}},          // top-left corner: half width 5 * 9 / 16
      {{0, 0}, 5, {2.8125f, -5}, {1080, 1920}},    // bottom-right corner
      {{3, -2}, 10, {3, -2}, {540, 960}},          // a moved camera
      {{3, -2}, 10, {4, -1}, {636, 864}},          // 96 px a unit at size 10
      {{-1.6f, 0}, 2.5f, {-1.6f, -2.5f}, {540, 1920}},
  };
  for (const auto& c : cases) {
    engine::Scene scene;
    auto& node = scene.CreateNode("Camera");
    node.SetLocalPosition(c.cameraPosition);
    auto& camera = node.AddComponent<Camera2D>();
    camera.SetOrthographicSize(c.size);
    const Vec2 ref = camera.WorldToReference(c.world);
    EXPECT_NEAR(ref.x, c.reference.x, 1e-3) << "world (" << c.world.x << ", " << c.world.y << ") size " << c.size;
    EXPECT_NEAR(ref.y, c.reference.y, 1e-3) << "world (" << c.world.x << ", " << c.world.y << ") size " << c.size;
    // The way back starts from the expected point, not from the computed one, so errors in the two
    // directions cannot cancel out.
    const Vec2 back = camera.ReferenceToWorld(c.reference);
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
    // The pointer has its origin at the bottom-left.
    const Vec2 fromPointer = camera.PointerToWorld({c.reference.x, engine::kReferenceSize.y - c.reference.y});
    EXPECT_NEAR(fromPointer.x, c.world.x, 1e-4);
    EXPECT_NEAR(fromPointer.y, c.world.y, 1e-4);
  }
}

TEST(Camera2DTest, FollowsItsNodesWorldPositionAndRefusesBadSizes) {
  engine::Scene scene;
  auto& rig = scene.CreateNode("Rig");
  rig.SetLocalPosition({2, 1});
  auto& node = scene.CreateNode("Camera", &rig);
  node.SetLocalPosition({1, 0});
  auto& camera = node.AddComponent<Camera2D>();
  // The rig at (2, 1) and the local (1, 0) put the camera at (3, 1) in the world, so that point
  // must land on the canvas centre.
  const Vec2 ref = camera.WorldToReference({3, 1});
  EXPECT_NEAR(ref.x, 540, 1e-3);
  EXPECT_NEAR(ref.y, 960, 1e-3);

  // Zero, negative and infinite sizes leave no usable scale; after each the camera has its default
  // size.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity()}) {
    camera.SetOrthographicSize(bad);
    EXPECT_EQ(camera.OrthographicSize(), Camera2D::kDefaultOrthographicSize) << bad;
  }
  // The default size of 5 gives a height of 10 and a width of 10 * 9 / 16 = 5.625.
  EXPECT_NEAR(camera.ViewSize().x, 5.625f, 1e-5);
  EXPECT_NEAR(camera.ViewSize().y, 10.0f, 1e-5);
}

TEST(Camera2DTest, AViewOffsetMovesThePictureAndTheViewNotTheNode) {
  engine::Scene scene;
  auto& node = scene.CreateNode("Camera");
  node.SetLocalPosition({2, 3});
  auto& camera = node.AddComponent<Camera2D>();
  camera.SetOrthographicSize(8);
  // At size 8 the half height is 8 and the half width 8 * 9 / 16 = 4.5, both measured from the
  // node at (2, 3).
  const engine::Bounds still = camera.ViewRect();
  EXPECT_NEAR(still.left, 2 - 4.5f, 1e-5);
  EXPECT_NEAR(still.right, 2 + 4.5f, 1e-5);
  EXPECT_NEAR(still.bottom, 3 - 8.0f, 1e-5);
  EXPECT_NEAR(still.top, 3 + 8.0f, 1e-5);

  camera.SetViewOffset({0.5f, -0.25f});
  EXPECT_EQ(node.WorldPosition(), Vec2(2, 3));
  // The eye is the node's position plus the offset: (2 + 0.5, 3 - 0.25). The mappings below are
  // centred on the eye, not on the node.
  EXPECT_EQ(camera.Eye(), Vec2(2.5f, 2.75f));
  EXPECT_NEAR(camera.ViewRect().left, still.left + 0.5f, 1e-5);
  EXPECT_NEAR(camera.ViewRect().top, still.top - 0.25f, 1e-5);
  const Vec2 centre = camera.WorldToReference({2.5f, 2.75f});
  EXPECT_NEAR(centre.x, 540, 1e-3);
  EXPECT_NEAR(centre.y, 960, 1e-3);
  EXPECT_NEAR(camera.ReferenceToWorld({540, 960}).x, 2.5f, 1e-5);
}

TEST(SpriteBoundsTest, HoldsTheDrawnQuadsOfAnActiveSubtree) {
  engine::Scene scene;
  auto& root = scene.CreateNode("Robot");
  root.SetLocalPosition({1, 1});
  auto& body = root.AddComponent<engine::SpriteRenderer>("body.png");
  // Centred on (1, 1), this covers x 0 to 2 and y 0.5 to 1.5.
  body.SetSize({2, 1});
  auto& arm = scene.CreateNode("Arm", &root);
  arm.SetLocalPosition({0, 2});
  arm.SetLocalRotation(90);
  arm.AddComponent<engine::SpriteRenderer>("pole.png").SetSize({1, 0.2f});  // turned upright
  auto& off = scene.CreateNode("Off", &root);
  // This sprite and the hidden one lie far away, so counting either would push the bounds far out.
  // One is left out by its inactive node, the other by its disabled renderer.
  off.SetLocalPosition({50, 50});
  off.AddComponent<engine::SpriteRenderer>("x.png").SetSize({1, 1});
  off.SetActive(false);
  auto& hidden = scene.CreateNode("Hidden", &root);
  hidden.SetLocalPosition({-40, 0});
  hidden.AddComponent<engine::SpriteRenderer>("x.png").SetEnabled(false);

  // The turned arm stands at (1, 3), 0.2 wide and 1 tall, and reaches up to 3.5. The body sets the
  // other three edges.
  const engine::Bounds r = engine::SpriteBounds(root);
  EXPECT_NEAR(r.left, 0.0f, 1e-5);
  EXPECT_NEAR(r.right, 2.0f, 1e-5);
  EXPECT_NEAR(r.bottom, 0.5f, 1e-5);
  EXPECT_NEAR(r.top, 3.5f, 1e-5);
  EXPECT_TRUE(engine::Bounds::FromEdges(-1, 0, 3, 4).Contains(r));
  // A left edge at 0.1 cuts into the bounds, which start at 0; overlapping is not enough to
  // contain them.
  EXPECT_FALSE(engine::Bounds::FromEdges(0.1f, 0, 3, 4).Contains(r));

  root.SetActive(false);
  // With nothing drawn the result is flagged empty, so callers should test that before using the
  // edges.
  EXPECT_TRUE(engine::SpriteBounds(root).empty);
}

TEST(Camera2DTest, MainCameraIsTheFirstActiveEnabledOneInSceneAndTreeOrder) {
  engine::Runtime runtime;
  auto& first = runtime.CreateScene("First");
  auto& second = runtime.CreateScene("Second");
  EXPECT_EQ(Camera2D::Main(runtime), nullptr);

  auto& off = first.CreateNode("Off").AddComponent<Camera2D>();
  off.SetEnabled(false);
  auto& hiddenParent = first.CreateNode("Hidden");
  auto& hidden = first.CreateNode("Camera", &hiddenParent).AddComponent<Camera2D>();
  // Only the parent is switched off; the camera's own node stays active, so the search must take
  // ancestors into account.
  hiddenParent.SetActive(false);
  auto& inSecond = second.CreateNode("Camera").AddComponent<Camera2D>();
  EXPECT_EQ(Camera2D::Main(runtime), &inSecond);

  hiddenParent.SetActive(true);
  EXPECT_EQ(Camera2D::Main(runtime), &hidden);
  // This camera's node was created before the hidden parent, so once enabled it comes first in
  // tree order.
  off.SetEnabled(true);
  EXPECT_EQ(Camera2D::Main(runtime), &off);
  // Given a scene instead of the runtime, the search ignores the active cameras of the first
  // scene.
  EXPECT_EQ(Camera2D::Main(second), &inSecond);
}

}  // namespace
