#pragma once
// The setting store (TypeName "Setting"): the game's persistent typed key-value store, kept in
// one JSON file (normally `settings.json` in the user's data folder).
//
// File format (version 1): every value carries its type as the single key of a small object:
//   {"version":1,"values":{"Battle.Level":{"int":3},"Setting.MusicVolume":{"float":0.3},
//                          "Setting.MusicMuted":{"bool":false},"Setting.Language":{"string":"English"}}}
// "int" holds a 32-bit signed integer, "float" a finite 32-bit float (written in its shortest
// form, read back bit-exact), "bool" and "string" their JSON kinds.
//
// Reading across types: GetFloat of an int value gives it as a float, GetInt of a float value
// truncates it toward zero (clamped to the int32 range); bool and string are strict, another
// type gives the default.
//
// Durability: Save writes `<file>.tmp` beside the file, flushes it to disk, renames it over the
// file and flushes the folder, so a crash leaves either the old or the new file whole. Load
// deletes a leftover `<file>.tmp` (an interrupted save). A file that cannot be read or parsed
// is renamed aside to `<file>.corrupt-YYYYMMDD-HHMMSS` (a suffix -1, -2, ... keeps earlier
// ones), the store starts empty and a warning names both paths; the game goes on.
// Main thread only.

#include "framework/FrameworkComponent.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace framework {

class SettingStore final : public FrameworkComponent {
 public:
  explicit SettingStore(std::filesystem::path file);

  std::string_view TypeName() const override { return "Setting"; }
  // Saves what is unsaved, so a quit does not lose the last writes.
  void Shutdown() override;

  const std::filesystem::path& File() const { return _file; }

  // Replaces the contents with the file's. True when the file was read or is absent (empty
  // store, no message); false when it was corrupt and moved aside (empty store, warning).
  bool Load();
  // Writes every value to the file (see the header comment). On any failure logs an error,
  // leaves the old file as it was and returns false. Creates the folder if needed.
  bool Save();
  // True when something was written since the last successful Save or Load.
  bool IsDirty() const { return _dirty; }

  bool HasSetting(std::string_view name) const;
  // False when there was no such setting.
  bool RemoveSetting(std::string_view name);
  void RemoveAllSettings();
  int Count() const { return static_cast<int>(_values.size()); }
  // Every name, sorted.
  std::vector<std::string> GetAllSettingNames() const;

  bool GetBool(std::string_view name, bool defaultValue = false) const;
  void SetBool(std::string_view name, bool value);
  int32_t GetInt(std::string_view name, int32_t defaultValue = 0) const;
  void SetInt(std::string_view name, int32_t value);
  float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
  // A NaN or infinite value is refused with a warning (JSON cannot hold it).
  void SetFloat(std::string_view name, float value);
  std::string GetString(std::string_view name, std::string defaultValue = {}) const;
  void SetString(std::string_view name, std::string value);

  // Name -> plain JSON value (no type tags), for the automation dump.
  nlohmann::json ToJson() const;

 private:
  using Value = std::variant<bool, int32_t, float, std::string>;

  const Value* Find(std::string_view name) const;
  bool Put(std::string_view name, Value value);
  // Parses the file text into `out`; on failure fills `error` and returns false.
  static bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out, std::string& error);
  std::string Serialize() const;
  void MoveAside(const std::string& reason);

  std::filesystem::path _file;
  std::map<std::string, Value, std::less<>> _values;
  bool _dirty = false;
};

}  // namespace framework
