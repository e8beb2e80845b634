/*
 * Keeps typed settings in a map and stores them as a versioned JSON file. Load replaces the map
 * from the file, the setters change it through Put and mark it dirty, and Save writes it out and
 * clears the mark. Save goes through a temporary file and a rename, so the real file is replaced
 * as a whole; Load clears away an unfinished temporary and moves a file it can't use aside.
 * Changes reach the disk only through Save, which Shutdown calls when something is unsaved.
 */
#include "framework/settings/SettingStore.h"

#include "framework/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

namespace framework {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parse refuses any other number, so after a change here Load would move existing files aside and
// start from defaults.
constexpr int kFileVersion = 1;

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// The double whose shortest text is the float's shortest text ("0.3" for 0.3f), so the file
// reads naturally; it converts back to exactly `value`. For the rare float where that double
// rounds back to a neighbour, the float's exact double is written instead.
double FloatToJsonNumber(float value) {
  char text[32];
  // to_chars writes no terminating NUL, so the text ends at result.ptr. For 0.3f it is "0.3",
  // which reads back as the double 0.3 and casts to 0.3f again.
  auto result = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  std::from_chars(text, result.ptr, shortest);
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// The float a file number stands for, or nullopt when it is beyond the float range. Numbers
// just above the largest float (its shortest text reads back a little larger) round to it.
std::optional<float> ToFloat(double d) {
  constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
  constexpr double kRoundsToMax = 0x1p128 - 0x1p103;  // the largest float plus half its spacing
  // The bound itself is refused: it lies halfway between the largest float and 2^128, and a tie
  // there rounds to infinity.
  if (!std::isfinite(d) || std::fabs(d) >= kRoundsToMax) return std::nullopt;
  // The largest float prints as 3.4028235e+38, slightly above its exact value. Such a number is
  // clamped by hand because converting an out-of-range double to float is undefined.
  if (std::fabs(d) > kMax) return d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
  return static_cast<float>(d);
}

// Unsigned numbers are tested first, as unsigned: read as int64_t, 18446744073709551615 would turn
// into -1 and pass. A number written as 3.0 is not an integer here and is refused.
bool FitsInt32(const json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()};
  if (!v.is_number_integer()) return false;
  const int64_t i = v.get<int64_t>();
  return i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
}

// Local time to the second, so two calls within one second give the same text; MoveAside adds a
// counter for that case.
std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Appends to the file name without a separator, so "a.json" with ".tmp" gives "a.json.tmp" in the
// same folder, where a rename can replace the original in one step.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += std::string(suffix);
  return p;
}

// Writes `data` to `path`, flushes it to the disk. On failure fills `error`.
bool WriteDurably(const fs::path& path, const std::string& data, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "open: " + ErrnoText(errno);
    return false;
  }
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    // write may take fewer bytes than asked, so the loop moves on by what was written and tries
    // the rest.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "write: " + ErrnoText(errno);
      ::close(fd);
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = "fsync: " + ErrnoText(errno);
    ::close(fd);
    return false;
  }
  // close can still report a write error, so success is claimed only after it.
  if (::close(fd) != 0) {
    error = "close: " + ErrnoText(errno);
    return false;
  }
  return true;
}

// Flushes the folder's own entries, which is what makes a rename inside it durable; fsync on the
// file covers only the file.
bool SyncFolder(const fs::path& folder, std::string& error) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "open folder: " + ErrnoText(errno);
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) error = "fsync folder: " + ErrnoText(errno);
  ::close(fd);
  return ok;
}

}  // namespace

SettingStore::SettingStore(std::filesystem::path file) : _file(std::move(file)) {}

void SettingStore::Shutdown() {
  // Save logs its own failures, so its result is not needed here.
  if (_dirty) Save();
}

// Returns true when the file was read or does not exist yet, and false when there was a file that
// could not be used. The map is emptied at the start, so after a false every getter gives its
// default; unsaved changes are dropped too.
bool SettingStore::Load() {
  _values.clear();
  _dirty = false;

  std::error_code ec;
  const fs::path tmp = WithSuffix(_file, ".tmp");
  if (fs::exists(tmp, ec)) {
    // A save that never reached its rename; the file beside it is the last good one.
    if (fs::remove(tmp, ec))
      Log::Info("Removed unfinished settings file '{0}'.", tmp.string());
    else
      Log::Warning("Can not remove unfinished settings file '{0}': {1}.", tmp.string(), ec.message());
  }

  fs::file_status status = fs::status(_file, ec);
  // Tested before `ec`, because a missing file can set the error code too and a first run is not a
  // failure.
  if (status.type() == fs::file_type::not_found) return true;
  // The state of the file is unknown here, so it is left where it is rather than moved aside.
  if (ec) {
    Log::Warning("Can not read settings file '{0}': {1}. Starting with default settings.", _file.string(),
                 ec.message());
    return false;
  }
  if (status.type() != fs::file_type::regular) {
    MoveAside("not a regular file");
    return false;
  }

  std::ifstream in(_file, std::ios::binary);
  if (!in.is_open()) {
    MoveAside("can not open it");
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    MoveAside("can not read it");
    return false;
  }

  // Parsed into a local map, so that a file which turns out bad halfway leaves no settings behind.
  std::map<std::string, Value, std::less<>> values;
  std::string error;
  if (!Parse(buffer.str(), values, error)) {
    MoveAside(error);
    return false;
  }
  _values = std::move(values);
  return true;
}

