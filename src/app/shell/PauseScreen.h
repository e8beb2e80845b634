#pragma once
// What the player sees while the game is paused (Game::Paused(), a window put away): the last
// frame dimmed, with "Paused" in the middle in the main font (the dictionary's "Common.Paused"
// when it is loaded, else the English word). The frame's drawing step draws it last, over
// everything (Frame.cpp). Main thread only.

#include <functional>

struct SDL_Renderer;

namespace app {

class Game;

// The pause screen's drawing (nothing while the game runs); its textures go when `game` shuts
// down. `game` must outlive the returned function.
std::function<void(SDL_Renderer*)> MakePauseScreen(Game& game);

}  // namespace app
