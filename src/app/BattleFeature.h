#pragma once
// The battle in the application:
//   - registers the battle and hall behaviours (and the physics components and hooks, unless
//     another layer already registered "Rigidbody2D") in game.Components();
//   - the development entries: "--battle N" starts straight into the battle scene of level N
//     (a debug override of the played level: the player's saved level is not touched), "--hall"
//     into the hall scene, and a launch configuration without procedures starts the battle of
//     the player's level. The entry asks for the config tables on the first frame, waits for
//     them, then loads the scene and, for a battle, sets BattleData's InBattle;
//   - the end of every battle (its first settle event) prints and logs one line:
//       battle level=N result=won|lost coins=N frames=N seconds=S
//     coins paid during the battle, frames and game seconds since the battle scene loaded;
//   - the dump section "level" while a battle scene is loaded (null otherwise):
//       {"number", "brickCount", "brokeNum", "oilNum", "oilAll", "oilUsing", "hanging", "ended",
//        "saw", "nearestBrick", "view", "wall", "robot"}
//     ("hanging": bricks still on their joints; "saw": {"x", "y"}, the saw body's world position;
//     "nearestBrick": {"x", "y"} of the hanging brick nearest the saw, or null; "view": {"left",
//     "bottom", "right", "top"}, the main camera's view in world units; "wall": the same edges
//     around the pictures of the bricks still hanging, or null; "robot": around the chariot and
//     the arm);
//   - with --autoplay, the bot: every frame it sets the joystick toward the nearest hanging
//     brick, or toward a pickup within reach of the saw. Headless, without a script, the game
//     quits (status 0) once the bot's battle has ended.
// Call once after Boot, before the first frame.

namespace engine {
class Display;
}

namespace app {

class Automation;
class Game;

void InstallBattleFeature(Game& game, Automation& automation, engine::Display& display);

}  // namespace app
