#pragma once
// Turns one design table (CSV text whose header row names every field of the record type) into
// the binary table file the game loads. Cells: ints in decimal, floats in decimal, booleans
// true/false (any case), int lists as "1;2;3" (an empty cell is an empty list), strings as
// written. Refuses a missing or unknown column, a repeated column, a row with the wrong number
// of cells, a cell that is not of its field's kind, and a duplicate Id; the error names the
// file, line and field.

#include "game/config/TableSchema.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Trevo::Config {

using FieldValue = std::variant<int32_t, bool, float, std::string, std::vector<int32_t>>;

struct CompiledRow {
  int line = 0;                     // source line of the row
  std::vector<FieldValue> values;   // one per schema field, in file order
};

struct CompiledTable {
  const TableSchema* schema = nullptr;
  std::vector<CompiledRow> rows;    // source order
  std::vector<uint8_t> bytes;       // the binary table file
};

class TableSourceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `fileLabel` is the name used in error messages ("data/Level.csv"). Throws
// TableSourceException with "<fileLabel>:<line>: field '<name>': <reason>" (or without the field
// for row and header errors).
CompiledTable CompileTable(const TableSchema& schema, std::string_view csvText,
                           std::string_view fileLabel);

// The text a decoded record gives from ToString(), computed from the source values.
std::string FormatCompiledRow(const TableSchema& schema, const CompiledRow& row);

}  // namespace Trevo::Config
