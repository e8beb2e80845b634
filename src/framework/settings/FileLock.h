#pragma once
// An exclusive lock on a lock file (flock), held while the object holds it, so two processes
// (or two objects in one process) never both think they own what the file guards. The system
// lets go of it when the process ends, a SIGKILL included. The lock file is created if needed
// (with its folder) and never deleted: deleting a lock file lets two holders lock two files.
// In a browser, where every tab has its own copy of the folder, the page decides instead: a
// tab that does not hold the page's save lock gets InUse (engine/platform/HostPage.h).

#include <filesystem>
#include <string>

namespace framework {

class FileLock {
 public:
  enum class Result {
    Held,     // this object holds the lock
    InUse,    // someone else holds it
    Failed,   // the lock file can not be created or locked; `error` says why
  };

  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Release(); }

  // Tries once, without waiting. Taking a lock this object already holds gives Held.
  Result Acquire(const std::filesystem::path& lockFile, std::string& error);
  bool Held() const { return _fd >= 0; }
  void Release();

 private:
  int _fd = -1;
};

}  // namespace framework
