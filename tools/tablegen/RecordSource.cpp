/*
 * Turns a table schema into C++ text by streaming fixed fragments around the schema's names. The
 * header and source generators walk the same field list and share CodeOf for types and read calls
 * and MemberName for member names, so declarations, getters, decoding and ToString agree. Nothing
 * here touches the disk: the functions return strings, and the caller writes them under the
 * returned paths. The text depends on the schema alone, so an unchanged schema gives identical
 * output and the caller can leave the file as it is.
 */
#include "RecordSource.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>

namespace tablegen {

using Trevo::Config::FieldKind;
using Trevo::Config::FieldSchema;
using Trevo::Config::TableSchema;

namespace {

// Goes into both generated files. It ends in a newline, so the further '\n' streamed after it
// leaves a blank line.
constexpr std::string_view kGeneratedNote =
    "// Generated at build time by tablegen_records from src/game/config/TableSchema.cpp: change\n"
    "// the schema there, not this file.\n";

// The spellings of one field kind in the generated code. The views point at string literals, so
// they stay valid.
struct KindCode {
  std::string_view member;  // the member's type
  std::string_view getter;  // what the getter returns
  std::string_view read;    // the TableBuffer call that decodes it
};

// A new FieldKind needs a case here. Strings and lists are returned by const reference, so the
// generated getters do not copy them.
KindCode CodeOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int: return {"int32_t", "int32_t", "ReadInt"};
    case FieldKind::Bool: return {"bool", "bool", "ReadBool"};
    case FieldKind::Float: return {"float", "float", "ReadFloat"};
    case FieldKind::String: return {"std::string", "const std::string&", "ReadString"};
    case FieldKind::IntList:
      return {"std::vector<int32_t>", "const std::vector<int32_t>&", "ReadIntList"};
  }
  // Reached only by a kind without a case; the "?" then makes the generated code fail to compile
  // instead of decoding wrongly.
  return {"?", "?", "?"};
}

// "_levelImgName" for LevelImgName, "_uiGroupName" for UIGroupName.
std::string MemberName(std::string_view field) {
  std::string name = "_";
  // Counts the leading capitals. LevelImgName has 1, so one letter is lowered. UIGroupName has 3,
  // and the G belongs to the next word, so 2 are lowered. A name all in capitals, such as ID, is
  // lowered whole: _id.
  std::size_t upper = 0;
  while (upper < field.size() && std::isupper(static_cast<unsigned char>(field[upper]))) ++upper;
  // A leading run of capitals is an initialism: lower all of it but the first letter of the next word.
  const std::size_t lower = upper > 1 && upper < field.size() ? upper - 1 : std::max<std::size_t>(upper, 1);
  for (std::size_t i = 0; i < field.size(); ++i)
    name += i < lower ? static_cast<char>(std::tolower(static_cast<unsigned char>(field[i]))) : field[i];
  return name;
}

