/*
 * Turns a pointer drag, keys or a controller stick into a steering vector, and draws the drag as a
 * base and a knob. Feed takes one frame's input into the drag and key state. The methods that read
 * this state call Sync first, which feeds at most once per frame, so a value is current whether it
 * is asked for before or after Update. A process-wide registry holds the live joysticks and an
 * override that replaces the axes of them all.
 */
#include "engine/input/FloatingJoystick.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonFields.h"
#include "engine/input/Input.h"
#include "engine/platform/ReferenceScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

struct Registry {
  std::vector<FloatingJoystick*> live;  // in creation order
  std::uint64_t nextSerial = 1;
  std::optional<Vec2> override;
};

Registry& Joysticks() {
  static Registry registry;
  return registry;
}

// NaN and infinities become 0. Each axis is clamped alone, so an override of (1, 1) stays longer
// than a full drag can be.
float ClampAxis(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

float SnapAxis(float component) {
  if (component > 0.5f) return 1.0f;
  if (component < -0.5f) return -1.0f;
  return 0.0f;
}

bool AnyHeld(const Input& input, SDL_Keycode a, SDL_Keycode b) { return input.KeyHeld(a) || input.KeyHeld(b); }

// A filled circle as a triangle fan, in reference pixels with y down.
void FillCircle(SDL_Renderer* renderer, float cx, float cy, float radius, SDL_Color colour) {
  constexpr int kSegments = 40;
  std::array<SDL_Vertex, kSegments + 1> vertices{};
  std::array<int, kSegments * 3> indices{};
  vertices[0] = SDL_Vertex{{cx, cy}, colour, {0.0f, 0.0f}};
  for (int i = 0; i < kSegments; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
    vertices[static_cast<std::size_t>(i) + 1] = SDL_Vertex{{cx + radius * std::cos(a), cy + radius * std::sin(a)}, colour, {0.0f, 0.0f}};
    indices[static_cast<std::size_t>(i) * 3] = 0;
    indices[static_cast<std::size_t>(i) * 3 + 1] = i + 1;
    // The modulo closes the circle: the last triangle, i = 39, uses vertices 0, 40 and 1.
    indices[static_cast<std::size_t>(i) * 3 + 2] = (i + 1) % kSegments + 1;
  }
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace

FloatingJoystick::FloatingJoystick(Node& node) : Cloneable(node), _serial(Joysticks().nextSerial++) {
  Joysticks().live.push_back(this);
}

// A copy takes over the settings but not the drag or the keys, and it needs its own serial and its
// own entry in the list.
FloatingJoystick::FloatingJoystick(const FloatingJoystick& other)
    : Cloneable(other),
      _radius(other._radius),
      _snapHorizontal(other._snapHorizontal),
      _snapVertical(other._snapVertical),
      _keyboard(other._keyboard),
      _serial(Joysticks().nextSerial++) {
  Joysticks().live.push_back(this);
}

FloatingJoystick::~FloatingJoystick() {
  auto& live = Joysticks().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void FloatingJoystick::SetRadius(float referencePixels) {
  if (referencePixels > 0.0f && std::isfinite(referencePixels)) _radius = referencePixels;
}

void FloatingJoystick::Feed(const Input& input) const {
  if (Runtime* runtime = GetRuntime()) {
    // Marking the frame here means that a direct call to Feed also keeps Sync from feeding again
    // in that frame.
    _fedFrame = runtime->GetTime().FrameCount();
    _fedOnce = true;
  }
  // A press that the UI took (it landed on a widget) never steers.
  if (input.PointerHeld() && !input.PointerCaptured()) {
    // A press (also a release and a new press within one frame) starts a new drag, centred
    // where the press happened: a drag in the same frame already steers.
    if (!_held || input.PointerDown()) _base = input.PointerPressPosition();
    _held = true;
    _pointer = input.PointerPosition();
  } else {
    _held = false;
  }
  _keys = {};
  if (_keyboard) {
    const float right = AnyHeld(input, SDLK_RIGHT, SDLK_d) ? 1.0f : 0.0f;
    const float left = AnyHeld(input, SDLK_LEFT, SDLK_a) ? 1.0f : 0.0f;
    const float up = AnyHeld(input, SDLK_UP, SDLK_w) ? 1.0f : 0.0f;
    const float down = AnyHeld(input, SDLK_DOWN, SDLK_s) ? 1.0f : 0.0f;
    // Opposite keys cancel out, and two keys at right angles give about (0.707, 0.707), so a
    // diagonal is no stronger than a straight push.
    _keys = Vec2{right - left, up - down}.Normalized();
  }
  // A game controller's left stick steers as a drag would, keeping how far it is pushed.
  if (const Vec2 stick = input.LeftStick(); stick.LengthSquared() > 0.0f) _keys = stick;
}

void FloatingJoystick::Sync() const {
  Runtime* runtime = GetRuntime();
  if (runtime == nullptr) return;
  if (_fedOnce && _fedFrame == runtime->GetTime().FrameCount()) return;
  Feed(runtime->GetInput());
}

void FloatingJoystick::Update() { Sync(); }

Vec2 FloatingJoystick::ApplySnap(Vec2 axes) const {
  if (!_snapHorizontal && !_snapVertical) return axes;
  // A zero vector has no direction; atan2 would give 0 for it and the snap would steer right.
  if (axes.x == 0.0f && axes.y == 0.0f) return axes;
  // The nearest of the eight directions.
  const float step = std::numbers::pi_v<float> / 4.0f;
  // (0.5, 0.3) lies at 0.54 rad or 0.69 steps, which rounds to 1: the direction is (0.707, 0.707)
  // and both axes snap to 1. With only `_snapHorizontal` set, y would stay 0.3.
  const float sector = std::round(std::atan2(axes.y, axes.x) / step);
  const Vec2 dir{std::cos(sector * step), std::sin(sector * step)};
  if (_snapHorizontal) axes.x = SnapAxis(dir.x);
  if (_snapVertical) axes.y = SnapAxis(dir.y);
  return axes;
}

Vec2 FloatingJoystick::Axes() const {
  if (const auto& o = Joysticks().override) return *o;
  if (!IsActiveAndEnabled()) return {};
  Sync();
  if (_held) {
    // With a radius of 100, a drag of (50, 0) gives (0.5, 0); one of (300, 400) has length 5 after
    // the division and is cut to (0.6, 0.8).
    Vec2 offset = (_pointer - _base) / _radius;
    if (offset.LengthSquared() > 1.0f) offset = offset.Normalized();
    return ApplySnap(offset);
  }
  return ApplySnap(_keys);
}

bool FloatingJoystick::IsHeld() const {
  if (!IsActiveAndEnabled()) return false;
  Sync();
  return _held;
}

Vec2 FloatingJoystick::BasePosition() const {
  Sync();
  return _base;
}

Vec2 FloatingJoystick::KnobPosition() const {
  Sync();
  Vec2 offset = _pointer - _base;
  if (offset.Length() > _radius) offset = offset.Normalized() * _radius;
  return _base + offset;
}

void FloatingJoystick::Draw(SDL_Renderer* renderer) const {
  if (renderer == nullptr || !IsHeld()) return;
  // Pointer positions have y up while SDL draws with y down, hence `h - y` below.
  const float h = kReferenceSize.y;
  const Vec2 base = BasePosition();
  const Vec2 knob = KnobPosition();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  FillCircle(renderer, base.x, h - base.y, _radius, SDL_Color{255, 255, 255, 56});
  FillCircle(renderer, base.x, h - base.y, _radius * 0.92f, SDL_Color{20, 24, 34, 40});
  FillCircle(renderer, knob.x, h - knob.y, _radius * 0.42f, SDL_Color{255, 255, 255, 150});
}

// The newest enabled joystick with a runtime wins. If none is enabled, the newest with a runtime
// is returned, and its Axes() gives zero unless an override is set. Those without a runtime, such
// as ones in a template library's scene, are passed over.
FloatingJoystick* FloatingJoystick::Active() {
  const auto& live = Joysticks().live;
  FloatingJoystick* fallback = nullptr;
  for (auto it = live.rbegin(); it != live.rend(); ++it) {
    FloatingJoystick* j = *it;
    if (j->GetRuntime() == nullptr) continue;
    if (j->IsActiveAndEnabled()) return j;
    if (fallback == nullptr) fallback = j;
  }
  return fallback;
}

void FloatingJoystick::SetOverride(float horizontal, float vertical) {
  Joysticks().override = Vec2{ClampAxis(horizontal), ClampAxis(vertical)};
}

void FloatingJoystick::ClearOverride() { Joysticks().override.reset(); }

std::optional<Vec2> FloatingJoystick::Override() { return Joysticks().override; }

Vec2 FloatingJoystick::CurrentAxes() {
  if (const auto& o = Joysticks().override) return *o;
  if (FloatingJoystick* j = Active()) return j->Axes();
  return {};
}

bool FloatingJoystick::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  if (!fields::OnlyKeys(fields, {"radius", "snapHorizontal", "snapVertical", "keyboard"}, error)) return false;
  // Read into a local first, so that a radius of 0 or less never reaches `_radius`, by which
  // Axes() divides.
  float radius = _radius;
  if (!fields::Read(fields, "radius", radius, error) || !fields::Read(fields, "snapHorizontal", _snapHorizontal, error) ||
      !fields::Read(fields, "snapVertical", _snapVertical, error) || !fields::Read(fields, "keyboard", _keyboard, error))
    return false;
  if (!(radius > 0.0f)) {
    error = "key 'radius': expected a number > 0";
    return false;
  }
  _radius = radius;
  return true;
}

}  // namespace engine
