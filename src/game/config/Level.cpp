/*
 * Decodes one level row from the table cursor and renders it back as text. The constructor pulls
 * each field straight from the shared TableBuffer, so every read starts where the previous one
 * stopped, and ToString feeds the stored values to RecordText.
 */
#include "game/config/Level.h"

#include "game/config/RecordText.h"

#include <algorithm>

namespace Trevo::Config {

namespace {

// An int list: a count, capped at the bytes left (each int takes at least one), then the ints.
std::vector<int32_t> ReadIntList(TableBuffer& buf) {
  const int32_t stated = buf.ReadSize();
  // The cap bounds the reserve below: a stated count of 1000 with 3 bytes left gives 3. A capped
  // list uses up the buffer, so the next field read throws.
  const std::size_t count =
      stated <= 0 ? 0 : std::min(static_cast<std::size_t>(stated), buf.Size());
  std::vector<int32_t> values;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) values.push_back(buf.ReadInt());
  return values;
}

}  // namespace

// Members initialize in their declaration order in the class, so that order must stay the file
// order.
Level::Level(TableBuffer& buf)
    : _id(buf.ReadInt()),
      _column(buf.ReadInt()),
      _row(buf.ReadInt()),
      _brickNm(buf.ReadInt()),
      _levelImgName(buf.ReadString()),
      _sceneId(buf.ReadInt()),
      _brickBlood(buf.ReadInt()),
      _emeraldNm(buf.ReadInt()),
      _topazNm(buf.ReadInt()),
      _purpleGemNm(buf.ReadInt()),
      _bombNm(buf.ReadInt()),
      _sawBigNm(buf.ReadInt()),
      _oilNm(buf.ReadInt()),
      _coin(ReadIntList(buf)),
      _skinPush(buf.ReadBool()),
      _levelCoin(buf.ReadInt()) {}

std::string Level::ToString() const {
  return RecordText(_id)
      .Add("Column", _column)
      .Add("Row", _row)
      .Add("BrickNm", _brickNm)
      .Add("LevelImgName", _levelImgName)
      .Add("SceneId", _sceneId)
      .Add("BrickBlood", _brickBlood)
      .Add("EmeraldNm", _emeraldNm)
      .Add("TopazNm", _topazNm)
      .Add("PurpleGemNm", _purpleGemNm)
      .Add("BombNm", _bombNm)
      .Add("SawBigNm", _sawBigNm)
      .Add("OilNm", _oilNm)
      .AddRaw("Coin", FormatValue(std::span<const int32_t>(_coin)))
      .Add("SkinPush", _skinPush)
      .Add("LevelCoin", _levelCoin)
      .Finish();
}

}  // namespace Trevo::Config
