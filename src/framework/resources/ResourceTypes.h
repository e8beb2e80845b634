#pragma once
// Shared vocabulary of the resource loader: load outcomes, resource modes and the callbacks a
// load answers through.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace framework {

class Asset;

enum class LoadResourceStatus {
  Success,
  NotExist,         // no such file under the asset root, or a name that leaves the root
  NotReady,         // the loader cannot serve loads yet
  DependencyError,  // a dependency failed (the loader has no dependencies today)
  TypeError,        // the extension names no asset kind this loader knows
  AssetError,       // the file was read but could not be decoded
};

std::string_view LoadResourceStatusName(LoadResourceStatus status);

// Where assets come from. The desktop game ships its assets beside the binary: Package.
enum class ResourceMode { Unspecified, Package, Updatable, UpdatableWhilePlaying };

std::string_view ResourceModeName(ResourceMode mode);

// Answers of one LoadAsset. Either may be empty. Both are called from ResourceLoader::Update on
// the main thread, never from inside LoadAsset. `durationSeconds` is the time spent reading and
// decoding this asset.
struct LoadAssetCallbacks {
  std::function<void(const std::string& assetName, std::shared_ptr<Asset> asset,
                     float durationSeconds, void* userData)>
      success;
  std::function<void(const std::string& assetName, LoadResourceStatus status,
                     const std::string& errorMessage, void* userData)>
      failure;
};

}  // namespace framework
