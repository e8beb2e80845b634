/*
 * Draws small widget trees through the UI and checks the geometry, batches and pixels that come
 * out. Tests build nodes under a canvas from Screen(), call Draw(), then read the mesh of the last
 * frame, so a change to a widget shows up only after another Draw(). Most checks read that mesh as
 * axis-aligned quads in y-up reference pixels; the rotated, batching and popup tests look at raw
 * vertices, batch counts or rendered pixels instead. Two tests also count heap allocations around
 * a single call.
 */
#include "UiTestSupport.h"

#include "engine/platform/ReferenceScreen.h"
#include "support/AllocationCounter.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Node;
using engine::Vec2;
using engine::ui::Canvas;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using uitest::UiFixture;

class DrawTest : public UiFixture {
 protected:
  // The quads of the last frame (4 vertices each while nothing is rotated) as bounds in
  // reference pixels (y up), their texture bounds and their colour.
  struct DrawnQuad {
    float x0, y0, x1, y1;
    SDL_Color colour;
    float u0, vTop, u1, vBottom;
  };
  // Each group of four vertices becomes one bounding box, so this suits only unrotated quads; a
  // rotated or clipped polygon would be reported as boxes that say nothing about its shape. The
  // colour comes from the first vertex alone. The order of the result is the order of the mesh,
  // which the tests rely on when they index it.
  std::vector<DrawnQuad> Quads() const {
    std::vector<DrawnQuad> out;
    const auto vertices = ui->LastFrameMesh().Vertices();
    for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
      // The bounds start inverted, far beyond the screen, so the first vertex replaces all of them
      // through min and max.
      DrawnQuad q{1e9f, 1e9f, -1e9f, -1e9f, vertices[i].color, 1e9f, 1e9f, -1e9f, -1e9f};
      for (std::size_t k = i; k < i + 4; ++k) {
        const SDL_Vertex& v = vertices[k];
        // Vertices have y growing downwards, the tests' rectangles have it growing upwards.
        // Texture v is not flipped, so the smaller v is the top of the picture.
        const float y = engine::kReferenceSize.y - v.position.y;
        q.x0 = std::min(q.x0, v.position.x), q.x1 = std::max(q.x1, v.position.x);
        q.y0 = std::min(q.y0, y), q.y1 = std::max(q.y1, y);
        q.u0 = std::min(q.u0, v.tex_coord.x), q.u1 = std::max(q.u1, v.tex_coord.x);
        q.vTop = std::min(q.vTop, v.tex_coord.y), q.vBottom = std::max(q.vBottom, v.tex_coord.y);
      }
      out.push_back(q);
    }
    return out;
  }
};

// Nested groups multiply: 0.5 x 0.5 = 0.25, and the image's own 0.8 brings the vertex alpha to
// 0.2, which is byte 51. Red and green keep their values because only alpha is scaled.
TEST_F(DrawTest, GroupAlphaMultipliesDownIntoTheVertexColour) {
  Node& screen = Screen();
  Node& panel = uitest::PlaceRect(scene, &screen, "Panel", {0, 0}, {500, 500}).GetNode();
  panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Node& inner = uitest::PlaceRect(scene, &panel, "Inner", {0, 0}, {500, 500}).GetNode();
  auto& innerGroup = inner.AddComponent<CanvasGroup>();
  innerGroup.SetAlpha(0.5f);
  auto& image = AddImage(&inner, "Icon", {10, 10}, {50, 50});
  image.SetColor({1, 0.5f, 0, 0.8f});
  Draw();
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].colour.a, engine::Color::ToByte(0.8f * 0.25f));
  EXPECT_EQ(quads[0].colour.r, 255);
  EXPECT_EQ(quads[0].colour.g, 128);
  // AlphaAt gives the product of the groups alone; the image's own 0.8 is not part of it.
  EXPECT_EQ(CanvasGroup::AlphaAt(image.GetNode()), 0.25f);

  // One zero anywhere in the chain makes the product zero, although the outer group is still at
  // 0.5.
  innerGroup.SetAlpha(0.0f);
  Draw();
  EXPECT_TRUE(Quads().empty()) << "an invisible widget adds no geometry";
}