// Expects a version and a "values" object whose members each hold one type and its value, such as
// "volume": {"float": 0.3}. One bad setting refuses the whole file, and `out` may then hold the
// settings read before it.
bool SettingStore::Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out,
                         std::string& error) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    error = e.what();
    return false;
  }
  if (!doc.is_object()) {
    error = "the document is not an object";
    return false;
  }
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<int64_t>() != kFileVersion) {
    error = "missing or unknown version";
    return false;
  }
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) {
    error = "missing values";
    return false;
  }
  for (const auto& [name, typed] : values->items()) {
    // Exactly one member is required, which also makes it valid to read typed.begin() below.
    if (name.empty() || !typed.is_object() || typed.size() != 1) {
      error = "setting '" + name + "' is not a typed value";
      return false;
    }
    const auto only = typed.begin();
    const std::string& type = only.key();
    const json& v = only.value();
    if (type == "bool" && v.is_boolean()) {
      out.emplace(name, v.get<bool>());
    } else if (type == "int" && FitsInt32(v)) {
      // FitsInt32 has already checked the range, so the narrowing keeps the value.
      out.emplace(name, static_cast<int32_t>(v.get<int64_t>()));
    } else if (type == "float" && v.is_number() && ToFloat(v.get<double>()).has_value()) {
      // Accepts whole numbers as well, so a hand-written 1 is read as 1.0.
      out.emplace(name, *ToFloat(v.get<double>()));
    } else if (type == "string" && v.is_string()) {
      out.emplace(name, v.get<std::string>());
    } else {
      error = "setting '" + name + "' has an unknown type or a bad value";
      return false;
    }
  }
  return true;
}

