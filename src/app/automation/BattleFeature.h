#pragma once
// The battle in the automation and the debug runs:
//   - the development entry "--battle N": the game's flow runs as always up to the hall, which
//     then starts the battle of level N at once, as its start does (InBattle, then
//     OnIntoBattleEventArgs); level N is a debug override of the played level, so the player's
//     saved level is not touched. ("--hall" needs nothing: the flow ends in the hall.)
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

#include "app/automation/Features.h"

namespace app {

void InstallBattleFeature(const FeatureContext& context);

}  // namespace app
