/*
 * Tracks shown entities in one map keyed by id, where the record's loaded flag is the only state
 * that separates loading from loaded. The calls that take an id look it up first and leave the map
 * unchanged when they refuse, so a failed call costs only a log line.
 */
#include "framework/EntityService.h"

#include "framework/Log.h"

#include <algorithm>

namespace framework {

bool EntityService::ShowEntity(int entityId, std::string assetName, std::string groupName) {
  if (assetName.empty()) {
    Log::Error("Entity '{0}' asset name is invalid.", entityId);
    return false;
  }
  if (HasEntity(entityId)) {
    Log::Error("Entity id '{0}' already exists.", entityId);
    return false;
  }
  _entities.emplace(entityId, EntityInfo{entityId, std::move(assetName), std::move(groupName), false});
  return true;
}

bool EntityService::MarkLoaded(int entityId) {
  auto it = _entities.find(entityId);
  // An unknown id and a second MarkLoaded for the same id end in the same refusal.
  if (it == _entities.end() || it->second.loaded) {
    Log::Error("Entity '{0}' is not loading.", entityId);
    return false;
  }
  it->second.loaded = true;
  return true;
}

bool EntityService::HideEntity(int entityId) {
  if (_entities.erase(entityId) == 0) {
    Log::Error("Can not find entity '{0}'.", entityId);
    return false;
  }
  return true;
}

void EntityService::HideAllLoadingEntities() {
  std::erase_if(_entities, [](const auto& item) { return !item.second.loaded; });
}

void EntityService::HideAllLoadedEntities() {
  std::erase_if(_entities, [](const auto& item) { return item.second.loaded; });
}

bool EntityService::IsLoadingEntity(int entityId) const {
  auto it = _entities.find(entityId);
  return it != _entities.end() && !it->second.loaded;
}

const EntityService::EntityInfo* EntityService::GetEntity(int entityId) const {
  auto it = _entities.find(entityId);
  // The pointer goes straight into the map's node, so adding or hiding other entities does not
  // move it.
  return it == _entities.end() ? nullptr : &it->second;
}

int EntityService::LoadingEntityCount() const {
  return static_cast<int>(
      std::count_if(_entities.begin(), _entities.end(), [](const auto& item) { return !item.second.loaded; }));
}

}  // namespace framework
