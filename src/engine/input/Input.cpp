/*
 * Folds SDL events and scripted input into one state that gameplay polls. Mouse, touch and
 * automation all end in PressPointer or ReleasePointer, and keys, buttons and axes in their Inject
 * calls, so a scripted press raises the same flags as a real one. Held state lasts across frames,
 * while the down and up records last until the next BeginFrame, which therefore has to run before
 * the frame's events are applied.
 */
#include "engine/input/Input.h"
#include "engine/platform/ReferenceScreen.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>

namespace engine {

namespace {
bool Contains(const std::vector<SDL_Keycode>& keys, SDL_Keycode key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}
void AddOnce(std::vector<SDL_Keycode>& keys, SDL_Keycode key) {
  if (!Contains(keys, key)) keys.push_back(key);
}
}  // namespace

ScreenMapping ScreenMapping::Letterbox(int windowWidthPx, int windowHeightPx) {
  ScreenMapping m;
  // A size of zero or less becomes 1, which keeps the scale positive and ToReference free of a
  // zero divisor.
  m.windowWidth = static_cast<float>(windowWidthPx > 0 ? windowWidthPx : 1);
  m.windowHeight = static_cast<float>(windowHeightPx > 0 ? windowHeightPx : 1);
  // The smaller ratio wins so that the whole canvas fits. With a 1080 x 1920 canvas, a 1080 x 2400
  // window has ratios 1 and 1.25, so the view stays 1080 x 1920 with viewY 240.
  const float scale = std::min(m.windowWidth / kReferenceSize.x, m.windowHeight / kReferenceSize.y);
  m.viewWidth = kReferenceSize.x * scale;
  m.viewHeight = kReferenceSize.y * scale;
  m.viewX = (m.windowWidth - m.viewWidth) * 0.5f;
  m.viewY = (m.windowHeight - m.viewHeight) * 0.5f;
  return m;
}

Vec2 ScreenMapping::ToReference(Vec2 windowPixel) const {
  if (!(viewWidth > 0.0f) || !(viewHeight > 0.0f)) return {};
  const float u = (windowPixel.x - viewX) / viewWidth;
  const float v = (windowPixel.y - viewY) / viewHeight;
  // Flips y: the view's top edge (v = 0) gives the full reference height. Nothing is clamped, so a
  // point on the bars lands outside the canvas range.
  return {u * kReferenceSize.x, (1.0f - v) * kReferenceSize.y};
}

void Input::BeginFrame() {
  _pointerDown = false;
  _pointerUp = false;
  if (!_pointerHeld) {
    _pointerCaptured = false;
    _pointerBlocked = false;
  }
  _down.clear();
  _up.clear();
  _buttonDown.fill(false);
}

void Input::PressPointer(Vec2 position) {
  _pointerPosition = position;
  // A press while already held only moves the pointer; the press position, the down flag and any
  // capture stay those of the first press.
  if (_pointerHeld) return;
  _pressPosition = position;
  _pointerHeld = true;
  _pointerDown = true;
  _pointerCaptured = false;  // a new press belongs to nobody until the UI claims it
  _pointerBlocked = false;
}

void Input::ReleasePointer(Vec2 position) {
  _pointerPosition = position;
  // Without a held press no up flag is raised, so ReleaseAll may call this at any time.
  if (!_pointerHeld) return;
  _pointerHeld = false;
  _pointerUp = true;
}

void Input::ApplySdlEvent(const SDL_Event& event, const ScreenMapping& mapping) {
  ApplySdlEvent(event, [&mapping](float x, float y, bool normalized) {
    // Touch fractions are of the window, not of the view, so they become window pixels before the
    // letterbox is taken off.
    return normalized ? mapping.ToReference({x * mapping.windowWidth, y * mapping.windowHeight})
                      : mapping.ToReference({x, y});
  });
}

void Input::ApplySdlEvent(const SDL_Event& event, const PointMapper& map) {
  if (!map) return;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // While a finger steers, a mouse button must not end or restart its press.
      if (_touchActive) break;
      const Vec2 p = map(static_cast<float>(event.button.x), static_cast<float>(event.button.y), false);
      if (event.type == SDL_MOUSEBUTTONDOWN)
        PressPointer(p);
      else
        ReleasePointer(p);
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || _touchActive) break;
      _pointerPosition = map(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), false);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 p = map(event.tfinger.x, event.tfinger.y, true);
      const std::int64_t finger = static_cast<std::int64_t>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        // A finger is also ignored while the mouse holds the pointer. Its later motion and lift
        // then fail the _touchFinger test below.
        if (_touchActive || _pointerHeld) break;  // only the first finger steers
        _touchActive = true;
        _touchFinger = finger;
        PressPointer(p);
      } else if (_touchActive && finger == _touchFinger) {
        if (event.type == SDL_FINGERMOTION) {
          _pointerPosition = p;
        } else {
          _touchActive = false;
          ReleasePointer(p);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
      // InjectKey already ignores a held key, but after ReleaseAll a repeat would press the key
      // again.
      if (event.key.repeat == 0) InjectKey(event.key.keysym.sym, true);
      break;
    case SDL_KEYUP:
      InjectKey(event.key.keysym.sym, false);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      InjectButton(static_cast<SDL_GameControllerButton>(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's lowest value, -32768, comes out just below -1 here; InjectAxis clamps it.
      InjectAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis), static_cast<float>(event.caxis.value) / 32767.0f);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default:
      break;
  }
}

