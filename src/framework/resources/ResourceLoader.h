#pragma once
// The resource loader: turns asset names into loaded assets.
//
// Asset names are relative paths under the asset root, with '/' separators:
// "Assets/GM/GenerateDatas/bytes/cfg_sceneitem.bytes". A name that is absolute, has a ".."
// part, a backslash or a NUL, or resolves outside the root (symlinks included) is refused.
//
// Timing: LoadAsset only queues. Every answer comes from Update(), the per-frame step, on the
// main thread. Each Update answers every request queued before it started, higher priority
// first and first-come first-served among equal priorities; requests made from inside a
// callback are answered by the next Update. Files are read and decoded on the main thread
// inside Update, so a frame that answers a level picture takes a few milliseconds longer.
//
// Loaded assets are kept in a small cache by name (least recently used ones are dropped past
// a byte budget); a cached asset is answered without touching the disk. Main thread only.

#include "framework/FrameworkComponent.h"
#include "framework/resources/Asset.h"
#include "framework/resources/ResourceTypes.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace framework {

class ResourceLoader final : public FrameworkComponent {
 public:
  // Cache budget: assets beyond this many bytes push out the least recently used ones.
  static constexpr std::size_t kDefaultCacheBytes = 64U * 1024U * 1024U;

  // `assetRoot` is the folder that holds "Assets/".
  explicit ResourceLoader(std::filesystem::path assetRoot);
  ~ResourceLoader() override;

  std::string_view TypeName() const override { return "Resource"; }
  void Update(float elapseSeconds, float realElapseSeconds) override;
  // Drops every pending request unanswered and empties the cache.
  void Shutdown() override;

  const std::filesystem::path& AssetRoot() const { return _assetRoot; }

  // Queues a load; see the timing rules above. A failure with no failure callback is logged
  // as an error.
  void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                 void* userData = nullptr);
  // Number of requests not answered yet.
  std::size_t PendingCount() const { return _pending.size() + _answering.size(); }

  // True when the name is acceptable and names a regular file under the root.
  bool HasAsset(const std::string& assetName) const;
  // Forgets the cached copy of an asset; holders of the shared_ptr keep theirs. Returns
  // whether it was cached.
  bool UnloadAsset(const std::string& assetName);
  bool IsCached(const std::string& assetName) const { return _cache.contains(assetName); }
  void SetCacheBudget(std::size_t bytes);

  ResourceMode Mode() const { return _mode; }
  void SetMode(ResourceMode mode) { _mode = mode; }
  const std::string& CurrentVariant() const { return _currentVariant; }
  void SetCurrentVariant(std::string variant) { _currentVariant = std::move(variant); }

  // The list of every file the asset tree must hold, one asset name a line (written by the build).
  static constexpr const char* kManifestAsset = "Assets/AssetManifest.txt";

  // Package-mode set-up: checks that the root holds an "Assets" folder and every file the
  // manifest lists, then calls `onComplete` from the next Update. A missing folder, manifest or
  // file is logged and reported as fatal (ReportFatal: the game stops with the names of what is
  // missing); in any other mode it logs an error and never completes.
  void InitResources(std::function<void()> onComplete);
  // The reason the tree is incomplete, or "" when every listed file is there.
  std::string CheckManifest() const;

  // Checks a name against the root. Returns an empty string when the name is acceptable and
  // sets `path` to the file to read; otherwise the reason it is refused.
  std::string ResolveAssetPath(const std::string& assetName, std::filesystem::path& path) const;

 private:
  struct Request {
    std::string assetName;
    int priority = 0;
    std::uint64_t sequence = 0;
    LoadAssetCallbacks callbacks;
    void* userData = nullptr;
  };
  struct CacheEntry {
    std::shared_ptr<Asset> asset;
    std::uint64_t lastUse = 0;
  };

  void Answer(Request& request);
  void Remember(const std::shared_ptr<Asset>& asset);
  void TrimCache();

  std::filesystem::path _assetRoot;
  std::filesystem::path _canonicalRoot;
  ResourceMode _mode = ResourceMode::Package;
  std::string _currentVariant;

  std::vector<Request> _pending;   // queued since the last Update began
  std::deque<Request> _answering;  // taken by an Update, in answer order
  std::uint64_t _nextSequence = 0;

  std::unordered_map<std::string, CacheEntry> _cache;
  std::size_t _cacheBytes = 0;
  std::size_t _cacheBudget = kDefaultCacheBytes;
  std::uint64_t _useClock = 0;

  std::vector<std::function<void()>> _initCompletions;
};

}  // namespace framework
