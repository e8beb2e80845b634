#pragma once
// Shared set-up of the UI tests: the world renderer tests' drawing fixture with a UiSystem, the
// game's main font, and helpers that build rects in code.

#include "engine/platform/ReferenceScreen.h"
#include "unit/engine/render/RenderTestSupport.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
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

// The drawing fixture of the world renderer's tests (a software renderer on a reference-sized
// surface, a texture cache, a scene), with a UiSystem on that scene and the pictures "white",
// "red" (100 x 100) and "panel" (60 x 60).
class UiFixture : public rendertest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Provide("panel", 40, 90, 160, 60);
    ui = std::make_unique<engine::ui::UiSystem>(scene, *textures);
  }
  void TearDown() override {
    ui.reset();
    RenderFixture::TearDown();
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
  SDL_Color UiPixelAt(int x, int y) const { return PixelAt(x, engine::kReferenceHeight - 1 - y); }

  std::unique_ptr<engine::ui::UiSystem> ui;
};

}  // namespace uitest
