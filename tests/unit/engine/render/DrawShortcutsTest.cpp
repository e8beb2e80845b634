#include "RenderTestSupport.h"

#include "engine/render/DrawShortcuts.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using rendertest::RenderFixture;
using rendertest::ShortcutsOff;

// A quad as the drawers write it: bottom-left, bottom-right, top-right, top-left (y down).
std::vector<SDL_Vertex> Quad(float x0, float y0, float x1, float y1, float u0, float vTop, float u1, float vBottom,
                             SDL_Color colour = {255, 255, 255, 255}) {
  return {SDL_Vertex{{x0, y1}, colour, {u0, vBottom}}, SDL_Vertex{{x1, y1}, colour, {u1, vBottom}},
          SDL_Vertex{{x1, y0}, colour, {u1, vTop}}, SDL_Vertex{{x0, y0}, colour, {u0, vTop}}};
}

TEST(DrawShortcutsTest, OnlyExactUprightRectanglesOfWholeTexelsAreCopies) {
  struct Case {
    const char* what;
    std::vector<SDL_Vertex> quad;
    int textureSize;  // square; 0: a plain coloured quad
    bool rect;
    SDL_Rect src;
  };
  auto tilted = Quad(10, 20, 110, 70, 0, 0, 1, 1);
  tilted[2].position.x += 0.5f;  // the top edge leans
  auto twoColours = Quad(10, 20, 110, 70, 0, 0, 1, 1);
  twoColours[3].color = {255, 0, 0, 255};
  auto nearlyLevel = Quad(10, 20, 110, 70, 0, 0, 1, 1);
  nearlyLevel[1].position.y += 0.004f;
  const Case cases[] = {
      {"a whole picture", Quad(10.5f, 20, 110.5f, 70, 0, 0, 1, 1), 64, true, {0, 0, 64, 64}},
      {"a nine-slice piece", Quad(0, 0, 300, 40, 0.25f, 0.75f, 0.75f, 1.0f), 64, true, {16, 48, 32, 16}},
      {"within a hundredth of a pixel", nearlyLevel, 64, true, {0, 0, 64, 64}},
      {"a plain coloured quad", Quad(0, 0, 1080, 1920, 0, 0, 0, 0), 0, true, {0, 0, 0, 0}},
      {"leaning", tilted, 64, false, {}},
      {"mirrored across", Quad(10, 20, 110, 70, 1, 0, 0, 1), 64, false, {}},
      {"upside down", Quad(10, 20, 110, 70, 0, 1, 1, 0), 64, false, {}},
      {"cut mid-texel (a bar filled to a third)", Quad(10, 20, 110, 70, 0, 0, 1.0f / 3.0f, 1), 64, false, {}},
      {"of two colours", twoColours, 64, false, {}},
      {"no area", Quad(10, 20, 10, 70, 0, 0, 1, 1), 64, false, {}},
  };
  for (const Case& c : cases) {
    engine::RectQuad rect;
    ASSERT_EQ(engine::AsRectQuad(c.quad.data(), c.textureSize, c.textureSize, rect), c.rect) << c.what;
    if (!c.rect) continue;
    EXPECT_EQ(rect.src.x, c.src.x) << c.what;
    EXPECT_EQ(rect.src.y, c.src.y) << c.what;
    EXPECT_EQ(rect.src.w, c.src.w) << c.what;
    EXPECT_EQ(rect.src.h, c.src.h) << c.what;
    EXPECT_FLOAT_EQ(rect.dst.x, c.quad[0].position.x) << c.what;
    EXPECT_FLOAT_EQ(rect.dst.y, c.quad[3].position.y) << c.what;
  }
}

TEST(DrawShortcutsTest, OpaquePicturesSkipBlendingOnlyAtFullAlpha) {
  EXPECT_EQ(engine::BlendModeFor(true, 255), SDL_BLENDMODE_NONE);
  EXPECT_EQ(engine::BlendModeFor(true, 254), SDL_BLENDMODE_BLEND);
  EXPECT_EQ(engine::BlendModeFor(false, 255), SDL_BLENDMODE_BLEND);
  ShortcutsOff off;
  EXPECT_EQ(engine::BlendModeFor(true, 255), SDL_BLENDMODE_BLEND);
}

// The same world drawn with the shortcuts and without them gives the same picture, scaled down
// as a small window draws it, over a background of another colour.
class WorldPictureTest : public RenderFixture {};

