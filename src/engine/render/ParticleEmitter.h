#pragma once
// A pool of short-lived sprites thrown out in bursts: sparks, pops, puffs. Each particle flies
// from where it was emitted with a speed and a direction drawn at random, falls with the
// emitter's gravity, slows with its drag, changes from its birth colour and size to its end
// colour and size over its life, and is hidden when its life is over.
//
// The particles are child nodes of the emitter's node, each with a SpriteRenderer, made once
// when the emitter starts (or at the first Emit, if that comes first) and reused: a burst
// takes the free slots, and when every slot is busy the oldest particles are thrown again. A
// frame allocates nothing. The particles move on game time (they stand still while the game
// does) in the emitter's Update, and draw with the world like any sprite. The random draws come
// from the emitter's own seeded source, never the game's, so effects change no game outcome and
// a seed repeats a run exactly.
//
// Scene data ("type": "ParticleEmitter"), every key optional:
//   "sprite": "Assets/...png"   picture of one particle (none: nothing is drawn)
//   "capacity": 32              particles alive at once, 1..512
//   "sortingOrder": 0           of the particles' sprites
//   "life": [0.3, 0.5]          seconds, each particle's drawn in that range (> 0)
//   "speed": [1, 2]             world units a second at birth, drawn in that range (>= 0)
//   "spread": 180               degrees either side of the burst's direction (0..180)
//   "size": [0.1, 0.1]          width and height at birth, world units (> 0)
//   "endScale": 1               size at the end of life, times the birth size (>= 0)
//   "color": [1, 1, 1, 1]       tint at birth;  "endColor": tint at the end (default: the
//                               birth tint with alpha 0)
//   "gravity": 0                world units a second squared, added to the y velocity (up +)
//   "drag": 0                   per second (>= 0): velocity *= 1 / (1 + drag * dt)
//   "alignToVelocity": false    turns each particle's x axis along its flight (streaks)
//   "seed": 1                   of the emitter's random source
// Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct LoadContext;
class SpriteRenderer;

class ParticleEmitter : public Cloneable<ParticleEmitter, Behaviour> {
 public:
  static constexpr int kMaxCapacity = 512;

  explicit ParticleEmitter(Node& node) : Cloneable(node) { SetFrameHooks(true, false); }
  // A copy has the settings and a fresh random source, no particles yet.
  ParticleEmitter(const ParticleEmitter& other);

  // Throws `count` particles from world point `at`, within `spread` degrees of `direction`
  // (any length; the zero vector throws all around). Count <= 0 throws nothing.
  void Emit(Vec2 at, Vec2 direction, int count);
  // Particles in flight now.
  int LiveCount() const { return _live; }
  int Capacity() const { return _capacity; }

  void Start() override;
  // Advance(the frame's game time).
  void Update() override;
  // Moves every particle on by `seconds` and hides those whose life is over.
  void Advance(float seconds);

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  struct Particle {
    Node* node = nullptr;
    SpriteRenderer* sprite = nullptr;
    Vec2 position;
    Vec2 velocity;
    float age = 0.0f;
    float life = 1.0f;
    bool alive = false;
  };
  void MakeParticles();
  void Show(Particle& p) const;

  // --- settings ---
  std::string _sprite;
  int _capacity = 32;
  int _sortingOrder = 0;
  Vec2 _life{0.3f, 0.5f};
  Vec2 _speed{1.0f, 2.0f};
  float _spread = 180.0f;
  Vec2 _size{0.1f, 0.1f};
  float _endScale = 1.0f;
  Color _color;
  Color _endColor{1.0f, 1.0f, 1.0f, 0.0f};
  bool _endColorGiven = false;
  float _gravity = 0.0f;
  float _drag = 0.0f;
  bool _alignToVelocity = false;
  int _seed = 1;

  // --- state ---
  Random _random{1};
  std::vector<Particle> _particles;
  std::size_t _next = 0;  // the slot the next particle takes (the oldest when all are busy)
  int _live = 0;
};

}  // namespace engine
