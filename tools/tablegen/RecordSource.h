#pragma once
// Writes the C++ of one config record type from its table schema: the header (the record class
// with a getter a field, and its keyed container) and the source (the decoding constructor and
// ToString), both in the schema's field order. The build runs it (tablegen_records) into the
// build folder, so the field order is written only in the schema.

#include "game/config/TableSchema.h"

#include <string>

namespace tablegen {

// "game/config/Level.h" for the Level schema: what the game includes.
std::string RecordHeaderPath(const Trevo::Config::TableSchema& schema);
std::string RecordSourcePath(const Trevo::Config::TableSchema& schema);

std::string RecordHeader(const Trevo::Config::TableSchema& schema);
std::string RecordSource(const Trevo::Config::TableSchema& schema);

}  // namespace tablegen
