#pragma once
// Where the config tests find the design data and the built asset tree: the environment that
// CTest sets, or else the source tree the test program was built from and the asset tree of the
// build folder that CTest runs the tests in.

#include <cstdlib>
#include <filesystem>

namespace config_test {

inline std::filesystem::path SourceDir() {
  if (const char* dir = std::getenv("TREVO_SOURCE_DIR")) return dir;
  return TREVO_TEST_SOURCE_DIR;
}

inline std::filesystem::path AssetRoot() {
  if (const char* root = std::getenv("TREVO_ASSET_ROOT")) return root;
  return std::filesystem::current_path() / "assets";
}

}  // namespace config_test
