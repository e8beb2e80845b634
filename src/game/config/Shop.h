#pragma once
// One mall item, a chariot (row of cfg_shopitem), keyed by the chariot id.

#include "game/config/KeyedTable.h"
#include "game/config/TableRecord.h"

#include <cstdint>
#include <string>

namespace Trevo::Config {

class Shop final : public TableRecord {
 public:
  static constexpr int32_t __ID__ = -689402306;
  static constexpr const char* TypeName = "Shop";

  // Decodes the fields in file order; throws SerializationException on a short file.
  explicit Shop(TableBuffer& buf);
  static Shop DeserializeShop(TableBuffer& buf) { return Shop(buf); }

  int32_t Id() const { return _id; }
  const std::string& Remark() const { return _remark; }
  // How the item unlocks: an EMallUnlockType value (COIN 1, AD 2, DiaBlue 3, DiaGreen 4, DiaPurple 5).
  int32_t Buy() const { return _buy; }
  // Cost in the currency of Buy; unused for AD.
  int32_t Price() const { return _price; }
  // May be offered by the random push after a level.
  bool Push() const { return _push; }

  int32_t GetTypeId() const override { return __ID__; }
  void Resolve(const ResolveMap&) {}
  void TranslateText(const TextTranslator&) {}
  std::string ToString() const;

 private:
  int32_t _id;
  std::string _remark;
  int32_t _buy;
  int32_t _price;
  bool _push;
};

class ShopItem final : public KeyedTable<Shop> {
 public:
  using KeyedTable::KeyedTable;
};

}  // namespace Trevo::Config
