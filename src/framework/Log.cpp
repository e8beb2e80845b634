/*
 * Sends each log line to the console logger, then to the file logger if one is open, then to the
 * registered sinks. All of that lives in one shared state, built on first use. Levels filter the
 * two spdlog loggers only, so sinks get lines the console drops.
 */
#include "framework/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

namespace framework {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  std::map<int, Log::Sink> sinks;
  int nextHandle = 1;
};

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

// A function-local static, so the console logger exists before the first line is written, whoever
// logs first.
LogState& State() {
  static LogState state = [] {
    LogState s;
    // Log lines go to standard error so that standard output stays free for the
    // automation's JSON lines and the battle result line.
    s.console = spdlog::stderr_color_mt("trevo");
    s.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    s.console->set_level(spdlog::level::info);
    return s;
  }();
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::SetConsoleLevel(LogLevel level) { State().console->set_level(ToSpd(level)); }

void Log::SilenceConsole() { State().console->set_level(spdlog::level::off); }

bool Log::SetFile(const std::string& path, std::string* error) {
  LogState& s = State();
  // The old file is let go before the new path is checked, so a refused path leaves no log file
  // open. The name must also be dropped from spdlog's registry, because creating a second logger
  // under a registered name throws.
  s.file.reset();
  spdlog::drop("trevo-file");
  if (path.empty()) return true;
  auto refuse = [&](const std::string& reason) {
    s.console->error("Can not open log file '{}': {}", path, reason);
    if (error != nullptr) *error = "Can not open log file '" + path + "': " + reason;
    return false;
  };
  // spdlog would make the missing folders of a mistyped path.
  std::error_code ec;
  // Made absolute first because a bare name such as "run.log" has an empty parent path, which
  // would fail the folder check.
  const std::filesystem::path folder = std::filesystem::absolute(std::filesystem::path(path), ec).parent_path();
  if (ec || !std::filesystem::is_directory(folder, ec)) return refuse("the folder '" + folder.string() + "' does not exist");
  try {
    s.file = spdlog::basic_logger_mt("trevo-file", path);
    s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    s.file->set_level(spdlog::level::debug);
    // Lines below warning may stay buffered until a warning or error, or until the file closes.
    s.file->flush_on(spdlog::level::warn);
  } catch (const spdlog::spdlog_ex& e) {
    return refuse(e.what());
  }
  return true;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  // Handles count up and are not reused, so removing a stale one can not hit a newer sink.
  int handle = s.nextHandle++;
  s.sinks.emplace(handle, std::move(sink));
  return handle;
}

void Log::RemoveSink(int handle) { State().sinks.erase(handle); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  // The message is passed as an argument, not as the format, so braces inside it are printed as
  // they are.
  s.console->log(ToSpd(level), "{}", message);
  if (s.file) s.file->log(ToSpd(level), "{}", message);
  if (s.sinks.empty()) return;
  Entry entry{level, std::string(message)};
  // Copy so that a sink may add or remove sinks while it runs.
  auto sinks = s.sinks;
  // Because this walks the copy, a sink removed by an earlier one still gets the current line.
  for (auto& [handle, sink] : sinks) sink(entry);
}

// The sink holds this object's address, so the destructor has to remove it before the entries go
// away.
LogCapture::LogCapture() : _handle(Log::AddSink([this](const Log::Entry& e) { _entries.push_back(e); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(_handle); }

bool LogCapture::Has(LogLevel level, std::string_view message) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const Log::Entry& e) { return e.level == level && e.message == message; });
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const Log::Entry& e) {
    return e.level == level && e.message.find(fragment) != std::string::npos;
  }));
}

}  // namespace framework
