/*
 * Decodes one upgrade level from nine consecutive integers and prints it as text for display.
 */
#include "game/config/Attribute.h"

#include "game/config/RecordText.h"

namespace Trevo::Config {

// Members are initialised in the order the class declares them, not the order of this list.
// Reordering the fields in the header would therefore assign the file's columns wrongly without an
// error.
Attribute::Attribute(TableBuffer& buf)
    : _id(buf.ReadInt()),
      _oilNm(buf.ReadInt()),
      _armNm(buf.ReadInt()),
      _sawSclae(buf.ReadInt()),
      _sawPower(buf.ReadInt()),
      _oilConsume(buf.ReadInt()),
      _armConsume(buf.ReadInt()),
      _slaceConsume(buf.ReadInt()),
      _powerConsume(buf.ReadInt()) {}

std::string Attribute::ToString() const {
  return RecordText(_id)
      .Add("OilNm", _oilNm)
      .Add("ArmNm", _armNm)
      .Add("SawSclae", _sawSclae)
      .Add("SawPower", _sawPower)
      .Add("OilConsume", _oilConsume)
      .Add("ArmConsume", _armConsume)
      .Add("SlaceConsume", _slaceConsume)
      .Add("PowerConsume", _powerConsume)
      .Finish();
}

}  // namespace Trevo::Config
