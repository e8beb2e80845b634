// Decoding the six config tables, as the preload does it: the generated files of the asset
// tree are read once, then each iteration builds Tables from the in-memory bytes (copying them
// into the buffers, as the resource loader's text assets are copied).

#include "game/config/Tables.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The environment variable wins over the path built in, so another asset tree can be measured
// without a rebuild. With neither, the first use of TableFiles throws.
fs::path AssetRoot() {
  if (const char* root = std::getenv("TREVO_ASSET_ROOT")) return root;
#ifdef TREVO_DEFAULT_ASSET_ROOT
  return TREVO_DEFAULT_ASSET_ROOT;
#else
  throw std::runtime_error("set TREVO_ASSET_ROOT to the built asset tree");
#endif
}

// The lambda fills the map on the first call and both benchmarks share it, which keeps disk reads
// out of the timed loops. If it throws, the static stays uninitialised and the next call tries
// again.
const std::map<std::string, std::vector<uint8_t>>& TableFiles() {
  static const std::map<std::string, std::vector<uint8_t>> files = [] {
    std::map<std::string, std::vector<uint8_t>> out;
    for (std::string_view key : Trevo::Tables::Keys) {
      const fs::path path =
          AssetRoot() / "Assets/GM/GenerateDatas/bytes" / (std::string(key) + ".bytes");
      std::ifstream in(path, std::ios::binary);
      if (!in) throw std::runtime_error("cannot read " + path.string());
      std::vector<uint8_t> bytes(static_cast<std::size_t>(fs::file_size(path)));
      in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      out[std::string(key)] = std::move(bytes);
    }
    return out;
  }();
  return files;
}

void BM_DecodeAllTables(benchmark::State& state) {
  const auto& files = TableFiles();
  std::size_t bytes = 0;
  // Input size of one iteration; the throughput is this times the iterations, so 50,000 bytes over
  // 200 iterations count as 10,000,000.
  for (const auto& [name, data] : files) bytes += data.size();
  for (auto _ : state) {
    // The callback is asked for each file by name, and at() throws for a name that TableFiles did
    // not load. Destroying the tables falls inside the timed iteration too.
    const Trevo::Tables tables([&files](const std::string& file) {
      return Trevo::Config::TableBuffer(std::span<const uint8_t>(files.at(file)));
    });
    benchmark::DoNotOptimize(&tables);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_DecodeAllTables)->Unit(benchmark::kMicrosecond);

void BM_DecodeLevelTable(benchmark::State& state) {
  const std::vector<uint8_t>& data = TableFiles().at("cfg_levelitem");
  for (auto _ : state) {
    // Buffer and table live for one iteration, so making and destroying them is part of the
    // measured time.
    Trevo::Config::TableBuffer buf{std::span<const uint8_t>(data)};
    const Trevo::Config::LevelItem levels(buf);
    benchmark::DoNotOptimize(levels.DataList().data());
  }
}
BENCHMARK(BM_DecodeLevelTable)->Unit(benchmark::kMicrosecond);

}  // namespace
