#pragma once
// One form (row of cfg_uiformitem), keyed by the form id.

#include "game/config/KeyedTable.h"
#include "game/config/TableRecord.h"

#include <cstdint>
#include <string>

namespace Trevo::Config {

class UIForm final : public TableRecord {
 public:
  static constexpr int32_t __ID__ = -1063242080;
  static constexpr const char* TypeName = "UIForm";

  // Decodes the fields in file order; throws SerializationException on a short file.
  explicit UIForm(TableBuffer& buf);
  static UIForm DeserializeUIForm(TableBuffer& buf) { return UIForm(buf); }

  int32_t Id() const { return _id; }
  const std::string& Desc() const { return _desc; }
  // Layout asset name of the form.
  const std::string& AssetName() const { return _assetName; }
  // UI group the form opens in.
  const std::string& UIGroupName() const { return _uiGroupName; }
  // When false, a second opening while one is open or loading does nothing.
  bool AllowMultiInstance() const { return _allowMultiInstance; }
  // Passed to the UI form manager: pauses the forms below it in its group.
  bool PauseCoveredUIForm() const { return _pauseCoveredUIForm; }

  int32_t GetTypeId() const override { return __ID__; }
  void Resolve(const ResolveMap&) {}
  void TranslateText(const TextTranslator&) {}
  std::string ToString() const;

 private:
  int32_t _id;
  std::string _desc;
  std::string _assetName;
  std::string _uiGroupName;
  bool _allowMultiInstance;
  bool _pauseCoveredUIForm;
};

class UIFormItem final : public KeyedTable<UIForm> {
 public:
  using KeyedTable::KeyedTable;
};

}  // namespace Trevo::Config