TEST_F(WorldPictureTest, TheShortcutsDrawTheSamePicture) {
  // A picture with a transparent half: its left 50 columns clear, the rest half-transparent.
  std::vector<std::uint8_t> halves = rendertest::SolidPixels(100, 100, 250, 250, 0, 128);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 50; ++x) halves[static_cast<std::size_t>(y * 100 + x) * 4 + 3] = 0;
  ASSERT_TRUE(textures->Provide("halves", 100, 100, halves.data()));
  Provide("backdrop", 20, 40, 200, 600);
  camera->SetBackgroundColor(engine::Color::FromRgba8(90, 0, 90));

  // A backdrop larger than a screen (cut into cells as triangles, one copy otherwise).
  AddSprite("Backdrop", "backdrop").SetSize({8, 12});
  // A wall of tinted bricks that touch, at positions off the pixel grid; half of them fading.
  for (int i = 0; i < 120; ++i) {
    auto& brick = AddSprite("Brick", "white", {-2.613f + 0.37f * static_cast<float>(i % 12), -2.007f + 0.37f * static_cast<float>(i / 12)});
    brick.SetSize({0.37f, 0.37f});
    brick.SetColor({0.2f + 0.006f * static_cast<float>(i), 0.8f, 0.4f, i % 2 == 0 ? 1.0f : 0.5f});
    brick.SetSortingOrder(1);
  }
  // After tinted copies of "white": a turned and a mirrored one, untinted, which must not take
  // the tint or the alpha the copies used.
  auto& turned = AddSprite("Turned", "white", {2.0f, 3.0f});
  turned.GetNode().SetLocalRotation(30.0f);
  turned.SetSortingOrder(2);
  auto& mirrored = AddSprite("Mirrored", "white", {-2.0f, 3.0f});
  mirrored.SetFlipX(true);
  mirrored.SetSortingOrder(2);
  AddSprite("Halves", "halves", {0.0f, 3.5f}).SetSortingOrder(3);

  SDL_RenderSetScale(renderer, 0.5f, 0.5f);
  std::vector<SDL_Color> plain;
  {
    ShortcutsOff off;
    Draw();
    plain = Snapshot();
  }
  ASSERT_EQ(world->LastFrameDrawCalls(), 3) << "without the shortcuts: the batches as a GPU draws them";
  Draw();
  const std::vector<SDL_Color> shortcut = Snapshot();
  EXPECT_EQ(world->LastFrameDrawCalls(), 1 + 120 + 1 + 1) << "each upright sprite one copy, the other two one batch";

  // Only the drawn quarter of the surface counts (scale 0.5); an edge may move by a pixel's
  // rounding, nothing more.
  EXPECT_LT(DifferingShare(plain, shortcut, surface->w / 2, surface->h / 2), 0.015);
  const float ppu = camera->PixelsPerUnit();
  const auto pixel = [&](float worldX, float worldY) {
    return std::pair{static_cast<int>((540.0f + worldX * ppu) * 0.5f), static_cast<int>((960.0f - worldY * ppu) * 0.5f)};
  };
  const auto at = [&](float worldX, float worldY) {
    const auto [x, y] = pixel(worldX, worldY);
    return static_cast<std::size_t>(y * surface->w + x);
  };
  // No seam between two bricks that touch lets the backdrop through.
  const auto [left, top] = pixel(-2.613f - 0.185f, 1.508f);
  const auto [right, bottom] = pixel(1.457f + 0.185f, -2.192f);
  for (int y = top + 1; y < bottom - 1; ++y)
    for (int x = left + 1; x < right - 1; ++x) {
      const SDL_Color c = shortcut[static_cast<std::size_t>(y * surface->w + x)];
      ASSERT_FALSE(c.r == 20 && c.g == 40 && c.b == 200) << "the backdrop shows between the bricks at " << x << "," << y;
    }
  // Inside things the colours are exact: a faded brick over the backdrop, the clear half.
  for (const auto& [x, y] : {std::pair{-2.243f, -2.007f}, std::pair{-0.25f, 3.5f}, std::pair{0.25f, 3.5f}}) {
    const SDL_Color a = plain[at(x, y)], b = shortcut[at(x, y)];
    EXPECT_NEAR(a.r, b.r, 1) << x << "," << y;
    EXPECT_NEAR(a.g, b.g, 1) << x << "," << y;
    EXPECT_NEAR(a.b, b.b, 1) << x << "," << y;
  }
}

}  // namespace
