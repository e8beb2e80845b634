#pragma once
// Runs the game from a parsed command line: opens the display (a window, or nothing
// headless), boots the game, runs the automation script and the frame loop, and returns the
// process exit status (0 on a normal quit, 1 on a fatal error).

#include "app/shell/LaunchOptions.h"

#include <functional>

namespace app {

class Game;

// Watches the real loop from outside (benchmarks, tools): called after every frame, once it is
// drawn and presented in a window. It may read the game and ask it to quit.
using FrameObserver = std::function<void(Game& game)>;

int RunApplication(const LaunchOptions& options, const FrameObserver& observer = {});

// Sets the console's log level and the log file from the options; false (after printing why)
// when the log file can not be opened.
bool StartLogging(const LaunchOptions& options);

}  // namespace app
