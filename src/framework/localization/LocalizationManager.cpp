/*
 * Keeps localized texts in a sorted map and answers lookups from it, with a marked placeholder for
 * a missing key. ReadData() starts a load whose callbacks run the parse helper, which fills the
 * map through the manager it is given. Those callbacks hold only a weak reference to _self, so a
 * load may finish after the manager is gone. Two mutable sets remember which keys were already
 * warned about, so const lookups can log once per key.
 */
#include "framework/localization/LocalizationManager.h"

#include "framework/resources/Asset.h"
#include "framework/resources/ResourceLoader.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>

namespace framework {

LocalizationManager::LocalizationManager(ResourceLoader& loader, framework::Language systemLanguage)
    : _loader(loader),
      _systemLanguage(systemLanguage),
      _language(systemLanguage),
      _self(std::make_shared<LocalizationManager*>(this)) {}

LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::SetLanguage(framework::Language language) {
  if (language == framework::Language::Unspecified) {
    Log::Warning("Language is invalid.");
    return;
  }
  // Only the setting changes; strings already held stay until the caller removes them or reads
  // other dictionaries.
  _language = language;
}

const std::string* LocalizationManager::Find(std::string_view key) const {
  auto it = _strings.find(key);
  return it == _strings.end() ? nullptr : &it->second;
}

std::string LocalizationManager::MissingKey(std::string_view key) const {
  if (_missingKeys.emplace(key).second)
    Log::Warning("Text key '{0}' is in no dictionary read ({1}); it shows as '<NoKey>{0}'.", key,
                 _dictionaries.empty() ? std::string("none") : fmt::format("'{0}'", fmt::join(_dictionaries, "', '")));
  return fmt::format("<NoKey>{0}", key);
}

// Scans for fields that could make fmt produce a huge text. "{0:300}" is refused because 300
// follows the ':' and exceeds 256, while "{300}" passes as an argument index. "{0:{1}}" is refused
// at its inner brace. Other malformed text, such as an unclosed "{", passes here and makes fmt
// throw, which GetString() catches.
std::string LocalizationManager::FormatProblem(std::string_view format) {
  // Inside a replacement field, after its ':', every number is a width or a precision.
  bool inField = false, inSpec = false;
  long number = -1;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (!inField) {
      if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') ++i;  // an escaped brace
      else if (c == '{') inField = true;
      continue;
    }
    if (c >= '0' && c <= '9') {
      // The cap keeps a long run of digits from overflowing while still being far above the limit.
      number = std::min<long>((number < 0 ? 0 : number) * 10 + (c - '0'), 1000000);
      if (inSpec && number > kMaxFormatWidth)
        return "a width or precision above " + std::to_string(kMaxFormatWidth);
      continue;
    }
    // Any other character ends the number, so "{0:10.2f}" is checked as 10 and then 2, not as 102.
    number = -1;
    if (c == ':') inSpec = true;
    else if (c == '{') return "a width or precision taken from an argument";
    else if (c == '}') inField = inSpec = false;
  }
  return {};
}

void LocalizationManager::WarnFormatOnce(std::string_view key, const std::string& raw, const std::string& problem) const {
  // One set serves both the scan's refusals and fmt's own errors, so a key warns once whichever
  // comes first.
  if (!_badFormats.emplace(key).second) return;
  Log::Warning("Can not format string with key '{0}' and value '{1}', error message '{2}'.", key, raw, problem);
}

std::vector<std::string> LocalizationManager::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_strings.size());
  for (const auto& entry : _strings) keys.push_back(entry.first);
  return keys;
}

std::string LocalizationManager::GetString(std::string_view key) const {
  const std::string* raw = Find(key);
  return raw == nullptr ? MissingKey(key) : *raw;
}

std::string LocalizationManager::GetRawString(std::string_view key) const {
  const std::string* raw = Find(key);
  // Logs nothing for a missing key, unlike GetString(). A key held with empty text gives the same
  // result; HasRawString() tells them apart.
  return raw == nullptr ? std::string() : *raw;
}

bool LocalizationManager::AddRawString(std::string_view key, std::string_view value) {
  if (key.empty()) return false;
  // try_emplace keeps the first text: with "A" held as "x", adding "y" returns false and leaves
  // "x". Replacing a text takes RemoveRawString() first.
  return _strings.try_emplace(std::string(key), std::string(value)).second;
}

bool LocalizationManager::RemoveRawString(std::string_view key) {
  auto it = _strings.find(key);
  if (it == _strings.end()) return false;
  _strings.erase(it);
  return true;
}

void LocalizationManager::ReadData(const std::string& dictionaryAssetName, int priority,
                                   void* userData, ReadDataCallbacks callbacks) {
  // Shared because the success and failure paths both need the callbacks, and std::function
  // requires copyable captures.
  auto shared = std::make_shared<ReadDataCallbacks>(std::move(callbacks));
  auto fail = [shared](const std::string& name, const std::string& message, void* data) {
    if (shared->failure)
      shared->failure(name, message, data);
    else
      Log::Error("Can not read dictionary '{0}' with error message '{1}'.", name, message);
  };

  LoadAssetCallbacks load;
  load.success = [weak = std::weak_ptr<LocalizationManager*>(_self), shared, fail](
                     const std::string& name, std::shared_ptr<Asset> asset, float loadSeconds,
                     void* data) {
    auto self = weak.lock();
    if (!self) return;
    LocalizationManager& manager = **self;
    // The cast also gives null for a null asset, so that case takes the same failure path.
    const auto* text = dynamic_cast<const TextAsset*>(asset.get());
    if (text == nullptr) {
      fail(name, fmt::format("Dictionary asset '{0}' is not a text asset.", name), data);
      return;
    }
    if (!manager._parse) {
      fail(name, "Localization helper is not set, can not parse dictionary data.", data);
      return;
    }
    const auto started = std::chrono::steady_clock::now();
    // The helper may call back into the manager (AddRawString); keep the helper alive even if
    // it replaces itself.
    const ParseHelper parse = manager._parse;
    // On false, strings the helper has already added stay in the map, but the dictionary is not
    // listed as read.
    if (!parse(manager, text->Text(), data)) {
      fail(name, "Can not parse dictionary data.", data);
      return;
    }
    const float parseSeconds =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    // Listed before the success callback runs, so a missing-key warning raised there already names
    // this dictionary.
    manager._dictionaries.push_back(name);
    if (shared->success) shared->success(name, loadSeconds + parseSeconds, data);
  };
  load.failure = [weak = std::weak_ptr<LocalizationManager*>(_self), fail](
                     const std::string& name, LoadResourceStatus /*status*/,
                     const std::string& message, void* data) {
    if (weak.expired()) return;
    fail(name, message, data);
  };
  _loader.LoadAsset(dictionaryAssetName, priority, std::move(load), userData);
}

}  // namespace framework
