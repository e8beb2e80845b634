// tablegen_records OUT_DIR   writes the config record classes (game/config/Level.h, Level.cpp,
//                            ...) from the table schema into OUT_DIR; exit 1 if it can not.
// Built before the game and the table tool, which compile what it writes: it links the schema
// alone.

#include "RecordSource.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Writes `text` unless the file already holds it, so an unchanged schema rebuilds nothing.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == text) return true;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.flush();
  if (!out) std::cerr << "tablegen_records: cannot write '" << path.string() << "'\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tablegen_records OUT_DIR\n";
    return 1;
  }
  const std::filesystem::path outDir(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(outDir / "game/config", ec);
  if (ec) {
    std::cerr << "tablegen_records: cannot create '" << (outDir / "game/config").string()
              << "': " << ec.message() << '\n';
    return 1;
  }
  bool ok = true;
  for (const Trevo::Config::TableSchema& schema : Trevo::Config::AllTableSchemas()) {
    ok = WriteIfChanged(outDir / tablegen::RecordHeaderPath(schema), tablegen::RecordHeader(schema)) && ok;
    ok = WriteIfChanged(outDir / tablegen::RecordSourcePath(schema), tablegen::RecordSource(schema)) && ok;
  }
  return ok ? 0 : 1;
}
