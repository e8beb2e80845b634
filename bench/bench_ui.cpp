// Cost of the UI of a full hall screen: about 200 widgets (the money bar of fitted "icon +
// number" groups, four upgrade items, a clipped leaderboard of 28 rows, settings toggles,
// buttons, texts in English and Chinese).
//   BM_UiSteadyFrame        Update (layout, no press) and BuildFrame (collection, batching):
//                           what a frame costs us when nothing changed; target < 0.2 ms and
//                           0 allocations a frame.
//   BM_UiFrameWithChanges   the same while a number, a countdown text and a bar change every
//                           frame (those subtrees are laid out and their texts rebuilt).
//   BM_UiDrawSoftware       Update and Draw through the software renderer, as a headless
//                           screenshot draws (dominated by SDL's rasterizer).
// Counters: drawCalls (SDL_RenderGeometry calls a frame), graphics, quads, allocsPerFrame.

#include "support/AllocationCounter.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Vec2;
using namespace engine::ui;

// Registers a w x h texture of one colour under `name`, so the widgets find their sprites without
// image files. The buffer starts at 255 and the loop steps four bytes at a time, writing only the
// first three, so alpha stays 255 and every pixel is opaque.
void ProvideSolid(engine::TextureCache& cache, const std::string& name, int w, int h, std::uint8_t r, std::uint8_t g,
                  std::uint8_t b) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4), 255);
  for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = r, pixels[i + 1] = g, pixels[i + 2] = b;
  cache.Provide(name, w, h, pixels.data());
}

// The hall screen, built in code; keeps pointers to what the frames change.
struct Hall {
  // Holds every node the constructor builds. The three pointers below point at components in this
  // scene, so they are good only while the Hall lives.
  engine::Scene scene{"UI"};
  Text* coins = nullptr;
  Text* countdown = nullptr;
  Image* oil = nullptr;

  // Base of all the builders below: makes the node with its RectTransform and places it. It
  // returns the RectTransform, and callers go through GetNode() to add the graphic or layout
  // components.
  RectTransform& Rect(Node* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                      Vec2 size) {
    auto& rect = scene.CreateNode(name, parent).AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
  }
  // Anchors and pivot are all (0, 0), so `at` is the offset of the widget's own (0, 0) corner from
  // the same corner of its parent. An empty `sprite` gives a plain picture, as the background and
  // the oil bar use.
  Image& Picture(Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& sprite) {
    auto& image = Rect(parent, name, {0, 0}, {0, 0}, {0, 0}, at, size).GetNode().AddComponent<Image>();
    image.SetSprite(sprite);
    return image;
  }
  Image& Panel(Node* parent, const std::string& name, Vec2 at, Vec2 size) {
    // The "panel" texture is 48 x 48, so borders of 16 leave a 16 x 16 middle (48 - 16 - 16) to
    // stretch. Change the texture size in Bench::Open and these borders together.
    auto& image = Picture(parent, name, at, size, "panel");
    image.SetImageType(Image::Type::Sliced);
    image.SetBorder({16, 16, 16, 16});
    return image;
  }
  Text& Label(Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& text, int fontSize) {
    auto& label = Rect(parent, name, {0, 0}, {0, 0}, {0, 0}, at, size).GetNode().AddComponent<Text>();
    label.SetFontSize(fontSize);
    label.SetText(text);
    label.SetAlignment(Alignment::MiddleLeft);
    return label;
  }