// The screens are created in the opposite order to their sorting, so tree order alone would fail.
// Expected: L1 (order 1), then H1, H2, H3 (order 5), then T1 and Z1, both order 9 and separated
// only by their place in the tree.
TEST_F(DrawTest, LayersDrawBySortingOrderThenTreeOrder) {
  // Colours tell the images apart: red channel = 10 x the expected draw position.
  auto mark = [](Image& image, int place) { image.SetColor(engine::Color::FromRgba8(static_cast<std::uint8_t>(10 * place), 0, 0)); };
  Node& high = Screen("High", 5);
  Node& low = Screen("Low", 1);
  mark(AddImage(&high, "H1", {0, 0}, {10, 10}), 2);
  // A nested canvas without override sorting draws inside its parent's layer, in tree order.
  Node& nested = uitest::PlaceRect(scene, &high, "Nested", {0, 0}, {10, 10}).GetNode();
  // The -100 must have no effect: if it were used, H2 would come out before L1 instead of between
  // H1 and H3.
  nested.AddComponent<Canvas>().SetSortingOrder(-100);
  mark(AddImage(&nested, "H2", {0, 0}, {10, 10}), 3);
  mark(AddImage(&high, "H3", {0, 0}, {10, 10}), 4);
  // An overriding canvas forms its own layer, wherever it sits in the tree.
  Node& top = uitest::PlaceRect(scene, &low, "Top", {0, 0}, {10, 10}).GetNode();
  auto& topCanvas = top.AddComponent<Canvas>();
  // The override is what lifts this canvas out of the layer of its parent. Without it T1 would
  // draw with order 1, beside L1.
  topCanvas.SetOverrideSorting(true);
  topCanvas.SetSortingOrder(9);
  mark(AddImage(&top, "T1", {0, 0}, {10, 10}), 5);
  mark(AddImage(&low, "L1", {0, 0}, {10, 10}), 1);
  // A layer of the same order as another draws after it when it comes later in the tree.
  Node& late = Screen("Late", 9);
  mark(AddImage(&late, "Z1", {0, 0}, {10, 10}), 6);
  // Not under any canvas: not drawn.
  AddImage(nullptr, "Loose", {0, 0}, {10, 10});

  Draw();
  const auto quads = Quads();
  // Seven images exist but six quads are expected, since the loose one has no canvas above it.
  ASSERT_EQ(quads.size(), 6u);
  for (std::size_t i = 0; i < quads.size(); ++i) EXPECT_EQ(quads[i].colour.r, 10 * (i + 1)) << "quad " << i;
}

// The walk is depth first with the parent ahead of its children: the form's own canvas, then the
// one below the hidden node, then the popup. Inactive nodes are entered too, so hidden layers are
// found as well.
TEST_F(DrawTest, CollectsEveryCanvasUnderANodeWithoutAllocatingWhenThereIsRoom) {
  Node& root = Screen("Form");
  Node& hidden = uitest::PlaceRect(scene, &root, "Hidden", {0, 0}, {1, 1}).GetNode();
  hidden.SetActive(false);
  auto& nested = uitest::PlaceRect(scene, &hidden, "Deep", {0, 0}, {1, 1}).GetNode().AddComponent<Canvas>();
  auto& sibling = uitest::PlaceRect(scene, &root, "Popup", {0, 0}, {1, 1}).GetNode().AddComponent<Canvas>();
  std::vector<Canvas*> layers;
  // Reserved before counting starts, so that growth of the vector can't be mistaken for an
  // allocation made by the walk itself.
  layers.reserve(8);
  std::size_t allocations = 0;
  {
    trevo_test::AllocationCounter counter;
    Canvas::CollectInChildren(root, layers);
    // The count is copied out while the counter is alive, and the expectations run after its scope
    // so that they are not part of the measurement.
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0], root.GetComponent<Canvas>());
  EXPECT_EQ(layers[1], &nested);
  EXPECT_EQ(layers[2], &sibling);
}

