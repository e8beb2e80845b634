#pragma once
// A 2D affine transform (2x2 linear part plus translation), used for world matrices.
//   | a  c  tx |     x' = a*x + c*y + tx
//   | b  d  ty |     y' = b*x + d*y + ty
// Composition reads right to left: (P * L).Apply(p) == P.Apply(L.Apply(p)).

#include "engine/math/Vec2.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace engine {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

struct Affine2 {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static constexpr Affine2 Identity() { return {}; }
  static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Counter-clockwise rotation by `degrees`.
  static Affine2 Rotation(float degrees) {
    float cs = 1.0f, sn = 0.0f;
    CosSin(degrees, cs, sn);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Translate * Rotate * Scale: scale first, then rotate, then move.
  static Affine2 Trs(Vec2 position, float degrees, Vec2 scale) {
    float cs = 1.0f, sn = 0.0f;
    CosSin(degrees, cs, sn);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
  }
  // The cosine and sine of `degrees`; an unturned node (most parents: pools, folders) skips the
  // trigonometry and gets the very values it would give.
  static void CosSin(float degrees, float& cs, float& sn) {
    if (degrees == 0.0f) {
      cs = 1.0f;
      sn = degrees;  // the sine of -0 is -0
      return;
    }
    const float r = degrees * kDegToRad;
    cs = std::cos(r);
    sn = std::sin(r);
  }

  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The linear part only (directions and offsets, no translation).
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Vec2 Translation() const { return {tx, ty}; }
  constexpr float Determinant() const { return a * d - b * c; }

  // The inverse, or nothing when the transform collapses the plane (a zero scale).
  std::optional<Affine2> Inverse() const {
    const float det = Determinant();
    if (!(std::fabs(det) > 1e-12f)) return std::nullopt;
    const float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

}  // namespace engine
