/*
 * Decodes a mall item row and formats it as text; the reads share one cursor, so member
 * declaration order must follow the file.
 */
#include "game/config/Shop.h"

#include "game/config/RecordText.h"

namespace Trevo::Config {

Shop::Shop(TableBuffer& buf)
    : _id(buf.ReadInt()),
      _remark(buf.ReadString()),
      _buy(buf.ReadInt()),
      _price(buf.ReadInt()),
      _push(buf.ReadBool()) {}

std::string Shop::ToString() const {
  return RecordText(_id)
      .Add("Remark", _remark)
      .Add("Buy", _buy)
      .Add("Price", _price)
      .Add("Push", _push)
      .Finish();
}

}  // namespace Trevo::Config
