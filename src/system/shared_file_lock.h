// A lock between processes on a file: any number of holders may read at once, one alone may write. Nothing
// waits: every attempt answers at once. The file goes when its last holder lets go, also after a holder died.
#pragma once

#include <filesystem>

namespace ventrolo::sys {

class SharedFileLock {
 public:
  explicit SharedFileLock(std::filesystem::path path) : path_(std::move(path)) {}
  ~SharedFileLock() { Release(); }
  SharedFileLock(const SharedFileLock&) = delete;
  SharedFileLock& operator=(const SharedFileLock&) = delete;

  /// False while this object holds the file already, or when another process writes.
  bool TryRead();
  /// False while this object holds the file already, or when any other process holds it.
  bool TryWrite();
  /// Lets go of the file; the last holder removes it.
  void Release();
  bool Held() const { return fd_ >= 0; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  bool Acquire(bool exclusive);

  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace ventrolo::sys