// A border of 20 on a 60-pixel picture puts the texture cuts at 1/3 and 2/3, while on the 200 x
// 100 rectangle the cuts stay 20 pixels from each edge. The middle column therefore stretches to
// 160 pixels and the middle row to 60.
TEST_F(DrawTest, NineSliceKeepsTheBordersAndStretchesTheRest) {
  Node& screen = Screen();
  auto& panel = AddImage(&screen, "Panel", {100, 200}, {200, 100}, "panel");  // a 60 x 60 picture
  panel.SetImageType(Image::Type::Sliced);
  panel.SetBorder({20, 20, 20, 20});
  Draw();
  const auto quads = Quads();
  ASSERT_EQ(quads.size(), 9u);
  // Cut lines from left to right and from bottom to top. Since v grows downwards, the list of v
  // runs from 1 to 0 while y rises.
  const float xs[4] = {100, 120, 280, 300}, ys[4] = {200, 220, 280, 300};
  const float us[4] = {0, 1.0f / 3, 2.0f / 3, 1}, vs[4] = {1, 2.0f / 3, 1.0f / 3, 0};  // v from the picture's top
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Cells come row by row from the bottom, left to right, so cell 2,0 is quad 2 and cell 0,1
      // is quad 3.
      const auto& q = quads[static_cast<std::size_t>(j * 3 + i)];
      const std::string what = "cell " + std::to_string(i) + "," + std::to_string(j);
      EXPECT_NEAR(q.x0, xs[i], 1e-3) << what;
      EXPECT_NEAR(q.x1, xs[i + 1], 1e-3) << what;
      EXPECT_NEAR(q.y0, ys[j], 1e-3) << what;
      EXPECT_NEAR(q.y1, ys[j + 1], 1e-3) << what;
      EXPECT_NEAR(q.u0, us[i], 1e-5) << what;
      EXPECT_NEAR(q.u1, us[i + 1], 1e-5) << what;
      EXPECT_NEAR(q.vBottom, vs[j], 1e-5) << what;
      EXPECT_NEAR(q.vTop, vs[j + 1], 1e-5) << what;
    }

  // Too small for its borders: they shrink in proportion and the middle disappears.
  panel.GetNode().GetComponent<uitest::RectTransform>()->SetSizeDelta({30, 100});
  Draw();
  const auto narrow = Quads();
  ASSERT_EQ(narrow.size(), 6u);
  EXPECT_NEAR(narrow[0].x1 - narrow[0].x0, 15, 1e-3);
  EXPECT_NEAR(narrow[1].x0, 115, 1e-3);
}

// Position and texture must be cut by the same share, or the picture would be squeezed instead of
// cut. At 0.25 the right edge is 100 + 0.25 x 200 = 150, and u ends at 0.2 + 0.25 x 0.6 = 0.35,
// because the sprite rectangle covers u from 0.2 to 0.8.
TEST_F(DrawTest, FilledImageCutsThePictureFromTheLeft) {
  Node& screen = Screen();
  auto& bar = AddImage(&screen, "Bar", {100, 100}, {200, 40}, "red");
  bar.SetImageType(Image::Type::Filled);
  bar.SetSprite("red", {20, 0, 60, 100});  // the middle of the picture
  struct Case {
    float amount;
    std::size_t quads;
    float right, u1;
  };
  // The last two cases are the limits: an amount of 0 adds no quad at all, and 7 is held to 1,
  // giving the same quad as a full bar.
  for (const Case& c : {Case{0.25f, 1, 150, 0.35f}, Case{1.0f, 1, 300, 0.8f}, Case{0.0f, 0, 0, 0}, Case{7.0f, 1, 300, 0.8f}}) {
    bar.SetFillAmount(c.amount);
    Draw();
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), c.quads) << c.amount;
    if (c.quads == 0) continue;
    EXPECT_NEAR(quads[0].x0, 100, 1e-3) << c.amount;
    EXPECT_NEAR(quads[0].x1, c.right, 1e-3) << c.amount;
    EXPECT_NEAR(quads[0].u0, 0.2f, 1e-5) << c.amount;
    EXPECT_NEAR(quads[0].u1, c.u1, 1e-5) << c.amount;
  }
}

