// UI sprites: attribute and currency icons, chariot pictures, leaderboard flags, the player's own
// rank icon and the art of every screen between battles (FormArt.h).
#pragma once

#include <string>

namespace artgen {

// Writes every UI sprite under `dir` (the UISprites folder) and their table into the marked
// block of `readme`; draws a contact sheet of them into `sheetDir` unless it is empty. False when
// a picture failed its checks or a file could not be written.
bool MakeUiSprites(const std::string& dir, const std::string& readme, const std::string& sheetDir);

}  // namespace artgen
