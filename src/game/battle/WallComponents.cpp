/*
 * Connects the wall's behaviours to scene loading and gives them shared helpers. Templates are
 * looked up at once, while node paths are only noted during reading and resolved in a callback
 * after the load. Random picks its generator anew on each call.
 */
#include "game/battle/WallComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/JsonFields.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TemplateLibrary.h"
#include "framework/Log.h"
#include "game/battle/Block.h"
#include "game/battle/BricksController.h"
#include "game/battle/Gear.h"
#include "game/battle/Gold.h"
#include "game/battle/LevelController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/Oil.h"
#include "game/battle/Tnt.h"
#include "game/entry/Engine.h"

namespace Trevo {

bool RegisterWallComponents(engine::ComponentRegistry& registry) {
  bool ok = true;
  // The call stands left of `&&`, so it still runs after an earlier name has failed; swapped
  // round, one failure would skip the remaining registrations.
  ok = registry.RegisterType<ObjectPool>("ObjectPool") && ok;
  ok = registry.RegisterType<BricksController>("BricksController") && ok;
  ok = registry.RegisterType<Block>("Block") && ok;
  ok = registry.RegisterType<LevelController>("LevelController") && ok;
  ok = registry.RegisterType<Gear>("Gear") && ok;
  ok = registry.RegisterType<Gold>("Gold") && ok;
  ok = registry.RegisterType<Oil>("Oil") && ok;
  ok = registry.RegisterType<Tnt>("Tnt") && ok;
  return ok;
}

namespace wall {

bool ReadTemplate(const nlohmann::json& fields, std::string_view key, const engine::LoadContext& context,
                  const engine::Node*& out, std::string& error) {
  std::string name;
  if (!engine::fields::Read(fields, key, name, error)) return false;
  // An absent key counts as success and leaves before the lookup, so the caller's default stays in
  // place.
  if (!fields.contains(key)) return true;
  const engine::Node* found = context.templates != nullptr ? context.templates->Get(name) : nullptr;
  if (found == nullptr) {
    error = "key '" + std::string(key) + "': no template '" + name + "'";
    return false;
  }
  out = found;
  return true;
}

bool ReadNodePath(const nlohmann::json& fields, std::string_view key, engine::LoadContext& context,
                  engine::Node*& out, std::string& error) {
  std::string path;
  if (!engine::fields::Read(fields, key, path, error)) return false;
  if (!fields.contains(key)) return true;
  engine::Scene* scene = context.scene;
  if (scene == nullptr) {
    error = "key '" + std::string(key) + "': no scene to find '" + path + "' in";
    return false;
  }
  // The callback outlives this call, so it keeps the address of the caller's pointer and its own
  // copy of the key. The object holding that pointer must stay where it is until the callback has
  // run.
  engine::Node** target = &out;
  const std::string keyName(key);
  context.AfterLoad([scene, target, path, keyName]() -> std::string {
    *target = scene->Find(path);
    // An empty string reports success; other text is the load error.
    return *target != nullptr ? std::string() : "key '" + keyName + "': no node '" + path + "'";
  });
  return true;
}

engine::Random& Random(const engine::Component& self) {
  if (Trevo::Engine::IsAttached()) return Trevo::Engine::Runtime().GetRandom();
  if (engine::Runtime* runtime = self.GetRuntime()) return runtime->GetRandom();
  static bool s_reported = false;
  // Static, so successive callers continue one sequence instead of each restarting it from the
  // seed.
  static engine::Random s_fallback;
  if (!s_reported) {
    s_reported = true;
    framework::Log::Error("The wall has no engine runtime; its random numbers come from a fixed seed.");
  }
  return s_fallback;
}

}  // namespace wall

}  // namespace Trevo
