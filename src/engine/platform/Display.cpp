#include "engine/platform/Display.h"

#include "engine/platform/HostPage.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/render/DrawShortcuts.h"

#include <SDL_image.h>

#include <cmath>

namespace engine {

Display::~Display() { Close(); }

bool Display::Open(const Options& options, std::string* error) {
  Close();
  _headless = options.headless;
  if (_headless) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, kReferenceWidth, kReferenceHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (_surface == nullptr) {
      *error = std::string("Can not create the headless surface: ") + SDL_GetError();
      return false;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer == nullptr) {
      *error = std::string("Can not create the headless renderer: ") + SDL_GetError();
      Close();
      return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return true;
  }

  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = std::string("Can not start the video system: ") + SDL_GetError();
    return false;
  }
  _videoInitialised = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // A software renderer draws into the window's own pixels; SDL would otherwise hand them to a
  // GL texture every frame to show them, which on a machine without a GPU is a second software
  // renderer's work. Straight to the window instead (X11 shared memory). GPU renderers never
  // use the window's pixels, so this changes nothing for them.
  if (DrawShortcutsOn())
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  else
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.windowWidth, options.windowHeight,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (_window == nullptr) {
    *error = std::string("Can not open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (_renderer == nullptr) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (_renderer == nullptr) {
    *error = std::string("Can not create a renderer: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_RenderSetLogicalSize(_renderer, kReferenceWidth, kReferenceHeight);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  return true;
}

void Display::Close() {
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
  _renderer = nullptr;
  if (_window != nullptr) SDL_DestroyWindow(_window);
  _window = nullptr;
  if (_surface != nullptr) SDL_FreeSurface(_surface);
  _surface = nullptr;
  if (_videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  _videoInitialised = false;
}

bool Display::SetFullscreen(bool on, std::string* error) {
  if (_window == nullptr) {
    *error = "there is no window";
    return false;
  }
  if (on == IsFullscreen()) return true;
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    *error = SDL_GetError();
    return false;
  }
  return true;
}

bool Display::IsFullscreen() const {
  return _window != nullptr && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

Vec2 Display::MouseToReference(float eventX, float eventY) const {
  return {eventX, kReferenceSize.y - eventY};
}

Vec2 Display::TouchToReference(float eventX, float eventY) const {
  return {eventX * kReferenceSize.x, (1.0f - eventY) * kReferenceSize.y};
}

Input::PointMapper Display::PointerMapper() const {
  return [this](float x, float y, bool normalized) { return normalized ? TouchToReference(x, y) : MouseToReference(x, y); };
}

bool Display::ShowsBars() const {
  if (_headless || _renderer == nullptr) return false;
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  // SDL's own test for scaling without bars (the logical size's aspect ratio, within 0.0001).
  const float want = kReferenceSize.x / kReferenceSize.y;
  return std::fabs(want - static_cast<float>(w) / static_cast<float>(h)) >= 0.0001f;
}

Uint32 Display::PixelFormat() const {
  if (_surface != nullptr) return _surface->format->format;
  if (_window != nullptr) return SDL_GetWindowPixelFormat(_window);
  return SDL_PIXELFORMAT_UNKNOWN;
}

void Display::BeginFrame(SDL_Color background) {
  if (_renderer == nullptr) return;
  // SDL clears the whole output, bars included: one clear in the background colour does the
  // frame, unless the window's shape leaves bars to be cleared black.
  if (!ShowsBars()) {
    SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, background.a);
    SDL_RenderClear(_renderer);
    return;
  }
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, background.a);
  const SDL_Rect area{0, 0, kReferenceWidth, kReferenceHeight};
  SDL_RenderFillRect(_renderer, &area);
}

void Display::EndFrame(bool show) {
  if (_renderer == nullptr) return;
  if (_headless || !show) {
    SDL_RenderFlush(_renderer);
    return;
  }
  SDL_RenderPresent(_renderer);
}

bool Display::SaveScreenshot(const std::string& path, std::string* error) {
  if (_renderer == nullptr) {
    *error = "Nothing is drawn: the display is not open.";
    return false;
  }
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) {
    *error = SDL_GetError();
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (shot == nullptr) {
    *error = SDL_GetError();
    return false;
  }
  // Read the whole output (letterbox included) regardless of the logical size, then put the
  // letterboxed viewport back for the frames that follow.
  SDL_Rect viewport{};
  SDL_RenderGetViewport(_renderer, &viewport);
  SDL_RenderSetViewport(_renderer, nullptr);
  bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  SDL_RenderSetViewport(_renderer, &viewport);
  if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) *error = SDL_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

void Display::ShowError(const std::string& title, const std::string& message) const {
  // A browser page shows the message itself (the game hands it over as it ends).
  if (_headless || host::InBrowser()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), _window);
}

}  // namespace engine
