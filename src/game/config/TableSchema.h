#pragma once
// Field lists of the six table files, as the table generator writes them and the records read
// them: field names and kinds in file order, the design-table source name and the binary file
// name. Kept beside the records; the round-trip tests hold the two in step.

#include <string_view>
#include <vector>

namespace Trevo::Config {

enum class FieldKind { Int, Bool, Float, String, IntList };

std::string_view FieldKindName(FieldKind kind);

struct FieldSchema {
  std::string_view name;
  FieldKind kind;
};

struct TableSchema {
  std::string_view recordType;  // "Level"
  std::string_view sourceFile;  // "Level.csv", in the design data folder
  std::string_view binaryFile;  // "cfg_levelitem" (written as cfg_levelitem.bytes)
  std::vector<FieldSchema> fields;  // file order; the first is always the int Id
};

// The six schemas in table load order (scene, UI form, UI sound, level, attribute, shop).
const std::vector<TableSchema>& AllTableSchemas();
// The schema of a record type ("Level"), or nullptr.
const TableSchema* FindTableSchema(std::string_view recordType);

}  // namespace Trevo::Config
