#pragma once
// The game's one log. Messages use fmt's positional form ("Load scene '{0}' OK."), are written
// through spdlog to the console (and to a file when one is opened), and can be captured by tests.
// Call from the main thread. Logging never throws: a bad format is logged as the raw format text.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view LogLevelName(LogLevel level);

class Log {
 public:
  // One delivered line, as a capture sees it.
  struct Entry {
    LogLevel level;
    std::string message;
  };
  using Sink = std::function<void(const Entry&)>;

  // Lowest level written to the console (captures see every level). Default: Info.
  static void SetConsoleLevel(LogLevel level);
  // Writes nothing to the console (captures and the log file still see every line), e.g. for a
  // fuzz run that feeds thousands of broken files a second; SetConsoleLevel turns it back on.
  static void SilenceConsole();
  // Also write every line to this file (appending). An empty path closes the file. Makes no
  // folder: a file whose folder does not exist, or that can not be opened, gives false with the
  // reason in `error` (when given) and no log file.
  static bool SetFile(const std::string& path, std::string* error = nullptr);

  // Adds a sink that receives every line; returns a handle for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int handle);

  static void Write(LogLevel level, std::string_view message);

  template <typename... Args>
  static void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }
};

// Collects every log line while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Log::Entry>& Entries() const { return _entries; }
  // True when some line at `level` equals `message` exactly.
  bool Has(LogLevel level, std::string_view message) const;
  // Number of lines at `level` that contain `fragment`.
  int Count(LogLevel level, std::string_view fragment) const;
  void Clear() { _entries.clear(); }

 private:
  std::vector<Log::Entry> _entries;
  int _handle;
};

}  // namespace framework
