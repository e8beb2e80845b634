/*
 * Checks rect geometry against numbers worked out by hand: anchors, pivot, size delta, scale and
 * rotation, carried through the parents to a world rect with y up. The tests build small trees
 * with MakeRect, change them through the setters or the node, and compare the rects that come out.
 * Rects without a parent are anchored to the 1080 x 1920 reference screen. Some tests run
 * LayoutRebuilder first, others read at once to show that no pass is needed.
 */
#include "UiTestSupport.h"

#include "engine/platform/ReferenceScreen.h"
#include "engine/ui/LayoutRebuilder.h"

#include <functional>

namespace {

using engine::Scene;
using engine::Vec2;
using engine::ui::Rect;
using engine::ui::RectTransform;
using uitest::ExpectRect;
using uitest::MakeRect;

// Each case builds a tree and names the rect whose world rect is checked (hand computed).
TEST(RectTransformTest, WorldRectFollowsAnchorsPivotSizeAndParents) {
  struct Case {
    const char* what;
    std::function<RectTransform&(Scene&)> build;
    Rect expected;
  };
  // The five pairs given to MakeRect are anchor min, anchor max, pivot, anchored position and size
  // delta. The bar, for one, hangs from the top centre (540, 1920): its top is at 1920 - 40 =
  // 1880, its bottom at 1780 and its left edge at 540 - 300 = 240.
  const Case cases[] = {
      {"top-centre anchored bar",
       [](Scene& s) -> RectTransform& { return MakeRect(s, nullptr, "Bar", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {600, 100}); },
       {240, 1780, 600, 100}},
      {"stretched over the screen with insets",
       [](Scene& s) -> RectTransform& { return MakeRect(s, nullptr, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-40, -60}); },
       {30, 30, 1040, 1860}},
      {"corner anchored inside a parent",
       [](Scene& s) -> RectTransform& {
         auto& parent = MakeRect(s, nullptr, "Parent", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300});
         return MakeRect(s, &parent.GetNode(), "Child", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
       },
       {440, 440, 50, 50}},
      {"anchor box on half the parent",
       [](Scene& s) -> RectTransform& {
         // Anchors from 0.5 to 1 span x 200 to 400 of the parent; the size delta adds -20, so the
         // width is 180.
         auto& parent = MakeRect(s, nullptr, "Parent", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 200});
         return MakeRect(s, &parent.GetNode(), "Child", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {-20, 0});
       },
       {200, 0, 180, 200}},
      {"stretched child of a scaled parent",
       [](Scene& s) -> RectTransform& {
         // The child is 180 x 80 before scaling, since its size delta is taken off the unscaled
         // parent. Twice that, centred on (540, 960), starts at (360, 880).
         auto& parent = MakeRect(s, nullptr, "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
         parent.GetNode().SetLocalScale({2, 2});
         return MakeRect(s, &parent.GetNode(), "Child", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
       },
       {360, 880, 360, 160}},
      {"scaled about an off-centre pivot",
       [](Scene& s) -> RectTransform& {
         auto& r = MakeRect(s, nullptr, "Icon", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 40});
         r.GetNode().SetLocalScale({1.1f, 1.1f});
         return r;
       },
       {100, 100, 55, 44}},
      {"rotated a quarter turn about its centre",
       [](Scene& s) -> RectTransform& {
         auto& r = MakeRect(s, nullptr, "Light", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
         r.GetNode().SetLocalRotation(90.0f);
         return r;
       },
       {490, 860, 100, 200}},
  };
  for (const Case& c : cases) {
    Scene scene("UI");
    RectTransform& rect = c.build(scene);
    engine::ui::LayoutRebuilder::LayoutDirty(scene);
    ExpectRect(rect.WorldRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.what);
  }
}

TEST(RectTransformTest, LocalRectIsRelativeToThePivotAndSizeDeltaIsTheSizeWhenAnchorsMeet) {
  Scene scene("UI");
  // The pivot is the local origin: a quarter of 80 lies to its left and the full 40 below it,
  // hence (-20, -40).
  auto& rect = MakeRect(scene, nullptr, "R", {0.3f, 0.3f}, {0.3f, 0.3f}, {0.25f, 1}, {0, 0}, {80, 40});
  ExpectRect(rect.LocalRect(), -20, -40, 80, 40, "pivot (0.25, 1)");
  EXPECT_EQ(rect.Size(), Vec2(80, 40));
  // The node sits on the pivot: 0.3 of the screen plus the anchored position.
  EXPECT_EQ(rect.GetNode().LocalPosition(), Vec2(324, 576));
}

// A rect's size is walked down from the top of its chain, however deep the chain is (a tree
// built in code is not held to the files' nesting limit).
TEST(RectTransformTest, ADeepChainOfRectsSizesWithoutRecursion) {
  Scene scene("UI");
  engine::Node* parent = nullptr;
  engine::ui::RectTransform* last = nullptr;
  constexpr int kDepth = 4000;
  for (int i = 0; i < kDepth; ++i) {
    // Every level is its parent's size less 0.01 each way.
    last = &MakeRect(scene, parent, "R", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-0.01f, -0.01f});
    parent = &last->GetNode();
  }
  // Read without a layout pass, so the size has to come through all 4000 levels here: 1080 - 40 =
  // 1040 wide. The tolerance leaves room for float rounding added up on the way.
  const engine::ui::Rect r = last->LocalRect();
  EXPECT_NEAR(r.width, engine::kReferenceSize.x - kDepth * 0.01f, 0.5f);
  EXPECT_NEAR(r.height, engine::kReferenceSize.y - kDepth * 0.01f, 0.5f);
}

