/*
 * Turns script text into checked lines and plays them back across frames. Loading splits each line
 * into words and runs the command's checker, so commands have to be registered before a script is
 * loaded. Step then continues from a shared position, with counters for frames still to wait and
 * for retries of the current line.
 */
#include "app/Automation.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace app {

std::optional<long> ParseCount(const std::string& text) {
  long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing the end pointer refuses trailing text: "12" gives 12, while "12x" stops early and
  // gives nullopt, as do empty, negative and overflowing input.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(const std::string& text) {
  try {
    size_t used = 0;
    float value = std::stof(text, &used);
    // std::stof accepts a numeric prefix, so the used length is compared: "1.5x" uses 3 of 4
    // characters and is refused.
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void Automation::AddCommand(const std::string& name, Checker check, Handler run) {
  // Adding a name again replaces the earlier command.
  _commands[name] = Command{std::move(check), std::move(run)};
}

bool Automation::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "Can not read script '" + path + "'.";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), error);
}

bool Automation::LoadText(const std::string& text, std::string* error) {
  std::vector<ScriptLine> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::istringstream words(raw);
    ScriptLine line;
    line.lineNumber = number;
    if (!(words >> line.command) || line.command[0] == '#') continue;
    for (std::string w; words >> w;) line.args.push_back(w);
    auto it = _commands.find(line.command);
    if (it == _commands.end()) {
      *error = "Script line " + std::to_string(number) + ": unknown command '" + line.command + "'.";
      return false;
    }
    if (it->second.check) {
      std::string problem = it->second.check(line.args);
      if (!problem.empty()) {
        *error = "Script line " + std::to_string(number) + ": " + line.command + ": " + problem;
        return false;
      }
    }
    lines.push_back(std::move(line));
  }
  // The new lines are stored only after the whole text has passed, so a failed load leaves the
  // previous script and its position untouched.
  _lines = std::move(lines);
  _next = 0;
  _waitFrames = 0;
  return true;
}

CommandResult Automation::Step() {
  if (_waitFrames > 0) {
    --_waitFrames;
    return CommandResult::Wait(_waitFrames + 1);
  }
  while (_next < _lines.size()) {
    const ScriptLine& line = _lines[_next++];
    CommandResult r = _commands.at(line.command).run(line.args);
    if (r.kind == CommandResult::Kind::Retry) {
      // Steps back so the next call runs this line again. No wait is stored, since the returned
      // result already ends this frame's commands.
      --_next;
      ++_attempts;
      return CommandResult::Wait(1);
    }
    _attempts = 0;
    switch (r.kind) {
      case CommandResult::Kind::Retry:
      case CommandResult::Kind::Continue:
        continue;
      case CommandResult::Kind::WaitFrames:
        if (r.frames <= 0) continue;
        // With "wait 3" this stores 2; the next two calls count it down to 0 and return, and the
        // fourth call runs the next command, after exactly three frames.
        _waitFrames = r.frames - 1;  // this frame is the first one waited
        return r;
      case CommandResult::Kind::Fail:
        r.message = "Script line " + std::to_string(line.lineNumber) + ": " + r.message;
        return r;
      case CommandResult::Kind::Quit:
        return r;
    }
  }
  return CommandResult::Continue();
}

}  // namespace app
