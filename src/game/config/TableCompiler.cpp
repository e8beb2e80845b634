/*
 * Compiles CSV text into table bytes in three passes: match the header to the schema, parse each
 * row into typed values, then write the row count and the values. The Parse functions return a
 * reason string, empty on success, and CompileTable adds file, line and field and throws, so the
 * first error ends the run. Values are kept in schema order whatever the column order of the CSV,
 * because the binary carries no field names. FormatCompiledRow renders the same parsed values as
 * text, so they can be compared with a decoded record.
 */
#include "game/config/TableCompiler.h"
#include "engine/compat/Charconv.h"

#include "game/config/CsvReader.h"
#include "game/config/RecordText.h"
#include "game/config/TableWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace Trevo::Config {

namespace {

// Strips spaces and tabs only. The result is a view into the caller's text and is valid only as
// long as that text.
std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// "'<cell>' <reason>", built by appending (GCC 12 misreports "literal" + std::string chains).
std::string Quoted(std::string_view cell, std::string_view reason) {
  std::string text;
  // The 3 extra characters are the two quotes and the space.
  text.reserve(cell.size() + reason.size() + 3);
  text += '\'';
  text += cell;
  text += "' ";
  text += reason;
  return text;
}

std::string Where(std::string_view file, int line) {
  return std::string(file) + ":" + std::to_string(line) + ": ";
}

// The reason a cell is not of its kind, or empty when it parsed.
std::string ParseInt(std::string_view cell, int32_t& out) {
  const std::string_view s = Trim(cell);
  if (s.empty()) return "empty cell, expected an integer";
  // std::from_chars skips no whitespace and accepts no leading plus sign, hence the trim above and
  // the refusal of "+5".
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  if (r.ec == std::errc::result_out_of_range) return Quoted(s, "is out of int32 range");
  // Parsing stops at the first character that does not fit, so "12a" yields 12 with r.ptr at the
  // 'a'; only the end check refuses it.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size())
    return Quoted(s, "is not an integer");
  return {};
}

std::string ParseFloat(std::string_view cell, float& out) {
  const std::string_view s = Trim(cell);
  if (s.empty()) return "empty cell, expected a number";
  const auto r = engine::compat::FromChars(s.data(), s.data() + s.size(), out);
  // The isfinite test keeps infinities and NaN out of the tables even when the text parses as a
  // float.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(out))
    return Quoted(s, "is not a finite number");
  return {};
}

std::string ParseBool(std::string_view cell, bool& out) {
  std::string s(Trim(cell));
  // Lowercases ASCII letters only, independent of the locale; the error message quotes the cell in
  // its original spelling.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  if (s == "true") out = true;
  else if (s == "false") out = false;
  else return Quoted(Trim(cell), "is not a boolean (true or false)");
  return {};
}

std::string ParseIntList(std::string_view cell, std::vector<int32_t>& out) {
  const std::string_view s = Trim(cell);
  out.clear();
  // Only a wholly blank cell means an empty list. Once there is any text, each piece between
  // semicolons must be an integer, so "1;;3" and "1;" both fail at list item 2.
  if (s.empty()) return {};
  std::size_t start = 0;
  while (true) {
    const std::size_t end = s.find(';', start);
    // With no further semicolon the item runs to the end of the cell, and the loop stops after
    // storing it.
    const std::string_view item = s.substr(start, end == std::string_view::npos ? s.npos : end - start);
    int32_t v = 0;
    if (std::string reason = ParseInt(item, v); !reason.empty())
      return "list item " + std::to_string(out.size() + 1) + ": " + reason;
    out.push_back(v);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return {};
}

// Sets the variant alternative that belongs to the kind, which WriteValue and the Id lookup in
// CompileTable rely on. The value is assigned even when parsing fails, so it means something only
// if the returned reason is empty.
std::string ParseCell(FieldKind kind, std::string_view cell, FieldValue& out) {
  switch (kind) {
    case FieldKind::Int: {
      int32_t v = 0;
      std::string r = ParseInt(cell, v);
      out = v;
      return r;
    }
    case FieldKind::Bool: {
      bool v = false;
      std::string r = ParseBool(cell, v);
      out = v;
      return r;
    }
    case FieldKind::Float: {
      float v = 0;
      std::string r = ParseFloat(cell, v);
      out = v;
      return r;
    }
    // Strings are not trimmed: blanks around the text reach the binary.
    case FieldKind::String: out = std::string(cell); return {};
    case FieldKind::IntList: {
      std::vector<int32_t> v;
      std::string r = ParseIntList(cell, v);
      out = std::move(v);
      return r;
    }
  }
  return "unknown field kind";
}

void WriteValue(TableWriter& w, const FieldValue& value) {
  std::visit(
      [&w](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // The encoding follows the type held by the variant; the final else takes the one type
        // left, the int list.
        if constexpr (std::is_same_v<T, int32_t>) w.WriteInt(v);
        else if constexpr (std::is_same_v<T, bool>) w.WriteBool(v);
        else if constexpr (std::is_same_v<T, float>) w.WriteFloat(v);
        else if constexpr (std::is_same_v<T, std::string>) w.WriteString(v);
        else w.WriteIntList(v);
      },
      value);
}

}  // namespace

CompiledTable CompileTable(const TableSchema& schema, std::string_view csvText,
                           std::string_view fileLabel) {
  std::vector<CsvRow> rows;
  try {
    rows = ParseCsv(csvText);
  } catch (const CsvException& e) {
    throw TableSourceException(Where(fileLabel, e.Line()) + e.what());
  }
  if (rows.empty()) throw TableSourceException(std::string(fileLabel) + ": no header row");

  // Header: every schema field exactly once, nothing else; any order.
  const CsvRow& header = rows.front();
  // Maps each schema field to its CSV column, with SIZE_MAX for a field not seen yet. For fields
  // Id, SceneName, BgmName and the header "BgmName,Id,SceneName" it ends as {1, 2, 0}.
  std::vector<std::size_t> columnOfField(schema.fields.size(), SIZE_MAX);
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    const std::string_view name = Trim(header.cells[c]);
    auto it = std::find_if(schema.fields.begin(), schema.fields.end(),
                           [&](const FieldSchema& f) { return f.name == name; });
    if (it == schema.fields.end())
      throw TableSourceException(Where(fileLabel, header.line) + "unknown column '" +
                                 std::string(name) + "' for a " + std::string(schema.recordType) +
                                 " table");
    const auto f = static_cast<std::size_t>(it - schema.fields.begin());
    if (columnOfField[f] != SIZE_MAX)
      throw TableSourceException(Where(fileLabel, header.line) + "column '" + std::string(name) +
                                 "' appears twice");
    columnOfField[f] = c;
  }
  // Unknown and repeated names were refused above, so a slot still at SIZE_MAX can only be a
  // missing column.
  for (std::size_t f = 0; f < schema.fields.size(); ++f) {
    if (columnOfField[f] == SIZE_MAX)
      throw TableSourceException(Where(fileLabel, header.line) + "missing column '" +
                                 std::string(schema.fields[f].name) + "'");
  }

