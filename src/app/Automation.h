#pragma once
// The automation script: one command a line, so tests and tools can play the real game.
// Blank lines and lines starting with '#' are skipped. The script is read whole before the
// first frame; an unknown command or a bad argument is an error naming the line.
//
// Built-in commands:
//   wait N              let N frames run before the next command
//   dump                print one JSON line of the game's state on standard output
//   screenshot FILE     save the current frame as a PNG (window or headless)
//   quit                quit with exit status 0
// Further commands are registered by the layers that own them (AddCommand).
//
// Each frame, before the frame runs, Step() executes commands until one waits or quits.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptLine {
  int lineNumber = 0;
  std::string command;
  std::vector<std::string> args;
};

// What a command asks of the runner.
struct CommandResult {
  // Retry: run the same command again next frame (a wait for a condition; see Attempts()).
  enum class Kind { Continue, WaitFrames, Quit, Fail, Retry } kind = Kind::Continue;
  long frames = 0;      // for WaitFrames
  std::string message;  // for Fail
  static CommandResult Continue() { return {}; }
  static CommandResult Wait(long n) { return {Kind::WaitFrames, n, {}}; }
  static CommandResult QuitGame() { return {Kind::Quit, 0, {}}; }
  static CommandResult Failed(std::string message) { return {Kind::Fail, 0, std::move(message)}; }
  static CommandResult RetryNextFrame() { return {Kind::Retry, 0, {}}; }
};

class Automation {
 public:
  // A command's handler; `args` are the words after the command.
  using Handler = std::function<CommandResult(const std::vector<std::string>& args)>;
  // Checks a command's arguments when the script is read; returns an error text or "".
  using Checker = std::function<std::string(const std::vector<std::string>& args)>;

  void AddCommand(const std::string& name, Checker check, Handler run);

  // Reads and checks a whole script. Returns false with `error` naming the line on failure.
  bool LoadFile(const std::string& path, std::string* error);
  bool LoadText(const std::string& text, std::string* error);

  // Runs commands until one waits, quits, fails or the script ends.
  CommandResult Step();
  bool Finished() const { return _next >= _lines.size() && _waitFrames == 0; }
  // For a command that answers Retry: how many earlier frames ran this same line (0 the first
  // time), so it can give up after a number of frames.
  long Attempts() const { return _attempts; }

 private:
  struct Command {
    Checker check;
    Handler run;
  };
  std::map<std::string, Command> _commands;
  std::vector<ScriptLine> _lines;
  size_t _next = 0;
  long _waitFrames = 0;
  long _attempts = 0;
};

// Parses a whole non-negative number; nullopt for anything else.
std::optional<long> ParseCount(const std::string& text);
// Parses a float; nullopt for anything else.
std::optional<float> ParseFloat(const std::string& text);

}  // namespace app
