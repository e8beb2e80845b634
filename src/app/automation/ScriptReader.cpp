/*
 * Turns a stream into commands: Next takes bytes straight from the stream buffer into _raw up to a
 * newline, then splits that line into words. Lines without a command are counted and passed over,
 * so one call may consume many lines. Once a line proves too long, the reader stays failed and
 * later calls return Error without reading.
 */
#include "app/automation/ScriptReader.h"

#include <streambuf>
#include <string_view>

namespace app {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

// The cast to unsigned char keeps bytes from 0x80 up out of the control range where char is
// signed, so UTF-8 text passes unchanged. The cut counts bytes, and the dots come on top of
// maxBytes.
std::string Printable(const std::string& text, std::size_t maxBytes) {
  std::string out = text.substr(0, maxBytes);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  if (text.size() > maxBytes) out += "...";
  return out;
}

ScriptReader::Status ScriptReader::Next(ScriptLine& line, std::string& error) {
  if (_failed) return Status::Error;
  std::streambuf* buffer = _in.rdbuf();
  while (true) {
    // One raw line, at most kMaxLineBytes long.
    _raw.clear();
    bool sawAny = false;
    bool ended = false;
    while (true) {
      const int c = buffer != nullptr ? buffer->sbumpc() : std::char_traits<char>::eof();
      if (c == std::char_traits<char>::eof()) {
        ended = true;
        break;
      }
      sawAny = true;
      if (c == '\n') break;
      // Tested before the byte is added: 4096 bytes and then a newline pass, a 4097th byte fails.
      // _number counts finished lines only, hence the + 1 in the message.
      if (_raw.size() == kMaxLineBytes) {
        _failed = true;
        error = "Script line " + std::to_string(_number + 1) + " is longer than " + std::to_string(kMaxLineBytes) +
                " bytes.";
        return Status::Error;
      }
      _raw.push_back(static_cast<char>(c));
    }
    // Only a read that got no byte at all ends here; a last line without a newline is still
    // parsed.
    if (!sawAny && ended) return Status::End;
    ++_number;
    std::string_view text = _raw;
    if (_number == 1 && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    line = ScriptLine{};
    line.lineNumber = _number;
    std::size_t at = 0;
    while (at < text.size()) {
      while (at < text.size() && IsBlank(text[at])) ++at;
      // '#' is looked for only where a word starts, so "a#b" stays one word.
      if (at == text.size() || text[at] == '#') break;
      const std::size_t start = at;
      while (at < text.size() && !IsBlank(text[at])) ++at;
      std::string word(text.substr(start, at - start));
      if (line.command.empty())
        line.command = std::move(word);
      else
        line.args.push_back(std::move(word));
    }
    if (!line.command.empty()) return Status::Line;
    if (ended) return Status::End;
  }
}

}  // namespace app
