#include "framework/settings/FileLock.h"

#include "engine/platform/HostPage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace framework {

FileLock::Result FileLock::Acquire(const std::filesystem::path& lockFile, std::string& error) {
  if (Held()) return Result::Held;
  std::error_code ec;
  if (lockFile.has_parent_path()) std::filesystem::create_directories(lockFile.parent_path(), ec);
  if (ec) {
    error = "can not create folder '" + lockFile.parent_path().string() + "': " + ec.message();
    return Result::Failed;
  }
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "can not open '" + lockFile.string() + "': " + std::generic_category().message(errno);
    return Result::Failed;
  }
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int cause = errno;
    ::close(fd);
    if (cause == EWOULDBLOCK) return Result::InUse;
    error = "can not lock '" + lockFile.string() + "': " + std::generic_category().message(cause);
    return Result::Failed;
  }
  // In a browser the folder is this tab's copy of the page's storage: the page says whether
  // this tab is the one that may write it.
  if (!engine::host::SaveLockHeld()) {
    ::close(fd);
    return Result::InUse;
  }
  _fd = fd;
  return Result::Held;
}

// Does nothing when no lock is held, so the destructor can call it after an explicit Release.
void FileLock::Release() {
  if (_fd < 0) return;
  ::close(_fd);  // closing the only descriptor lets go of the lock
  _fd = -1;
}

}  // namespace framework
