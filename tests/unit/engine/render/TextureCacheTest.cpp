/*
 * Checks how TextureCache turns pictures into SDL textures, with pixels handed over by Provide or
 * PNG files read below an asset root. A picture is first known by name and size, and its texture
 * is made by the first Get that has a renderer. The tests follow that path through replacing a
 * picture, a missing or changed renderer, refused sizes and file names, and the record of which
 * parts are opaque. They share a fixture with a software renderer and a temporary folder holding
 * one PNG.
 */
#include "RenderTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using rendertest::SolidPixels;

// Each test makes its cache as a local, so the cache and its textures are gone before TearDown
// destroys the renderer.
struct CacheFixture : ::testing::Test {
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // The process id keeps test processes running side by side from sharing this folder, which
    // TearDown deletes whole.
    root = std::filesystem::temp_directory_path() / ("trevo_texture_cache_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Assets/Sprites");
    // A 3 x 2 PNG on disk.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 10, 20, 30, 255));
    ASSERT_EQ(IMG_SavePNG(png, (root / "Assets/Sprites/small.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(png);
  }
  void TearDown() override {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    std::filesystem::remove_all(root);
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::filesystem::path root;
  // Stays empty unless a test connects it with SetWarningSink.
  std::vector<std::string> warnings;
};

TEST_F(CacheFixture, ProvidedPicturesBecomeTexturesOnlyWhenDrawn) {
  engine::TextureCache cache(renderer);
  const auto pixels = SolidPixels(4, 2, 255, 0, 0);
  ASSERT_TRUE(cache.Provide("a.png", 4, 2, pixels.data()));
  EXPECT_TRUE(cache.Has("a.png"));
  int w = 0, h = 0;
  ASSERT_TRUE(cache.PixelSize("a.png", w, h));
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(cache.TextureCount(), 0u) << "no texture before anything is drawn";

  const auto* texture = cache.Get("a.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_NE(texture->texture, nullptr);
  EXPECT_EQ(texture->width, 4);
  EXPECT_EQ(cache.Get("a.png"), texture) << "made once";
  EXPECT_EQ(cache.TextureCount(), 1u);

  // Giving the name again replaces the picture.
  const auto bigger = SolidPixels(8, 8, 0, 255, 0);
  ASSERT_TRUE(cache.Provide("a.png", 8, 8, bigger.data()));
  // Replacing the picture drops the old texture at once, so the pointer held above may not be used
  // any more; the next Get makes the new one.
  EXPECT_EQ(cache.TextureCount(), 0u);
  ASSERT_NE(cache.Get("a.png"), nullptr);
  EXPECT_EQ(cache.Get("a.png")->width, 8);
}

TEST_F(CacheFixture, WithoutARendererNothingIsMade) {
  engine::TextureCache cache(nullptr);
  const auto pixels = SolidPixels(2, 2, 1, 2, 3);
  ASSERT_TRUE(cache.Provide("a.png", 2, 2, pixels.data()));
  // A Get without a renderer gives null but keeps the pixels and does not count the name as
  // missing, so the same call works once a renderer is set.
  EXPECT_EQ(cache.Get("a.png"), nullptr);
  cache.SetRenderer(renderer);
  EXPECT_NE(cache.Get("a.png"), nullptr);
}

TEST_F(CacheFixture, RefusesBadPictures) {
  engine::TextureCache cache(renderer);
  cache.SetWarningSink([this](std::string_view m) { warnings.emplace_back(m); });
  const auto pixels = SolidPixels(2, 2, 1, 2, 3);
  // A zero width, a negative height, no data and a width beyond the limit. The buffer holds only 2
  // x 2 x 4 = 16 bytes, so the last case must be refused by its size before any pixel is read.
  const struct {
    int w, h;
    const std::uint8_t* data;
  } cases[] = {{0, 2, pixels.data()}, {2, -1, pixels.data()}, {2, 2, nullptr}, {100000, 2, pixels.data()}};
  for (const auto& c : cases) EXPECT_FALSE(cache.Provide("bad.png", c.w, c.h, c.data)) << c.w << "x" << c.h;
  EXPECT_FALSE(cache.Has("bad.png"));
  EXPECT_EQ(warnings.size(), std::size(cases));
}

TEST_F(CacheFixture, ReadsMissingPicturesFromTheAssetRootAndWarnsOncePerMissingFile) {
  engine::TextureCache cache(renderer);
  cache.SetWarningSink([this](std::string_view m) { warnings.emplace_back(m); });
  cache.SetAssetRoot(root.string());

  const auto* small = cache.Get("Assets/Sprites/small.png");
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->width, 3);
  EXPECT_EQ(small->height, 2);
  EXPECT_TRUE(warnings.empty());

  // One name with no file behind it, then names that climb out of the asset root or are absolute,
  // in the Unix and the Windows form. All end the same way: null, one warning and an entry in
  // MissingNames.
  const std::string refused[] = {"Assets/Sprites/none.png", "../outside.png", "/etc/passwd", "Assets/../../x.png",
                                 "C:\\x.png"};
  // Three rounds ask 15 times, yet only 5 warnings may come, as a name already known to be missing
  // is answered silently.
  for (int round = 0; round < 3; ++round)
    for (const auto& name : refused) EXPECT_EQ(cache.Get(name), nullptr) << name;
  EXPECT_EQ(warnings.size(), std::size(refused)) << "each missing picture is reported once";
  EXPECT_EQ(cache.MissingNames().size(), std::size(refused));

  // Once the file is there and the name is forgotten, it is found.
  std::filesystem::copy_file(root / "Assets/Sprites/small.png", root / "Assets/Sprites/none.png");
  EXPECT_EQ(cache.Get("Assets/Sprites/none.png"), nullptr) << "a missing name is not looked for again";
  // Remove also clears the memory of a failed search, so the next Get goes to the disk again.
  cache.Remove("Assets/Sprites/none.png");
  EXPECT_NE(cache.Get("Assets/Sprites/none.png"), nullptr);
}

TEST_F(CacheFixture, ChangingTheRendererRemakesTextures) {
  engine::TextureCache cache(renderer);
  cache.SetAssetRoot(root.string());
  const auto pixels = SolidPixels(2, 2, 1, 2, 3);
  cache.Provide("given.png", 2, 2, pixels.data());
  const auto pending = SolidPixels(2, 2, 4, 5, 6);
  ASSERT_NE(cache.Get("Assets/Sprites/small.png"), nullptr);
  ASSERT_NE(cache.Get("given.png"), nullptr);
  // Provided but never asked for, so it still has only pixels and no texture when the renderer
  // changes.
  cache.Provide("pending.png", 2, 2, pending.data());

  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* otherRenderer = SDL_CreateSoftwareRenderer(other);
  cache.SetRenderer(otherRenderer);
  // A texture belongs to the renderer that made it, so none may be carried over to the new one.
  EXPECT_EQ(cache.TextureCount(), 0u);
  EXPECT_NE(cache.Get("Assets/Sprites/small.png"), nullptr) << "files are read again";
  EXPECT_NE(cache.Get("pending.png"), nullptr) << "pictures not yet made are kept";
  // The cache outlives otherRenderer, so its textures have to be released while that renderer
  // still exists.
  cache.Clear();
  SDL_DestroyRenderer(otherRenderer);
  SDL_FreeSurface(other);
}

TEST_F(CacheFixture, ReadsWhichPartsOfAPictureAreOpaqueWhenItsTextureIsMade) {
  engine::TextureCache cache(renderer);
  auto solid = SolidPixels(40, 30, 9, 9, 9);
  ASSERT_TRUE(cache.Provide("solid", 40, 30, solid.data()));
  auto holed = solid;
  // Row 5 of 40 pixels plus column 20 is pixel 220; times 4 bytes plus 3 gives byte 883, its
  // alpha. Even 254 is not opaque.
  holed[static_cast<std::size_t>(5 * 40 + 20) * 4 + 3] = 254;  // one pixel at (20, 5), nearly opaque
  ASSERT_TRUE(cache.Provide("holed", 40, 30, holed.data()));
  const auto* whole = cache.Get("solid");
  const auto* part = cache.Get("holed");
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(part, nullptr);
  EXPECT_TRUE(whole->opaque);
  EXPECT_FALSE(part->opaque);
  // Opacity is kept per 8 x 8 block. The pixel at (20, 5) spoils the block of columns 16 to 23 and
  // rows 0 to 7, so a rectangle touching that block is not opaque even if it misses the pixel.
  // Rectangles are cut to the picture first: {-5, 8, 60, 40} becomes columns 0 to 39 and rows 8 to
  // 29. When nothing is left, the answer is false.
  const struct {
    const char* what;
    SDL_Rect texels;
    bool opaque;
  } cases[] = {
      {"the whole picture", {0, 0, 40, 30}, false},
      {"the pixel itself", {20, 5, 1, 1}, false},
      {"its block of 8 x 8 (read as one)", {16, 0, 4, 4}, false},
      {"the blocks below it", {0, 8, 40, 22}, true},
      {"the blocks beside it", {0, 0, 16, 30}, true},
      {"reaching past the picture, below it", {-5, 8, 60, 40}, true},
      {"empty", {3, 3, 0, 4}, false},
      {"wholly outside", {50, 0, 5, 5}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(part->OpaqueIn(c.texels), c.opaque) << c.what;
  // This rectangle ends exactly at the picture's edge: 10 + 30 = 40 and 10 + 20 = 30.
  EXPECT_TRUE(whole->OpaqueIn({10, 10, 30, 20}));
}

}  // namespace
