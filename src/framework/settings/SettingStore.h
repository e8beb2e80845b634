#pragma once
// The setting store (TypeName "Setting"): the game's persistent typed key-value store, kept in
// one JSON file (normally `settings.json` in the user's data folder; the format and its limits
// are in SettingsFile.h).
//
// Reading across types: GetFloat of an int value gives it as a float, GetInt of a float value
// truncates it toward zero (clamped to the int32 range); bool and string are strict, another
// type gives the default (TypeOf tells what a name holds).
//
// Saving never blocks a frame. SaveChanges (the one way to ask for a save) hands what changed
// since the last hand-over to the store's writer thread, which writes the newest state
// durably (see SettingsWriter.h); the main thread only copies the changed values. A write that
// fails is logged (at the next Update or SaveChanges) and the store waits kRetryWaitSeconds of
// real time before it hands anything over again, so a full disk is not hammered every frame.
// Flush (quit, the move to the background) hands over at once and waits for the disk.
//
// Pace: SetSaveInterval(s) makes SaveChanges hand over at most once every s seconds of real
// time (the store's clock, advanced by Update); what changes in between waits and goes with the
// next hand-over, so the file still jumps to the newest state. A long run of busy frames (a
// battle paying coins every frame) then costs a few writes a second instead of one a frame.
// Flush ignores the pace, and going back to 0 hands what waits over at the next SaveChanges.
//
// One save folder, one writer: Load (or the first save) takes an exclusive lock on
// `<file>.lock`. When another process (or another store) holds it, this store says so in a
// warning, reads the file as usual and never writes or moves anything in the folder: the game
// runs without saving. When the lock can not be taken at all (a folder that can not be
// written), the store saves without it and the writes report their own errors.
//
// Damage: a file that can not be read or parsed, or is larger than kMaxSettingsFileBytes, is
// renamed aside to `<file>.corrupt-YYYYMMDD-HHMMSS` (a suffix -1, -2, ... keeps earlier ones),
// the store starts empty and a warning names both paths. A readable file with bad settings
// keeps every good one: each one left out gets a warning naming it, the original file is
// copied aside once under the same kind of name, and the cleaned contents are saved at the
// next SaveChanges. Leftover temporary files of interrupted saves are removed by the lock
// holder's Load. Main thread only.

#include "framework/FrameworkComponent.h"
#include "framework/settings/FileLock.h"
#include "framework/settings/SettingChanges.h"
#include "framework/settings/SettingsWriter.h"
#include "framework/settings/SettingValue.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class SettingStore final : public FrameworkComponent {
 public:
  // Real seconds a failed write makes SaveChanges wait before it hands anything over again.
  static constexpr double kRetryWaitSeconds = 5.0;

  explicit SettingStore(std::filesystem::path file);
  // Lets the writer finish what was handed over (what was not is lost, as in a crash).
  ~SettingStore() override;

  std::string_view TypeName() const override { return "Setting"; }
  // Advances the store's real-time clock by `realElapseSeconds` and logs what the writer reported.
  void Update(float elapseSeconds, float realElapseSeconds) override;
  // Flushes, stops the writer and lets go of the save folder.
  void Shutdown() override;

  const std::filesystem::path& File() const { return _file; }

  // Takes the save folder (first call) and replaces the contents with the file's, forgetting
  // unsaved changes. True when the file was read (possibly leaving bad settings out, with
  // warnings) or is absent (empty store, no message); false when it was unreadable and moved
  // aside (empty store, warning).
  bool Load();
  // Hands what changed to the writer (see the header comment). Cheap; never waits for the disk.
  // Does nothing during the wait after a failed write, or when the folder is another's.
  void SaveChanges();
  // The shortest real time between two hand-overs of SaveChanges; 0 (the default) hands over at
  // the end of every frame that changed something. Negative or not finite counts as 0.
  void SetSaveInterval(double seconds);
  double SaveInterval() const { return _saveInterval; }
  // Hands over what is unsaved at once (even during the retry wait) and waits until the
  // writer is done. True when the file then holds everything; a failure is logged.
  bool Flush();
  // Waits until the writer has finished what was handed over, handing nothing new over.
  void WaitForWriter();
  // True when something written is not yet known to be in the file: not handed over, being
  // written, or held after a failed write.
  bool IsDirty() const;
  // False when another instance holds the save folder: this store never writes.
  bool CanSave() const { return !_inUse; }

  // Writes completed so far, and the values of the last one (name -> plain value, like ToJson):
  // what a SIGKILL at this moment would leave on disk at the least.
  uint64_t SavesCompleted() const { return _writer.WritesCompleted(); }
  nlohmann::json LastSavedJson() const;

  bool HasSetting(std::string_view name) const;
  SettingType TypeOf(std::string_view name) const;
  // False when there was no such setting.
  bool RemoveSetting(std::string_view name);
  void RemoveAllSettings();
  int Count() const { return static_cast<int>(_values.size()); }
  // Every name, sorted.
  std::vector<std::string> GetAllSettingNames() const;

  // The setters refuse, with a warning naming the setting, what the file could not hold: an
  // empty, too long or non-UTF-8 name, a float that is not finite, a string too long or not
  // UTF-8, a new name beyond kMaxSettingCount settings.
  bool GetBool(std::string_view name, bool defaultValue = false) const;
  void SetBool(std::string_view name, bool value);
  int32_t GetInt(std::string_view name, int32_t defaultValue = 0) const;
  void SetInt(std::string_view name, int32_t value);
  float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
  void SetFloat(std::string_view name, float value);
  std::string GetString(std::string_view name, std::string defaultValue = {}) const;
  void SetString(std::string_view name, std::string value);

  // Name -> plain JSON value (no type tags), for the automation dump.
  nlohmann::json ToJson() const;

  // For tests: runs on the writer thread just before each write, with the text to be written.
  void SetBeforeWriteHook(std::function<void(const std::string& text)> hook) {
    _writer.SetBeforeWriteHook(std::move(hook));
  }

 private:
  const SettingValue* Find(std::string_view name) const;
  void Put(std::string_view name, SettingValue value);
  // Takes the save folder's lock once; afterwards `_inUse` tells whether another holds it.
  void TakeFolder();
  void RemoveLeftoverTempFiles() const;
  // The file's contents, or nullopt after moving an unreadable file aside.
  std::optional<SettingMap> ReadFile();
  void MoveAside(const std::string& reason);
  void CopyAside(const std::vector<std::string>& dropped);
  void HandOver(bool retry);
  void LogWriterFailures();

  std::filesystem::path _file;
  SettingMap _values;
  SettingChanges _unsaved;       // changes not handed to the writer yet
  bool _cleanedOnLoad = false;   // bad settings were left out: the file must be rewritten
  double _realSeconds = 0.0;
  std::optional<double> _retryAt;  // after a failed write: when SaveChanges may hand over again
  double _saveInterval = 0.0;
  std::optional<double> _lastHandOverAt;
  bool _folderTried = false;
  bool _inUse = false;
  FileLock _lock;
  SettingsWriter _writer;
};

}  // namespace framework
