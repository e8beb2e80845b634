// Cost of drawing one battle frame: 1050 tinted bricks, 50 coins and a 10-piece arm through the
// world renderer. "Software" draws into a reference-sized surface as headless runs do; "Window"
// opens a real window (GL through Mesa under Xvfb or SDL_VIDEODRIVER=offscreen) and is skipped
// when there is none. A window frame is drawn as the game draws it: the display's one clear,
// the world, the present; counter "present_ms" = the present alone, next to the same for
// BM_EmptyFrameWindow, a frame that is only the clear and the present.

#include "engine/Display.h"
#include "engine/ReferenceScreen.h"
#include "engine/Scene.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Times the display's presents.
class PresentClock {
 public:
  void Present(engine::Display& display) {
    const auto started = std::chrono::steady_clock::now();
    display.EndFrame();
    _seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ++_count;
  }
  void Report(benchmark::State& state) const {
    state.counters["present_ms"] = _count > 0 ? 1000.0 * _seconds / static_cast<double>(_count) : 0.0;
  }

 private:
  double _seconds = 0.0;
  long _count = 0;
};

void ProvideSolid(engine::TextureCache& cache, const std::string& name, int w, int h, std::uint8_t r, std::uint8_t g,
                  std::uint8_t b) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4));
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = 255;
  }
  cache.Provide(name, w, h, pixels.data());
}

// The battle frame's sprites (only the wall when `wallOnly`); returns the camera.
engine::Camera2D& BuildBattle(engine::Scene& scene, engine::TextureCache& cache, bool wallOnly = false) {
  ProvideSolid(cache, "brick", 64, 64, 230, 230, 230);
  ProvideSolid(cache, "coin", 64, 64, 250, 200, 40);
  ProvideSolid(cache, "pole", 40, 160, 120, 120, 130);
  ProvideSolid(cache, "joint", 60, 60, 200, 160, 40);
  ProvideSolid(cache, "saw", 256, 256, 180, 180, 190);
  auto& camera = scene.CreateNode("Camera").AddComponent<engine::Camera2D>();
  auto& wall = scene.CreateNode("Wall");
  for (int i = 0; i < 1050; ++i) {
    auto& node = scene.CreateNode("Block", &wall);
    node.SetLocalPosition({-2.9f + 0.2f * static_cast<float>(i % 30), -3.0f + 0.2f * static_cast<float>(i / 30)});
    auto& sprite = node.AddComponent<engine::SpriteRenderer>("brick");
    sprite.SetSize({0.18f, 0.18f});
    sprite.SetColor({0.3f + 0.0006f * static_cast<float>(i), 0.5f, 0.8f});
  }
  if (wallOnly) return camera;
  for (int i = 0; i < 50; ++i) {
    auto& node = scene.CreateNode("Gear");
    node.SetLocalPosition({-2.5f + 0.1f * static_cast<float>(i), -4.2f});
    node.AddComponent<engine::SpriteRenderer>("coin").SetSortingOrder(1);
  }
  engine::Node* parent = &scene.CreateNode("Robot");
  for (int i = 0; i < 10; ++i) {
    auto& piece = scene.CreateNode("Piece", parent);
    piece.SetLocalPosition({0.0f, 0.6f});
    piece.SetLocalRotation(8.0f);
    piece.AddComponent<engine::SpriteRenderer>(i == 9 ? "saw" : "pole").SetSortingOrder(2);
    scene.CreateNode("Joint", &piece).AddComponent<engine::SpriteRenderer>("joint").SetSortingOrder(3);
    parent = &piece;
  }
  return camera;
}

constexpr SDL_Color kBackground{59, 63, 76, 255};

// Draws frames onto `renderer`; with a `display`, each frame is cleared and presented by it.
void RunFrames(benchmark::State& state, SDL_Renderer* renderer, engine::Display* display, bool wallOnly = false) {
  engine::TextureCache cache(renderer);
  engine::WorldRenderer world(cache);
  engine::Scene scene("Battle");
  engine::Camera2D& camera = BuildBattle(scene, cache, wallOnly);
  engine::Scene* scenes[] = {&scene};
  PresentClock presents;
  for (auto _ : state) {
    if (display != nullptr) display->BeginFrame(kBackground);
    world.Draw(scenes, camera);
    if (display != nullptr)
      presents.Present(*display);
    else
      SDL_RenderFlush(renderer);
  }
  state.counters["sprites"] = static_cast<double>(world.LastFrameSpriteCount());
  state.counters["drawCalls"] = world.LastFrameDrawCalls();
  if (display != nullptr) presents.Report(state);
}

// Software renderer on a reference-sized surface, as headless screenshots draw.
void Software(benchmark::State& state, bool wallOnly) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, engine::kReferenceWidth,
                                                        engine::kReferenceHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer == nullptr) {
    state.SkipWithError("no software renderer");
    if (surface != nullptr) SDL_FreeSurface(surface);
    return;
  }
  RunFrames(state, renderer, nullptr, wallOnly);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

void BM_BattleFrameSoftware(benchmark::State& state) { Software(state, false); }
BENCHMARK(BM_BattleFrameSoftware)->Unit(benchmark::kMillisecond);
void BM_WallOnlySoftware(benchmark::State& state) { Software(state, true); }
BENCHMARK(BM_WallOnlySoftware)->Unit(benchmark::kMillisecond);

// Opens the game's window; false (the benchmark skipped) when there is none.
bool OpenWindow(benchmark::State& state, engine::Display& display) {
  engine::Display::Options options;
  std::string error;
  if (!display.Open(options, &error)) {
    state.SkipWithError(("no window: " + error).c_str());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(display.Renderer(), &info);
  state.SetLabel(info.name != nullptr ? info.name : "?");
  return true;
}

void BM_BattleFrameWindow(benchmark::State& state) {
  engine::Display display;
  if (OpenWindow(state, display)) RunFrames(state, display.Renderer(), &display);
}
BENCHMARK(BM_BattleFrameWindow)->Unit(benchmark::kMillisecond);

void BM_EmptyFrameWindow(benchmark::State& state) {
  engine::Display display;
  if (!OpenWindow(state, display)) return;
  PresentClock presents;
  for (auto _ : state) {
    display.BeginFrame(kBackground);
    presents.Present(display);
  }
  presents.Report(state);
}
BENCHMARK(BM_EmptyFrameWindow)->Unit(benchmark::kMillisecond);

}  // namespace
