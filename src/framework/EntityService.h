#pragma once
// The entity service (TypeName "Entity"): bookkeeping of shown entities by id. An entity is
// loading from ShowEntity until MarkLoaded, then loaded until hidden. The game shows none; scene
// changes hide them all. Main thread only.

#include "framework/FrameworkComponent.h"

#include <map>
#include <string>
#include <string_view>

namespace framework {

class EntityService final : public FrameworkComponent {
 public:
  struct EntityInfo {
    int id = 0;
    std::string assetName;
    std::string groupName;
    bool loaded = false;
  };

  std::string_view TypeName() const override { return "Entity"; }
  void Shutdown() override { _entities.clear(); }

  // Records the entity as loading. Refused (error log, false) for an id already shown or an
  // empty asset name.
  bool ShowEntity(int entityId, std::string assetName, std::string groupName);
  // Loading -> loaded. Refused (error log, false) for an unknown or already loaded id.
  bool MarkLoaded(int entityId);
  // Forgets a loading or loaded entity. Refused (error log, false) for an unknown id.
  bool HideEntity(int entityId);
  void HideAllLoadingEntities();
  void HideAllLoadedEntities();

  bool HasEntity(int entityId) const { return _entities.count(entityId) != 0; }
  bool IsLoadingEntity(int entityId) const;
  // nullptr for an unknown id; valid until the entity is hidden.
  const EntityInfo* GetEntity(int entityId) const;
  int EntityCount() const { return static_cast<int>(_entities.size()); }
  int LoadingEntityCount() const;
  int LoadedEntityCount() const { return EntityCount() - LoadingEntityCount(); }

 private:
  std::map<int, EntityInfo> _entities;
};

}  // namespace framework
