#pragma once
// Shared set-up of the drawing tests: a software renderer on a reference-sized surface, a
// texture cache with a few solid pictures, and a scene with a camera at the origin.

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawShortcuts.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace rendertest {

// width x height pixels of one RGBA colour.
inline std::vector<std::uint8_t> SolidPixels(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                             std::uint8_t a = 255) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width * height * 4));
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {r, g, b, a});
  return pixels;
}

// Turns the drawing shortcuts off for one scope (they are on everywhere else).
struct ShortcutsOff {
  ShortcutsOff() { engine::SetDrawShortcuts(false); }
  ~ShortcutsOff() { engine::SetDrawShortcuts(true); }
  ShortcutsOff(const ShortcutsOff&) = delete;
  ShortcutsOff& operator=(const ShortcutsOff&) = delete;
};

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, engine::kReferenceWidth, engine::kReferenceHeight, 32,
                                             SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    textures = std::make_unique<engine::TextureCache>(renderer);
    textures->SetWarningSink([this](std::string_view m) { warnings.emplace_back(m); });
    // 100 x 100 pixels: 1 x 1 world units at the default 100 pixels per unit.
    Provide("white", 255, 255, 255);
    Provide("red", 255, 0, 0);
    Provide("blue", 0, 0, 255);
    world = std::make_unique<engine::WorldRenderer>(*textures);
    cameraNode = &scene.CreateNode("Camera");
    camera = &cameraNode->AddComponent<engine::Camera2D>();
    camera->SetBackgroundColor(engine::Color::Black());
  }
  void TearDown() override {
    world.reset();
    textures.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }

  void Provide(const std::string& name, std::uint8_t r, std::uint8_t g, std::uint8_t b, int size = 100) {
    const auto pixels = SolidPixels(size, size, r, g, b);
    ASSERT_TRUE(textures->Provide(name, size, size, pixels.data()));
  }

  engine::SpriteRenderer& AddSprite(const std::string& name, const std::string& picture, engine::Vec2 position = {},
                                    engine::Node* parent = nullptr) {
    engine::Node& node = scene.CreateNode(name, parent);
    node.SetLocalPosition(position);
    return node.AddComponent<engine::SpriteRenderer>(picture);
  }

  // A frame as the game draws it: the one clear in the camera's background, then the world.
  void Draw() {
    Clear(*camera);
    engine::Scene* scenes[] = {&scene};
    world->Draw(scenes, *camera);
    SDL_RenderFlush(renderer);
  }

  void Clear(const engine::Camera2D& cam) {
    const engine::Color bg = cam.BackgroundColor();
    SDL_SetRenderDrawColor(renderer, engine::Color::ToByte(bg.r), engine::Color::ToByte(bg.g), engine::Color::ToByte(bg.b),
                           255);
    SDL_RenderClear(renderer);
  }

  // The surface pixel at reference (x, y), y down.
  SDL_Color PixelAt(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
  }

  // Every pixel of the surface, row by row from the top.
  std::vector<SDL_Color> Snapshot() const {
    std::vector<SDL_Color> pixels;
    pixels.reserve(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x) pixels.push_back(PixelAt(x, y));
    return pixels;
  }
  // The share of the top-left `width` x `height` pixels in which two snapshots differ by more
  // than 2 in a colour channel.
  double DifferingShare(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b, int width, int height) const {
    std::size_t differing = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w) + static_cast<std::size_t>(x);
        if (std::abs(a[i].r - b[i].r) > 2 || std::abs(a[i].g - b[i].g) > 2 || std::abs(a[i].b - b[i].b) > 2) ++differing;
      }
    return static_cast<double>(differing) / (static_cast<double>(width) * static_cast<double>(height));
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<engine::TextureCache> textures;
  std::unique_ptr<engine::WorldRenderer> world;
  std::vector<std::string> warnings;
  engine::Scene scene{"Test"};
  engine::Node* cameraNode = nullptr;
  engine::Camera2D* camera = nullptr;
};

}  // namespace rendertest
