#pragma once
// One scene (row of cfg_sceneitem), keyed by the scene id (hall 1, battle 2).

#include "game/config/KeyedTable.h"
#include "game/config/TableRecord.h"

#include <cstdint>
#include <string>

namespace Trevo::Config {

class Scene final : public TableRecord {
 public:
  static constexpr int32_t __ID__ = 103206468;
  static constexpr const char* TypeName = "Scene";

  // Decodes the fields in file order; throws SerializationException on a short file.
  explicit Scene(TableBuffer& buf);
  static Scene DeserializeScene(TableBuffer& buf) { return Scene(buf); }

  int32_t Id() const { return _id; }
  // Scene asset name.
  const std::string& SceneName() const { return _sceneName; }
  // Background music asset name; empty for none.
  const std::string& BgmName() const { return _bgmName; }

  int32_t GetTypeId() const override { return __ID__; }
  void Resolve(const ResolveMap&) {}
  void TranslateText(const TextTranslator&) {}
  std::string ToString() const;

 private:
  int32_t _id;
  std::string _sceneName;
  std::string _bgmName;
};

class SceneItem final : public KeyedTable<Scene> {
 public:
  using KeyedTable::KeyedTable;
};

}  // namespace Trevo::Config