  // Builds the tree from the root down, since each helper needs its parent node to exist. Sprite
  // names must match those that Bench::Open provides: "panel", "icons" and "flags".
  Hall() {
    Node& root = scene.CreateNode("MainForm");
    root.AddComponent<RectTransform>().StretchOverParent();
    root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();
    root.AddComponent<CanvasGroup>();
    Picture(&root, "Background", {0, 0}, engine::kReferenceSize, "").SetColor({0.1f, 0.12f, 0.2f, 1});

    // Money bar: fitted groups of icon + number.
    auto& money = Rect(&root, "MoneyBg", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 100});
    money.GetNode().AddComponent<Image>().SetSprite("panel");
    auto& row = money.GetNode().AddComponent<HorizontalLayoutGroup>();
    row.SetPadding({20, 10, 10, 10});
    row.SetSpacing(10);
    // Two levels of fitting: each group below takes its width from its icon and number, and this
    // bar takes its width from the groups. A longer number therefore changes the layout up to
    // here, which is what the coin text exercises.
    money.GetNode().AddComponent<ContentSizeFitter>().SetFit(0, ContentSizeFitter::Fit::PreferredSize);
    for (const char* icon : {"coin", "dia_blue", "dia_green", "dia_purple"}) {
      auto& group = Rect(&money.GetNode(), icon, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 80});
      auto& inner = group.GetNode().AddComponent<HorizontalLayoutGroup>();
      inner.SetSpacing(8);
      inner.SetControlChildSize(0, true);
      group.GetNode().AddComponent<ContentSizeFitter>().SetFit(0, ContentSizeFitter::Fit::PreferredSize);
      group.GetNode().AddComponent<CanvasGroup>();
      Picture(&group.GetNode(), "Icon", {0, 0}, {64, 64}, "icons").GetNode().AddComponent<LayoutElement>().SetPreferredSize(0, 64);
      Text& number = Label(&group.GetNode(), "Number", {0, 0}, {10, 60}, "1234", 44);
      // Only the first group, "coin", is kept; the other three numbers never change during the
      // benchmarks.
      if (coins == nullptr) coins = &number;
    }

    Label(&root, "Title", {0, 1500}, {engine::kReferenceSize.x, 120}, "Garage 车库", 72).SetAlignment(Alignment::MiddleCenter);
    // Starts at "02:59", while BM_UiFrameWithChanges writes "02:58" in frame 0, so even the first
    // timed frame is a real change.
    countdown = &Label(&root, "Online", {800, 1700}, {250, 60}, "02:59", 40);

    // Oil bar of the battle view (shown here too, to keep it in the frame).
    Panel(&root, "OilBg", {140, 1400}, {800, 50});
    oil = &Picture(&root, "Oil", {150, 1410}, {780, 30}, "");
    // Filled lets SetFillAmount change how much of the bar shows without touching its rectangle.
    oil->SetImageType(Image::Type::Filled);

    // Four upgrade items.
    for (int i = 0; i < 4; ++i) {
      // Items start at x = 40, 295, 550 and 805; at 240 wide they leave gaps of 15, and the last
      // one ends at 1045.
      Node& item = Panel(&root, "Prop" + std::to_string(i), {40 + 255.0f * static_cast<float>(i), 100}, {240, 320}).GetNode();
      Picture(&item, "Icon", {70, 190}, {100, 100}, "icons");
      Label(&item, "Title", {10, 140}, {220, 40}, "Oil 油量 Lv 12", 28);
      Panel(&item, "CoinBtn", {20, 20}, {200, 100});
      Picture(&item, "Coin", {30, 45}, {50, 50}, "icons");
      Label(&item, "Price", {90, 40}, {120, 60}, "1200", 36);
      // The node is built but switched off, so the tree also holds inactive widgets that must add
      // nothing to the frame.
      Label(&item, "Free", {30, 40}, {180, 60}, "Free 免费", 32).GetNode().SetActive(false);
      Picture(&item, "Ad", {170, 80}, {40, 40}, "icons");
    }

    // Leaderboard: 28 rows in a clipped, fitted column.
    auto& viewport = Panel(&root, "Viewport", {90, 480}, {900, 800});
    viewport.GetNode().AddComponent<RectMask2D>();
    // Anchored along the full top edge of the viewport with its pivot at the top, so the column
    // grows downwards as the fitter sets its height.
    auto& content = Rect(&viewport.GetNode(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 0});
    auto& column = content.GetNode().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(8);
    column.SetControlChildSize(0, true);
    column.SetChildForceExpand(0, true);
    content.GetNode().AddComponent<ContentSizeFitter>().SetFit(1, ContentSizeFitter::Fit::PreferredSize);
    // The column controls only the rows' widths, so each keeps its height of 100: 28 rows and 27
    // gaps of 8 make 3016, against a viewport of 800. Most rows thus fall outside the mask, which
    // gives the clipping real work.
    for (int i = 0; i < 28; ++i) {
      Node& rowNode = Panel(&content.GetNode(), "Row", {0, 0}, {10, 100}).GetNode();
      Picture(&rowNode, "Flag", {20, 15}, {70, 70}, "flags");
      // Ranks run down from #30000 to #29973, so each row has a text of its own.
      Label(&rowNode, "Rank", {110, 0}, {160, 100}, std::string("#").append(std::to_string(30000 - i)), 34);
      Label(&rowNode, "Name", {290, 0}, {380, 100}, "Player 玩家 " + std::to_string(i), 34);
      Label(&rowNode, "Score", {690, 0}, {160, 100}, std::to_string(1000 * i), 34);
    }

    // Settings: panel and two toggles; buttons.
    Node& settings = Panel(&root, "SettingBG", {960, 1480}, {87, 265}).GetNode();
    for (int i = 0; i < 2; ++i) {
      Node& toggleNode = Picture(&settings, "Toggle" + std::to_string(i), {8, 20 + 120.0f * static_cast<float>(i)}, {70, 70}, "icons").GetNode();
      auto& toggle = toggleNode.AddComponent<Toggle>();
      // The "On" picture is a child of the toggle's node and becomes the graphic the toggle
      // controls; it is handed over before the state is set.
      toggle.SetGraphicNode(&Picture(&toggleNode, "On", {10, 10}, {50, 50}, "icons").GetNode());
      toggle.SetIsOnWithoutNotify(true);
    }
    for (int i = 0; i < 4; ++i) {
      Node& button = Panel(&root, "Button" + std::to_string(i), {40 + 260.0f * static_cast<float>(i), 1300}, {230, 80}).GetNode();
      Label(&button, "Text", {0, 0}, {230, 80}, i == 3 ? "Start 开始" : "Mall", 40).SetAlignment(Alignment::MiddleCenter);
    }
  }
};

