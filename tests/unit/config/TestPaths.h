#pragma once
// Where the config tests find the design data and the built asset tree: the environment that
// CTest sets, or else the source tree this file sits in and the asset tree of the build folder
// that CTest runs the tests in.

#include <cstdlib>
#include <filesystem>

namespace config_test {

inline std::filesystem::path SourceDir() {
  if (const char* dir = std::getenv("TREVO_SOURCE_DIR")) return dir;
  // tests/unit/config/TestPaths.h -> the repository root
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

inline std::filesystem::path AssetRoot() {
  if (const char* root = std::getenv("TREVO_ASSET_ROOT")) return root;
  return std::filesystem::current_path() / "assets";
}

}  // namespace config_test