TEST(RectTransformTest, SettersMoveTheNodeAtOnceAndStretchCoversTheParent) {
  Scene scene("UI");
  auto& parent = MakeRect(scene, nullptr, "Parent", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200});
  auto& child = MakeRect(scene, &parent.GetNode(), "Child", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  child.SetAnchoredPosition({25, 30});
  ExpectRect(child.WorldRect(), 125, 130, 10, 10, "moved without a layout pass");

  child.StretchOverParent();
  EXPECT_EQ(child.AnchorMin(), Vec2(0, 0));
  EXPECT_EQ(child.AnchorMax(), Vec2(1, 1));
  ExpectRect(child.WorldRect(), 100, 100, 300, 200, "stretched");

  // The size along one axis, whatever the anchors.
  child.SetSizeWithCurrentAnchors(0, 120);
  EXPECT_NEAR(child.Size().x, 120, 1e-4);
  // The anchors still span the parent's 300, so a width of 120 is stored as 120 - 300 = -180.
  EXPECT_NEAR(child.SizeDelta().x, -180, 1e-4);
}

TEST(RectTransformTest, ChildrenFollowAParentResizedAtTheNextLayout) {
  Scene scene("UI");
  auto& parent = MakeRect(scene, nullptr, "Parent", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
  auto& child = MakeRect(scene, &parent.GetNode(), "Child", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});
  engine::ui::LayoutRebuilder::LayoutDirty(scene);
  ExpectRect(child.WorldRect(), 180, 80, 20, 20, "before");
  // The child's own values stay as they were; its new place comes from the parent's corner, now
  // (400, 300), less its own 20 x 20 size.
  parent.SetSizeDelta({400, 300});
  engine::ui::LayoutRebuilder::LayoutDirty(scene);
  ExpectRect(child.WorldRect(), 380, 280, 20, 20, "after the parent grew");
}

TEST(RectTransformTest, ReparentingKeepsTheLocalLayout) {
  Scene scene("UI");
  auto& a = MakeRect(scene, nullptr, "A", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
  auto& b = MakeRect(scene, nullptr, "B", {0, 0}, {0, 0}, {0, 0}, {500, 500}, {100, 100});
  auto& child = MakeRect(scene, &a.GetNode(), "Child", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20});
  // The anchored position (10, 10) is kept, now counted from B's corner at (500, 500). Had the
  // world place been kept, the rect would still be at (10, 10).
  child.GetNode().SetParent(&b.GetNode(), true);
  engine::ui::LayoutRebuilder::LayoutDirty(scene);
  ExpectRect(child.WorldRect(), 510, 510, 20, 20, "under B");
}

TEST(RectTransformTest, ContainsPointTakesRotationIntoAccount) {
  Scene scene("UI");
  auto& bar = MakeRect(scene, nullptr, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 20});
  EXPECT_TRUE(bar.ContainsPoint({700, 960}));
  EXPECT_FALSE(bar.ContainsPoint({540, 1100}));
  // The bar now covers x 530 to 550 and y 760 to 1160, so both answers turn round. Tested against
  // the unturned rect, x 340 to 740 and y 950 to 970, they would stay the same.
  bar.GetNode().SetLocalRotation(90.0f);
  EXPECT_FALSE(bar.ContainsPoint({700, 960}));
  EXPECT_TRUE(bar.ContainsPoint({540, 1100}));
}

}  // namespace
