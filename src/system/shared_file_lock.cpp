#include "system/shared_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ventrolo::sys {
namespace {

constexpr int kOpenAttempts = 3;

/// Whether the path still names the open file: a holder that let go last may have removed it meanwhile.
bool StillNamed(int fd, const std::filesystem::path& path) {
  struct stat open_file {};
  struct stat named {};
  return ::fstat(fd, &open_file) == 0 && ::stat(path.c_str(), &named) == 0 && open_file.st_dev == named.st_dev &&
         open_file.st_ino == named.st_ino;
}

}  // namespace

bool SharedFileLock::Acquire(bool exclusive) {
  if (fd_ >= 0 || path_.empty()) return false;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      ::close(fd);
      return false;
    }
    if (StillNamed(fd, path_)) {
      fd_ = fd;
      return true;
    }
    ::close(fd);
  }
  return false;
}

bool SharedFileLock::TryRead() { return Acquire(false); }

bool SharedFileLock::TryWrite() { return Acquire(true); }

void SharedFileLock::Release() {
  if (fd_ < 0) return;
  // Whoever can take the file alone is its last holder and removes it.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd_, path_)) ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace ventrolo::sys