// The native size follows the sprite rectangle once one is set, and the whole picture before that.
// Layout reads the same size through PreferredSize until the image is sliced; from then on the
// borders decide.
TEST_F(DrawTest, NativeSizeIsThePicturesOrItsSpriteRectsAndDrivesLayout) {
  Node& screen = Screen();
  auto& icon = AddImage(&screen, "Flag", {0, 0}, {10, 10}, "panel");  // 60 x 60
  EXPECT_TRUE(icon.SetNativeSize());
  EXPECT_EQ(icon.GetNode().GetComponent<uitest::RectTransform>()->Size(), Vec2(60, 60));
  icon.SetSprite("panel", {0, 0, 20, 30});
  EXPECT_TRUE(icon.SetNativeSize());
  EXPECT_EQ(icon.GetNode().GetComponent<uitest::RectTransform>()->Size(), Vec2(20, 30));
  EXPECT_EQ(icon.PreferredSize(0), 20.0f);
  icon.SetImageType(Image::Type::Sliced);
  icon.SetBorder({4, 5, 6, 7});
  // Entries one and three of the border count for the width, 4 + 6 = 10, and entries two and four
  // for the height, 5 + 7 = 12.
  EXPECT_EQ(icon.PreferredSize(0), 10.0f) << "a sliced picture asks for its borders";
  EXPECT_EQ(icon.PreferredSize(1), 12.0f);

  auto& missing = AddImage(&screen, "Missing", {0, 0}, {10, 10}, "nowhere.png");
  // A picture that can't be loaded has no native size: the call reports failure and leaves the
  // rectangle as it was.
  EXPECT_FALSE(missing.SetNativeSize());
  EXPECT_EQ(missing.GetNode().GetComponent<uitest::RectTransform>()->Size(), Vec2(10, 10));
  Draw();
  // Both SetNativeSize and Draw ask for the missing picture, so a warning for each request would
  // make more than one.
  EXPECT_EQ(warnings.size(), 1u) << "the cache tells once about the missing picture";
}

// Clipping happens in the geometry: the mask moves vertices and texture coordinates and omits
// quads that lie outside. That is why the rows can still share one draw call.
TEST_F(DrawTest, MaskCutsRowsAtItsEdgeAndDropsRowsOutside) {
  Node& screen = Screen();
  Node& viewport = uitest::PlaceRect(scene, &screen, "Viewport", {0, 100}, {300, 250}).GetNode();
  viewport.AddComponent<engine::ui::RectMask2D>();
  // Rows of 100 from y = 100 up: the third is cut at y = 350, the fourth lies outside.
  for (int i = 0; i < 4; ++i) AddImage(&viewport, "Row" + std::to_string(i), {0, 100.0f * static_cast<float>(i)}, {300, 100});
  Draw();
  const auto quads = Quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_NEAR(quads[2].y0, 300, 1e-3);
  EXPECT_NEAR(quads[2].y1, 350, 1e-3);
  EXPECT_NEAR(quads[2].vBottom, 1.0f, 1e-5) << "the bottom of the picture";
  EXPECT_NEAR(quads[2].vTop, 0.5f, 1e-5) << "cut half way up";
  EXPECT_EQ(ui->LastFrameDrawCalls(), 1) << "clipped rows stay in their batch";
}

// Reads the vertices directly because the clipped shape has slanted sides. The square has its
// centre in the middle of the mask at 450, 450; its corners reach about 70.7 from there, the mask
// only 50. Each of the four corners is cut off, which turns it into two vertices.
TEST_F(DrawTest, RotatedQuadsAreCutToTheMaskToo) {
  Node& screen = Screen();
  Node& viewport = uitest::PlaceRect(scene, &screen, "Viewport", {400, 400}, {100, 100}).GetNode();
  viewport.AddComponent<engine::ui::RectMask2D>();
  auto& light = AddImage(&viewport, "Light", {0, 0}, {100, 100});
  auto* rect = light.GetNode().GetComponent<uitest::RectTransform>();
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({50, 50});
  light.GetNode().SetLocalRotation(45.0f);
  Draw();
  const auto vertices = ui->LastFrameMesh().Vertices();
  ASSERT_EQ(vertices.size(), 8u) << "a square turned 45 degrees, cut by the mask: an octagon";
  for (const SDL_Vertex& v : vertices) {
    EXPECT_GE(v.position.x, 400 - 1e-3);
    EXPECT_LE(v.position.x, 500 + 1e-3);
    // Flipped to y up before comparing, since the mask's rectangle is given that way.
    EXPECT_GE(engine::kReferenceSize.y - v.position.y, 400 - 1e-3);
    EXPECT_LE(engine::kReferenceSize.y - v.position.y, 500 + 1e-3);
  }
}