bool Input::KeyHeld(SDL_Keycode key) const { return Contains(_held, key); }
bool Input::KeyDown(SDL_Keycode key) const { return Contains(_down, key); }
bool Input::KeyUp(SDL_Keycode key) const { return Contains(_up, key); }

void Input::SetPointer(Vec2 position, bool held) {
  if (held)
    PressPointer(position);
  else
    ReleasePointer(position);
}

void Input::InjectKey(SDL_Keycode key, bool down) {
  if (down) {
    if (Contains(_held, key)) return;
    _held.push_back(key);
    AddOnce(_down, key);
  } else {
    auto it = std::find(_held.begin(), _held.end(), key);
    if (it == _held.end()) return;
    _held.erase(it);
    // The key stays in _down, so a press and release within one frame shows in both lists.
    AddOnce(_up, key);
  }
}

bool Input::ButtonHeld(SDL_GameControllerButton button) const {
  return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX && _buttonHeld[static_cast<std::size_t>(button)];
}

bool Input::ButtonDown(SDL_GameControllerButton button) const {
  return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX && _buttonDown[static_cast<std::size_t>(button)];
}

Vec2 Input::LeftStick() const {
  const Vec2 raw{_axes[SDL_CONTROLLER_AXIS_LEFTX], -_axes[SDL_CONTROLLER_AXIS_LEFTY]};
  const float length = raw.Length();
  if (length <= kStickDeadZone) return {};
  // Rescales so that the stick starts from 0 at the dead zone's edge: a length of 0.6 gives (0.6 -
  // 0.2) / 0.8 = 0.5. The cap matters for diagonals, where the raw length can reach about 1.41.
  const float scaled = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
  return raw * (scaled / length);
}

void Input::InjectButton(SDL_GameControllerButton button, bool down) {
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
  const auto i = static_cast<std::size_t>(button);
  // Only a change from up to down counts as a press; a repeated down leaves the flag alone.
  if (down && !_buttonHeld[i]) _buttonDown[i] = true;
  _buttonHeld[i] = down;
}

void Input::InjectAxis(SDL_GameControllerAxis axis, float value) {
  if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
  _axes[static_cast<std::size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

// Keys go through InjectKey so that each is recorded as up this frame; buttons keep no up record
// and are just cleared. Dropping _touchActive lets the next finger steer, and the old finger's
// late events are ignored.
void Input::ReleaseAll() {
  while (!_held.empty()) InjectKey(_held.back(), false);
  _buttonHeld.fill(false);
  _axes.fill(0.0f);
  _touchActive = false;
  ReleasePointer(_pointerPosition);
}

}  // namespace engine
