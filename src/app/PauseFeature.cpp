/*
 * Draws a translucent dark sheet and one centred line of text while the game is paused. The
 * installed overlay asks the game for its pause state on each call, looks the text up again and
 * passes it to a shared PauseOverlay. That object starts SDL_ttf, opens the font and renders the
 * text only when a draw first needs them, then keeps the results. The shutdown hook holds the same
 * object and frees its SDL resources.
 */
#include "app/PauseFeature.h"

#include "app/Game.h"
#include "engine/Display.h"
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
constexpr int kTextPoints = 96;

// The dimmed screen and its one line of text. The text's texture is made when first drawn and
// kept while the renderer and the text stay the same.
class PauseOverlay {
 public:
  explicit PauseOverlay(std::string fontPath) : _fontPath(std::move(fontPath)) {}
  PauseOverlay(const PauseOverlay&) = delete;
  PauseOverlay& operator=(const PauseOverlay&) = delete;
  ~PauseOverlay() { Release(); }

  void Draw(SDL_Renderer* renderer, const std::string& text) {
    if (renderer == nullptr) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // An alpha of 170 out of 255 covers two thirds, so a third of the frame's brightness still
    // shows through.
    SDL_SetRenderDrawColor(renderer, 8, 10, 16, 170);
    const SDL_Rect screen{0, 0, engine::Display::ReferenceWidth, engine::Display::ReferenceHeight};
    SDL_RenderFillRect(renderer, &screen);
    SDL_Texture* texture = TextTexture(renderer, text);
    // The sheet is already filled here, so without a font the screen is still dimmed.
    if (texture == nullptr) return;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // Half of the leftover space goes on each side: a text 300 wide on the 1080 wide screen starts
    // at x = 390.
    const SDL_Rect at{(engine::Display::ReferenceWidth - w) / 2, (engine::Display::ReferenceHeight - h) / 2, w, h};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
  }

  // Runs from the shutdown hook and again from the destructor, so each handle is nulled once freed
  // and a repeat call does nothing. The font is closed before TTF_Quit because SDL_ttf must still
  // be running for that.
  void Release() {
    if (_texture != nullptr) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    if (_font != nullptr) TTF_CloseFont(_font);
    _font = nullptr;
    if (_ttfStarted) TTF_Quit();
    _ttfStarted = false;
    _fontTried = false;
  }

 private:
  SDL_Texture* TextTexture(SDL_Renderer* renderer, const std::string& text) {
    // An SDL texture belongs to the renderer that made it, so a new renderer forces a new texture
    // just as new text does.
    if (_texture != nullptr && renderer == _textureRenderer && text == _textureText) return _texture;
    if (_texture != nullptr) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    if (!OpenFont()) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(_font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return nullptr;
    _texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    _textureRenderer = renderer;
    _textureText = text;
    return _texture;
  }

  bool OpenFont() {
    if (_fontTried) return _font != nullptr;
    // Set before the attempt, so that a failure is logged once and not on each paused frame.
    _fontTried = true;
    if (TTF_Init() != 0) {
      framework::Log::Warning("The pause screen has no text: SDL2_ttf did not start: {0}", TTF_GetError());
      return false;
    }
    _ttfStarted = true;
    _font = TTF_OpenFontIndex(_fontPath.c_str(), kTextPoints, 0);
    if (_font == nullptr)
      framework::Log::Warning("The pause screen has no text: can not open the font '{0}': {1}", _fontPath, TTF_GetError());
    return _font != nullptr;
  }

  std::string _fontPath;
  bool _fontTried = false;
  bool _ttfStarted = false;
  TTF_Font* _font = nullptr;
  SDL_Texture* _texture = nullptr;
  SDL_Renderer* _textureRenderer = nullptr;
  std::string _textureText;
};

std::string PausedText() {
  framework::LocalizationManager* localization = Trevo::GameEntry::Localization();
  if (localization != nullptr && localization->HasRawString(kPausedKey)) return localization->GetString(kPausedKey);
  return "Paused";
}

}  // namespace

void InstallPauseFeature(Game& game) {
  const std::string fontPath = (std::filesystem::path(game.Options().assetRoot) / kMainFontAsset).string();
  auto overlay = std::make_shared<PauseOverlay>(fontPath);
  game.AddOverlay([&game, overlay](SDL_Renderer* renderer) {
    if (game.Paused()) overlay->Draw(renderer, PausedText());
  });
  game.AddShutdownHook([overlay] { overlay->Release(); });
}

}  // namespace app
