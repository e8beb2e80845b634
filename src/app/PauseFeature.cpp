/*
 * Draws the pause screen over everything the game has drawn, for as long as the game says it is
 * paused. An overlay callback looks up the two localized texts at each draw and hands them to one
 * shared PauseOverlay, which opens SDL_ttf, its fonts and its textures on first use. A shutdown
 * hook releases them again. If the fonts can not be used, the dimmed screen and the panel still
 * appear without text.
 */
#include "app/PauseFeature.h"

#include "app/Game.h"
#include "engine/ReferenceScreen.h"
#include "framework/Log.h"
#include "framework/localization/LocalizationManager.h"
#include "game/entry/GameEntry.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>

namespace app {
namespace {

constexpr const char* kMainFontAsset = "Assets/GM/Fonts/MainFont.ttf";
constexpr const char* kPausedKey = "Common.Paused";
constexpr const char* kTapKey = "Common.TapToContinue";
constexpr int kTitlePoints = 96;
constexpr int kHintPoints = 52;
// The panel in the middle of the dimmed screen (reference pixels).
constexpr SDL_Rect kPanel{140, 700, 800, 460};

// The dimmed screen with a panel of two lines: the title ("Paused") and the hint ("Tap to
// continue"). A line's texture is made when first drawn and kept while the renderer and its text
// stay the same.
class PauseOverlay {
 public:
  explicit PauseOverlay(std::string fontPath) : _fontPath(std::move(fontPath)) {}
  PauseOverlay(const PauseOverlay&) = delete;
  PauseOverlay& operator=(const PauseOverlay&) = delete;
  ~PauseOverlay() { Release(); }

  void Draw(SDL_Renderer* renderer, const std::string& title, const std::string& hint) {
    if (renderer == nullptr) return;
    // Without blending SDL would ignore the alpha of 170 and paint the screen solid, hiding the
    // game behind it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 8, 10, 16, 170);
    const SDL_Rect screen{0, 0, engine::kReferenceWidth, engine::kReferenceHeight};
    SDL_RenderFillRect(renderer, &screen);
    SDL_SetRenderDrawColor(renderer, 34, 40, 56, 235);
    SDL_RenderFillRect(renderer, &kPanel);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 200);
    // Four outlines, each one pixel further in, make a border four pixels thick inside the panel's
    // edge.
    for (int i = 0; i < 4; ++i) {
      const SDL_Rect edge{kPanel.x + i, kPanel.y + i, kPanel.w - 2 * i, kPanel.h - 2 * i};
      SDL_RenderDrawRect(renderer, &edge);
    }
    // Integer arithmetic puts the title's centre at 700 + 184 = 884 and the hint's at 700 + 345 =
    // 1045.
    DrawLine(renderer, _title, title, kPanel.y + kPanel.h * 2 / 5);
    DrawLine(renderer, _hint, hint, kPanel.y + kPanel.h * 3 / 4);
  }

  // Textures and fonts go before TTF_Quit, since a font must not be closed after the library has
  // stopped. Everything is reset, so a second call, such as the destructor's after the shutdown
  // hook, does nothing, and a later Draw would start afresh.
  void Release() {
    _title.Release();
    _hint.Release();
    if (_ttfStarted) TTF_Quit();
    _ttfStarted = false;
    _ttfTried = false;
  }

 private:
  struct Line {
    explicit Line(int fontPoints) : points(fontPoints) {}
    int points;
    TTF_Font* font = nullptr;
    bool fontTried = false;
    SDL_Texture* texture = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string text;

    void Release() {
      if (texture != nullptr) SDL_DestroyTexture(texture);
      texture = nullptr;
      if (font != nullptr) TTF_CloseFont(font);
      font = nullptr;
      fontTried = false;
    }
  };

  void DrawLine(SDL_Renderer* renderer, Line& line, const std::string& text, int centreY) {
    SDL_Texture* texture = TextTexture(renderer, line, text);
    if (texture == nullptr) return;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const SDL_Rect at{(engine::kReferenceWidth - w) / 2, centreY - h / 2, w, h};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
  }

  SDL_Texture* TextTexture(SDL_Renderer* renderer, Line& line, const std::string& text) {
    // A texture belongs to the renderer that made it, so a new renderer needs a new one, as does a
    // changed text, for example after a switch of language.
    if (line.texture != nullptr && renderer == line.renderer && text == line.text) return line.texture;
    if (line.texture != nullptr) SDL_DestroyTexture(line.texture);
    line.texture = nullptr;
    if (!OpenFont(line) || text.empty()) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(line.font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return nullptr;
    line.texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    line.renderer = renderer;
    line.text = text;
    return line.texture;
  }

  // Both outcomes are remembered, so a missing font is tried and logged once per line and not on
  // every frame. The start of SDL_ttf is shared by the two lines and also tried once.
  bool OpenFont(Line& line) {
    if (line.fontTried) return line.font != nullptr;
    line.fontTried = true;
    if (!_ttfTried) {
      _ttfTried = true;
      // SDL_ttf counts its starts, so the TTF_Quit in Release balances just this one and leaves
      // other users of the library running.
      _ttfStarted = TTF_Init() == 0;
      if (!_ttfStarted) framework::Log::Warning("The pause screen has no text: SDL2_ttf did not start: {0}", TTF_GetError());
    }
    if (!_ttfStarted) return false;
    line.font = TTF_OpenFontIndex(_fontPath.c_str(), line.points, 0);
    if (line.font == nullptr)
      framework::Log::Warning("The pause screen has no text: can not open the font '{0}': {1}", _fontPath, TTF_GetError());
    return line.font != nullptr;
  }

  std::string _fontPath;
  bool _ttfTried = false;
  bool _ttfStarted = false;
  Line _title{kTitlePoints};
  Line _hint{kHintPoints};
};

// The localized text of `key`, or `fallback` when the dictionary has none.
std::string Localized(const char* key, const char* fallback) {
  // The key is checked first so that a missing entry, or a game without localization, shows the
  // English fallback.
  framework::LocalizationManager* localization = Trevo::GameEntry::Localization();
  if (localization != nullptr && localization->HasRawString(key)) return localization->GetString(key);
  return fallback;
}

}  // namespace

void InstallPauseFeature(Game& game) {
  const std::string fontPath = (std::filesystem::path(game.Options().assetRoot) / kMainFontAsset).string();
  auto overlay = std::make_shared<PauseOverlay>(fontPath);
  game.AddOverlay([&game, overlay](SDL_Renderer* renderer) {
    if (game.Paused()) overlay->Draw(renderer, Localized(kPausedKey, "Paused"), Localized(kTapKey, "Tap to continue"));
  });
  // Both callbacks share ownership of the overlay, so its resources are released explicitly at
  // shutdown and do not wait for the callbacks to be destroyed.
  game.AddShutdownHook([overlay] { overlay->Release(); });
}

}  // namespace app
