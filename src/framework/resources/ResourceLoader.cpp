/*
 * Answers asset requests by name from files under one root folder, with a cache limited by bytes.
 * LoadAsset only queues; Update orders the queue and passes each request to Answer, which tries
 * the cache, then checks, reads and decodes the file and calls back. Path checks for loading,
 * HasAsset and the manifest all go through ResolveAssetPath. _useClock stamps each cache use, and
 * _cacheBytes must follow every insertion and removal for trimming to work.
 */
#include "framework/resources/ResourceLoader.h"

#include "framework/FatalError.h"
#include "framework/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>
#include <utility>

namespace framework {
namespace fs = std::filesystem;

namespace {

// The name as it may appear in a message: control characters (a NUL among them) become '?'.
std::string Printable(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return out;
}

std::string OutsideRoot(const std::string& name) {
  return fmt::format("Asset '{0}' is outside the asset root.", Printable(name));
}

bool ReadFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure, which would become a huge size in the resize below.
  if (size < 0) return false;
  in.seekg(0, std::ios::beg);
  bytes.resize(static_cast<std::size_t>(size));
  if (size > 0) in.read(reinterpret_cast<char*>(bytes.data()), size);
  // A read that comes up short sets the stream's fail state, so a partly filled buffer is reported
  // as false.
  return static_cast<bool>(in);
}

}  // namespace

ResourceLoader::ResourceLoader(fs::path assetRoot) : _assetRoot(std::move(assetRoot)) {}

ResourceLoader::~ResourceLoader() = default;

// Returns an error message, or an empty string once path is set. The name is checked as text
// first, then the real location is checked on disk.
std::string ResourceLoader::ResolveAssetPath(const std::string& assetName, fs::path& path) const {
  if (assetName.empty()) return "Asset name is empty.";
  // A backslash separates folders on Windows only, and a NUL would cut the path short in system
  // calls.
  if (assetName.find('\0') != std::string::npos || assetName.find('\\') != std::string::npos)
    return OutsideRoot(assetName);
  const fs::path relative(assetName);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    return OutsideRoot(assetName);
  // Any ".." part is refused, even in "Assets/a/../b.png", which would stay inside the root.
  for (const auto& part : relative)
    if (part == "..") return OutsideRoot(assetName);

  std::error_code ec;
  const fs::path root = fs::weakly_canonical(fs::absolute(_assetRoot, ec), ec);
  if (ec) return fmt::format("Can not resolve the asset root '{0}': {1}", _assetRoot.string(), ec.message());
  // Follows symbolic links but accepts a path whose last parts do not exist, so a missing file
  // passes here and is reported by the caller.
  const fs::path resolved = fs::weakly_canonical(root / relative, ec);
  if (ec) return fmt::format("Can not resolve asset '{0}': {1}", Printable(assetName), ec.message());
  // With root /game, /game/Assets/a.png becomes Assets/a.png and is accepted. A link leading to
  // /other/a.png becomes ../other/a.png and is refused.
  const fs::path inside = resolved.lexically_relative(root);
  if (inside.empty() || *inside.begin() == "..") return OutsideRoot(assetName);
  if (inside == ".") return fmt::format("Asset '{0}' is not a file.", Printable(assetName));
  path = resolved;
  return {};
}

