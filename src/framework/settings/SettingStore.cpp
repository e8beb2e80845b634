/*
 * Holds the game's settings in a sorted in-memory map and decides when changes to it go to the
 * writer thread. The setters all go through Put, which checks a value, stores it and notes it in
 * _unsaved; the two removal methods note theirs there too. SaveChanges and Flush pass that set on
 * through HandOver, and failures come back through LogWriterFailures, which starts the retry wait.
 * Load runs the other way: it waits for the writer, takes the folder lock, reads and decodes the
 * file, then gives the writer the same starting map. Both the pace and the retry wait count on
 * _realSeconds, which moves only in Update.
 */
#include "framework/settings/SettingStore.h"

#include "framework/Log.h"
#include "framework/settings/SettingsFile.h"

#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>

namespace framework {
namespace {

namespace fs = std::filesystem;

// Warnings of one load about single settings; the rest are counted in one line.
constexpr std::size_t kMaxDroppedWarnings = 10;

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Appends to the whole file name with no separator and keeps the extension: settings.json with
// ".lock" gives settings.json.lock.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += std::string(suffix);
  return p;
}

// A name beside `file` for a damaged copy that no earlier copy has taken.
fs::path FreeAsidePath(const fs::path& file) {
  const std::string stamp = Timestamp();
  fs::path aside = WithSuffix(file, ".corrupt-" + stamp);
  std::error_code ec;
  // exists gives false on an error, so the loop ends there too, and the caller's rename or copy
  // then reports the problem.
  for (int n = 1; fs::exists(aside, ec); ++n) aside = WithSuffix(file, ".corrupt-" + stamp + "-" + std::to_string(n));
  return aside;
}

// Reads at most `limit` + 1 bytes of `file` (enough to tell that it is too large); false when
// it can not be read.
bool ReadAtMost(const fs::path& file, std::size_t limit, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return false;
  // The extra byte is what tells a file of exactly `limit` bytes, which is accepted, from a larger
  // one, without reading all of a huge file.
  text.resize(limit + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets eofbit and failbit, which is the normal case here; badbit
  // alone means a real read error. gcount then gives the true length.
  if (in.bad()) return false;
  text.resize(static_cast<std::size_t>(in.gcount()));
  return true;
}

}  // namespace

SettingStore::SettingStore(fs::path file) : _file(std::move(file)), _writer(_file) {}

// Members are destroyed in reverse order, so _lock, declared before _writer, is let go after the
// writer has stopped.
SettingStore::~SettingStore() { _writer.Stop(); }

void SettingStore::Update(float /*elapseSeconds*/, float realElapseSeconds) {
  _realSeconds += static_cast<double>(realElapseSeconds);
  LogWriterFailures();
}

// The order matters: the lock goes last, so no other instance can take the folder while this
// writer may still be writing.
void SettingStore::Shutdown() {
  if (IsDirty()) Flush();
  _writer.Stop();
  _lock.Release();
}

// The answer of the first try is kept for the life of the store: one that found the folder in use
// stays without saving even if the other holder quits later.
void SettingStore::TakeFolder() {
  if (_folderTried) return;
  _folderTried = true;
  const fs::path lockFile = WithSuffix(_file, ".lock");
  std::string error;
  switch (_lock.Acquire(lockFile, error)) {
    case FileLock::Result::Held: break;
    case FileLock::Result::InUse:
      _inUse = true;
      Log::Warning("The save folder of '{0}' is in use by another instance of the game (lock '{1}'). "
                   "This run plays without saving.",
                   _file.string(), lockFile.string());
      break;
    // _inUse stays false here, which is what lets saving go on.
    case FileLock::Result::Failed:
      Log::Warning("Can not lock the save folder of '{0}': {1}. Saving without the lock.", _file.string(), error);
      break;
  }
}

void SettingStore::RemoveLeftoverTempFiles() const {
  // A bare file name has an empty parent path, which can not be listed, so the current folder
  // stands in for it.
  const fs::path folder = _file.has_parent_path() ? _file.parent_path() : fs::path(".");
  const std::string prefix = _file.filename().string() + ".";
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The size test asks for at least one character between prefix and ending. For settings.json
    // the prefix has 14 characters, so a name needs more than 18: settings.json.7.tmp (19)
    // matches, settings.json.tmp (17) does not.
    const bool temp = name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
                      name.compare(name.size() - 4, 4, ".tmp") == 0;
    if (!temp) continue;
    // A save that never reached its rename; the file beside it is the last good one.
    std::error_code removeError;
    if (fs::remove(it->path(), removeError))
      Log::Info("Removed unfinished settings file '{0}'.", it->path().string());
    else
      Log::Warning("Can not remove unfinished settings file '{0}': {1}.", it->path().string(), removeError.message());
  }
}

