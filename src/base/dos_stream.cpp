#include "base/dos_stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace ventrolo {

namespace {

constexpr mode_t kNewFilePermissions = 0666;
constexpr int kDateBaseYear = 1980;
/// A document is read in fields of a few bytes each: they come from this much of the file read at once.
constexpr std::size_t kReadAhead = 64 * 1024;

int OpenFlags(FileOpenMode mode) {
  switch (mode) {
    case FileOpenMode::Create:
      return O_RDWR | O_CREAT | O_TRUNC;
    case FileOpenMode::Read:
      return O_RDONLY;
    case FileOpenMode::ReadWrite:
      return O_RDWR;
  }
  return O_RDONLY;
}

}  // namespace

std::uint32_t PackFileDate(std::int64_t unixSeconds) {
  const auto seconds = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr || local.tm_year + 1900 < kDateBaseYear) {
    return (1u << 21) | (1u << 16);
  }
  const auto year = static_cast<std::uint32_t>(local.tm_year + 1900 - kDateBaseYear);
  return (year << 25) | (static_cast<std::uint32_t>(local.tm_mon + 1) << 21) |
         (static_cast<std::uint32_t>(local.tm_mday) << 16) | (static_cast<std::uint32_t>(local.tm_hour) << 11) |
         (static_cast<std::uint32_t>(local.tm_min) << 5) | static_cast<std::uint32_t>(local.tm_sec / 2);
}

TDosStream::TDosStream(const std::filesystem::path& path, FileOpenMode mode) : path_(path) {
  descriptor_ = ::open(path.c_str(), OpenFlags(mode) | O_CLOEXEC, kNewFilePermissions);
  if (descriptor_ < 0) {
    Error(kStreamInitError, errno);
    return;
  }
  struct stat info {};
  if (::fstat(descriptor_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(descriptor_);
    descriptor_ = -1;
    Error(kStreamInitError, EISDIR);
    return;
  }
  readOnly_ = mode == FileOpenMode::Read;
  if (readOnly_) size_ = info.st_size;
}

TDosStream::~TDosStream() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool TDosStream::Close() {
  Flush();
  if (descriptor_ >= 0) {
    if (::close(descriptor_) != 0 && IsOK()) Error(kStreamWriteError, errno);
    descriptor_ = -1;
  }
  return IsOK();
}

bool TDosStream::SyncToDisk() {
  if (descriptor_ < 0 || !IsOK()) return false;
  if (::fsync(descriptor_) != 0) {
    Error(kStreamWriteError, errno);
    return false;
  }
  return true;
}

bool TDosStream::TryLock(bool exclusive) {
  if (descriptor_ < 0) return false;
  while (::flock(descriptor_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

std::uint32_t TDosStream::GetFileDate() const {
  struct stat info {};
  if (descriptor_ < 0 || ::fstat(descriptor_, &info) != 0) return 0;
  return PackFileDate(info.st_mtime);
}

std::size_t TDosStream::DoRead(void* buffer, std::size_t count) {
  if (descriptor_ < 0) return 0;
  const std::size_t got = ReadAt(static_cast<char*>(buffer), count);
  position_ += static_cast<std::int64_t>(got);
  return got;
}

std::size_t TDosStream::ReadAt(char* buffer, std::size_t count) {
  std::size_t got = 0;
  while (got < count) {
    const std::int64_t at = position_ + static_cast<std::int64_t>(got);
    if (at >= aheadStart_ && at < aheadStart_ + static_cast<std::int64_t>(aheadCount_)) {
      const auto offset = static_cast<std::size_t>(at - aheadStart_);
      const std::size_t piece = std::min(count - got, aheadCount_ - offset);
      std::memcpy(buffer + got, ahead_.data() + offset, piece);
      got += piece;
      continue;
    }
    if (count - got >= kReadAhead) return got + ReadFile(buffer + got, count - got, at);
    ahead_.resize(kReadAhead);
    aheadStart_ = at;
    aheadCount_ = ReadFile(ahead_.data(), kReadAhead, at);
    if (aheadCount_ == 0) break;
  }
  return got;
}

std::size_t TDosStream::ReadFile(char* buffer, std::size_t count, std::int64_t position) const {
  std::size_t got = 0;
  while (got < count) {
    const ssize_t piece = ::pread(descriptor_, buffer + got, count - got, position + static_cast<std::int64_t>(got));
    if (piece < 0 && errno == EINTR) continue;
    if (piece <= 0) break;
    got += static_cast<std::size_t>(piece);
  }
  return got;
}

bool TDosStream::DoWrite(const void* buffer, std::size_t count) {
  if (descriptor_ < 0) return false;
  aheadCount_ = 0;
  std::size_t done = 0;
  while (done < count) {
    const ssize_t piece = ::pwrite(descriptor_, static_cast<const char*>(buffer) + done, count - done, position_);
    if (piece < 0 && errno == EINTR) continue;
    if (piece <= 0) return false;
    done += static_cast<std::size_t>(piece);
    position_ += piece;
  }
  return true;
}

bool TDosStream::DoSeek(std::int64_t position) {
  if (descriptor_ < 0 || position > DoGetSize()) return false;
  position_ = position;
  return true;
}

bool TDosStream::DoTruncate() {
  aheadCount_ = 0;
  return descriptor_ >= 0 && ::ftruncate(descriptor_, position_) == 0;
}

std::int64_t TDosStream::DoGetSize() const {
  if (readOnly_) return descriptor_ < 0 ? -1 : size_;
  struct stat info {};
  if (descriptor_ < 0 || ::fstat(descriptor_, &info) != 0) return -1;
  return info.st_size;
}

std::int64_t TDosStream::DoGetPos() const { return descriptor_ < 0 ? -1 : position_; }

}  // namespace ventrolo
