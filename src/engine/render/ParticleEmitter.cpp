/*
 * Runs a burst effect over a fixed ring of child sprites. ReadFields loads and checks the
 * settings, MakeParticles turns them into hidden nodes once, Emit claims slots and gives them
 * random flight values, and Advance, fed by Update, ages and moves the live ones. Emit and Advance
 * both finish through Show, which alone writes a particle's state to its node and sprite. The live
 * count ties them together: it must match the slots marked alive, because Update and Advance
 * return at once when it is zero.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/math/Affine2.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A [min, max] pair read as a Vec2; false with `error` when a bound is below `lowest` or the
// pair is reversed.
bool ReadRange(const nlohmann::json& fields, const char* key, float lowest, bool lowestAllowed, Vec2& out,
               std::string& error) {
  // Starts from the current range and reaches `out` only after the checks, so a rejected pair
  // leaves the setting alone. With lowest 0, life [0, 0.5] fails but speed [0, 2] passes.
  Vec2 range = out;
  if (!fields::Read(fields, key, range, error)) return false;
  const bool lowOk = lowestAllowed ? range.x >= lowest : range.x > lowest;
  // The negated comparison also catches NaN, and a finite max bounds the min as well.
  if (!lowOk || !(range.y >= range.x) || !std::isfinite(range.y)) {
    error = std::string("key '") + key + "': expected [min, max] with min " + (lowestAllowed ? ">= " : "> ") +
            std::to_string(lowest) + " and max >= min";
    return false;
  }
  out = range;
  return true;
}

}  // namespace

// The pool, the ring position and the live count keep their defaults, so the copy never points at
// the other emitter's nodes. Its random source starts again from the seed, not from where the
// other's had got to.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Cloneable(other),
      _sprite(other._sprite),
      _capacity(other._capacity),
      _sortingOrder(other._sortingOrder),
      _life(other._life),
      _speed(other._speed),
      _spread(other._spread),
      _size(other._size),
      _endScale(other._endScale),
      _color(other._color),
      _endColor(other._endColor),
      _endColorGiven(other._endColorGiven),
      _gravity(other._gravity),
      _drag(other._drag),
      _alignToVelocity(other._alignToVelocity),
      _seed(other._seed),
      _random(static_cast<std::uint32_t>(other._seed)) {}

void ParticleEmitter::Start() { MakeParticles(); }

void ParticleEmitter::MakeParticles() {
  // Start and Emit both come here, and only the first call builds. Sprite, capacity and sorting
  // order are read here alone, so a later change to them does not reach an existing pool.
  if (!_particles.empty()) return;
  _particles.resize(static_cast<std::size_t>(_capacity));
  Scene& scene = GetScene();
  for (Particle& p : _particles) {
    p.node = &scene.CreateNode("Particle", &GetNode());
    p.sprite = &p.node->AddComponent<SpriteRenderer>(_sprite);
    p.sprite->SetSize(_size);
    p.sprite->SetSortingOrder(_sortingOrder);
    p.sprite->SetEnabled(false);
  }
}

void ParticleEmitter::Emit(Vec2 at, Vec2 direction, int count) {
  if (count <= 0) return;
  MakeParticles();
  const bool aimed = direction.LengthSquared() > 0.0f;
  const float heading = aimed ? std::atan2(direction.y, direction.x) : 0.0f;
  // Without a direction the heading is 0 and the spread 180 either side, a full circle. Aimed
  // straight up with spread 30, angles run from 60 to 120 degrees.
  const float spread = aimed ? _spread : 180.0f;
  for (int i = 0; i < count; ++i) {
    Particle& p = _particles[_next];
    // Slots are taken in ring order: with 32 slots, 31 is followed by 0. Capacity is at least 1,
    // so the modulo never divides by zero.
    _next = (_next + 1) % _particles.size();
    // A slot still in flight is already counted, so taking it over must not count it twice.
    if (!p.alive) ++_live;
    // The draws go angle, speed, life; another order would change what a given seed produces.
    const float angle = heading + _random.Range(-spread, spread) * kDegToRad;
    const float speed = _random.Range(_speed.x, _speed.y);
    p.position = at;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.age = 0.0f;
    p.life = _random.Range(_life.x, _life.y);
    p.alive = true;
    p.sprite->SetEnabled(true);
    Show(p);
  }
}

void ParticleEmitter::Update() {
  if (_live == 0) return;
  if (Runtime* runtime = GetRuntime()) Advance(runtime->GetTime().DeltaTime());
}

void ParticleEmitter::Advance(float seconds) {
  if (_live == 0 || !(seconds > 0.0f)) return;
  // Dividing keeps the factor above 0 however long the step, so drag never reverses a flight: drag
  // 2 over 0.5 s gives 1 / (1 + 1) = 0.5.
  const float slow = 1.0f / (1.0f + _drag * seconds);
  for (Particle& p : _particles) {
    if (!p.alive) continue;
    p.age += seconds;
    if (p.age >= p.life) {
      p.alive = false;
      p.sprite->SetEnabled(false);
      --_live;
      continue;
    }
    // Gravity comes before drag, so the speed it adds is slowed too, and the position then uses
    // the new velocity.
    p.velocity.y += _gravity * seconds;
    p.velocity *= slow;
    p.position += p.velocity * seconds;
    Show(p);
  }
}

void ParticleEmitter::Show(Particle& p) const {
  // Life is above 0 because its range must start above 0, so this division holds.
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  p.node->SetWorldPosition(p.position);
  if (_alignToVelocity && p.velocity.LengthSquared() > 0.0f)
    p.node->SetWorldRotation(std::atan2(p.velocity.y, p.velocity.x) * kRadToDeg);
  const float scale = 1.0f + (_endScale - 1.0f) * t;
  // The floor keeps the size above zero when the end scale is 0.
  p.sprite->SetSize(_size * std::max(scale, 1e-3f));
  const Color end = _endColorGiven ? _endColor : Color{_color.r, _color.g, _color.b, 0.0f};
  p.sprite->SetColor(Mix(_color, end, t));
}

bool ParticleEmitter::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  if (!fields::OnlyKeys(fields, {"sprite", "capacity", "sortingOrder", "life", "speed", "spread", "size", "endScale", "color",
                                 "endColor", "gravity", "drag", "alignToVelocity", "seed"},
                        error))
    return false;
  // These wait in locals until their range checks pass.
  int capacity = _capacity;
  float spread = _spread;
  float endScale = _endScale;
  float drag = _drag;
  Vec2 size = _size;
  if (!fields::Read(fields, "sprite", _sprite, error) || !fields::Read(fields, "capacity", capacity, error) ||
      !fields::Read(fields, "sortingOrder", _sortingOrder, error) || !ReadRange(fields, "life", 0.0f, false, _life, error) ||
      !ReadRange(fields, "speed", 0.0f, true, _speed, error) || !fields::Read(fields, "spread", spread, error) ||
      !fields::Read(fields, "size", size, error) || !fields::Read(fields, "endScale", endScale, error) ||
      !fields::Read(fields, "color", _color, error) || !fields::Read(fields, "gravity", _gravity, error) ||
      !fields::Read(fields, "drag", drag, error) || !fields::Read(fields, "alignToVelocity", _alignToVelocity, error) ||
      !fields::Read(fields, "seed", _seed, error))
    return false;
  if (fields.contains("endColor")) {
    if (!fields::Read(fields, "endColor", _endColor, error)) return false;
    _endColorGiven = true;
  }
  if (capacity < 1 || capacity > kMaxCapacity) {
    error = "key 'capacity': expected 1 to " + std::to_string(kMaxCapacity);
    return false;
  }
  // Negated so that NaN is refused too.
  if (!(spread >= 0.0f && spread <= 180.0f)) {
    error = "key 'spread': expected degrees from 0 to 180";
    return false;
  }
  if (!(size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y))) {
    error = "key 'size': expected a width and a height above 0";
    return false;
  }
  if (!(endScale >= 0.0f && std::isfinite(endScale))) {
    error = "key 'endScale': expected a number >= 0";
    return false;
  }
  if (!(drag >= 0.0f && std::isfinite(drag)) || !std::isfinite(_gravity)) {
    error = "keys 'drag' (>= 0) and 'gravity': expected finite numbers";
    return false;
  }
  _capacity = capacity;
  _spread = spread;
  _size = size;
  _endScale = endScale;
  _drag = drag;
  // Restarts the random sequence from the loaded seed.
  _random.Seed(static_cast<std::uint32_t>(_seed));
  return true;
}

}  // namespace engine