bool SettingStore::Load() {
  // Must come first: a write still under way could otherwise replace the file during or after the
  // read.
  _writer.WaitIdle();
  _values.clear();
  _unsaved.Clear();
  // Reset before ReadFile, because CopyAside sets it again when this load leaves settings out.
  _cleanedOnLoad = false;
  _retryAt.reset();
  TakeFolder();
  if (!_inUse) RemoveLeftoverTempFiles();

  std::optional<SettingMap> read = ReadFile();
  if (read) _values = std::move(*read);
  // Hand-overs carry changes and not the whole map, so the writer needs the same starting point as
  // _values, the empty map after a failed read included.
  _writer.Reset(_values);
  return read.has_value();
}

std::optional<SettingMap> SettingStore::ReadFile() {
  std::error_code ec;
  const fs::file_status status = fs::status(_file, ec);
  // Tested before `ec`, which may also be set for an absent file; a first run must not give a
  // warning.
  if (status.type() == fs::file_type::not_found) return SettingMap{};
  if (ec) {
    Log::Warning("Can not read settings file '{0}': {1}. Starting with default settings.", _file.string(), ec.message());
    return std::nullopt;
  }
  // status follows symbolic links, so a link to a regular file passes.
  if (status.type() != fs::file_type::regular) {
    MoveAside("not a regular file");
    return std::nullopt;
  }
  std::string text;
  if (!ReadAtMost(_file, kMaxSettingsFileBytes, text)) {
    MoveAside("can not read it");
    return std::nullopt;
  }
  if (text.size() > kMaxSettingsFileBytes) {
    MoveAside("larger than " + std::to_string(kMaxSettingsFileBytes / 1024) + " KiB");
    return std::nullopt;
  }
  DecodedSettings decoded = DecodeSettings(text);
  if (!decoded.error.empty()) {
    MoveAside(decoded.error);
    return std::nullopt;
  }
  if (!decoded.dropped.empty()) CopyAside(decoded.dropped);
  // Returning a member does not move it implicitly; without std::move the whole map would be
  // copied into the optional.
  return std::move(decoded.values);
}

void SettingStore::MoveAside(const std::string& reason) {
  if (_inUse) {
    Log::Warning("Settings file '{0}' is corrupt ({1}); it is left in place for the instance that holds the "
                 "save folder. Starting with default settings.",
                 _file.string(), reason);
    return;
  }
  const fs::path aside = FreeAsidePath(_file);
  std::error_code ec;
  fs::rename(_file, aside, ec);
  if (ec) {
    Log::Warning("Settings file '{0}' is corrupt ({1}) and can not be moved to '{2}': {3}. "
                 "Starting with default settings.",
                 _file.string(), reason, aside.string(), ec.message());
    return;
  }
  Log::Warning("Settings file '{0}' is corrupt ({1}), moved to '{2}'. Starting with default settings.",
               _file.string(), reason, aside.string());
}

