#pragma once
// A 2D vector of floats: world units for scene positions, reference pixels for the pointer.

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Division by zero follows IEEE rules (infinities); callers guard when that matters.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float LengthSquared() const { return x * x + y * y; }
  constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
  // This vector scaled to length 1; the zero vector stays zero.
  Vec2 Normalized() const {
    const float len = Length();
    return len > 0.0f ? Vec2{x / len, y / len} : Vec2{};
  }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

}  // namespace engine
