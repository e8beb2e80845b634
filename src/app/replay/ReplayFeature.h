#pragma once
// Replays in the running game.
//   --record FILE    the run is recorded from its launch; at the end of each battle FILE is
//                    rewritten with the run up to that battle's end (so a later crash keeps it).
//   --replay FILE    the recorded run is played again, headless or in a window: the launch as
//                    recorded (seed, entry, save in a scratch folder), each frame with its
//                    recorded frame time and input; the player's own input and save are left
//                    alone. Each battle's start and end are checked against the recording; the
//                    first difference ends the run with exit status 1 and says how it differs,
//                    and so does a recording whose frames run out before its last battle ended.
//                    After the last recorded frame the run quits with status 0.
//   --replay-best N  the same with the stored best run of level N (BestRuns.h).
// Every run that is not a replay keeps the best run of each level it plays (BestRuns.h).
//
// PrepareLaunch: call first, before the game is made (it changes the options for a replay).
// InstallReplayFeature: one of the features (Features.cpp); it reads or sets the frame's input
// in the input step, right after the loop bot's press (Game::AddInputHook). ReportBattleStart /
// ReportBattleEnd: from the battle feature, when a battle scene has loaded and when its end is
// printed.

#include <string>

namespace app {

class Game;
struct FeatureContext;
struct LaunchOptions;

namespace replay {

// For --replay and --replay-best: reads the replay and turns `options` into its launch. False
// with a one-line reason naming the file (exit status 1) when it can not be played.
bool PrepareLaunch(LaunchOptions& options, std::string* error);

void InstallReplayFeature(const FeatureContext& context);

void ReportBattleStart(Game& game, int level);
void ReportBattleEnd(Game& game, int coins, const std::string& resultLine);

}  // namespace replay
}  // namespace app
