/*
 * Runs a script one command at a time between frames. Opening a source builds a reader over its
 * stream, and each step then pulls lines, looks up the command, checks its words and runs its
 * handler until a result has to reach the caller. Waits and retries are carried from one step to
 * the next in member state, which is looked at before any new line is read.
 */
#include "app/automation/Automation.h"
#include "engine/compat/Charconv.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace app {

std::optional<long> ParseCount(const std::string& text) {
  long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12x" is refused, as are "", "-1" and a number too large
  // for long.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(const std::string& text) {
  float value = 0.0f;
  auto [end, ec] = engine::compat::FromChars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

Automation::Automation() = default;
Automation::~Automation() = default;

void Automation::AddCommand(const std::string& name, Checker check, Handler run) {
  // Assigning through the index replaces an earlier command of the same name. An empty checker is
  // allowed and means the arguments are not checked.
  _commands[name] = Command{std::move(check), std::move(run)};
}

void Automation::Start(std::unique_ptr<std::istream> owned, std::istream* in) {
  // The old reader was built on the old stream, so it goes before the stream it may still refer
  // to.
  _reader.reset();
  _owned = std::move(owned);
  _reader = std::make_unique<ScriptReader>(*in);
  _ended = false;
  _waitFrames = 0;
}

bool Automation::OpenFile(const std::string& path, std::string* error) {
  auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
  // Returns before Start, so a failed open leaves the current script as it was.
  if (!*file) {
    *error = "Can not read script '" + path + "'.";
    return false;
  }
  // Taken before the move, which empties the pointer but leaves the stream at the same address.
  std::istream* in = file.get();
  Start(std::move(file), in);
  return true;
}

void Automation::UseStream(std::istream& in) { Start(nullptr, &in); }

void Automation::UseText(const std::string& text) {
  auto stream = std::make_unique<std::istringstream>(text);
  std::istream* in = stream.get();
  Start(std::move(stream), in);
}

CommandResult Automation::Step() {
  // "wait 3" stores 2 and returns 3 at once; the next two steps return 2 and 1, and the fourth
  // step reads the next command.
  if (_waitFrames > 0) {
    --_waitFrames;
    return CommandResult::Wait(_waitFrames + 1);
  }
  while (!_ended || _retry) {
    ScriptLine line;
    if (_retry) {
      // A command waiting for a condition: its line again, already checked.
      line = std::move(*_retry);
      _retry.reset();
      CommandResult r = _commands.at(line.command).run(line.args);
      if (r.kind == CommandResult::Kind::Retry) {
        // Counts runs already made: the first retry sets 1, so the second run sees 1 and the third
        // sees 2. Any other answer sets it back to 0.
        ++_attempts;
        _retry = std::move(line);
        return CommandResult::Wait(1);
      }
      _attempts = 0;
      if (r.kind == CommandResult::Kind::Continue) continue;
      if (r.kind == CommandResult::Kind::EndScript) break;
      return Finish(r, line);
    }
    std::string error;
    const ScriptReader::Status status = _reader->Next(line, error);
    if (status == ScriptReader::Status::End) {
      _ended = true;
      break;
    }
    if (status == ScriptReader::Status::Error) {
      _ended = true;
      return CommandResult::Bad(error);
    }
    const std::string where = "Script line " + std::to_string(line.lineNumber) + ": ";
    auto it = _commands.find(line.command);
    if (it == _commands.end()) {
      _ended = true;
      return CommandResult::Bad(where + "unknown command '" + Printable(line.command) + "'.");
    }
    if (it->second.check) {
      // An unknown command or refused argument also ends the script, so later steps do not read
      // past the bad line.
      if (std::string problem = it->second.check(line.args); !problem.empty()) {
        _ended = true;
        return CommandResult::Bad(where + line.command + ": " + problem);
      }
    }
    CommandResult r = it->second.run(line.args);
    if (r.kind == CommandResult::Kind::Retry) {
      _attempts = 1;
      _retry = std::move(line);
      return CommandResult::Wait(1);
    }
    if (r.kind == CommandResult::Kind::Continue) continue;
    if (r.kind == CommandResult::Kind::EndScript) break;
    // "wait 0" costs no frame: the next line runs in this same step.
    if (r.kind == CommandResult::Kind::WaitFrames && r.frames <= 0) continue;
    return Finish(r, line);
  }
  // A pending retry returns from inside the loop, so reaching this point means there is nothing
  // left to run.
  if (!_retry) _ended = true;  // the input's end, or a command that ended the script
  return CommandResult::Continue();
}

CommandResult Automation::Finish(CommandResult r, const ScriptLine& line) {
  switch (r.kind) {
    case CommandResult::Kind::WaitFrames:
      _waitFrames = r.frames - 1;  // this frame is the first one waited
      break;
    case CommandResult::Kind::Fail:
    case CommandResult::Kind::BadScript:
      r.message = "Script line " + std::to_string(line.lineNumber) + ": " + r.message;
      break;
    default:
      break;
  }
  return r;
}

}  // namespace app
