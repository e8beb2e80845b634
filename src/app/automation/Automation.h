#pragma once
// The automation script: one command a line, so tests and tools can play the real game. The
// script is read line by line as it runs (ScriptReader.h: comments, blank lines, the line
// length limit), from a file or from standard input ("--script -"), so a script of any length
// costs one line of memory, and an outside program can play in closed loop: it writes a
// command, reads the dump line the game flushes, and writes the next one.
//
// Built-in commands:
//   wait N              let N frames run before the next command
//   dump                print one JSON line of the game's state on standard output (flushed);
//                       when the output can not be written (the reader has gone), the script
//                       ends there, as at the end of its input
//   screenshot FILE     save the current frame as a PNG (window or headless)
//   quit                quit with exit status 0
// Further commands are registered by the layers that own them (AddCommand).
//
// Each frame, before the frame runs, Step() executes commands until one waits, quits or fails,
// or the script ends. Reading the next line blocks until it is there: from a pipe the game
// waits, between two frames, for the outside program's next command (that is what a closed
// loop wants; a program that wants frames to run says "wait N"). At the end of the input the
// script is over and the game goes on, as after the last line of a file. A line that is not a
// known command or whose arguments its checker refuses ends the run as a bad script.

#include "app/automation/ScriptReader.h"

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What a command asks of the runner.
struct CommandResult {
  // BadScript: the script itself is wrong (unknown command, bad argument, overlong line): the
  // run ends with exit status 2. Fail: a command could not do its work: exit status 1.
  // Retry: run the same command again next frame (a wait for a condition; see Attempts()).
  // EndScript: the script is over here, as at the end of its input (the game goes on).
  enum class Kind { Continue, WaitFrames, Quit, Fail, BadScript, Retry, EndScript } kind = Kind::Continue;
  long frames = 0;      // for WaitFrames
  std::string message;  // for Fail and BadScript
  static CommandResult Continue() { return {}; }
  static CommandResult Wait(long n) { return {Kind::WaitFrames, n, {}}; }
  static CommandResult QuitGame() { return {Kind::Quit, 0, {}}; }
  static CommandResult Failed(std::string message) { return {Kind::Fail, 0, std::move(message)}; }
  static CommandResult Bad(std::string message) { return {Kind::BadScript, 0, std::move(message)}; }
  static CommandResult RetryNextFrame() { return {Kind::Retry, 0, {}}; }
  static CommandResult EndOfScript() { return {Kind::EndScript, 0, {}}; }
};

class Automation {
 public:
  // A command's handler; `args` are the words after the command.
  using Handler = std::function<CommandResult(const std::vector<std::string>& args)>;
  // Checks a command's arguments before it runs; returns an error text or "".
  using Checker = std::function<std::string(const std::vector<std::string>& args)>;

  Automation();
  ~Automation();
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

  // Registers (or replaces) a command.
  void AddCommand(const std::string& name, Checker check, Handler run);

  // The script to run from now on, from its first line; each replaces the one before.
  // OpenFile: false with `error` when the file can not be opened.
  bool OpenFile(const std::string& path, std::string* error);
  // `in` (standard input for "--script -") must outlive its use.
  void UseStream(std::istream& in);
  void UseText(const std::string& text);

  // Runs commands until one waits, quits, fails or the script ends.
  CommandResult Step();
  // The script has ended and no wait is pending (also true before any script is given).
  bool Finished() const { return _ended && !_retry && _waitFrames == 0; }
  // For a command that answers Retry: how many earlier frames ran this same line (0 the first
  // time), so it can give up after a number of frames.
  long Attempts() const { return _attempts; }

 private:
  struct Command {
    Checker check;
    Handler run;
  };
  void Start(std::unique_ptr<std::istream> owned, std::istream* in);
  // What a command's result means for the run: a wait starts, a failure names the line.
  CommandResult Finish(CommandResult r, const ScriptLine& line);

  std::map<std::string, Command> _commands;
  std::unique_ptr<std::istream> _owned;  // the file or text being read, when the automation owns it
  std::unique_ptr<ScriptReader> _reader;
  bool _ended = true;
  long _waitFrames = 0;
  // The line that answered Retry, run again at the next Step, and how often it ran.
  std::optional<ScriptLine> _retry;
  long _attempts = 0;
};

// Parses a whole non-negative number; nullopt for anything else.
std::optional<long> ParseCount(const std::string& text);
// Parses a finite float; nullopt for anything else (NaN and infinities included).
std::optional<float> ParseFloat(const std::string& text);

}  // namespace app