void SettingStore::CopyAside(const std::vector<std::string>& dropped) {
  // With 13 bad settings, ten get their own line and the next warning counts the other 3.
  for (std::size_t i = 0; i < dropped.size() && i < kMaxDroppedWarnings; ++i)
    Log::Warning("Settings file '{0}': setting {1}; it is left out and the game goes on without it.",
                 _file.string(), dropped[i]);
  if (dropped.size() > kMaxDroppedWarnings)
    Log::Warning("Settings file '{0}': {1} more bad settings are left out.", _file.string(),
                 dropped.size() - kMaxDroppedWarnings);
  if (_inUse) return;
  // Nothing is in _unsaved after a load, so this flag alone makes SaveChanges rewrite the file.
  // Without it the bad settings would stay there and each later load would make another copy.
  _cleanedOnLoad = true;
  const fs::path aside = FreeAsidePath(_file);
  std::error_code ec;
  fs::copy_file(_file, aside, ec);
  if (ec)
    Log::Warning("Can not copy the damaged settings file '{0}' to '{1}': {2}.", _file.string(), aside.string(),
                 ec.message());
  else
    Log::Warning("The damaged settings file '{0}' is copied to '{1}'; the good settings are kept.", _file.string(),
                 aside.string());
}

void SettingStore::LogWriterFailures() {
  std::string message;
  bool failed = false;
  while (_writer.TakeFailure(message)) {
    Log::Error("{0}", message);
    failed = true;
  }
  // Several failures taken in one call start one wait: noticed at 12.0, they put the next try at
  // 17.0.
  if (failed) _retryAt = _realSeconds + kRetryWaitSeconds;
}

// Ends any retry wait and restarts the pace, so a Flush also delays the next paced SaveChanges.
// Nothing here empties _unsaved: the callers count on Submit to do so, or the same changes would
// be handed over again.
void SettingStore::HandOver(bool retry) {
  _writer.Submit(_unsaved, retry);
  _cleanedOnLoad = false;
  _retryAt.reset();
  _lastHandOverAt = _realSeconds;
}

