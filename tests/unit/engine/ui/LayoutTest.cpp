/*
 * Checks where layout groups put their children and how fitters size a parent around them.
 * Changing a group, a child or the tree only marks layout as dirty; rectangles are up to date
 * after LayoutRebuilder::LayoutDirty, or after a forced rebuild of one root, so each test runs one
 * of these before it reads a result. Axis 0 is the width and axis 1 the height throughout.
 * Expected positions are in y-up reference pixels and written as sums of padding, sizes and
 * spacing.
 */
#include "UiTestSupport.h"

#include "engine/platform/ReferenceScreen.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Scene;
using engine::Vec2;
using engine::ui::Alignment;
using engine::ui::ContentSizeFitter;
using engine::ui::HorizontalLayoutGroup;
using engine::ui::LayoutElement;
using engine::ui::LayoutRebuilder;
using engine::ui::RectTransform;
using engine::ui::VerticalLayoutGroup;
using uitest::ExpectRect;
using uitest::PlaceRect;

struct RowFixture : ::testing::Test {
  // A 400 x 100 row at the bottom-left of the screen with two children of 100 x 50 and 60 x 40.
  void SetUp() override {
    row = &PlaceRect(scene, nullptr, "Row", {0, 0}, {400, 100});
    group = &row->GetNode().AddComponent<HorizontalLayoutGroup>();
    // Left, right, top, bottom: the row's content starts at x = 10 and ends 20 before its right
    // edge.
    group->SetPadding({10, 20, 5, 5});
    group->SetSpacing(8);
    a = &PlaceRect(scene, &row->GetNode(), "A", {0, 0}, {100, 50});
    b = &PlaceRect(scene, &row->GetNode(), "B", {0, 0}, {60, 40});
  }
  Scene scene{"UI"};
  RectTransform* row = nullptr;
  HorizontalLayoutGroup* group = nullptr;
  RectTransform* a = nullptr;
  RectTransform* b = nullptr;
};

// Upper alignment gives A the y 100 - 5 - 50 = 45, middle gives 5 + (90 - 50) / 2 = 25. Centring
// moves the row by half of the 202 surplus, so A starts at 10 + 101 = 111; right alignment moves
// it by all of it, to 212.
TEST_F(RowFixture, PlacesChildrenByPaddingSpacingAlignmentAndSizeControl) {
  struct Case {
    const char* what;
    Alignment alignment;
    bool controlWidth;
    bool expandWidth;
    engine::ui::Rect a, b;
  };
  // Along: preferred total 10 + 100 + 8 + 60 + 20 = 198 of 400. Across: the inner height is 90
  // (top 5, bottom 5); a child keeps its height and is placed by the alignment.
  const Case cases[] = {
      {"upper left", Alignment::UpperLeft, false, false, {10, 45, 100, 50}, {118, 55, 60, 40}},
      {"middle left", Alignment::MiddleLeft, false, false, {10, 25, 100, 50}, {118, 30, 60, 40}},
      {"middle centre: the row as a whole is centred", Alignment::MiddleCenter, false, false, {111, 25, 100, 50}, {219, 30, 60, 40}},
      {"lower right", Alignment::LowerRight, false, false, {212, 5, 100, 50}, {320, 5, 60, 40}},
      // Controlled widths from the LayoutElements (100 and 60), each expanding by half of the
      // 202 surplus.
      {"control and expand width", Alignment::UpperLeft, true, true, {10, 45, 201, 50}, {219, 55, 161, 40}},
  };
  a->GetNode().AddComponent<LayoutElement>().SetPreferredSize(0, 100);
  b->GetNode().AddComponent<LayoutElement>().SetPreferredSize(0, 60);
  for (const Case& c : cases) {
    // The case with controlled widths writes 201 and 161 into the children, so the sizes are
    // restored first and no case depends on the one before it.
    a->SetSizeDelta({100, 50});
    b->SetSizeDelta({60, 40});
    group->SetChildAlignment(c.alignment);
    group->SetControlChildSize(0, c.controlWidth);
    group->SetChildForceExpand(0, c.expandWidth);
    LayoutRebuilder::LayoutDirty(scene);
    ExpectRect(a->WorldRect(), c.a.x, c.a.y, c.a.width, c.a.height, std::string(c.what) + ": A");
    ExpectRect(b->WorldRect(), c.b.x, c.b.y, c.b.width, c.b.height, std::string(c.what) + ": B");
  }
}

// The steps build on each other. C starts at 186 and moves left as its neighbours drop out; A
// still ignores layout when B is destroyed, which is why C ends at the left padding.
TEST_F(RowFixture, HiddenDestroyedAndIgnoredChildrenLeaveNoGap) {
  auto& c = PlaceRect(scene, &row->GetNode(), "C", {0, 0}, {30, 30});
  LayoutRebuilder::LayoutDirty(scene);
  EXPECT_NEAR(c.WorldRect().x, 10 + 100 + 8 + 60 + 8, 1e-3);

  b->GetNode().SetActive(false);
  LayoutRebuilder::LayoutDirty(scene);
  EXPECT_NEAR(c.WorldRect().x, 10 + 100 + 8, 1e-3) << "B hidden";

  b->GetNode().SetActive(true);
  a->GetNode().AddComponent<LayoutElement>().SetIgnoreLayout(true);
  LayoutRebuilder::LayoutDirty(scene);
  EXPECT_NEAR(b->WorldRect().x, 10, 1e-3) << "A out of the layout";

  scene.Destroy(b->GetNode());
  // The node is flushed out before the layout pass, and b must not be used from here on.
  scene.FlushDestroyed();
  LayoutRebuilder::LayoutDirty(scene);
  EXPECT_NEAR(c.WorldRect().x, 10, 1e-3) << "B destroyed";
}

