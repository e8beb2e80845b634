/*
 * Draws a dimmed screen with a bordered panel and two centred lines while the game is paused, and
 * nothing otherwise. MakePauseScreen builds one overlay and shares it between the returned drawing
 * function and a shutdown hook that releases its text. Both strings are looked up at each draw, so
 * a dictionary loaded later is picked up.
 */
#include "app/shell/PauseScreen.h"

#include "app/shell/Game.h"
#include "engine/platform/Display.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/ui/TextOverlay.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "game/GameApi.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace app {
namespace {

constexpr const char* kPausedKey = "Common.Paused";
constexpr const char* kTapKey = "Common.TapToContinue";
constexpr int kTitlePoints = 96;
constexpr int kHintPoints = 52;
// The panel in the middle of the dimmed screen (reference pixels).
constexpr SDL_Rect kPanel{140, 700, 800, 460};

// The dimmed screen with a panel of two lines: the title ("Paused") and the hint ("Tap to
// continue").
class PauseOverlay {
 public:
  // A problem with the font is only logged; the dimming and the panel do not depend on it.
  explicit PauseOverlay(std::string fontPath)
      : _text(std::move(fontPath),
              [](const std::string& reason) { framework::Log::Warning("The pause screen has no text: {0}", reason); }) {}

  void Draw(SDL_Renderer* renderer, const std::string& title, const std::string& hint) {
    if (renderer == nullptr) return;
    // Without blending the alpha would be ignored and the fill would hide the last frame; 170 of
    // 255 covers it by about two thirds.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 8, 10, 16, 170);
    const SDL_Rect screen{0, 0, engine::kReferenceWidth, engine::kReferenceHeight};
    SDL_RenderFillRect(renderer, &screen);
    SDL_SetRenderDrawColor(renderer, 34, 40, 56, 235);
    SDL_RenderFillRect(renderer, &kPanel);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 200);
    // Four one-pixel outlines, each a pixel further in, make a border four pixels thick; the last
    // is 794 by 454 at (143, 703).
    for (int i = 0; i < 4; ++i) {
      const SDL_Rect edge{kPanel.x + i, kPanel.y + i, kPanel.w - 2 * i, kPanel.h - 2 * i};
      SDL_RenderDrawRect(renderer, &edge);
    }
    const int centreX = engine::kReferenceWidth / 2;
    // Multiplying before dividing matters in whole numbers, where 2 / 5 alone is 0: the title is
    // at 700 + 184 = 884, the hint at 700 + 345 = 1045.
    _text.DrawCentred(renderer, title, kTitlePoints, centreX, kPanel.y + kPanel.h * 2 / 5);
    _text.DrawCentred(renderer, hint, kHintPoints, centreX, kPanel.y + kPanel.h * 3 / 4);
  }

  void Release() { _text.Release(); }

 private:
  engine::ui::TextOverlay _text;
};

// The localized text of `key`, or `fallback` when the dictionary has none.
std::string Localized(const char* key, const char* fallback) {
  framework::LocalizationManager* localization = Trevo::GameApi::Localization();
  if (localization != nullptr && localization->HasRawString(key)) return localization->GetString(key);
  return fallback;
}

}  // namespace

std::function<void(SDL_Renderer*)> MakePauseScreen(Game& game) {
  const std::string fontPath = (std::filesystem::path(game.Options().assetRoot) / Trevo::GameApi::MainFontAsset()).string();
  auto overlay = std::make_shared<PauseOverlay>(fontPath);
  // The hook owns a share of the overlay, so it can still release it if the drawing function is
  // already gone.
  game.AddShutdownHook([overlay] { overlay->Release(); });
  return [&game, overlay](SDL_Renderer* renderer) {
    if (game.Paused()) overlay->Draw(renderer, Localized(kPausedKey, "Paused"), Localized(kTapKey, "Tap to continue"));
  };
}

}  // namespace app
