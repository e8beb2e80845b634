/*
 * Turns hand-overs of setting changes into whole-file replacements on disk. Submit merges changes
 * into the inbox under the mutex, then wakes Run on the worker thread or, inline, calls WorkOnce
 * itself. WorkOnce swaps the inbox out, applies it to the writer's own state and writes the file
 * with the mutex released, then takes the mutex again to record the outcome. `_submitted` (not
 * taken yet) and `_busy` (being worked on) together tell waiters whether work is left, and
 * `_lastFailed` holds back further writes until a retry is asked for.
 */
#include "framework/settings/SettingsWriter.h"

#include "engine/platform/HostPage.h"
#include "framework/settings/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace framework {
namespace {

namespace fs = std::filesystem;

// Failures kept for TakeFailure; older ones are dropped if nobody takes them.
constexpr std::size_t kMaxKeptFailures = 16;

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// With pid 4711, `settings.json` gives `settings.json.4711.tmp` in the same folder, so the later
// rename stays inside one file system.
fs::path TempFileFor(const fs::path& file) {
  fs::path temp = file;
  temp += "." + std::to_string(::getpid()) + ".tmp";
  return temp;
}

// Writes `data` to `path` and flushes it to the disk. On failure fills `error`.
bool WriteDurably(const fs::path& path, const std::string& data, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "open: " + ErrnoText(errno);
    return false;
  }
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    // A write may take fewer bytes than asked: of 5000 bytes, 4096 taken leaves 904 for the next
    // round. An interrupted call took nothing and is simply repeated.
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The text is made before close, which may change errno.
      error = "write: " + ErrnoText(errno);
      ::close(fd);
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Must succeed before the caller renames; otherwise the new name could point to data that never
  // reached the disk.
  if (::fsync(fd) != 0) {
    error = "fsync: " + ErrnoText(errno);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = "close: " + ErrnoText(errno);
    return false;
  }
  return true;
}

bool SyncFolder(const fs::path& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "open folder: " + ErrnoText(errno);
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) error = "fsync folder: " + ErrnoText(errno);
  ::close(fd);
  return ok;
}

}  // namespace

SettingsWriter::Mode SettingsWriter::DefaultMode() { return engine::host::InBrowser() ? Mode::Inline : Mode::Thread; }

SettingsWriter::SettingsWriter(fs::path file, Mode mode)
    : _mode(mode), _file(std::move(file)), _temp(TempFileFor(_file)) {}

SettingsWriter::~SettingsWriter() { Stop(); }

// The flag is set under the mutex so the worker can not miss it between testing its condition and
// going to sleep. Run leaves only when nothing is submitted, so the join also waits for the last
// write.
void SettingsWriter::Stop() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_one();
  if (_thread.joinable()) _thread.join();
}

// The wait comes first because the worker uses `_state` without the mutex while busy. Clearing
// `_lastFailed` lets the next hand-over write without a retry.
void SettingsWriter::Reset(const SettingMap& values) {
  WaitIdle();
  std::lock_guard lock(_mutex);
  _state = values;
  _inbox.Clear();
  _lastFailed = false;
  _failures.clear();
}

void SettingsWriter::Submit(SettingChanges& changes, bool retry) {
  {
    std::lock_guard lock(_mutex);
    _inbox.Merge(changes);
    _submitted = true;
    // A retry sticks until the worker takes it: Submit(a, true) followed at once by Submit(b,
    // false) still retries.
    _retry = _retry || retry;
    // The new thread's first step is to lock this same mutex, so it starts work only after
    // `_thread` is assigned.
    if (_mode == Mode::Thread && !_thread.joinable() && !_stopping) _thread = std::thread([this] { Run(); });
  }
  changes.Clear();
  if (_mode == Mode::Inline) {
    std::unique_lock lock(_mutex);
    if (!_stopping) WorkOnce(lock);
    return;
  }
  _wake.notify_one();
}

void SettingsWriter::WaitIdle() {
  std::unique_lock lock(_mutex);
  // After Stop there is no thread to take a hand-over; nothing more will happen. Inline, every
  // hand-over is done before Submit returns.
  if (_mode == Mode::Inline) return;
  _idle.wait(lock, [this] { return (!_busy && !_submitted) || !_thread.joinable(); });
}

bool SettingsWriter::TakeFailure(std::string& message) {
  std::lock_guard lock(_mutex);
  if (_failures.empty()) return false;
  message = std::move(_failures.front());
  _failures.pop_front();
  return true;
}

bool SettingsWriter::UpToDate() const {
  std::lock_guard lock(_mutex);
  return !_busy && !_submitted && !_lastFailed;
}

uint64_t SettingsWriter::WritesCompleted() const {
  std::lock_guard lock(_mutex);
  return _writes;
}

std::string SettingsWriter::LastWrittenText() const {
  std::lock_guard lock(_mutex);
  return _lastText;
}

void SettingsWriter::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _submitted || _stopping; });
    if (!_submitted) break;  // stopping, and everything handed over is done
    WorkOnce(lock);
  }
  _idle.notify_all();
}

void SettingsWriter::WorkOnce(std::unique_lock<std::mutex>& lock) {
  // `_work` was emptied by the previous pass, so the swap leaves an empty inbox for hand-overs
  // that arrive during the write.
  std::swap(_inbox, _work);
  _inbox.Clear();
  const bool retry = _retry;
  _submitted = false;
  _retry = false;
  _busy = true;
  // After a failure, a hand-over without retry is applied but not written; the next one with retry
  // writes both, since the whole state is encoded each time.
  const bool write = !_lastFailed || retry;
  lock.unlock();

  _work.ApplyTo(_state);
  _work.Clear();
  std::string text;
  std::string error;
  if (write) {
    text = EncodeSettings(_state);
    if (_beforeWrite) _beforeWrite(text);
    error = Write(text);
  }

  lock.lock();
  if (write && error.empty()) {
    _lastFailed = false;
    ++_writes;
    _lastText.swap(text);
    // Runs with the mutex held, so it must not call back into this writer.
    engine::host::SaveCompleted();
  } else if (write) {
    _lastFailed = true;
    if (_failures.size() == kMaxKeptFailures) _failures.pop_front();
    _failures.push_back(std::move(error));
  }
  // A hand-over made during the write has set `_submitted` again, so WaitIdle keeps waiting and
  // Run goes round once more.
  _busy = false;
  _idle.notify_all();
}

std::string SettingsWriter::Write(const std::string& text) const {
  std::error_code ec;
  // A bare file name such as `settings.json` has no parent path; its folder is the current one.
  const fs::path folder = _file.has_parent_path() ? _file.parent_path() : fs::path(".");
  fs::create_directories(folder, ec);
  if (ec)
    return "Can not save settings to '" + _file.string() + "': can not create folder '" + folder.string() +
           "': " + ec.message() + ".";
  std::string error;
  if (!WriteDurably(_temp, text, error)) {
    std::error_code ignored;
    if (fs::is_regular_file(_temp, ignored)) fs::remove(_temp, ignored);
    return "Can not save settings to '" + _temp.string() + "': " + error + ".";
  }
  // From here the file has the new text. If the folder flush below fails, the write still counts
  // as failed and a retry writes it again.
  fs::rename(_temp, _file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(_temp, ignored);
    return "Can not save settings to '" + _file.string() + "': rename: " + ec.message() + ".";
  }
  // The rename is in place; without the folder flush it might not survive a power cut.
  if (!SyncFolder(folder, error)) return "Can not save settings to '" + _file.string() + "': " + error + ".";
  return {};
}

}  // namespace framework
