#pragma once
// Where the game finds its asset tree when --assets is not given.

#include <string>

namespace app {

// The installed tree beside the binary (<prefix>/bin/trevo reads <prefix>/share/trevo), so an
// installed game runs from any prefix, staged or moved; when the binary has no tree there (it
// runs from its build folder), the asset tree of the build.
std::string DefaultAssetRoot();

// The installed tree's folder for a binary in `binaryDir` (<binaryDir>/../share/trevo), whether
// it exists or not.
std::string InstalledAssetRoot(const std::string& binaryDir);

}  // namespace app
