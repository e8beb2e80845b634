#pragma once
// Reads an automation script one line at a time from a stream (a file, or standard input while
// the game runs), so a script of any size costs only one line of memory.
//
// A line is split into words at spaces and tabs (a carriage return before the line end is
// dropped). A word starting with '#' starts a comment to the end of the line, so "wait 5 # a
// breath" is "wait 5"; blank and comment-only lines are skipped. A UTF-8 byte-order mark at the
// very start of the stream is skipped. A line longer than kMaxLineBytes is an error.

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace app {

struct ScriptLine {
  int lineNumber = 0;
  std::string command;
  std::vector<std::string> args;
};

class ScriptReader {
 public:
  static constexpr std::size_t kMaxLineBytes = 4096;

  enum class Status { Line, End, Error };

  // Reads from `in`, which must outlive the reader.
  explicit ScriptReader(std::istream& in) : _in(in) {}

  // The next line with a command. Blocks until a whole line (or the end of the stream) is
  // there. Error: `error` names the line ("Script line 7 is longer than 4096 bytes.").
  Status Next(ScriptLine& line, std::string& error);

  // Lines read so far (including skipped ones).
  int LinesRead() const { return _number; }

 private:
  std::istream& _in;
  std::string _raw;
  int _number = 0;
  bool _failed = false;
};

// `text` with control bytes replaced by '?' and cut to `maxBytes`, for messages that quote
// script words.
std::string Printable(const std::string& text, std::size_t maxBytes = 64);

}  // namespace app
