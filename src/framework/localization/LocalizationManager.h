#pragma once
// The localization manager: the current display language and the dictionary of localized
// strings (key -> raw text). Dictionary files are read through the resource loader and parsed
// by a helper that the game provides. Main thread only.

#include "framework/FrameworkComponent.h"
#include "framework/localization/Language.h"
#include "framework/Log.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class ResourceLoader;

// Answers of ReadData; either may be empty. Called from the resource loader's Update.
struct ReadDataCallbacks {
  std::function<void(const std::string& dictionaryAssetName, float durationSeconds, void* userData)>
      success;
  std::function<void(const std::string& dictionaryAssetName, const std::string& errorMessage,
                     void* userData)>
      failure;
};

class LocalizationManager final : public FrameworkComponent {
 public:
  // Parses one dictionary text into the manager; returns false when the text is unusable.
  using ParseHelper =
      std::function<bool(LocalizationManager& manager, std::string_view text, void* userData)>;

  // `loader` must outlive the manager. `systemLanguage` is the device's language (the app
  // reads it from the preferred locales); the current language starts as it.
  LocalizationManager(ResourceLoader& loader, framework::Language systemLanguage);
  ~LocalizationManager() override;

  std::string_view TypeName() const override { return "Localization"; }

  framework::Language Language() const { return _language; }
  // Unspecified is refused with a warning.
  void SetLanguage(framework::Language language);
  framework::Language SystemLanguage() const { return _systemLanguage; }

  // The raw text of `key`, or "<NoKey>" + key when there is none.
  std::string GetString(std::string_view key) const;
  // The raw text of `key` with fmt's "{0}" places filled from `args`. A text whose format does
  // not fit the arguments, or asks for a width or precision above kMaxFormatWidth or taken from
  // an argument (a dictionary must not make a text of a billion spaces), is returned raw, with a
  // warning the first time for that key; a missing key gives "<NoKey>" + key.
  static constexpr int kMaxFormatWidth = 256;
  template <typename... Args>
    requires(sizeof...(Args) > 0)
  std::string GetString(std::string_view key, const Args&... args) const {
    const std::string* raw = Find(key);
    if (raw == nullptr) return MissingKey(key);
    if (std::string problem = FormatProblem(*raw); !problem.empty()) {
      WarnFormatOnce(key, *raw, problem);
      return *raw;
    }
    try {
      return fmt::vformat(*raw, fmt::make_format_args(args...));
    } catch (const fmt::format_error& e) {
      WarnFormatOnce(key, *raw, e.what());
      return *raw;
    }
  }

  bool HasRawString(std::string_view key) const { return Find(key) != nullptr; }
  // The raw text, or an empty string when the key is missing.
  std::string GetRawString(std::string_view key) const;
  // False (and nothing changes) for an empty key or a key already present.
  bool AddRawString(std::string_view key, std::string_view value);
  bool RemoveRawString(std::string_view key);
  void RemoveAllRawStrings() { _strings.clear(); }
  std::size_t Count() const { return _strings.size(); }
  // Every key held, sorted.
  std::vector<std::string> Keys() const;

  void SetHelper(ParseHelper parse) { _parse = std::move(parse); }

  // Loads `dictionaryAssetName` as text through the resource loader and hands it to the parse
  // helper. Success when the helper returns true; failure when the load fails, no helper is
  // set, the asset is not text, or the helper returns false. With no failure callback the
  // failure is logged as an error.
  void ReadData(const std::string& dictionaryAssetName, int priority, void* userData,
                ReadDataCallbacks callbacks);

 private:
  const std::string* Find(std::string_view key) const;
  // "<NoKey>key"; the first time for each key also a warning naming it and the dictionaries read.
  std::string MissingKey(std::string_view key) const;
  // Why `format` may not be formatted (see GetString), or "".
  static std::string FormatProblem(std::string_view format);
  void WarnFormatOnce(std::string_view key, const std::string& raw, const std::string& problem) const;

  ResourceLoader& _loader;
  framework::Language _systemLanguage;
  framework::Language _language;
  std::map<std::string, std::string, std::less<>> _strings;
  ParseHelper _parse;
  // Keys whose format was warned about, and keys warned about as missing.
  mutable std::set<std::string, std::less<>> _badFormats;
  mutable std::set<std::string, std::less<>> _missingKeys;
  // The dictionaries read so far, in order.
  std::vector<std::string> _dictionaries;
  // Dies with the manager; load answers arriving later see it expired and do nothing.
  std::shared_ptr<LocalizationManager*> _self;
};

}  // namespace framework
