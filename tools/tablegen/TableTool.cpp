/*
 * Compiles the text tables into binary .bytes files and prints such files back as text. Build()
 * compiles every schema's source in memory first and writes only if all of them succeeded,
 * replacing each target through a temporary file. Dump() goes the other way, choosing the record
 * container from a type name. Both report problems on err and return 0 for success or 1 for
 * failure.
 */
#include "TableTool.h"

#include "game/config/Attribute.h"
#include "game/config/Level.h"
#include "game/config/Scene.h"
#include "game/config/Shop.h"
#include "game/config/TableCompiler.h"
#include "game/config/TableExceptions.h"
#include "game/config/UIForm.h"
#include "game/config/UISound.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

namespace tablegen {

namespace fs = std::filesystem;
using namespace Trevo::Config;

namespace {

// Sizes the string from the file length and reads it in one go. A short read counts as failure,
// and an empty file succeeds with empty text. Binary mode keeps the bytes unchanged, which Dump()
// needs for compiled tables.
bool ReadFile(const fs::path& path, std::string& text) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.resize(static_cast<std::size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<std::size_t>(in.gcount()) == text.size();
}

// Writes beside the target and renames over it, so a table file is never left half written.
bool WriteFileAtomically(const fs::path& path, const std::vector<uint8_t>& bytes,
                         std::string& error) {
  // Staying in the target's directory keeps the rename within one file system.
  const fs::path temp = path.string() + ".tmp";
  {
    // The inner scope closes the stream before the rename, so the file is complete and no longer
    // held open.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot open '" + temp.string() + "' for writing";
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      error = "cannot write '" + temp.string() + "'";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    error = "cannot replace '" + path.string() + "': " + ec.message();
    // Reuses ec, so the message has to be built before this call.
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

// Container must be constructible from the buffer and offer DataList() with records that have
// ToString(). Exceptions from reading the table pass through to Dump().
template <typename Container>
void DumpRecords(TableBuffer& buf, std::ostream& out) {
  const Container table(buf);
  for (const auto& record : table.DataList()) out << record.ToString() << '\n';
}

}  // namespace

int Build(const fs::path& dataDir, const fs::path& outDir, std::ostream& out, std::ostream& err) {
  std::vector<CompiledTable> tables;
  bool ok = true;
  // A bad table does not end the loop, so one run reports the problems of every source.
  for (const TableSchema& schema : AllTableSchemas()) {
    const fs::path source = dataDir / schema.sourceFile;
    const std::string label = source.string();
    std::string text;
    if (!ReadFile(source, text)) {
      err << "tablegen: " << label << ": cannot read the file\n";
      ok = false;
      continue;
    }
    try {
      tables.push_back(CompileTable(schema, text, label));
    } catch (const TableSourceException& e) {
      err << "tablegen: " << e.what() << '\n';
      ok = false;
    }
  }
  // No output has been touched up to here, so a source error leaves the existing tables as they
  // were.
  if (!ok) {
    err << "tablegen: nothing written\n";
    return 1;
  }

  std::error_code ec;
  // An existing directory is not an error.
  fs::create_directories(outDir, ec);
  if (ec) {
    err << "tablegen: cannot create '" << outDir.string() << "': " << ec.message() << '\n';
    return 1;
  }
  for (const CompiledTable& table : tables) {
    const fs::path target = outDir / (std::string(table.schema->binaryFile) + ".bytes");
    std::string error;
    // Stops at the first failed write. Tables written earlier in this loop stay replaced, so only
    // each single file is atomic, not the set.
    if (!WriteFileAtomically(target, table.bytes, error)) {
      err << "tablegen: " << error << '\n';
      return 1;
    }
    out << "tablegen: " << target.string() << ": " << table.rows.size() << " records, "
        << table.bytes.size() << " bytes\n";
  }
  return 0;
}

int Dump(const fs::path& file, const std::string& type, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ReadFile(file, text)) {
    err << "tablegen: " << file.string() << ": cannot read the file\n";
    return 1;
  }
  TableBuffer buf(std::vector<uint8_t>(text.begin(), text.end()));
  // Records are collected here first, so a table that fails halfway prints only the error and no
  // partial listing.
  std::ostringstream lines;
  try {
    // Type names must match exactly, including case. The name is trusted to fit the file, as
    // nothing here derives it from the contents.
    if (type == "Level") DumpRecords<LevelItem>(buf, lines);
    else if (type == "Attribute") DumpRecords<AttributeItem>(buf, lines);
    else if (type == "Shop") DumpRecords<ShopItem>(buf, lines);
    else if (type == "Scene") DumpRecords<SceneItem>(buf, lines);
    else if (type == "UIForm") DumpRecords<UIFormItem>(buf, lines);
    else if (type == "UISound") DumpRecords<UISoundItem>(buf, lines);
    else {
      err << "tablegen: unknown table type '" << type
          << "' (Level, Attribute, Shop, Scene, UIForm or UISound)\n";
      return 1;
    }
  } catch (const TableException& e) {
    err << "tablegen: " << file.string() << ": " << e.what() << '\n';
    return 1;
  }
  out << lines.str();
  return 0;
}

}  // namespace tablegen