// An infinite interval would hold changes back for good after the first hand-over, and NaN would
// make the pace test meaningless; both become 0.
void SettingStore::SetSaveInterval(double seconds) {
  _saveInterval = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

void SettingStore::SaveChanges() {
  // Comes before the decision below, so a failure reported since the last Update already starts
  // the wait in this call.
  LogWriterFailures();
  TakeFolder();
  if (_inUse) return;
  if (_retryAt) {
    // Hands over even when _unsaved is empty, since the writer may still hold the changes of the
    // failed write. The pace is not applied to a retry.
    if (_realSeconds >= *_retryAt) HandOver(true);
    return;
  }
  if (_unsaved.Empty() && !_cleanedOnLoad) return;
  // With an interval of 0.5 and a hand-over at 10.0, calls before 10.5 return here. The first
  // hand-over has no earlier time to wait for.
  if (_lastHandOverAt && _realSeconds < *_lastHandOverAt + _saveInterval) return;  // paced: waits
  HandOver(false);
}

bool SettingStore::Flush() {
  LogWriterFailures();
  TakeFolder();
  if (_inUse) return false;
  const bool handed = !_unsaved.Empty() || _cleanedOnLoad;
  if (handed) HandOver(true);
  _writer.WaitIdle();
  // When something was handed over above, that was already this call's try, so a failure then is
  // not repeated.
  if (!handed && !_writer.UpToDate()) {
    // Held after a failed write: try once more now.
    HandOver(true);
    _writer.WaitIdle();
  }
  // Reports a failure of the writes just waited for and starts a new retry wait for SaveChanges.
  LogWriterFailures();
  return _writer.UpToDate();
}

void SettingStore::WaitForWriter() { _writer.WaitIdle(); }

// When another instance holds the folder, changes never leave _unsaved, so this stays true from
// the first change until the next Load.
bool SettingStore::IsDirty() const { return !_unsaved.Empty() || _cleanedOnLoad || !_writer.UpToDate(); }

// Decodes the whole text again on each call, through the same reader as Load.
nlohmann::json SettingStore::LastSavedJson() const {
  const std::string text = _writer.LastWrittenText();
  if (text.empty()) return nlohmann::json::object();
  return PlainJson(DecodeSettings(text).values);
}

// The pointer leads into _values and is valid until that setting is removed or the map is cleared
// or replaced. The map's std::less<> lets a string_view be looked up without building a string.
const SettingValue* SettingStore::Find(std::string_view name) const {
  auto it = _values.find(name);
  return it == _values.end() ? nullptr : &it->second;
}

void SettingStore::Put(std::string_view name, SettingValue value) {
  if (std::string why = SettingProblem(name, value); !why.empty()) {
    Log::Warning("Setting '{0}' is not stored: {1}.", name, why);
    return;
  }
  auto it = _values.find(name);
  if (it == _values.end()) {
    // The limit applies to new names only; in a full store existing settings can still be changed.
    if (_values.size() >= kMaxSettingCount) {
      Log::Warning("Setting '{0}' is not stored: the store already holds {1} settings.", name, kMaxSettingCount);
      return;
    }
    it = _values.emplace(std::string(name), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  // Reads the stored value because `value` has been moved from. There is no comparison with the
  // old value, so setting an equal one is noted as a change too.
  _unsaved.Set(name, it->second);
}

bool SettingStore::HasSetting(std::string_view name) const { return Find(name) != nullptr; }

SettingType SettingStore::TypeOf(std::string_view name) const {
  const SettingValue* v = Find(name);
  // The qualifier is needed: inside the class, the member TypeOf hides the free function.
  return v == nullptr ? SettingType::None : framework::TypeOf(*v);
}

bool SettingStore::RemoveSetting(std::string_view name) {
  auto it = _values.find(name);
  if (it == _values.end()) return false;
  _values.erase(it);
  _unsaved.Remove(name);
  return true;
}

void SettingStore::RemoveAllSettings() {
  // An empty store has nothing to remove, and removals that made it empty are already noted, so no
  // needless write is caused.
  if (_values.empty()) return;
  _values.clear();
  _unsaved.RemoveAll();
}

std::vector<std::string> SettingStore::GetAllSettingNames() const {
  std::vector<std::string> names;
  names.reserve(_values.size());
  for (const auto& entry : _values) names.push_back(entry.first);
  return names;
}

bool SettingStore::GetBool(std::string_view name, bool defaultValue) const {
  const SettingValue* v = Find(name);
  if (v == nullptr) return defaultValue;
  if (const bool* b = std::get_if<bool>(v)) return *b;
  return defaultValue;
}

void SettingStore::SetBool(std::string_view name, bool value) { Put(name, value); }

int32_t SettingStore::GetInt(std::string_view name, int32_t defaultValue) const {
  const SettingValue* v = Find(name);
  if (v == nullptr) return defaultValue;
  if (const int32_t* i = std::get_if<int32_t>(v)) return *i;
  if (const float* f = std::get_if<float>(v)) {
    // Stored floats are finite; clamp before converting so a big value cannot overflow.
    const double d = std::trunc(static_cast<double>(*f));
    // The limits are compared as doubles, which hold them exactly; as a float the upper one would
    // round to 2147483648. So 3e9 gives 2147483647, and -3.9 has become -3 by now.
    if (d <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (d >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(d);
  }
  return defaultValue;
}

// The argument's type picks the variant's alternative, and with it the type tag in the file.
void SettingStore::SetInt(std::string_view name, int32_t value) { Put(name, value); }

float SettingStore::GetFloat(std::string_view name, float defaultValue) const {
  const SettingValue* v = Find(name);
  if (v == nullptr) return defaultValue;
  if (const float* f = std::get_if<float>(v)) return *f;
  // Large ints may round, as a float has 24 significant bits: 16777217 reads as 16777216.
  if (const int32_t* i = std::get_if<int32_t>(v)) return static_cast<float>(*i);
  return defaultValue;
}

void SettingStore::SetFloat(std::string_view name, float value) { Put(name, value); }

std::string SettingStore::GetString(std::string_view name, std::string defaultValue) const {
  const SettingValue* v = Find(name);
  if (v == nullptr) return defaultValue;
  if (const std::string* s = std::get_if<std::string>(v)) return *s;
  return defaultValue;
}

void SettingStore::SetString(std::string_view name, std::string value) { Put(name, std::move(value)); }

nlohmann::json SettingStore::ToJson() const { return PlainJson(_values); }

}  // namespace framework
