#pragma once
// The on-screen floating joystick: a component on a node of the battle scene.
//
// Pointer: when the primary pointer goes down (anywhere on the screen but on a widget of the UI,
// see Input::PointerCaptured), the base appears where it went down (also when it moved on within
// the same frame); while it is held the knob follows the pointer, at most Radius() reference
// pixels from the
// base. The axes are (knob - base) / Radius(), clamped to the unit circle; 0 when released.
// Keyboard: while the pointer is not held, the arrow keys or W A S D give -1, 0 or +1 per axis
// (a diagonal is normalised to length 1); a game controller's left stick outside its dead zone
// (Input::LeftStick) gives its own axes instead.
// Snap: with SnapHorizontal() (SnapVertical()) on, that axis gives only -1, 0 or +1: the
// direction is rounded to the nearest of eight (every 45 degrees) and the axis takes the sign of
// that direction's component.
// Override (automation): SetOverride(h, v) wins over pointer and keys for every joystick until
// ClearOverride(); the values are clamped to [-1, 1] each and given as they are (no snap). The
// override belongs to the process, so a script may set it before the battle scene exists.
//
// Input is read from the runtime of the joystick's scene once per frame: in Update, or at the
// first read of the axes in a frame, whichever comes first, so FixedUpdate readers see this
// frame's input. A joystick that is not active and enabled gives 0 (or the override). Positions
// are reference pixels with the origin at the bottom-left and y up, as engine::Input gives them.
//
// The game finds the joystick through Active() (the joystick of the loaded scenes; one per run)
// or through a node reference. Draw() is called by the application's overlay.
//
// Scene data ("type": "FloatingJoystick"), every key optional:
//   "radius": 150 (> 0)   "snapHorizontal": false   "snapVertical": false   "keyboard": true
// Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class Input;
struct LoadContext;

class FloatingJoystick : public Cloneable<FloatingJoystick, Behaviour> {
 public:
  static constexpr float kDefaultRadius = 150.0f;

  explicit FloatingJoystick(Node& node);
  FloatingJoystick(const FloatingJoystick& other);
  FloatingJoystick& operator=(const FloatingJoystick&) = delete;
  ~FloatingJoystick() override;

  // --- axes, each in [-1, 1] ---
  float Horizontal() const { return Axes().x; }
  float Vertical() const { return Axes().y; }
  Vec2 Axes() const;

  // --- the drag (pointer only) ---
  bool IsHeld() const;
  // Where the base appeared and where the knob is drawn (within the radius); meaningful while
  // IsHeld().
  Vec2 BasePosition() const;
  Vec2 KnobPosition() const;

  // --- settings ---
  float Radius() const { return _radius; }
  // Values <= 0 (or not finite) are refused: the radius is kept.
  void SetRadius(float referencePixels);
  bool SnapHorizontal() const { return _snapHorizontal; }
  void SetSnapHorizontal(bool snap) { _snapHorizontal = snap; }
  bool SnapVertical() const { return _snapVertical; }
  void SetSnapVertical(bool snap) { _snapVertical = snap; }
  bool KeyboardEnabled() const { return _keyboard; }
  void SetKeyboardEnabled(bool enabled) { _keyboard = enabled; }

  // Reads one frame of input now (the runtime's frame does this itself; tests call it with an
  // Input of their own). Call once per frame: a pointer going down starts a new drag.
  void Feed(const Input& input) const;

  // Draws a translucent base circle and the knob while the pointer holds the joystick. The
  // renderer draws in reference pixels with y down (the game's display).
  void Draw(SDL_Renderer* renderer) const;

  void Update() override;

  // --- process-wide ---
  // The joystick of the loaded scenes: the most recently made live one that is in a runtime and
  // active and enabled, else the most recent one in a runtime; nullptr when there is none.
  static FloatingJoystick* Active();
  static void SetOverride(float horizontal, float vertical);
  static void ClearOverride();
  static std::optional<Vec2> Override();
  // What the game would read now: Active()'s axes, or the override, or (0, 0).
  static Vec2 CurrentAxes();

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  // Feeds this frame's runtime input if not yet done.
  void Sync() const;
  Vec2 ApplySnap(Vec2 axes) const;

  float _radius = kDefaultRadius;
  bool _snapHorizontal = false;
  bool _snapVertical = false;
  bool _keyboard = true;

  // Input state, updated by Feed (reads of the axes may feed, hence mutable).
  mutable bool _held = false;
  mutable Vec2 _base;
  mutable Vec2 _pointer;
  mutable Vec2 _keys;  // keyboard direction, already normalised
  mutable std::uint64_t _fedFrame = 0;
  mutable bool _fedOnce = false;
  std::uint64_t _serial;  // creation order, for Active()
};

}  // namespace engine
