/*
 * Picks the asset folder: the installed tree if its manifest file is there, otherwise the path
 * compiled into the build, which is the only choice under Emscripten.
 */
#include "app/shell/AssetLocation.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace app {

std::string InstalledAssetRoot(const std::string& binaryDir) {
  return (std::filesystem::path(binaryDir) / ".." / "share" / "trevo").lexically_normal().string();
}

std::string DefaultAssetRoot() {
#if !defined(__EMSCRIPTEN__)
  // SDL answers without being started; the path ends with a separator.
  if (char* base = SDL_GetBasePath()) {
    const std::string installed = InstalledAssetRoot(base);
    // SDL hands over ownership of the string, and `installed` no longer needs it.
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(installed) / "Assets" / "AssetManifest.txt", ec))
      return installed;
  }
#endif
  return TREVO_DEFAULT_ASSET_ROOT;
}

}  // namespace app
