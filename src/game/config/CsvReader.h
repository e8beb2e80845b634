#pragma once
// Minimal CSV reader for the design tables: comma-separated cells, one record a line, cells may
// be double-quoted (a quoted cell may hold commas, line breaks and "" for a quote). A UTF-8 byte
// order mark and CR line ends are accepted; lines that are entirely empty are skipped.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Trevo::Config {

struct CsvRow {
  int line = 0;  // 1-based line on which the row starts
  std::vector<std::string> cells;
};

class CsvException : public std::runtime_error {
 public:
  CsvException(int line, const std::string& reason)
      : std::runtime_error(reason), _line(line) {}
  int Line() const { return _line; }

 private:
  int _line;
};

// Throws CsvException for an unterminated quote or text after a closing quote.
std::vector<CsvRow> ParseCsv(std::string_view text);

}  // namespace Trevo::Config
