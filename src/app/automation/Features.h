#pragma once
// The game's features that plug into the application: each installs its automation commands,
// dump sections, per-frame hooks and overlays on a booted Game. Called once, after Boot and
// before the first frame.

namespace engine {
class Display;
}

namespace app {

class Automation;
class Game;

void InstallFeatures(Game& game, Automation& automation, engine::Display& display);

}  // namespace app
