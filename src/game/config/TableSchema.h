#pragma once
// Field lists of the six table files: field names and kinds in file order, the design-table
// source name and the binary file name. The one place a table's fields are written down: the
// table generator compiles the design tables by it, and the record classes (Level.h, ...) are
// generated from it at build time (tools/tablegen/RecordSource.h).

#include <cstdint>
#include <string_view>
#include <vector>

namespace Trevo::Config {

enum class FieldKind { Int, Bool, Float, String, IntList };

std::string_view FieldKindName(FieldKind kind);

struct FieldSchema {
  std::string_view name;
  FieldKind kind;
  std::string_view note = {};  // what the game reads it for, written above its getter
};

struct TableSchema {
  std::string_view recordType;  // "Level"
  std::string_view sourceFile;  // "Level.csv", in the design data folder
  std::string_view binaryFile;  // "cfg_levelitem" (written as cfg_levelitem.bytes)
  std::vector<FieldSchema> fields;  // file order; the first is always the int Id
  int32_t typeId = 0;               // the record type's constant __ID__
  std::string_view summary = {};    // one line on what a row is, for the record's header
};

// The six schemas in table load order (scene, UI form, UI sound, level, attribute, shop).
const std::vector<TableSchema>& AllTableSchemas();
// The schema of a record type ("Level"), or nullptr.
const TableSchema* FindTableSchema(std::string_view recordType);

}  // namespace Trevo::Config