bool ResourceLoader::HasAsset(const std::string& assetName) const {
  fs::path path;
  if (!ResolveAssetPath(assetName, path).empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

void ResourceLoader::LoadAsset(const std::string& assetName, int priority,
                               LoadAssetCallbacks callbacks, void* userData) {
  // The sequence number keeps requests of equal priority in the order they were made.
  _pending.push_back(Request{assetName, priority, _nextSequence++, std::move(callbacks), userData});
}

void ResourceLoader::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
  if (!_initCompletions.empty()) {
    // The list is swapped out first, so a callback may call InitResources again; its completion
    // waits for the next Update.
    auto completions = std::exchange(_initCompletions, {});
    for (auto& complete : completions)
      if (complete) complete();
  }
  // Merged once per Update: a request made inside a callback waits in _pending for the next one,
  // so callbacks that keep loading can not hold this loop forever.
  if (!_pending.empty()) {
    // Leftovers of an Update cut short by a throwing callback stay in _answering and are
    // ordered together with the new requests.
    for (auto& request : _pending) _answering.push_back(std::move(request));
    _pending.clear();
    // Higher priority goes first. Priorities 0, 5, 5 with sequences 0, 1, 2 are answered in the
    // order 1, 2, 0.
    std::stable_sort(_answering.begin(), _answering.end(), [](const Request& a, const Request& b) {
      return a.priority != b.priority ? a.priority > b.priority : a.sequence < b.sequence;
    });
  }
  while (!_answering.empty()) {
    Request request = std::move(_answering.front());
    // Removed before it is answered, so a callback that throws does not get the same request
    // again.
    _answering.pop_front();
    Answer(request);
  }
}

void ResourceLoader::Answer(Request& request) {
  const std::string& name = request.assetName;
  auto fail = [&](LoadResourceStatus status, const std::string& message) {
    if (request.callbacks.failure)
      request.callbacks.failure(name, status, message, request.userData);
    else
      Log::Error("Load asset '{0}' failure, error message '{1}'.", Printable(name), message);
  };

  // A hit skips the disk entirely, so a changed file is not noticed until its entry leaves the
  // cache.
  if (auto hit = _cache.find(name); hit != _cache.end()) {
    hit->second.lastUse = ++_useClock;
    // A separate reference keeps the asset alive if the callback unloads it from the cache.
    std::shared_ptr<Asset> asset = hit->second.asset;
    if (request.callbacks.success) request.callbacks.success(name, std::move(asset), 0.0F, request.userData);
    return;
  }

  const auto started = std::chrono::steady_clock::now();
  fs::path path;
  if (std::string refused = ResolveAssetPath(name, path); !refused.empty()) {
    fail(LoadResourceStatus::NotExist, refused);
    return;
  }
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (!fs::exists(status)) {
    fail(LoadResourceStatus::NotExist, fmt::format("Asset '{0}' does not exist.", name));
    return;
  }
  if (!fs::is_regular_file(status)) {
    fail(LoadResourceStatus::NotExist, fmt::format("Asset '{0}' is not a file.", name));
    return;
  }
  // Checked before the read, so a file that could not be decoded anyway is not loaded into memory.
  if (!AssetKindForName(name)) {
    fail(LoadResourceStatus::TypeError,
         fmt::format("Asset '{0}' has an extension no asset kind is known for.", name));
    return;
  }
  std::vector<std::uint8_t> bytes;
  if (!ReadFile(path, bytes)) {
    fail(LoadResourceStatus::AssetError, fmt::format("Can not read asset '{0}'.", name));
    return;
  }
  DecodeResult decoded = DecodeAsset(name, std::move(bytes));
  if (!decoded.asset) {
    fail(decoded.status, decoded.errorMessage);
    return;
  }
  const float duration =
      std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
  // Must come before the success call, which moves decoded.asset away and leaves it null. The
  // callback can also already unload the entry.
  Remember(decoded.asset);
  if (request.callbacks.success)
    request.callbacks.success(name, std::move(decoded.asset), duration, request.userData);
}

void ResourceLoader::Remember(const std::shared_ptr<Asset>& asset) {
  const std::size_t size = asset->ByteSize();
  // An asset bigger than the whole budget would push out everything else and still not fit; the
  // caller gets it uncached.
  if (size > _cacheBudget) return;
  auto [it, added] = _cache.try_emplace(asset->Name(), CacheEntry{asset, ++_useClock});
  if (!added) {
    // The replaced asset's size comes off before the new one is added, or the total would drift
    // upwards.
    _cacheBytes -= it->second.asset->ByteSize();
    it->second = CacheEntry{asset, _useClock};
  }
  _cacheBytes += size;
  TrimCache();
}

void ResourceLoader::TrimCache() {
  // Drops the least recently used assets until the cache fits its budget.
  while (_cacheBytes > _cacheBudget && !_cache.empty()) {
    // With a budget of 100 and assets of 60, 30 and 40 bytes used in that order, the total of 130
    // drops the 60 and stops at 70.
    auto oldest = _cache.begin();
    for (auto it = _cache.begin(); it != _cache.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    const Asset* asset = oldest->second.asset.get();
    const std::size_t bytes = asset != nullptr ? asset->ByteSize() : 0;
    _cacheBytes -= bytes;
    _cache.erase(oldest);
  }
}

// Releases only the cache's reference; holders of the shared_ptr keep a working asset.
bool ResourceLoader::UnloadAsset(const std::string& assetName) {
  auto it = _cache.find(assetName);
  if (it == _cache.end()) return false;
  _cacheBytes -= it->second.asset->ByteSize();
  _cache.erase(it);
  return true;
}

void ResourceLoader::SetCacheBudget(std::size_t bytes) {
  _cacheBudget = bytes;
  TrimCache();
}

// Checks the installed files now, but onComplete runs in the next Update. When a check fails it is
// dropped and not called.
void ResourceLoader::InitResources(std::function<void()> onComplete) {
  if (_mode != ResourceMode::Package) {
    Log::Error("Can not init resources in resource mode '{0}', only in package mode.",
               ResourceModeName(_mode));
    return;
  }
  std::error_code ec;
  if (!fs::is_directory(_assetRoot / "Assets", ec)) {
    Log::Error("Can not init resources: the asset root '{0}' holds no 'Assets' folder.",
               _assetRoot.string());
    ReportFatal(fmt::format("The game's files are not installed: '{0}' holds no 'Assets' folder.", _assetRoot.string()));
    return;
  }
  std::string problem = CheckManifest();
  if (!problem.empty()) {
    Log::Error("Can not init resources: {0}", problem);
    ReportFatal("The game's files are incomplete: " + problem);
    return;
  }
  _initCompletions.push_back(std::move(onComplete));
}

// Returns an empty string when every listed file exists, otherwise the text InitResources reports.
// The manifest holds one asset name a line.
std::string ResourceLoader::CheckManifest() const {
  fs::path manifestPath;
  std::string refused = ResolveAssetPath(kManifestAsset, manifestPath);
  std::ifstream in(manifestPath);
  if (!refused.empty() || !in) return fmt::format("the list of the game's files '{0}' can not be read", kManifestAsset);
  std::vector<std::string> missing;
  std::size_t listed = 0;
  for (std::string line; std::getline(in, line);) {
    // A file with Windows line ends can leave a '\r' on each line, which would make every name
    // look missing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    ++listed;
    if (!HasAsset(line)) missing.push_back(line);
  }
  if (listed == 0) return fmt::format("the list of the game's files '{0}' is empty", kManifestAsset);
  if (missing.empty()) return {};
  constexpr std::size_t kShown = 5;
  std::string names;
  // Seven missing out of 40 reads "7 of 40 files are missing", then five quoted names and "and 2
  // more".
  for (std::size_t i = 0; i < missing.size() && i < kShown; ++i) names += (i > 0 ? "', '" : "'") + missing[i];
  names += "'";
  if (missing.size() > kShown) names += fmt::format(" and {0} more", missing.size() - kShown);
  return fmt::format("{0} of {1} files are missing: {2}", missing.size(), listed, names);
}

// Queued requests are dropped without a success or failure call. Called from a callback, it also
// ends the running Update loop, which finds _answering empty.
void ResourceLoader::Shutdown() {
  _pending.clear();
  _answering.clear();
  _initCompletions.clear();
  _cache.clear();
  _cacheBytes = 0;
}

}  // namespace framework
