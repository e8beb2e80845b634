#pragma once
// One UI or gameplay sound (row of cfg_uisounditem), keyed by the sound id.

#include "game/config/KeyedTable.h"
#include "game/config/TableRecord.h"

#include <cstdint>
#include <string>

namespace Trevo::Config {

class UISound final : public TableRecord {
 public:
  static constexpr int32_t __ID__ = 1411242675;
  static constexpr const char* TypeName = "UISound";

  // Decodes the fields in file order; throws SerializationException on a short file.
  explicit UISound(TableBuffer& buf);
  static UISound DeserializeUISound(TableBuffer& buf) { return UISound(buf); }

  int32_t Id() const { return _id; }
  const std::string& Desc() const { return _desc; }
  // Sound asset name.
  const std::string& AssetName() const { return _assetName; }
  // Priority within its sound group.
  int32_t Priority() const { return _priority; }
  // Volume within its sound group.
  float Volume() const { return _volume; }

  int32_t GetTypeId() const override { return __ID__; }
  void Resolve(const ResolveMap&) {}
  void TranslateText(const TextTranslator&) {}
  std::string ToString() const;

 private:
  int32_t _id;
  std::string _desc;
  std::string _assetName;
  int32_t _priority;
  float _volume;
};

class UISoundItem final : public KeyedTable<UISound> {
 public:
  using KeyedTable::KeyedTable;
};

}  // namespace Trevo::Config