// A quad may join an earlier batch of its texture if it overlaps nothing drawn in between. In the
// rows case the second row's background is clear of the first row and joins batch one, its icon
// batch two, its label batch three, so nine quads need three calls. Overlapping alternating
// pictures can't move, and each costs a call.
TEST_F(DrawTest, BatchesByTextureKeepingOverlappingQuadsInOrder) {
  Node& screen = Screen();
  const struct {
    const char* what;
    std::vector<const char*> sprites;  // in tree order; "" = plain colour
    float step;                        // x distance between neighbours (they are 50 wide)
    int calls;
  } cases[] = {
      {"one picture", std::vector<const char*>(20, "white"), 10, 1},
      {"two runs", {"white", "white", "red", "red", "red"}, 10, 2},
      {"overlapping, alternating: the order must hold", {"white", "red", "white", "red"}, 10, 4},
      {"apart, alternating: one call per picture", {"white", "red", "white", "red", "", "white", ""}, 60, 3},
      {"rows of background, icon and label", {"white", "red", "", "white", "red", "", "white", "red", ""}, 20, 3},
  };
  for (const auto& c : cases) {
    Node& group = uitest::PlaceRect(scene, &screen, "Case", {0, 0}, engine::kReferenceSize).GetNode();
    for (std::size_t i = 0; i < c.sprites.size(); ++i) {
      // Rows: each triple overlaps itself, the next row starts 100 up.
      const bool rows = std::string(c.what).rfind("rows", 0) == 0;
      const Vec2 at = rows ? Vec2{c.step * static_cast<float>(i % 3), 100.0f * static_cast<float>(i / 3)}
                           : Vec2{c.step * static_cast<float>(i), 0};
      AddImage(&group, "I" + std::to_string(i), at, {50, 50}, c.sprites[i]);
    }
    Draw();
    EXPECT_EQ(ui->LastFrameDrawCalls(), c.calls) << c.what;
    // Guards against a low call count that was reached by losing quads.
    EXPECT_EQ(ui->LastFrameMesh().QuadCount(), c.sprites.size()) << c.what;
    // Hidden so that the next case counts its own quads only.
    group.SetActive(false);
  }
  // What overlaps keeps its order even when it joins an earlier batch: the third quad (white,
  // over the first but clear of the red one) is drawn after the first.
  Node& group = uitest::PlaceRect(scene, &screen, "Order", {0, 0}, engine::kReferenceSize).GetNode();
  AddImage(&group, "A", {0, 0}, {50, 50}).SetColor(engine::Color::FromRgba8(255, 255, 255, 255));
  AddImage(&group, "B", {200, 0}, {50, 50}, "red");
  AddImage(&group, "C", {25, 0}, {50, 50}).SetColor(engine::Color::FromRgba8(10, 10, 10, 255));
  Draw();
  EXPECT_EQ(ui->LastFrameDrawCalls(), 2);
  // The point 40, 25 lies inside both A (x from 0 to 50) and C (x from 25 to 75), so its colour
  // shows which of them was drawn last.
  EXPECT_EQ(UiPixelAt(40, 25).r, 10) << "C on top of A";
}

