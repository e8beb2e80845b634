// UI sprites: attribute and currency icons, chariot pictures, leaderboard flags and the
// player's own rank icon.
#pragma once

#include <string>

namespace artgen {

// Writes every UI sprite under `dir` (the UISprites folder); false when a file failed.
bool MakeUiSprites(const std::string& dir);

}  // namespace artgen
