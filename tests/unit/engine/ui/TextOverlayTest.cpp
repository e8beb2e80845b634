// Lines of text drawn straight onto a renderer (the pause screen, the ad overlay): where and in
// which colour they land, what a second renderer gets, and a font that can not be opened.

#include "engine/ui/TextOverlay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::ui::TextOverlay;

std::string MainFontPath() {
  const char* root = std::getenv("TREVO_ASSET_ROOT");
  return std::string(root != nullptr ? root : ".") + "/Assets/GM/Fonts/MainFont.ttf";
}

// A 400 x 200 software canvas, cleared to black.
struct Canvas {
  Canvas()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr) {
    Clear();
  }
  ~Canvas() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  // Pixels whose channel `c` (0 red, 1 green, 2 blue) is bright, left and right of x = 200.
  std::pair<int, int> Bright(int c) const {
    std::pair<int, int> count{0, 0};
    for (int y = 0; y < surface->h; ++y) {
      const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < surface->w; ++x)
        if (row[x * 4 + c] > 150) ++(x < 200 ? count.first : count.second);
    }
    return count;
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

TEST(TextOverlay, DrawsCentredInTheColourAskedForFromItsCache) {
  std::vector<std::string> reports;
  TextOverlay overlay(MainFontPath(), [&](const std::string& r) { reports.push_back(r); });
  Canvas canvas;
  ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();

  // The same string twice (the second from the cache), in two colours.
  for (const SDL_Color colour : {SDL_Color{255, 0, 0, 255}, SDL_Color{0, 0, 255, 255}}) {
    SCOPED_TRACE(colour.r == 255 ? "red" : "blue");
    canvas.Clear();
    overlay.DrawCentred(canvas.renderer, "Paused", 60, 200, 100, colour);
    const auto red = canvas.Bright(0);
    const auto blue = canvas.Bright(2);
    const auto lit = colour.r == 255 ? red : blue;
    const auto dark = colour.r == 255 ? blue : red;
    EXPECT_GT(lit.first, 100);
    EXPECT_NEAR(lit.first, lit.second, (lit.first + lit.second) / 4) << "centred on x = 200";
    EXPECT_EQ(dark.first + dark.second, 0);
  }
  EXPECT_TRUE(overlay.HasFont());
  EXPECT_TRUE(reports.empty());

  // Textures belong to a renderer: another one gets its own.
  Canvas other;
  overlay.DrawCentred(other.renderer, "Paused", 60, 200, 100);
  EXPECT_GT(other.Bright(1).first, 100);
  overlay.Release();
}

TEST(TextOverlay, AFontThatCanNotBeOpenedIsReportedOnceAndDrawsNothing) {
  std::vector<std::string> reports;
  TextOverlay overlay("/nonexistent/MainFont.ttf", [&](const std::string& r) { reports.push_back(r); });
  Canvas canvas;
  for (int i = 0; i < 3; ++i) overlay.DrawCentred(canvas.renderer, "Paused", 60, 200, 100);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("/nonexistent/MainFont.ttf"), std::string::npos) << reports[0];
  EXPECT_FALSE(overlay.HasFont());
  EXPECT_EQ(canvas.Bright(0).first + canvas.Bright(0).second, 0);

  overlay.Release();  // tried again, and reported again, after a release
  overlay.DrawCentred(canvas.renderer, "Paused", 60, 200, 100);
  EXPECT_EQ(reports.size(), 2u);

  TextOverlay silent("", [&](const std::string& r) { reports.push_back(r); });
  silent.DrawCentred(canvas.renderer, "Paused", 60, 200, 100);
  EXPECT_EQ(reports.size(), 2u) << "no font asked for, nothing to report";
}

}  // namespace
