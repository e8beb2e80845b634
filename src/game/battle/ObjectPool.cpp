/*
 * Recycles nodes by name, so that the battle scene need not instantiate and destroy one for each
 * use. Start fills the queues, spawn takes from the front of one and despawn returns to the back.
 * The node's name is the sole link between an object and its queue, so it must not change while
 * the object is out.
 */
#include "game/battle/ObjectPool.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/data/NodeFields.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/Log.h"
#include "game/battle/WallComponents.h"

#include <algorithm>

namespace Trevo {

ObjectPool::ObjectPool(engine::Node& node) : Cloneable(node) {
  SetFrameHooks(false, false);
  s_instance = this;
}

ObjectPool::ObjectPool(const ObjectPool& other)
    : Cloneable(other), gold(other.gold), block(other.block), _maxCount(other._maxCount) {
  // A copy starts with empty queues: the original's objects are not its children.
  s_instance = this;
}

ObjectPool::~ObjectPool() {
  if (s_instance == this) s_instance = nullptr;
}

void ObjectPool::Start() {
  Preload(gold, GoldPreloadCount);
  Preload(block, BlockPreloadCount);
}

// The reference stays valid while other queues are added, since std::map does not move its
// elements on insertion.
std::deque<engine::Node*>& ObjectPool::QueueOf(const std::string& name) {
  auto it = _pool.find(name);
  if (it == _pool.end()) it = _pool.emplace(name, std::deque<engine::Node*>{}).first;
  return it->second;
}

void ObjectPool::Preload(const engine::Node* go, int32_t number) {
  if (go == nullptr) {
    framework::Log::Warning("Object pool '{0}' has no template to preload.", GetNode().Path());
    return;
  }
  auto& queue = QueueOf(go->Name());
  engine::Scene& scene = GetScene();
  for (int32_t i = 0; i < number; ++i) {
    engine::Node& copy = scene.Instantiate(*go, &GetNode());
    copy.SetName(go->Name());
    copy.SetActive(false);
    queue.push_back(&copy);
  }
}

engine::Node& ObjectPool::spawn(const engine::Node& go, engine::Vec2 position) {
  // Makes the queue for a new name even when nothing is waiting, so that the object handed out can
  // later be despawned instead of being destroyed as foreign.
  auto& queue = QueueOf(go.Name());
  while (!queue.empty()) {
    engine::Node* next = queue.front();
    queue.pop_front();
    if (next->IsDestroyed()) continue;  // destroyed this frame by someone else: skip it
    // Placed before it wakes, so that its body and joint start where the object is put.
    next->SetWorldPosition(position);
    next->SetWorldRotation(0.0f);
    // A pooled object comes out as a new one would: at rest.
    if (auto* body = next->GetComponent<engine::Rigidbody2D>()) {
      body->SetVelocity(engine::Vec2{});
      body->SetAngularVelocity(0.0f);
    }
    next->SetActive(true);
    // The parent is left as it was: a preloaded copy is still a child of the pool's node unless a
    // caller moved it.
    return *next;
  }
  engine::Node& copy = GetScene().Instantiate(go);
  copy.SetName(go.Name());
  copy.SetWorldPosition(position);
  copy.SetWorldRotation(0.0f);
  return copy;
}

void ObjectPool::despawn(engine::Node& go) {
  auto it = _pool.find(go.Name());
  if (it == _pool.end()) {
    framework::Log::Warning("Object pool has no queue for '{0}'; the object is destroyed.", go.Name());
    go.GetScene().Destroy(go);
    return;
  }
  auto& queue = it->second;
  // The linear search through the queue runs only for an inactive object; an active one skips it.
  if (!go.ActiveSelf() && std::find(queue.begin(), queue.end(), &go) != queue.end()) {
    framework::Log::Warning("Object '{0}' is already in the pool; despawn ignored.", go.Name());
    return;
  }
  // With 999 waiting the object is kept as number 1000, and the next one is destroyed. The
  // preloaded bricks already fill their queue, so room appears only after a spawn.
  if (static_cast<int32_t>(queue.size()) < _maxCount) {
    go.SetActive(false);
    queue.push_back(&go);
  } else {
    go.GetScene().Destroy(go);
  }
}

std::size_t ObjectPool::QueuedCount(std::string_view name) const {
  // The map's std::less<> compares a string_view directly, without building a std::string. The
  // count can include destroyed nodes that spawn has not dropped yet.
  auto it = _pool.find(name);
  return it == _pool.end() ? 0 : it->second.size();
}

bool ObjectPool::HasQueue(std::string_view name) const { return _pool.find(name) != _pool.end(); }

bool ObjectPool::ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error) {
  return engine::fields::OnlyKeys(fields, {"gold", "block"}, error) &&
         engine::fields::ReadTemplate(fields, "gold", context, gold, error) &&
         engine::fields::ReadTemplate(fields, "block", context, block, error);
}

}  // namespace Trevo
