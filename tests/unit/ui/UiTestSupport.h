#pragma once
// Shared set-up of the UI tests: a software renderer on a reference-sized surface, a texture
// cache with a few solid pictures, a "UI" scene with a UiSystem, the game's main font, and
// helpers that build rects in code.

#include "engine/Display.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace uitest {

using engine::Node;
using engine::Vec2;
using engine::ui::RectTransform;

// The main font of the asset tree (WenQuanYi Micro Hei), loaded once per test program.
inline std::shared_ptr<engine::ui::Font> MainFont() {
  static std::shared_ptr<engine::ui::Font> font = [] {
    const char* root = std::getenv("TREVO_ASSET_ROOT");
    std::string error;
    auto f = engine::ui::Font::FromFile(std::string(root != nullptr ? root : ".") + "/Assets/GM/Fonts/MainFont.ttf", &error);
    EXPECT_NE(f, nullptr) << error;
    return f;
  }();
  return font;
}

// A rect on a new node: anchors, pivot, anchored position and size delta.
inline RectTransform& MakeRect(engine::Scene& scene, Node* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                               Vec2 pivot, Vec2 position, Vec2 sizeDelta) {
  Node& node = scene.CreateNode(name, parent);
  auto& rect = node.AddComponent<RectTransform>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(sizeDelta);
  return rect;
}

// A rect anchored at its parent's bottom-left corner: `bottomLeft` and `size` in the parent's rect.
inline RectTransform& PlaceRect(engine::Scene& scene, Node* parent, const std::string& name, Vec2 bottomLeft, Vec2 size) {
  return MakeRect(scene, parent, name, {0, 0}, {0, 0}, {0, 0}, bottomLeft, size);
}

inline void ExpectRect(const engine::ui::Rect& r, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(r.x, x, 1e-3) << what;
  EXPECT_NEAR(r.y, y, 1e-3) << what;
  EXPECT_NEAR(r.width, w, 1e-3) << what;
  EXPECT_NEAR(r.height, h, 1e-3) << what;
}

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, engine::Display::ReferenceWidth, engine::Display::ReferenceHeight, 32,
                                             SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    textures = std::make_unique<engine::TextureCache>(renderer);
    textures->SetWarningSink([this](std::string_view m) { warnings.emplace_back(m); });
    Provide("white", 100, 100, 255, 255, 255);
    Provide("red", 100, 100, 255, 0, 0);
    Provide("panel", 60, 60, 40, 90, 160);
    ui = std::make_unique<engine::ui::UiSystem>(scene, *textures);
  }
  void TearDown() override {
    ui.reset();
    textures.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }

  void Provide(const std::string& name, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
    ASSERT_TRUE(textures->Provide(name, w, h, pixels.data()));
  }

  // A root covering the screen that draws (Canvas) and can be hit (GraphicRaycaster).
  Node& Screen(const std::string& name = "Screen", int sortingOrder = 0) {
    Node& node = scene.CreateNode(name);
    node.AddComponent<RectTransform>().StretchOverParent();
    node.AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
    node.AddComponent<engine::ui::GraphicRaycaster>();
    return node;
  }

  // An image of `sprite` (empty: a plain colour) with its bottom-left corner at `at`.
  engine::ui::Image& AddImage(Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& sprite = "white") {
    Node& node = PlaceRect(scene, parent, name, at, size).GetNode();
    auto& image = node.AddComponent<engine::ui::Image>();
    image.SetSprite(sprite);
    return image;
  }

  engine::ui::Text& AddText(Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& text, int fontSize = 40) {
    Node& node = PlaceRect(scene, parent, name, at, size).GetNode();
    auto& label = node.AddComponent<engine::ui::Text>();
    label.SetFont(MainFont());
    label.SetFontSize(fontSize);
    label.SetText(text);
    return label;
  }

  void Draw() {
    ui->Draw();
    SDL_RenderFlush(renderer);
  }

  // The surface pixel at reference (x, y) with y UP (the UI's convention).
  SDL_Color PixelAt(int x, int y) const {
    const int row = engine::Display::ReferenceHeight - 1 - y;
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(row) * surface->pitch + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<engine::TextureCache> textures;
  std::vector<std::string> warnings;
  engine::Scene scene{"UI"};
  std::unique_ptr<engine::ui::UiSystem> ui;
};

}  // namespace uitest
