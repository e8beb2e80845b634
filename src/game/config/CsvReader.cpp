/*
 * Splits CSV text into rows in one pass, character by character. Two local helpers close a cell
 * and a row, and a line counter runs alongside so that rows and errors can name their place.
 */
#include "game/config/CsvReader.h"

namespace Trevo::Config {

std::vector<CsvRow> ParseCsv(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

  std::vector<CsvRow> rows;
  CsvRow row;
  std::string cell;
  int line = 1;
  row.line = 1;
  bool rowHasContent = false;
  std::size_t i = 0;

  auto endCell = [&] {
    row.cells.push_back(std::move(cell));
    // A moved-from string has no guaranteed content, so it is emptied before the next cell.
    cell.clear();
  };
  auto endRow = [&] {
    endCell();
    // A blank line yields one empty cell and no content and is dropped; a line holding just ","
    // has two cells and is kept.
    if (rowHasContent || row.cells.size() > 1) rows.push_back(std::move(row));
    row = CsvRow{};
    rowHasContent = false;
  };

  while (i < text.size()) {
    const char c = text[i];
    // A quote opens a quoted cell only at the cell's start; in ab"c it is an ordinary character.
    if (c == '"' && cell.empty()) {
      // Quoted cell.
      const int startLine = line;
      rowHasContent = true;
      ++i;
      bool closed = false;
      while (i < text.size()) {
        const char q = text[i];
        if (q == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        if (q == '\n') ++line;
        cell += q;
        ++i;
      }
      if (!closed) throw CsvException(startLine, "unterminated quoted cell");
      if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
        throw CsvException(line, "text after a closing quote");
      continue;
    }
    if (c == ',') {
      endCell();
      rowHasContent = true;
      ++i;
    } else if (c == '\r' || c == '\n') {
      // CR LF is taken as one line end, so the line number rises once.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++i;
      endRow();
      ++line;
      row.line = line;
    } else {
      cell += c;
      rowHasContent = true;
      ++i;
    }
  }
  // Keeps a last line that has no line break after it.
  if (rowHasContent || !cell.empty()) endRow();
  return rows;
}

}  // namespace Trevo::Config
