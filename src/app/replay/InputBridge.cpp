/*
 * Turns the live input of a frame into a plain record, and such a record back into input calls.
 * Reach works out, from the record and from what the input already holds, which presses and
 * releases to inject and in what order. Key lists are sorted on capture because the lookups on
 * replay are binary searches.
 */
#include "app/replay/InputBridge.h"

#include "engine/input/Input.h"
#include "engine/input/FloatingJoystick.h"

#include <algorithm>

namespace app::replay {
namespace {

static_assert(SDL_CONTROLLER_BUTTON_MAX <= 32, "the controller's buttons are kept as bits of one 32-bit mask");
static_assert(SDL_CONTROLLER_AXIS_MAX == std::tuple_size_v<decltype(FrameInput::axes)>,
              "a frame keeps every controller axis");

std::vector<int32_t> Sorted(const std::vector<SDL_Keycode>& keys) {
  std::vector<int32_t> out(keys.begin(), keys.end());
  std::sort(out.begin(), out.end());
  return out;
}

bool Has(const std::vector<int32_t>& keys, int32_t key) { return std::binary_search(keys.begin(), keys.end(), key); }

void ReachPointer(const FrameInput& f, engine::Input& input) {
  const engine::Vec2 at{f.pointerX, f.pointerY};
  const engine::Vec2 press{f.pressX, f.pressY};
  // A release first when the press before it went up this frame, then this frame's press, and
  // its release when it did not last; last, where the pointer is now.
  if (f.pointerUp && input.PointerHeld()) input.SetPointer(at, false);
  // The press goes in at its own position and the pointer moves on afterwards, so a press at x 10
  // that ends the frame at x 40 still starts at 10.
  if (f.pointerDown) input.SetPointer(press, true);
  if (f.pointerUp && input.PointerHeld() && !f.pointerHeld) input.SetPointer(at, false);
  // Passing the current held state moves the pointer without a new press or release.
  input.SetPointer(at, input.PointerHeld());
}

void ReachKey(int32_t key, const FrameInput& f, engine::Input& input) {
  const bool down = Has(f.keysDown, key), up = Has(f.keysUp, key), held = Has(f.keysHeld, key);
  // A key held before, released and pressed again gets false, true; one tapped from rest gets
  // true, false. The recorded edges are the same in both cases, so the held states decide.
  if (down && up) {
    // Both this frame: the order that ends as held (or not) as recorded.
    if (input.KeyHeld(key)) input.InjectKey(key, false);
    input.InjectKey(key, true);
    if (!held) input.InjectKey(key, false);
    return;
  }
  if (down) input.InjectKey(key, true);
  if (up) input.InjectKey(key, false);
}

}  // namespace

FrameInput Capture(const engine::Input& input, float frameTime) {
  FrameInput f;
  f.frameTime = frameTime;
  f.pointerHeld = input.PointerHeld();
  f.pointerDown = input.PointerDown();
  f.pointerUp = input.PointerUp();
  f.pointerX = input.PointerPosition().x;
  f.pointerY = input.PointerPosition().y;
  // Without a press the position keeps its default; ReachPointer uses it only when pointerDown is
  // set.
  if (f.pointerDown) {
    f.pressX = input.PointerPressPosition().x;
    f.pressY = input.PointerPressPosition().y;
  }
  if (!input.HeldKeys().empty()) f.keysHeld = Sorted(input.HeldKeys());
  if (!input.DownKeys().empty()) f.keysDown = Sorted(input.DownKeys());
  if (!input.UpKeys().empty()) f.keysUp = Sorted(input.UpKeys());
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const auto button = static_cast<SDL_GameControllerButton>(b);
    if (input.ButtonHeld(button)) f.buttonsHeld |= 1u << b;
    if (input.ButtonDown(button)) f.buttonsDown |= 1u << b;
  }
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
    f.axes[static_cast<size_t>(a)] = input.Axis(static_cast<SDL_GameControllerAxis>(a));
  return f;
}

void CaptureOverride(FrameInput& frame) {
  const std::optional<engine::Vec2> o = engine::FloatingJoystick::Override();
  frame.overrideOn = o.has_value();
  frame.overrideX = o ? o->x : 0.0f;
  frame.overrideY = o ? o->y : 0.0f;
}

void Reach(const FrameInput& f, engine::Input& input) {
  ReachPointer(f, input);
  // Every key the frame or the input knows of: the held ones BeginFrame kept go up only when
  // the record says so.
  std::vector<int32_t> keys = f.keysHeld;
  // Merging and removing duplicates hands each key to ReachKey once; a key tapped within the frame
  // is in both the down and the up list and would otherwise be injected twice.
  keys.insert(keys.end(), f.keysDown.begin(), f.keysDown.end());
  keys.insert(keys.end(), f.keysUp.begin(), f.keysUp.end());
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (int32_t key : keys) ReachKey(key, f, input);
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const auto button = static_cast<SDL_GameControllerButton>(b);
    // Button releases are not recorded: one the input still holds but the record does not is let
    // go below. A button already held is released before its new press, so that the press counts
    // as a fresh one.
    const bool held = (f.buttonsHeld >> b) & 1u, down = (f.buttonsDown >> b) & 1u;
    if (down) {
      if (input.ButtonHeld(button)) input.InjectButton(button, false);
      input.InjectButton(button, true);
      if (!held) input.InjectButton(button, false);
    } else if (held != input.ButtonHeld(button) && !held) {
      input.InjectButton(button, false);
    }
  }
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
    const auto axis = static_cast<SDL_GameControllerAxis>(a);
    if (input.Axis(axis) != f.axes[static_cast<size_t>(a)]) input.InjectAxis(axis, f.axes[static_cast<size_t>(a)]);
  }
  if (f.overrideOn)
    engine::FloatingJoystick::SetOverride(f.overrideX, f.overrideY);
  else
    engine::FloatingJoystick::ClearOverride();
}

}  // namespace app::replay
