#pragma once
// What the fuzz targets that drive the whole game share: a quiet log, SDL started without a
// window or sound, and a headless game booted from the built asset tree's real launch
// configuration, with every scene component registered and the design tables loaded, saving
// into a throw-away folder. Created once per fuzz process.

#include "app/shell/Game.h"
#include "app/shell/LaunchOptions.h"

#include <string>

namespace fuzz {

// The asset tree of the build (the folder that holds Assets/).
std::string AssetRoot();
// Options of a headless, seeded run over AssetRoot() that saves into a folder of its own,
// removed when the process ends.
app::LaunchOptions HeadlessOptions();
// Quiet log, SDL events and timer started. Safe to call more than once.
void StartQuietly();
// The booted game (see above); the same one on every call, never destroyed. A game that can not
// boot aborts the fuzz run at once with the reason, as that is a broken build, not a finding.
app::Game& BootedGame();
// Runs `frames` frames of 1/60 s.
void RunFrames(app::Game& game, int frames);

}  // namespace fuzz
