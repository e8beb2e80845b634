// A kept picture stands in for the part it keeps only while the part draws the same: the copy
// gives the very pixels drawing would, at the reference size, scaled down to a window and with
// bars around it, and a part that moves is drawn straight every frame.
#include "engine/platform/ReferenceScreen.h"
#include "engine/render/DrawKey.h"
#include "engine/render/KeptPicture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Drawn = engine::KeptPicture::Drawn;

constexpr SDL_Color kBackground{20, 40, 60, 255};

// A software renderer on a surface of one output size, drawing the reference screen through
// SDL's logical size when the output is not the reference size (as a window does).
class Screen {
 public:
  Screen(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer != nullptr && (w != engine::kReferenceWidth || h != engine::kReferenceHeight))
      SDL_RenderSetLogicalSize(renderer, engine::kReferenceWidth, engine::kReferenceHeight);
    if (renderer != nullptr) {
      const std::uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255};
      picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 2, 2);
      SDL_UpdateTexture(picture, nullptr, texels, 8);
      SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    }
  }
  ~Screen() {
    kept.Forget();
    if (picture != nullptr) SDL_DestroyTexture(picture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // The frame's clear: black bars, the reference screen in the background colour.
  void Clear() const {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, 255);
    const SDL_Rect area{0, 0, engine::kReferenceWidth, engine::kReferenceHeight};
    SDL_RenderFillRect(renderer, &area);
  }
  // A part with something of every kind SDL draws: a blended fill, a scaled blended copy and
  // leaning triangles, placed by `shift` (reference pixels).
  void DrawPart(float shift) const {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 250, 200, 10, 140);
    const SDL_FRect fill{100.0f + shift, 300.3f, 517.5f, 901.0f};
    SDL_RenderFillRectF(renderer, &fill);
    const SDL_FRect copy{37.0f, 1000.0f + shift, 333.0f, 271.0f};
    SDL_RenderCopyF(renderer, picture, nullptr, &copy);
    const SDL_Vertex triangle[3] = {{{600.0f + shift, 1700.0f}, {255, 0, 255, 200}, {0, 0}},
                                    {{1000.0f, 1500.5f + shift}, {0, 255, 255, 255}, {1, 0}},
                                    {{700.0f, 100.0f}, {255, 255, 0, 90}, {0, 1}}};
    SDL_RenderGeometry(renderer, picture, triangle, 3, nullptr, 0);
  }
  std::vector<std::uint32_t> Pixels() const {
    SDL_RenderFlush(renderer);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y)
      std::memcpy(&pixels[static_cast<std::size_t>(y) * surface->w], static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                  static_cast<std::size_t>(surface->w) * 4);
    return pixels;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* picture = nullptr;
  engine::KeptPicture kept;
};

engine::DrawKey KeyOf(float shift) {
  engine::DrawKey key;
  key.Add(shift);
  return key;
}

TEST(KeptPictureTest, AStillPartIsCopiedAndGivesThePixelsDrawingWould) {
  struct Frame {
    float shift;
    Drawn expected;
  };
  // Still, then moving, then still again: a picture is drawn on the second still frame only.
  const std::vector<Frame> frames = {{0, Drawn::Direct},  {0, Drawn::Redrawn}, {0, Drawn::Reused}, {0, Drawn::Reused},
                                     {5, Drawn::Direct},  {9, Drawn::Direct},  {9, Drawn::Redrawn}, {9, Drawn::Reused},
                                     {0, Drawn::Direct},  {0, Drawn::Redrawn}};
  struct Size {
    int w, h;
    const char* what;
  };
  for (const Size size : {Size{1080, 1920, "reference size"}, Size{540, 960, "half size"},
                          Size{610, 960, "bars at the sides"}, Size{540, 1100, "bars above and below"}}) {
    SCOPED_TRACE(size.what);
    Screen screen(size.w, size.h);
    ASSERT_NE(screen.renderer, nullptr) << SDL_GetError();
    int drawnFrames = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      const float shift = frames[i].shift;
      screen.Clear();
      const Drawn drawn = screen.kept.Draw(screen.renderer, kBackground, KeyOf(shift), [&] {
        ++drawnFrames;
        screen.DrawPart(shift);
      });
      EXPECT_EQ(drawn, frames[i].expected);
      const auto kept = screen.Pixels();
      screen.Clear();
      screen.DrawPart(shift);
      ASSERT_TRUE(kept == screen.Pixels()) << "the kept picture shows other pixels than drawing the part";
    }
    EXPECT_EQ(drawnFrames, 7) << "a reused picture does not draw the part";
    EXPECT_EQ(screen.kept.Redraws(), 3u);
    EXPECT_EQ(screen.kept.Reuses(), 3u);
  }
}

TEST(KeptPictureTest, ANewBackgroundOrAForgottenPictureIsDrawnAgain) {
  Screen screen(540, 960);
  ASSERT_NE(screen.renderer, nullptr) << SDL_GetError();
  const auto draw = [&] { screen.DrawPart(0); };
  const engine::DrawKey key = KeyOf(0);
  screen.kept.Draw(screen.renderer, kBackground, key, draw);
  ASSERT_EQ(screen.kept.Draw(screen.renderer, kBackground, key, draw), Drawn::Redrawn);
  const SDL_Color other{1, 2, 3, 255};
  EXPECT_EQ(screen.kept.Draw(screen.renderer, other, key, draw), Drawn::Direct) << "the clear under the part is a part of the picture";
  EXPECT_EQ(screen.kept.Draw(screen.renderer, other, key, draw), Drawn::Redrawn);
  screen.kept.Forget();
  EXPECT_EQ(screen.kept.Draw(screen.renderer, kBackground, key, draw), Drawn::Direct);
  EXPECT_EQ(screen.kept.Draw(screen.renderer, kBackground, key, draw), Drawn::Redrawn);
  SDL_RenderSetLogicalSize(screen.renderer, 0, 0);  // the window's scale changes: to 1
  EXPECT_EQ(screen.kept.Draw(screen.renderer, kBackground, key, draw), Drawn::Direct);
  EXPECT_EQ(screen.kept.Draw(screen.renderer, kBackground, key, draw), Drawn::Redrawn);
}

TEST(KeptPictureTest, PicturesNestAndTheInnerOneIsCopiedIntoTheOuter) {
  Screen screen(540, 960);
  ASSERT_NE(screen.renderer, nullptr) << SDL_GetError();
  engine::KeptPicture inner;
  // The outer part is the inner one and a fill over it that moves on the frames given.
  const auto frame = [&](float outerShift) {
    screen.Clear();
    screen.kept.Draw(screen.renderer, kBackground, KeyOf(outerShift), [&] {
      inner.Draw(screen.renderer, kBackground, KeyOf(0), [&] { screen.DrawPart(0); });
      SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 100);
      const SDL_FRect over{outerShift, 0, 500, 500};
      SDL_RenderFillRectF(screen.renderer, &over);
    });
    const auto kept = screen.Pixels();
    screen.Clear();
    screen.DrawPart(0);
    SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 100);
    const SDL_FRect over{outerShift, 0, 500, 500};
    SDL_RenderFillRectF(screen.renderer, &over);
    return kept == screen.Pixels();
  };
  for (float shift : {1.0f, 2.0f, 3.0f, 3.0f, 3.0f, 4.0f, 4.0f}) EXPECT_TRUE(frame(shift)) << "outer shift " << shift;
  EXPECT_GE(inner.Reuses(), 2u) << "the inner part held still while the outer one moved";
  EXPECT_EQ(screen.kept.Reuses(), 1u);
  inner.Forget();
}

}  // namespace