// Renames the file instead of deleting it, so its content stays available and the next Save does
// not overwrite it. If the rename fails the file stays in place and only a warning is logged.
void SettingStore::MoveAside(const std::string& reason) {
  const std::string stamp = Timestamp();
  fs::path aside = WithSuffix(_file, ".corrupt-" + stamp);
  std::error_code ec;
  // A rename can replace an existing file, so a free name is looked for first: the plain stamp,
  // then "-1", "-2" and so on.
  for (int n = 1; fs::exists(aside, ec); ++n)
    aside = WithSuffix(_file, ".corrupt-" + stamp + "-" + std::to_string(n));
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

// Wraps each value in its type name, so that an int 1 and a float 1 come back as what they were.
// The last branch takes whatever is not bool, int or float, so a new value type needs a branch
// here and in Parse.
std::string SettingStore::Serialize() const {
  json values = json::object();
  for (const auto& [name, value] : _values) {
    json typed = json::object();
    std::visit(
        [&typed](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>)
            typed["bool"] = v;
          else if constexpr (std::is_same_v<T, int32_t>)
            typed["int"] = v;
          else if constexpr (std::is_same_v<T, float>)
            typed["float"] = FloatToJsonNumber(v);
          else
            typed["string"] = v;
        },
        value);
    values[name] = std::move(typed);
  }
  json doc = {{"version", kFileVersion}, {"values", std::move(values)}};
  // Text that is not valid UTF-8 is written with replacement characters rather than failing.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// The order matters: write and flush the temporary, rename it over the real file, then flush the
// folder. A crash before the rename leaves the old file whole. Each failure returns with _dirty
// unchanged, so a later Save or Shutdown can try again.
bool SettingStore::Save() {
  std::error_code ec;
  // A bare file name has no parent, and the folder flush below needs a real folder to open.
  const fs::path folder = _file.has_parent_path() ? _file.parent_path() : fs::path(".");
  fs::create_directories(folder, ec);
  if (ec) {
    Log::Error("Can not save settings to '{0}': can not create folder '{1}': {2}.", _file.string(),
               folder.string(), ec.message());
    return false;
  }
  const fs::path tmp = WithSuffix(_file, ".tmp");
  std::string error;
  if (!WriteDurably(tmp, Serialize(), error)) {
    Log::Error("Can not save settings to '{0}': {1}.", tmp.string(), error);
    std::error_code ignored;
    // Something other than a regular file may sit at that path; it is left alone.
    if (fs::is_regular_file(tmp, ignored)) fs::remove(tmp, ignored);
    return false;
  }
  fs::rename(tmp, _file, ec);
  if (ec) {
    Log::Error("Can not save settings to '{0}': rename: {1}.", _file.string(), ec.message());
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return false;
  }
  // The rename is in place; without the folder flush it might not survive a power cut.
  if (!SyncFolder(folder, error)) {
    // The new file is already in place, but it is not known to be durable, so the settings still
    // count as unsaved.
    Log::Error("Can not save settings to '{0}': {1}.", _file.string(), error);
    return false;
  }
  _dirty = false;
  return true;
}

// Gives nullptr for an unknown name. The pointer refers into the map, so use it before the entry
// is removed or the map reloaded.
const SettingStore::Value* SettingStore::Find(std::string_view name) const {
  auto it = _values.find(name);
  return it == _values.end() ? nullptr : &it->second;
}

bool SettingStore::Put(std::string_view name, Value value) {
  // Parse refuses a file with an empty name in it, so one stored here would cost every setting at
  // the next Load.
  if (name.empty()) {
    Log::Error("Setting name is invalid.");
    return false;
  }
  auto it = _values.find(name);
  if (it == _values.end())
    _values.emplace(std::string(name), std::move(value));
  else
    it->second = std::move(value);
  // Set even when the new value equals the old one.
  _dirty = true;
  return true;
}

bool SettingStore::HasSetting(std::string_view name) const { return Find(name) != nullptr; }

// An unknown name returns false and leaves the dirty mark alone, so it causes no save.
bool SettingStore::RemoveSetting(std::string_view name) {
  auto it = _values.find(name);
  if (it == _values.end()) return false;
  _values.erase(it);
  _dirty = true;
  return true;
}

void SettingStore::RemoveAllSettings() {
  if (_values.empty()) return;
  _values.clear();
  _dirty = true;
}

std::vector<std::string> SettingStore::GetAllSettingNames() const {
  std::vector<std::string> names;
  names.reserve(_values.size());
  for (const auto& [name, value] : _values) names.push_back(name);
  return names;
}

// No conversion is made: a stored int 1 gives the default, not true.
bool SettingStore::GetBool(std::string_view name, bool defaultValue) const {
  const Value* v = Find(name);
  if (v == nullptr) return defaultValue;
  if (const bool* b = std::get_if<bool>(v)) return *b;
  return defaultValue;
}

void SettingStore::SetBool(std::string_view name, bool value) { Put(name, value); }

// A stored float is cut toward zero, so 2.9 gives 2 and -2.9 gives -2; 3e9 is clamped to
// 2147483647. A bool or string gives the default.
int32_t SettingStore::GetInt(std::string_view name, int32_t defaultValue) const {
  const Value* v = Find(name);
  if (v == nullptr) return defaultValue;
  if (const int32_t* i = std::get_if<int32_t>(v)) return *i;
  if (const float* f = std::get_if<float>(v)) {
    // Stored floats are finite; clamp before converting so a big value cannot overflow.
    const double d = std::trunc(static_cast<double>(*f));
    if (d <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (d >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(d);
  }
  return defaultValue;
}

void SettingStore::SetInt(std::string_view name, int32_t value) { Put(name, value); }

float SettingStore::GetFloat(std::string_view name, float defaultValue) const {
  const Value* v = Find(name);
  if (v == nullptr) return defaultValue;
  if (const float* f = std::get_if<float>(v)) return *f;
  // A float holds whole numbers exactly only up to 2^24, so 16777217 comes back as 16777216.
  if (const int32_t* i = std::get_if<int32_t>(v)) return static_cast<float>(*i);
  return defaultValue;
}

void SettingStore::SetFloat(std::string_view name, float value) {
  // JSON has no NaN or infinity: they would be written as null, which Parse refuses along with the
  // whole file. The previous value stays.
  if (!std::isfinite(value)) {
    Log::Warning("Setting '{0}' can not store a float that is not finite.", name);
    return;
  }
  Put(name, value);
}

std::string SettingStore::GetString(std::string_view name, std::string defaultValue) const {
  const Value* v = Find(name);
  if (v == nullptr) return defaultValue;
  if (const std::string* s = std::get_if<std::string>(v)) return *s;
  return defaultValue;
}

void SettingStore::SetString(std::string_view name, std::string value) { Put(name, std::move(value)); }

// Gives plain name and value pairs without the version or the type wrappers, such as "volume":
// 0.3, so Parse can't read the result back.
nlohmann::json SettingStore::ToJson() const {
  json out = json::object();
  // Not a structured binding: a lambda may not capture one before C++20 compilers agree (clang 14).
  for (const auto& entry : _values) {
    const auto& name = entry.first;
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, float>)
            out[name] = FloatToJsonNumber(v);
          else
            out[name] = v;
        },
        entry.second);
  }
  return out;
}

}  // namespace framework
