// Gameplay sprites (brick, coin, saw, pickups, bomb frames, oil can, the eight chariot looks)
// and the battle and hall backgrounds.
#pragma once

#include "Raster.h"

#include <string>

namespace artgen {

// Writes every gameplay sprite into `dir`; false when a file could not be written.
bool MakeGameplaySprites(const std::string& dir);

// Pictures shared with the UI icons.
Canvas MakeCoin(int size);
Canvas MakeGem(Color base, int size);
Canvas MakeOilCan(int width, int height);

}  // namespace artgen
