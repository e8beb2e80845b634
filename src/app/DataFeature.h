#pragma once
// The player-data sections of the automation dump: settings, saved (the values of the last
// completed save), player, battle, rank, online.

namespace app {

class Game;

void InstallDataFeature(Game& game);

}  // namespace app
