// The frame's clear: one clear in the background colour, bars black when the window's shape
// leaves them; a screenshot reads the whole window and leaves the frames after it in place.
// Windows open on SDL's dummy video driver (a software renderer on the window's surface).
#include "engine/platform/Display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

constexpr SDL_Color kBlue{20, 40, 200, 255};
constexpr SDL_Color kGreen{10, 180, 30, 255};

class DisplayTest : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    engine::Display::Options options;
    options.windowWidth = width;
    options.windowHeight = height;
    std::string error;
    ASSERT_TRUE(display.Open(options, &error)) << error;
  }

  // The colour of window pixel (x, y) of a screenshot of what was drawn.
  SDL_Color Shot(int x, int y) {
    // Tests run in parallel processes: each shot has a name of its own.
    static int shots = 0;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("trevo-display-" + std::to_string(getpid()) + "-" + std::to_string(++shots) + ".png"))
                                 .string();
    std::string error;
    EXPECT_TRUE(display.SaveScreenshot(path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    std::filesystem::remove(path);
    if (loaded == nullptr) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const SDL_Color c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return c;
  }

  static bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

  engine::Display display;
};

TEST_F(DisplayTest, AWindowOfTheReferenceShapeIsClearedOnceInTheBackground) {
  Open(540, 960);
  EXPECT_FALSE(display.ShowsBars());
  display.BeginFrame(kBlue);
  EXPECT_TRUE(Same(Shot(0, 0), kBlue));
  EXPECT_TRUE(Same(Shot(539, 959), kBlue));
}

TEST_F(DisplayTest, AWiderWindowShowsBlackBarsBesideTheArea) {
  Open(600, 960);  // the area is 540 wide: bars of 30 pixels left and right
  EXPECT_TRUE(display.ShowsBars());
  for (const SDL_Color background : {kBlue, kGreen}) {
    // The second frame follows a screenshot: the area is still letterboxed, not shifted.
    display.BeginFrame(background);
    EXPECT_TRUE(Same(Shot(10, 480), SDL_Color{0, 0, 0, 255})) << "the left bar";
    EXPECT_TRUE(Same(Shot(590, 480), SDL_Color{0, 0, 0, 255})) << "the right bar";
    EXPECT_TRUE(Same(Shot(40, 480), background)) << "the area's left edge";
    EXPECT_TRUE(Same(Shot(300, 480), background));
  }
}

TEST_F(DisplayTest, HeadlessShowsNoBars) {
  engine::Display::Options options;
  options.headless = true;
  std::string error;
  ASSERT_TRUE(display.Open(options, &error)) << error;
  EXPECT_FALSE(display.ShowsBars());
  display.BeginFrame(kGreen);
  EXPECT_TRUE(Same(Shot(1079, 1919), kGreen));
}

}  // namespace
