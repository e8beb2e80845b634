#pragma once
// Everything the command line decides about one run of the game.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace app {

namespace replay {
class Playback;
}

// Bounds of --frame-time (seconds) and --battle.
inline constexpr float kMinFrameTime = 0.001f;
inline constexpr float kMaxFrameTime = 1.0f;
inline constexpr int kLastLevel = 48;

struct LaunchOptions {
  bool headless = false;
  // Frames to run before quitting (0: until quit). Headless runs use a fixed frame time.
  int64_t frames = 0;
  float frameTime = 1.0f / 60.0f;
  uint32_t seed = 0;
  bool seedGiven = false;
  // Folder that holds Assets/.
  std::string assetRoot;
  // Folder of settings.json; empty: the user's data folder.
  std::string saveDir;
  // "editor", "package" or "updatable"; empty: the default (package).
  std::string resourceMode;
  // A language name ("English", "ChineseSimplified"); empty: the device's.
  std::string language;
  // Automation script, one command a line; "-" reads it from standard input as the game runs.
  std::string scriptPath;
  // Log file (appending); empty: console only.
  std::string logFile;
  bool verbose = false;
  // Readiness policy of the simulated ad service: "always", "never" or "script".
  std::string adsPolicy = "always";
  // Appends one JSON line per analytics event to this file; empty: none.
  std::string analyticsLog;
  // Development entries: straight into the battle of this level (0: no), or into the hall.
  int battleLevel = 0;
  bool hall = false;
  // Let the bot steer the saw.
  bool autoplay = false;
  // --fullscreen (true) or --window (false): how the window opens, kept in the save for the
  // next launches; unset: as the save says (a window at first).
  std::optional<bool> fullscreen;
  // Show the debug panel (win and lose buttons) on the battle HUD.
  bool debug = false;
  // With autoplay: levels to play through the hall before quitting (0: the first battle's end
  // quits a headless run without a script, as before).
  int levels = 0;
  // --record FILE: the replay of the run, rewritten at the end of each battle; empty: none.
  std::string recordPath;
  // --replay FILE or --replay-best N (0: no): play a recorded run again (app/replay/).
  std::string replayPath;
  int replayBest = 0;
  // Set for a replay by its launch: the run played again (its input replaces the player's), and
  // whether the simulated ads wait for a tap as in the window it was recorded in.
  std::shared_ptr<replay::Playback> playback;
  std::optional<bool> adsInteractive;
};

// Result of reading the command line: either options to run with or an exit status.
struct CommandLineResult {
  std::optional<LaunchOptions> options;
  int exitCode = 0;
};

// Parses argv. --help prints the usage and --version the game's version ("trevo 1.2.3"), both
// on standard output with exit status 0; an unknown flag or a bad value
// (a number that is not finite, out of range or too large for its type, an empty number, a flag
// given a value as in "--headless=yes", a log file in a folder that does not exist) prints the
// error naming the flag and the usage hint and gives exit status 2.
CommandLineResult ParseCommandLine(int argc, char** argv);

}  // namespace app
