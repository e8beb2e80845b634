#pragma once
// What the player sees while the game is paused (Game::Paused(), a window put away): the last
// frame dimmed, with "Paused" in the middle in the main font (the dictionary's "Common.Paused"
// when it is loaded, else the English word). Installs an overlay on `game`; call it after every
// other feature that adds an overlay, so it covers them all. Main thread only.

namespace app {

class Game;

void InstallPauseFeature(Game& game);

}  // namespace app
