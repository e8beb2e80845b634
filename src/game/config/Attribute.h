#pragma once
// One attribute upgrade level (row of cfg_attributeitem), keyed by the level 1..50; each
// attribute reads its own columns of the row whose Id is its current level.

#include "game/config/KeyedTable.h"
#include "game/config/TableRecord.h"

#include <cstdint>
#include <string>

namespace Trevo::Config {

class Attribute final : public TableRecord {
 public:
  static constexpr int32_t __ID__ = 2007614548;
  static constexpr const char* TypeName = "Attribute";

  // Decodes the fields in file order; throws SerializationException on a short file.
  explicit Attribute(TableBuffer& buf);
  static Attribute DeserializeAttribute(TableBuffer& buf) { return Attribute(buf); }

  int32_t Id() const { return _id; }
  // Oil tank at the start of a battle (OIL).
  int32_t OilNm() const { return _oilNm; }
  // Arm pieces including the head (LENGTH); at least 2.
  int32_t ArmNm() const { return _armNm; }
  // Saw size (SIZE); the saw's scale is SawSclae * 0.5 / 100.
  int32_t SawSclae() const { return _sawSclae; }
  // Hit points taken from a brick per collision (POWER).
  int32_t SawPower() const { return _sawPower; }
  // Coins to upgrade OIL from this level.
  int32_t OilConsume() const { return _oilConsume; }
  // Coins to upgrade LENGTH from this level.
  int32_t ArmConsume() const { return _armConsume; }
  // Coins to upgrade SIZE from this level.
  int32_t SlaceConsume() const { return _slaceConsume; }
  // Coins to upgrade POWER from this level.
  int32_t PowerConsume() const { return _powerConsume; }

  int32_t GetTypeId() const override { return __ID__; }
  void Resolve(const ResolveMap&) {}
  void TranslateText(const TextTranslator&) {}
  std::string ToString() const;

 private:
  int32_t _id;
  int32_t _oilNm;
  int32_t _armNm;
  int32_t _sawSclae;
  int32_t _sawPower;
  int32_t _oilConsume;
  int32_t _armConsume;
  int32_t _slaceConsume;
  int32_t _powerConsume;
};

class AttributeItem final : public KeyedTable<Attribute> {
 public:
  using KeyedTable::KeyedTable;
};

}  // namespace Trevo::Config
