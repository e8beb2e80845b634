// The game's application icon (the menu entry's picture): a saw blade on the night-blue tile.
#pragma once

#include <string>

namespace artgen {

// Writes trevo-48.png, trevo-128.png and trevo-256.png into `dir`, each drawn at its own size
// (not scaled down from the largest); false when a file could not be written.
bool MakeAppIcons(const std::string& dir);

}  // namespace artgen
