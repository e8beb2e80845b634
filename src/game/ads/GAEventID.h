#pragma once
// Names of the analytics events the game reports through GAEventUtility::RecordUserEvent.
//   Start     "Level{n}"  a level is about to be played
//   LevelWin  "Level{n}"  level n was won (before the level advances)
//   Upgrade   "Level{n}"  sent as "Upgrade{type+1}" (1 oil, 2 length, 3 size, 4 power); n is
//                         the attribute's new level
//   ShopSkin  "Shop{id}"  a chariot was bought or unlocked in the mall

namespace Trevo {

struct GAEventID {
  static constexpr const char* Start = "Start";
  static constexpr const char* LevelWin = "LevelWin";
  static constexpr const char* Upgrade = "Upgrade";
  static constexpr const char* ShopSkin = "ShopSkin";
};

}  // namespace Trevo