// Owns all that one benchmark run needs. Members are initialized in declaration order, and each of
// the first three uses the one before it, so surface, renderer and textures must stay in this
// order. A failed surface leaves the renderer null, which Open reports.
struct Bench {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, engine::kReferenceWidth, engine::kReferenceHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  engine::TextureCache textures{renderer};
  std::unique_ptr<Hall> hall;
  std::unique_ptr<UiSystem> ui;
  engine::Input input;

  // Returns false after marking the run as skipped; the caller must then return without entering
  // its timing loop or calling Counters, as `hall` and `ui` are still null.
  bool Open(benchmark::State& state) {
    if (renderer == nullptr) {
      state.SkipWithError("no software renderer");
      return false;
    }
    std::string error;
    auto font = Font::FromFile(std::string(TREVO_DEFAULT_ASSET_ROOT) + "/Assets/GM/Fonts/MainFont.ttf", &error);
    if (font == nullptr) {
      state.SkipWithError(error.c_str());
      return false;
    }
    // Set before the Hall is built, because none of its labels chooses a font itself.
    Text::SetDefaultFont(font);
    ProvideSolid(textures, "panel", 48, 48, 200, 200, 220);
    ProvideSolid(textures, "icons", 128, 128, 250, 200, 40);
    ProvideSolid(textures, "flags", 64, 64, 40, 120, 200);
    hall = std::make_unique<Hall>();
    ui = std::make_unique<UiSystem>(hall->scene, textures);
    ui->Draw();  // first frame: layout everything, rasterize the glyphs
    return true;
  }
  // Takes things down in reverse order of use: the UI refers to the hall's scene, so it goes
  // first, and the textures are released while their renderer still exists. It also copes with an
  // Open that failed halfway, when some of the pointers are null.
  ~Bench() {
    ui.reset();
    hall.reset();
    Text::SetDefaultFont(nullptr);
    textures.Clear();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  // Call after the timing loop: the first three values describe the last frame built, and the
  // allocations are averaged over all iterations, so 500 in 1000 frames show as 0.5.
  void Counters(benchmark::State& state, std::size_t allocations) const {
    state.counters["drawCalls"] = ui->LastFrameDrawCalls();
    state.counters["graphics"] = static_cast<double>(ui->LastFrameGraphicCount());
    state.counters["quads"] = static_cast<double>(ui->LastFrameMesh().QuadCount());
    state.counters["allocsPerFrame"] =
        state.iterations() > 0 ? static_cast<double>(allocations) / static_cast<double>(state.iterations()) : 0.0;
  }
};

// Frames of Update and BuildFrame, `change` run first in each; counts their allocations.
template <typename Change>
void CountedFrames(benchmark::State& state, Change&& change) {
  // Open has already drawn one frame before the counter below starts, so the first layout and the
  // glyph rasterizing are not counted.
  Bench bench;
  if (!bench.Open(state)) return;
  int frame = 0;
  std::size_t allocations = 0;
  {
    trevo_test::AllocationCounter counter;
    for (auto _ : state) {
      change(*bench.hall, frame++);
      bench.input.BeginFrame();
      bench.ui->Update(bench.input);
      bench.ui->BuildFrame();
    }
    // Read before Counters runs, since filling the counter map allocates too.
    allocations = counter.Count();
  }
  bench.Counters(state, allocations);
}

void BM_UiSteadyFrame(benchmark::State& state) {
  CountedFrames(state, [](Hall&, int) {});
}
BENCHMARK(BM_UiSteadyFrame)->Unit(benchmark::kMicrosecond);

void BM_UiFrameWithChanges(benchmark::State& state) {
  // The strings are made before the loop, so building them is not counted. Index `frame & 1`
  // alternates between the two, so each frame's text differs from the last one; the oil bar steps
  // from 0.00 to 0.99 and starts again.
  const std::string coins[2] = {"12345", "12346"};
  const std::string times[2] = {"02:58", "02:59"};
  CountedFrames(state, [&](Hall& hall, int frame) {
    hall.coins->SetText(coins[frame & 1]);
    hall.countdown->SetText(times[frame & 1]);
    hall.oil->SetFillAmount(static_cast<float>(frame % 100) / 100.0f);
  });
}
BENCHMARK(BM_UiFrameWithChanges)->Unit(benchmark::kMicrosecond);

void BM_UiDrawSoftware(benchmark::State& state) {
  Bench bench;
  if (!bench.Open(state)) return;
  for (auto _ : state) {
    bench.input.BeginFrame();
    bench.ui->Update(bench.input);
    bench.ui->Draw();
    // SDL queues draw commands; without the flush the rasterizing could fall outside the iteration
    // that caused it.
    SDL_RenderFlush(bench.renderer);
  }
  // Allocations are not measured in this benchmark, so allocsPerFrame is simply 0 here.
  bench.Counters(state, 0);
}
BENCHMARK(BM_UiDrawSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
