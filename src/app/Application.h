#pragma once
// Runs the game from a parsed command line: opens the display (a window, or nothing
// headless), boots the game, runs the automation script and the frame loop, and returns the
// process exit status (0 on a normal quit, 1 on a fatal error).

#include "app/LaunchOptions.h"

namespace app {

int RunApplication(const LaunchOptions& options);

}  // namespace app
