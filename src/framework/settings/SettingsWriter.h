#pragma once
// The setting store's writer thread: it keeps its own copy of what the settings file should
// hold, takes the changes the store hands over, and writes the newest state to disk, so no frame
// ever waits for the disk. Hand-overs the writer has not taken yet are merged, so a slow disk
// costs writes, never memory, and the file always jumps to the newest state.
//
// A write: the whole state goes to `<file>.<pid>.tmp` (a name no other process uses), is flushed
// to disk, renamed over the file and the folder is flushed, so a crash or a SIGKILL leaves either
// the old file or the new one, whole. After a failed write the writer holds its state and writes
// again only when a hand-over asks it to retry; the failure is reported to the thread that calls
// TakeFailure (the writer never logs).
//
// The thread starts at the first hand-over. Every member is called from the store's thread
// (the main thread) except the before-write hook, which runs on the writer's.
//
// Inline mode (where there are no threads: the web build) does the same work inside Submit,
// on the caller's thread; WaitIdle then never waits. After every completed write the host
// page is told (engine/platform/HostPage.h), which copies the save into the browser's storage.

#include "framework/settings/SettingChanges.h"
#include "framework/settings/SettingValue.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace framework {

class SettingsWriter {
 public:
  enum class Mode { Thread, Inline };
  // Thread where the platform has threads, Inline in a browser.
  static Mode DefaultMode();

  explicit SettingsWriter(std::filesystem::path file, Mode mode = DefaultMode());
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;
  // Finishes what was handed over, then stops the thread.
  ~SettingsWriter();

  // The temporary file this process writes before each rename.
  const std::filesystem::path& TempFile() const { return _temp; }

  // Makes `values` the writer's state, as the file was just read; forgets failures. Waits for
  // the writer to be idle first.
  void Reset(const SettingMap& values);
  // Hands `changes` over and empties it (keeping its memory). The writer applies them and
  // writes, unless its last write failed and `retry` is false (then it only keeps them).
  void Submit(SettingChanges& changes, bool retry);
  // Blocks until everything handed over is applied and written (or failed, or held).
  void WaitIdle();
  // Stops the thread after what was handed over. Safe to call twice.
  void Stop();

  // The oldest failure not taken yet ("Can not save settings to '...': fsync: ..."); false
  // when there is none.
  bool TakeFailure(std::string& message);
  // True when the file holds everything handed over: idle, and the last write (if any) worked.
  bool UpToDate() const;
  // Writes completed since the thread started, and the text of the last one (empty before).
  uint64_t WritesCompleted() const;
  std::string LastWrittenText() const;

  // Called on the writer thread with the text of each write just before it is written; a test
  // can hold a write under way here. Set it before the first hand-over.
  void SetBeforeWriteHook(std::function<void(const std::string& text)> hook) { _beforeWrite = std::move(hook); }

 private:
  void Run();
  // Takes the hand-over (`_submitted` is true, `lock` held) and writes; returns with the lock
  // held again.
  void WorkOnce(std::unique_lock<std::mutex>& lock);
  // Writes `text` durably; on failure returns why.
  std::string Write(const std::string& text) const;

  const Mode _mode;
  const std::filesystem::path _file;
  const std::filesystem::path _temp;
  std::function<void(const std::string&)> _beforeWrite;

  // Owned by the writer thread while it is busy, by the caller of Reset while it is idle.
  SettingMap _state;
  SettingChanges _work;

  mutable std::mutex _mutex;
  std::condition_variable _wake;  // something was handed over, or stop
  std::condition_variable _idle;  // the writer finished a hand-over
  SettingChanges _inbox;
  bool _submitted = false;
  bool _retry = false;
  bool _busy = false;
  bool _stopping = false;
  bool _lastFailed = false;
  uint64_t _writes = 0;
  std::string _lastText;
  std::deque<std::string> _failures;
  std::thread _thread;
};

}  // namespace framework