// Both parents need a new pass: the old one closes the gap, the new one places the arrival. The
// other row has no padding and aligns to the top, so A lands at x = 0 and y = 500 + 100 - 50 =
// 550.
TEST_F(RowFixture, ChildrenMovedInOrOutRelayoutBothGroups) {
  auto& other = PlaceRect(scene, nullptr, "Other", {0, 500}, {400, 100});
  other.GetNode().AddComponent<HorizontalLayoutGroup>();
  LayoutRebuilder::LayoutDirty(scene);
  a->GetNode().SetParent(&other.GetNode(), false);
  LayoutRebuilder::LayoutDirty(scene);
  EXPECT_NEAR(b->WorldRect().x, 10, 1e-3) << "B took A's place";
  EXPECT_NEAR(a->WorldRect().x, 0, 1e-3) << "A at the start of the other row";
  EXPECT_NEAR(a->WorldRect().y, 550, 1e-3);
}

TEST_F(RowFixture, LaysOutOnlyDirtySubtrees) {
  LayoutRebuilder::LayoutDirty(scene);
  // Something outside the layout moves A's node; nothing is dirty, so no pass puts it back.
  a->GetNode().SetLocalPosition({-999, -999});
  LayoutRebuilder::LayoutDirty(scene);
  EXPECT_EQ(a->GetNode().LocalPosition(), Vec2(-999, -999));
  // A change in the row lays the row out again.
  group->SetSpacing(8);
  LayoutRebuilder::LayoutDirty(scene);
  EXPECT_NEAR(a->WorldRect().x, 10, 1e-3);
}

// Information flows both ways here: the column's width goes down to the rows, and their heights
// come up to set the column's. Its height of 10 becomes 180, and with the pivot at the top it
// grows downwards from the top of the screen.
TEST(LayoutTest, FitterSizesAColumnAroundItsRows) {
  Scene scene("UI");
  auto& column = uitest::MakeRect(scene, nullptr, "Column", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 10});
  auto& group = column.GetNode().AddComponent<VerticalLayoutGroup>();
  group.SetPadding({0, 0, 5, 5});
  group.SetSpacing(10);
  group.SetControlChildSize(0, true);
  group.SetChildForceExpand(0, true);
  column.GetNode().AddComponent<ContentSizeFitter>().SetFit(1, ContentSizeFitter::Fit::PreferredSize);
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(&PlaceRect(scene, &column.GetNode(), "Row" + std::to_string(i), {0, 0}, {10, 50}));
  LayoutRebuilder::LayoutDirty(scene);
  EXPECT_NEAR(column.Size().y, 5 + 50 * 3 + 10 * 2 + 5, 1e-3);
  // Rows from the top down, each as wide as the column.
  for (int i = 0; i < 3; ++i)
    ExpectRect(rows[static_cast<std::size_t>(i)]->WorldRect(), 0, engine::kReferenceSize.y - 5 - 50 - 60.0f * static_cast<float>(i), 300, 50,
               "row " + std::to_string(i));
}

// An "icon + number" group whose width follows the number, read in the same frame.
TEST(LayoutTest, ForcedRebuildGivesTheWidthOfAnIconAndNumberGroupAtOnce) {
  Scene scene("UI");
  auto& group = PlaceRect(scene, nullptr, "CoinRoot", {0, 0}, {0, 100});
  auto& row = group.GetNode().AddComponent<HorizontalLayoutGroup>();
  row.SetSpacing(10);
  row.SetPadding({20, 10, 0, 0});
  row.SetControlChildSize(0, true);
  group.GetNode().AddComponent<ContentSizeFitter>().SetFit(0, ContentSizeFitter::Fit::PreferredSize);
  auto& icon = PlaceRect(scene, &group.GetNode(), "Icon", {0, 0}, {64, 64});
  icon.GetNode().AddComponent<LayoutElement>().SetPreferredSize(0, 64);
  auto& number = PlaceRect(scene, &group.GetNode(), "Number", {0, 0}, {10, 60}).GetNode().AddComponent<engine::ui::Text>();
  number.SetFont(uitest::MainFont());
  number.SetFontSize(48);

  float previous = 0.0f;
  for (const char* amount : {"0", "100", "123456"}) {
    number.SetText(amount);
    // Rebuilds this group at once, so the width read next already belongs to the new text.
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    const float width = group.Size().x;
    EXPECT_NEAR(width, 20 + 64 + 10 + number.PreferredWidth() + 10, 1e-3) << amount;
    EXPECT_GT(width, previous) << amount;
    // The group controls widths, so the number's rectangle must have been widened from its initial
    // 10 to the text's own width.
    EXPECT_NEAR(number.GetNode().GetComponent<RectTransform>()->Size().x, number.PreferredWidth(), 1e-3) << amount;
    previous = width;
  }
  // Makes sure the text was really measured: the sums above would also hold for widths that are
  // far too small.
  EXPECT_GT(number.PreferredWidth(), 100.0f);  // six digits at 48 pixels
}

}  // namespace
