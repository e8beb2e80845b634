#pragma once
// The ranges physics values must lie in before they reach Box2D, whose asserts end the process
// and whose float arithmetic breaks down outside them (a box of 1e30 gives an infinite mass, a
// NaN inertia and a failed assert). Scene data outside a range is refused when it is read (the
// components' ReadFields); setters ignore such a value with an error. Units: world units
// (metres), kilograms, seconds, degrees.

namespace engine::physics {

// Any collider size or radius, collider offset, polygon point, joint anchor: |value| <= this.
inline constexpr float kMaxLength = 1000.0f;
// kg per square unit.
inline constexpr float kMaxDensity = 1.0e5f;
// kg, for a body's mass override.
inline constexpr float kMaxMass = 1.0e6f;
// Friction coefficient; restitution is 0..1 (more would add energy at every bounce).
inline constexpr float kMaxFriction = 100.0f;
inline constexpr float kMaxRestitution = 1.0f;
// Linear and angular damping (1/s) and |gravity scale|.
inline constexpr float kMaxDamping = 1000.0f;
inline constexpr float kMaxGravityScale = 1000.0f;
// Initial speeds: units per second, degrees per second.
inline constexpr float kMaxSpeed = 1.0e4f;
inline constexpr float kMaxAngularSpeed = 1.0e6f;
// Weld spring frequency (Hz, <= 0 is rigid) and damping ratio.
inline constexpr float kMaxFrequency = 1000.0f;
inline constexpr float kMaxDampingRatio = 1000.0f;
// A fixture's own rotational inertia per mass, relative to the square of its distance from its
// body's origin, must be at least this. Box2D sums the inertia about the origin in floats and
// then takes the centre's share back out; near a ratio of 1e-7 that cancels to zero or less and
// fails its assert ("m_I > 0": a circle of radius 0.003 at 10 units does). Such a fixture (a
// speck far out on its body) is not made.
inline constexpr double kMinInertiaRatio = 1.0e-5;

}  // namespace engine::physics