  CompiledTable table;
  // Keeps a pointer, not a copy, so the schema must outlive the returned table.
  table.schema = &schema;
  std::unordered_map<int32_t, int> lineOfId;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& src = rows[r];
    // Must come before the cells are read: equal counts are what keep src.cells[columnOfField[f]]
    // in range.
    if (src.cells.size() != header.cells.size())
      throw TableSourceException(Where(fileLabel, src.line) + std::to_string(src.cells.size()) +
                                 " cells, the header has " + std::to_string(header.cells.size()));
    CompiledRow row;
    row.line = src.line;
    row.values.resize(schema.fields.size());
    for (std::size_t f = 0; f < schema.fields.size(); ++f) {
      const FieldSchema& field = schema.fields[f];
      if (std::string reason = ParseCell(field.kind, src.cells[columnOfField[f]], row.values[f]);
          !reason.empty())
        throw TableSourceException(Where(fileLabel, src.line) + "field '" +
                                   std::string(field.name) + "': " + reason);
    }
    // Needs the first schema field to be of kind Int; with another kind std::get throws
    // std::bad_variant_access.
    const int32_t id = std::get<int32_t>(row.values[0]);
    // When the Id exists, emplace keeps the old entry, so it->second is the line of its first use.
    if (auto [it, inserted] = lineOfId.emplace(id, src.line); !inserted)
      throw TableSourceException(Where(fileLabel, src.line) + "field 'Id': duplicate Id " +
                                 std::to_string(id) + " (first on line " +
                                 std::to_string(it->second) + ")");
    table.rows.push_back(std::move(row));
  }

  TableWriter writer;
  // Writing starts only after every row has passed. The row count goes first, then the values of
  // all rows back to back, with no separators added here.
  writer.WriteSize(static_cast<uint32_t>(table.rows.size()));
  for (const CompiledRow& row : table.rows)
    for (const FieldValue& v : row.values) WriteValue(writer, v);
  table.bytes = writer.TakeBytes();
  return table;
}

// Repeats the layout of RecordText, so changes to field order or formatting show up here too. A
// row with fewer values than the schema has fields makes at() throw std::out_of_range.
std::string FormatCompiledRow(const TableSchema& schema, const CompiledRow& row) {
  RecordText text(std::get<int32_t>(row.values.at(0)));
  // Starts at 1 because the RecordText constructor has already written field 0 as the Id.
  for (std::size_t f = 1; f < schema.fields.size(); ++f) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::vector<int32_t>>)
            text.AddRaw(schema.fields[f].name, FormatValue(std::span<const int32_t>(v)));
          else
            text.Add(schema.fields[f].name, v);
        },
        row.values.at(f));
  }
  return text.Finish();
}

}  // namespace Trevo::Config