// Writes `text` as // comment lines of at most 100 columns, indented by `indent`.
void Comment(std::ostringstream& out, std::string_view text, std::string_view indent) {
  std::string line;
  std::istringstream words{std::string(text)};
  std::string word;
  while (words >> word) {
    // The width counts the indent, the three characters of "// ", the line so far, a space and the
    // new word. A word too long for any line is not split but gets a line of its own. Line breaks
    // in `text` count as spaces, and an empty text writes nothing.
    if (!line.empty() && indent.size() + 3 + line.size() + 1 + word.size() > 100) {
      out << indent << "// " << line << '\n';
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out << indent << "// " << line << '\n';
}

}  // namespace

// Serves both as the output path and as the #include in the generated source, so the two cannot
// drift apart.
std::string RecordHeaderPath(const TableSchema& schema) {
  return "game/config/" + std::string(schema.recordType) + ".h";
}

std::string RecordSourcePath(const TableSchema& schema) {
  return "game/config/" + std::string(schema.recordType) + ".cpp";
}

std::string RecordHeader(const TableSchema& schema) {
  const std::string type(schema.recordType);
  std::ostringstream out;
  out << "#pragma once\n";
  Comment(out, schema.summary, "");
  out << kGeneratedNote << '\n'
      << "#include \"game/config/KeyedTable.h\"\n"
      << "#include \"game/config/TableRecord.h\"\n\n"
      << "#include <cstdint>\n#include <string>\n#include <vector>\n\n"
      << "namespace Trevo::Config {\n\n"
      << "class " << type << " final : public TableRecord {\n"
      << " public:\n"
      << "  static constexpr int32_t __ID__ = " << schema.typeId << ";\n"
      << "  static constexpr const char* TypeName = \"" << type << "\";\n\n"
      << "  // Decodes the fields in file order; throws SerializationException on a short file.\n"
      << "  explicit " << type << "(TableBuffer& buf);\n"
      << "  static " << type << " Deserialize" << type << "(TableBuffer& buf) { return " << type
      << "(buf); }\n\n";
  for (const FieldSchema& f : schema.fields) {
    Comment(out, f.note, "  ");
    out << "  " << CodeOf(f.kind).getter << ' ' << f.name << "() const { return "
        << MemberName(f.name) << "; }\n";
  }
  out << "\n  int32_t GetTypeId() const override { return __ID__; }\n"
      << "  // \"{ Id:1,Name:value,...,}\", the fields in file order.\n"
      << "  std::string ToString() const;\n\n"
      << " private:\n";
  // Members must be declared in schema order: C++ initialises them in declaration order, whatever
  // the constructor's list says, and each initialiser reads the next value from the buffer.
  // Another order here would decode the wrong bytes into fields.
  for (const FieldSchema& f : schema.fields)
    out << "  " << CodeOf(f.kind).member << ' ' << MemberName(f.name) << ";\n";
  out << "};\n\n"
      << "class " << type << "Item final : public KeyedTable<" << type << "> {\n"
      << " public:\n"
      << "  using KeyedTable::KeyedTable;\n"
      << "};\n\n"
      << "}  // namespace Trevo::Config\n";
  return out.str();
}

// Needs a schema with at least one field: the constructor's body is written with the last field,
// and ToString starts from the first.
std::string RecordSource(const TableSchema& schema) {
  const std::string type(schema.recordType);
  std::ostringstream out;
  out << kGeneratedNote << '\n'
      << "#include \"" << RecordHeaderPath(schema) << "\"\n\n"
      << "#include \"game/config/RecordText.h\"\n\n"
      << "namespace Trevo::Config {\n\n"
      << type << "::" << type << "(TableBuffer& buf)\n";
  // Builds the initialiser list, one read per field. Id (Int) and Name (String) give ":
  // _id(buf.ReadInt())," and then "_name(buf.ReadString()) {}".
  for (std::size_t i = 0; i < schema.fields.size(); ++i) {
    const FieldSchema& f = schema.fields[i];
    out << (i == 0 ? "    : " : "      ") << MemberName(f.name) << "(buf." << CodeOf(f.kind).read
        << "())" << (i + 1 == schema.fields.size() ? " {}\n\n" : ",\n");
  }
  // The first field goes to the RecordText constructor without its name; the later ones are
  // chained as named Add calls. The statement stays open until Finish() supplies the semicolon, so
  // a one-field record is still complete.
  out << "std::string " << type << "::ToString() const {\n"
      << "  return RecordText(" << MemberName(schema.fields.front().name) << ")\n";
  for (std::size_t i = 1; i < schema.fields.size(); ++i) {
    const FieldSchema& f = schema.fields[i];
    out << "      .Add(\"" << f.name << "\", " << MemberName(f.name) << ")\n";
  }
  out << "      .Finish();\n}\n\n"
      << "}  // namespace Trevo::Config\n";
  return out.str();
}

}  // namespace tablegen
