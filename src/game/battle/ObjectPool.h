#pragma once
// The battle scene's pool of bricks and coins, keyed by object name. Inactive copies wait in a
// first-in-first-out queue per name; spawn hands out the oldest one (or a new copy when the queue
// is empty) and despawn puts an object back, keeping at most MaxCount per name and destroying the
// rest. One pool per battle scene; it lives and dies with the scene.
//
// Scene data ("type": "ObjectPool"), both keys name templates of the scene (".prefab"
// dependencies) and are optional:
//   "gold": "Gold"     the coin template, 50 copies preloaded
//   "block": "Block"   the brick template, 1000 copies preloaded
// The preloaded copies are children of the pool's node, which should sit at the origin with no
// rotation or scale (spawn sets world positions, so any placement works, but a scaled pool
// would scale its bricks). Preloading happens in Start, the pool's first update.
//
// Game rules kept here:
// - every copy carries its template's name, never a suffix: gameplay matches names exactly;
// - despawn of an object whose name has no queue (it did not come from the pool) logs a warning
//   and destroys the object;
// - despawn of an object already waiting in its queue is ignored (warning), so it is never
//   handed out twice.
// Objects waiting in the pool belong to it: destroy them only through the pool (or with the
// scene). Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace engine {
struct LoadContext;
class Node;
}  // namespace engine

namespace Trevo {

class ObjectPool : public engine::Cloneable<ObjectPool, engine::Behaviour> {
 public:
  static constexpr int32_t MaxCount = 1000;
  static constexpr int32_t GoldPreloadCount = 50;
  static constexpr int32_t BlockPreloadCount = 1000;

  explicit ObjectPool(engine::Node& node);
  ObjectPool(const ObjectPool& other);
  ~ObjectPool() override;

  // The pool of the running battle scene (the last one created), or nullptr.
  static ObjectPool* Instance() { return s_instance; }

  // Templates (owned by the scene's template library, or any node that outlives the pool).
  const engine::Node* gold = nullptr;
  const engine::Node* block = nullptr;

  // Preload(gold, 50), then Preload(block, 1000).
  void Start() override;

  // Adds `number` inactive copies of `go` to the queue of its name, as children of the pool's
  // node. A null template logs a warning and does nothing; number <= 0 only makes the queue.
  void Preload(const engine::Node* go, int32_t number);
  // The head of the queue of `go`'s name, activated, at world `position` with no rotation and (when
  // it has a Rigidbody2D) no velocity; or,
  // with an empty queue, a new copy of `go` there, a root of the pool's scene. Never null.
  engine::Node& spawn(const engine::Node& go, engine::Vec2 position);
  // Deactivates `go` and appends it to the queue of its name while that queue holds fewer than
  // MaxCount objects; otherwise destroys it. See the rules above for foreign objects.
  void despawn(engine::Node& go);

  // Inactive objects waiting under `name` (0 when there is no queue).
  std::size_t QueuedCount(std::string_view name) const;
  bool HasQueue(std::string_view name) const;

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  std::deque<engine::Node*>& QueueOf(const std::string& name);

  std::map<std::string, std::deque<engine::Node*>, std::less<>> _pool;
  int32_t _maxCount = MaxCount;

  static inline ObjectPool* s_instance = nullptr;
};

}  // namespace Trevo