// A popup's dimmer, a plain colour over the whole screen, ends the backdrop: the batches up to
// it hold everything drawn before it and nothing drawn after, even what could have joined them.
TEST_F(DrawTest, APopupsDimmerEndsTheBackdrop) {
  // One candidate for a dimmer: its rectangle, sprite, alpha and rotation, and whether it should
  // end the backdrop. To count it must be plain, visible, unrotated and cover the whole screen;
  // the failing cases each break one of these.
  struct Case {
    const char* what;
    Vec2 at, size;
    const char* sprite;
    float alpha, degrees;
    bool backdrop;
  };
  const Case cases[] = {
      {"a dimmer", {0, 0}, {1080, 1920}, "", 0.7f, 0, true},
      {"larger than the screen, cut to it", {-40, -40}, {1200, 2000}, "", 1.0f, 0, true},
      {"an invisible hit area", {0, 0}, {1080, 1920}, "", 0.0f, 0, false},
      {"ten pixels short", {0, 0}, {1080, 1910}, "", 0.7f, 0, false},
      {"a picture", {0, 0}, {1080, 1920}, "white", 0.7f, 0, false},
      {"leaning, its bounds over the screen", {-600, -600}, {2280, 3120}, "", 0.7f, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node& hall = Screen("Hall", 0);
    AddImage(&hall, "Card", {100, 100}, {200, 200}, "");
    AddImage(&hall, "Icon", {400, 100}, {200, 200}, "red");
    Node& popup = Screen("Popup", 5);
    auto& dimmer = AddImage(&popup, "Dimmer", c.at, c.size, c.sprite);
    dimmer.SetColor({0, 0, 0, c.alpha});
    dimmer.GetNode().SetLocalRotation(c.degrees);
    AddImage(&popup, "Panel", {50, 50}, {900, 900}, "");  // plain, like the card before it
    AddImage(&popup, "Icon", {100, 100}, {100, 100}, "red");
    Draw();
    const engine::ui::UiMesh& mesh = ui->LastFrameMesh();
    if (!c.backdrop) {
      EXPECT_EQ(mesh.BackdropBatches(), 0u);
    } else {
      ASSERT_GT(mesh.BackdropBatches(), 0u);
      std::size_t under = 0;
      // Quads are summed rather than batches, since what matters is which quads lie under the
      // popup, however they were grouped.
      for (std::size_t b = 0; b < mesh.BackdropBatches(); ++b) under += mesh.Batches()[b].quadCount;
      EXPECT_EQ(under, 3u) << "the card, the icon and the dimmer";
      // The panel has no texture, like the dimmer right below it, and would fit that batch. It
      // must start a new one, or the backdrop would contain part of the popup.
      EXPECT_EQ(mesh.Batches().size() - mesh.BackdropBatches(), 2u) << "the panel and the icon over the dimmer";
    }
    // Both screens are hidden because the next case builds its own pair; left active, an earlier
    // dimmer would decide the result.
    hall.SetActive(false);
    popup.SetActive(false);
  }
  // A second popup over the first: the backdrop ends with the second dimmer.
  Node& first = Screen("First", 5);
  AddImage(&first, "Dimmer", {0, 0}, {1080, 1920}, "").SetColor({0, 0, 0, 0.5f});
  AddImage(&first, "Panel", {50, 50}, {900, 900}, "red");
  Node& second = Screen("Second", 6);
  AddImage(&second, "Dimmer", {0, 0}, {1080, 1920}, "").SetColor({0, 0, 0, 0.5f});
  AddImage(&second, "Panel", {50, 50}, {900, 900}, "red");
  Draw();
  const engine::ui::UiMesh& mesh = ui->LastFrameMesh();
  // Dimmer, red panel, second dimmer: three batches belong to the backdrop, and the second red
  // panel is the fourth. Ending at the first dimmer would give 1 here.
  ASSERT_EQ(mesh.BackdropBatches(), 3u);
  EXPECT_EQ(mesh.Batches()[2].texture, nullptr) << "the second dimmer";
  EXPECT_EQ(mesh.Batches().size(), 4u);
}

// A popup as the game draws one, drawn with the shortcuts and without them, scaled down as a
// small window draws it: the same picture, no seam between a nine-slice's pieces, and the
// transparent rim of an opaque-centred panel still blended.
TEST_F(DrawTest, APopupLooksTheSameWithTheShortcuts) {
  // A 64 x 64 frame: a clear 3-pixel rim, then a half-transparent ring, an opaque middle.
  std::vector<std::uint8_t> frame = rendertest::SolidPixels(64, 64, 240, 220, 180);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Distance to the nearest edge, 0 at the outermost pixels. Columns 0 to 2 are clear, 3 to 5
      // half transparent, and from 6 on opaque; the border of 16 set below therefore leaves only
      // opaque pixels in the middle piece.
      const int edge = std::min({x, y, 63 - x, 63 - y});
      frame[static_cast<std::size_t>(y * 64 + x) * 4 + 3] = edge < 3 ? 0 : edge < 6 ? 128 : 255;
    }
  ASSERT_TRUE(textures->Provide("frame", 64, 64, frame.data()));
  Node& hall = Screen("Hall", 0);
  for (int i = 0; i < 12; ++i) AddImage(&hall, "Card", {40.0f + 85.3f * static_cast<float>(i), 300}, {80, 400}, "panel");
  Node& popup = Screen("Popup", 5);
  AddImage(&popup, "Dimmer", {0, 0}, {1080, 1920}, "").SetColor({0, 0, 0, 0.7f});
  // The fractional position puts the panel's edges between pixels, where pieces that are rounded
  // separately could leave a gap or overlap.
  auto& panel = AddImage(&popup, "Panel", {50.3f, 235.7f}, {980, 1450}, "frame");
  panel.SetImageType(Image::Type::Sliced);
  panel.SetBorder({16, 16, 16, 16});
  auto& bar = AddImage(&popup, "Bar", {120, 400}, {600, 40}, "red");
  bar.SetImageType(Image::Type::Filled);
  bar.SetFillAmount(0.37f);
  Node& list = uitest::PlaceRect(scene, &popup, "List", {100, 500}, {880, 900}).GetNode();
  list.AddComponent<engine::ui::RectMask2D>();
  for (int i = 0; i < 8; ++i) {
    // The first row begins below the list's lower edge and the last one ends above its upper edge,
    // so sliced images cut by a mask are compared too.
    auto& row = AddImage(&list, "Row", {10, -60.5f + 130.0f * static_cast<float>(i)}, {860, 120}, "frame");
    row.SetImageType(Image::Type::Sliced);
    row.SetBorder({16, 16, 16, 16});
    AddText(&row.GetNode(), "Name", {20, 20}, {600, 80}, "Chariot " + std::to_string(i), 36);
  }

  SDL_RenderSetScale(renderer, 0.5f, 0.5f);
  std::vector<SDL_Color> plain;
  {
    // The shortcuts are off for this scope only. The target is cleared before both pictures, so
    // the second one doesn't blend over the first.
    rendertest::ShortcutsOff off;
    Clear(*camera);
    Draw();
    plain = Snapshot();
  }
  Clear(*camera);
  Draw();
  const std::vector<SDL_Color> shortcut = Snapshot();
  // At half scale the screen fills only half the surface's width and height, so just that part is
  // compared; the empty remainder would dilute the share of differing pixels.
  EXPECT_LT(DifferingShare(plain, shortcut, surface->w / 2, surface->h / 2), 0.01);
  const auto at = [&](float x, float y) {  // reference pixels, y up
    // Flips y, applies the half scale and indexes by the surface's full width: 540, 1600 becomes
    // column 270 of row 160.
    return static_cast<std::size_t>(static_cast<int>((1920.0f - y) * 0.5f) * surface->w + static_cast<int>(x * 0.5f));
  };
  // The rim over the dimmed hall, the ring, the middle, a row's middle: as blended before.
  for (const auto& [x, y] : {std::pair{51.5f, 900.0f}, std::pair{58.0f, 900.0f}, std::pair{540.0f, 1600.0f}, std::pair{700.0f, 850.0f}}) {
    const SDL_Color a = plain[at(x, y)], b = shortcut[at(x, y)];
    EXPECT_NEAR(a.r, b.r, 1) << x << "," << y;
    EXPECT_NEAR(a.g, b.g, 1) << x << "," << y;
    EXPECT_NEAR(a.b, b.b, 1) << x << "," << y;
  }
  // The panel's middle is one piece: no line of its edges' colour across it.
  for (float x = 100; x < 1000; x += 1.0f) {
    const SDL_Color c = shortcut[at(x, 1550.0f)];
    ASSERT_EQ(c.r, 240) << "at " << x;
  }
}

// The first Draw may allocate and rasterize, filling buffers and the glyph cache. The second draws
// the unchanged tree and must reuse all of it. The rows mix two pictures with Latin and Chinese
// text, so several textures and many glyphs are involved.
TEST_F(DrawTest, ASteadyFrameAllocatesNothingAndRasterizesNoGlyph) {
  Node& screen = Screen();
  for (int i = 0; i < 20; ++i) {
    Node& row = uitest::PlaceRect(scene, &screen, "Row", {0, 60.0f * static_cast<float>(i)}, {engine::kReferenceSize.x, 50}).GetNode();
    row.AddComponent<Image>().SetSprite(i % 2 == 0 ? "white" : "panel");
    AddText(&row, "Label", {10, 0}, {600, 50}, "Level " + std::to_string(i) + " 关卡", 32);
  }
  Draw();
  const std::size_t glyphs = ui->Glyphs().RasterizedCount();
  // Without this the equality at the end would also hold if no text had been drawn at all.
  EXPECT_GT(glyphs, 0u);
  std::size_t allocations = 0;
  {
    trevo_test::AllocationCounter counter;
    Draw();
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(ui->Glyphs().RasterizedCount(), glyphs);
}

}  // namespace
