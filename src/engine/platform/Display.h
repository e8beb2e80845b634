#pragma once
// The game's drawing surface. In a window: a resizable SDL window whose renderer draws the
// portrait 1080 x 1920 reference area scaled to fit, letterboxed (drawn at the window's own
// size; a software renderer's pixels go to the window directly, not through GL). Headless: no
// window; frames are drawn only when a screenshot is asked for, by a software renderer into a
// surface of the reference size. Main thread only; Open before use, Close (or destroy) at the end.

#include "engine/input/Input.h"
#include "engine/math/Vec2.h"
#include "engine/platform/ReferenceScreen.h"

#include <SDL.h>

#include <functional>
#include <string>

namespace engine {

class Display {
 public:
  struct Options {
    bool headless = false;
    std::string title = "Trevo";
    // Initial window size in pixels; portrait, half the reference size fits most laptops.
    int windowWidth = 540;
    int windowHeight = 960;
  };

  Display() = default;
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;
  ~Display();

  // Opens the window (or the headless surface). Returns false with a reason on failure.
  bool Open(const Options& options, std::string* error);
  void Close();
  bool IsHeadless() const { return _headless; }
  bool IsOpen() const { return _renderer != nullptr; }

  // Borderless fullscreen on the window's screen (the reference area letterboxed in it, as in a
  // window) or back to the window it was. False, with a reason, when the system refuses; the
  // window then stays as it was. Headless there is no window: nothing changes and it is false.
  bool SetFullscreen(bool on, std::string* error);
  bool IsFullscreen() const;

  // The renderer to draw with, in reference coordinates (x right, y down, 0..1080 x 0..1920).
  SDL_Renderer* Renderer() const { return _renderer; }
  // The pixel format of what the renderer draws onto (the headless surface, or the window's);
  // SDL_PIXELFORMAT_UNKNOWN when nothing is open.
  Uint32 PixelFormat() const;

  // Pointer positions of SDL events -> reference coordinates with the origin at the bottom-left
  // and y up (the convention of the game's pointer input). The window's renderer has a logical
  // size, so SDL has already mapped the positions of the events it queues through the letterbox
  // once: mouse positions arrive in reference pixels (y down, outside 0..1080 x 0..1920 over the
  // letterbox bars) and touch positions as 0..1 of the reference area. These functions only flip
  // y; mapping the window again would scale every distance a second time.
  Vec2 MouseToReference(float eventX, float eventY) const;
  Vec2 TouchToReference(float eventX, float eventY) const;
  // The two above as the mapper Input::ApplySdlEvent takes.
  Input::PointMapper PointerMapper() const;

  // The frame's one clear: the reference area to `background` and, when the window's shape
  // leaves bars beside or above it, the bars to black (then the area is filled after the clear).
  void BeginFrame(SDL_Color background);
  // True when the window is not of the reference aspect ratio, so bars show around the area.
  bool ShowsBars() const;
  // Ends the frame's drawing: a window shows it (waiting for the screen's refresh), unless `show`
  // is false, when the drawing is only carried out (a frame hurried through, never seen).
  void EndFrame(bool show = true);

  // Saves what was last drawn as a PNG. Returns false with a reason on failure.
  bool SaveScreenshot(const std::string& path, std::string* error);

  // Shows an error to the player: a message box in a window; nothing headless (callers also log).
  void ShowError(const std::string& title, const std::string& message) const;

 private:
  bool _headless = false;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;  // headless target
  bool _videoInitialised = false;
};

}  // namespace engine
