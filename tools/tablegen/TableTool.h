#pragma once
// The two commands of tablegen, as functions so that they report through streams and return
// the process exit status (0 success, 1 refused input).

#include <filesystem>
#include <iosfwd>
#include <string>

namespace tablegen {

// Compiles every design table in `dataDir` and, only when all are good, writes the six
// cfg_*.bytes files into `outDir` (created if missing).
int Build(const std::filesystem::path& dataDir, const std::filesystem::path& outDir,
          std::ostream& out, std::ostream& err);

// Decodes one table file as the record type `type` and prints one ToString() line a record.
int Dump(const std::filesystem::path& file, const std::string& type, std::ostream& out,
         std::ostream& err);

}  // namespace tablegen
