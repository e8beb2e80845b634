#pragma once
// Per-frame input state. The application calls BeginFrame() at the start of each frame, before
// polling, then ApplySdlEvent() for every polled event; gameplay reads the state for the rest of
// the frame. Headless scripts drive the same state through SetPointer
// and InjectKey.
//
// The primary pointer is the left mouse button or the first finger down (touch and mouse are one
// pointer; SDL's mouse events synthesised from touches are ignored). Positions are reference
// coordinates: 1080 x 1920 portrait, origin bottom-left, y up. Down and Up are "this frame"
// flags: a press and release within one frame gives both, and Held false afterwards.
// Main thread only.

#include "engine/math/Vec2.h"
#include "engine/platform/ReferenceScreen.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Window pixels -> reference coordinates, for a reference canvas letterboxed into the window.
struct ScreenMapping {
  float windowWidth = kReferenceSize.x;   // window size in pixels
  float windowHeight = kReferenceSize.y;
  float viewX = 0.0f;                      // the letterboxed canvas inside the window, pixels,
  float viewY = 0.0f;                      // origin top-left as SDL reports mouse positions
  float viewWidth = kReferenceSize.x;
  float viewHeight = kReferenceSize.y;

  // The largest reference-shaped view centred in a window of this size.
  static ScreenMapping Letterbox(int windowWidthPx, int windowHeightPx);
  // A window pixel (origin top-left, y down) -> reference coordinates (origin bottom-left, y up).
  Vec2 ToReference(Vec2 windowPixel) const;
};

class Input {
 public:
  // Maps an event position to reference coordinates: window pixels (origin top-left), or, when
  // `normalized`, a touch position as 0..1 of the window.
  using PointMapper = std::function<Vec2(float x, float y, bool normalized)>;

  // Clears the this-frame flags (pointer down/up, keys down/up) and a capture whose press ended.
  void BeginFrame();
  // Folds one SDL event into the state. Mouse and touch events, key events and focus loss are
  // used; everything else is ignored.
  void ApplySdlEvent(const SDL_Event& event, const ScreenMapping& mapping);
  void ApplySdlEvent(const SDL_Event& event, const PointMapper& map);

  bool PointerDown() const { return _pointerDown; }
  bool PointerUp() const { return _pointerUp; }
  bool PointerHeld() const { return _pointerHeld; }
  Vec2 PointerPosition() const { return _pointerPosition; }
  // Where the primary pointer last went down (this frame's press, when PointerDown()); the
  // position may have moved on since, within the same frame.
  Vec2 PointerPressPosition() const { return _pressPosition; }

  // The UI took the current press (it landed on a widget): world input such as the floating
  // joystick leaves it alone. The UI calls CapturePointer in the frame of the press, before the
  // scene updates; the flag holds until the pointer is released (it still reads true in the frame
  // of the release) and is cleared by the next press.
  void CapturePointer() { _pointerCaptured = _pointerHeld || _pointerDown; }
  bool PointerCaptured() const { return _pointerCaptured; }

  // Something drawn over the whole game (an ad on screen) takes the pointer this frame: the UI
  // delivers nothing (it cancels a press it held, without a click) and the world sees the press
  // as captured. Called every frame the overlay covers the game, after the events are applied
  // and before the UI's update; a press it took stays taken until released, so the press that
  // closes the overlay reaches nothing under it either.
  void BlockPointer() {
    _pointerBlocked = true;
    _pointerCaptured = true;
  }
  bool PointerBlocked() const { return _pointerBlocked; }

  bool KeyHeld(SDL_Keycode key) const;
  bool KeyDown(SDL_Keycode key) const;
  bool KeyUp(SDL_Keycode key) const;
  // Every key held, and pressed or released this frame, in the order they went down or up.
  const std::vector<SDL_Keycode>& HeldKeys() const { return _held; }
  const std::vector<SDL_Keycode>& DownKeys() const { return _down; }
  const std::vector<SDL_Keycode>& UpKeys() const { return _up; }

  // Game controllers (all that are plugged in act as one): buttons by SDL's game controller
  // button, held and this frame's presses, and the left stick (each axis -1..1, y up), zero
  // inside a dead zone of kStickDeadZone and scaled from its edge to full outside it.
  static constexpr float kStickDeadZone = 0.2f;
  bool ButtonHeld(SDL_GameControllerButton button) const;
  bool ButtonDown(SDL_GameControllerButton button) const;
  Vec2 LeftStick() const;
  // An axis as last given (-1..1, SDL's sign), before the dead zone; 0 for an unknown axis.
  float Axis(SDL_GameControllerAxis axis) const {
    return axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX ? _axes[static_cast<std::size_t>(axis)] : 0.0f;
  }
  // A controller's button going down or up, an axis at `value` (-1..1, SDL's sign: y down).
  void InjectButton(SDL_GameControllerButton button, bool down);
  void InjectAxis(SDL_GameControllerAxis axis, float value);

  // Automation: moves the pointer to `position` (reference coordinates) and sets whether it is
  // held; a change of `held` raises PointerDown or PointerUp for this frame.
  void SetPointer(Vec2 position, bool held);
  // Automation: a key going down (or up) now.
  void InjectKey(SDL_Keycode key, bool down);
  // Lets go of everything (focus lost): held keys, buttons and pointer go up this frame, the
  // sticks go back to the middle.
  void ReleaseAll();

 private:
  void PressPointer(Vec2 position);
  void ReleasePointer(Vec2 position);

  bool _pointerDown = false;
  bool _pointerUp = false;
  bool _pointerHeld = false;
  bool _pointerCaptured = false;
  bool _pointerBlocked = false;
  Vec2 _pointerPosition;
  Vec2 _pressPosition;
  bool _touchActive = false;
  std::int64_t _touchFinger = 0;  // the finger that is the primary pointer while _touchActive

  std::array<bool, SDL_CONTROLLER_BUTTON_MAX> _buttonHeld{};
  std::array<bool, SDL_CONTROLLER_BUTTON_MAX> _buttonDown{};
  std::array<float, SDL_CONTROLLER_AXIS_MAX> _axes{};

  std::vector<SDL_Keycode> _held;
  std::vector<SDL_Keycode> _down;
  std::vector<SDL_Keycode> _up;
};

}  // namespace engine
