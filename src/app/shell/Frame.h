#pragma once
// Drawing, the forms' input and the joystick in the application (the component types are
// registered by the Game itself):
//   - a texture cache on the display's renderer that reads pictures from the asset root
//     (missing pictures are logged once as warnings), and an overlay that draws the world
//     through the main camera and the forms over it (engine::ui::UiSystem, which also lays out
//     and hit-tests the forms each frame right after input), then one that draws the joystick
//     while it is held;
//   - the commands
//       joystick H V          sets the joystick override (each in [-1, 1]) until changed
//       joystick off          clears the override
//       pointer X Y down|move|up   drives the primary pointer (reference pixels, y up)
//   - the dump section "joystick": {"H": h, "V": v}, what the game reads now.
// Call once after Boot, before the first frame, BEFORE any other feature that adds an overlay
// (the world is drawn first, under everything else).

namespace engine {
class Display;
}  // namespace engine

namespace app {

class Automation;
class Game;

void InstallRenderFeature(Game& game, Automation& automation, engine::Display& display);

}  // namespace app
