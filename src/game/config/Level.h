#pragma once
// One level of the game (row of cfg_levelitem), keyed by the level number, and its container.

#include "game/config/KeyedTable.h"
#include "game/config/TableRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Trevo::Config {

class Level final : public TableRecord {
 public:
  static constexpr int32_t __ID__ = 96817468;
  static constexpr const char* TypeName = "Level";

  // Decodes the fields in file order; throws SerializationException on a short file.
  explicit Level(TableBuffer& buf);
  static Level DeserializeLevel(TableBuffer& buf) { return Level(buf); }

  int32_t Id() const { return _id; }
  int32_t Column() const { return _column; }
  int32_t Row() const { return _row; }
  int32_t BrickNm() const { return _brickNm; }
  // Level picture the wall is sampled from.
  const std::string& LevelImgName() const { return _levelImgName; }
  // Index of the background variant (a child index, not a scene id).
  int32_t SceneId() const { return _sceneId; }
  // Hit points of every brick.
  int32_t BrickBlood() const { return _brickBlood; }
  int32_t EmeraldNm() const { return _emeraldNm; }
  int32_t TopazNm() const { return _topazNm; }
  int32_t PurpleGemNm() const { return _purpleGemNm; }
  int32_t BombNm() const { return _bombNm; }
  int32_t SawBigNm() const { return _sawBigNm; }
  // Oil pickups placed on the wall (not the tank size).
  int32_t OilNm() const { return _oilNm; }
  const std::vector<int32_t>& Coin() const { return _coin; }
  // Offer a mall item after this level is won.
  bool SkinPush() const { return _skinPush; }
  // Base coin reward of the settlement.
  int32_t LevelCoin() const { return _levelCoin; }

  int32_t GetTypeId() const override { return __ID__; }
  void Resolve(const ResolveMap&) {}
  void TranslateText(const TextTranslator&) {}
  std::string ToString() const;

 private:
  int32_t _id;
  int32_t _column;
  int32_t _row;
  int32_t _brickNm;
  std::string _levelImgName;
  int32_t _sceneId;
  int32_t _brickBlood;
  int32_t _emeraldNm;
  int32_t _topazNm;
  int32_t _purpleGemNm;
  int32_t _bombNm;
  int32_t _sawBigNm;
  int32_t _oilNm;
  std::vector<int32_t> _coin;
  bool _skinPush;
  int32_t _levelCoin;
};

class LevelItem final : public KeyedTable<Level> {
 public:
  using KeyedTable::KeyedTable;
};

}  // namespace Trevo::Config
