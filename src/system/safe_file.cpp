#include "system/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "system/system_error.h"

namespace ventrolo::sys {

namespace {

constexpr int kTemporaryNameAttempts = 100;

std::filesystem::path ResolveTarget(const std::filesystem::path& target) {
  std::error_code ignored;
  if (std::filesystem::is_symlink(target, ignored)) {
    const auto resolved = std::filesystem::weakly_canonical(target, ignored);
    if (!ignored) return resolved;
  }
  return std::filesystem::absolute(target);
}

std::string RandomSuffix() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix(8, '0');
  for (char& c : suffix) c = kDigits[random() % kDigits.size()];
  return suffix;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // A folder that cannot be synced (some network file systems) still holds the renamed file.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

SafeFileWriter::SafeFileWriter(const std::filesystem::path& target, SafeFileOptions options)
    : target_(ResolveTarget(target)) {
  mode_t mode = options.newFileMode;
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0) mode = old.st_mode & 07777;
  // The rename would replace a file that the user may not write (a read-only document): refuse, and keep it.
  if (old.st_mode != 0 && S_ISREG(old.st_mode) && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
    ThrowSystemError("may not replace", target_);
  if (old.st_mode != 0 && !S_ISREG(old.st_mode) && !S_ISDIR(old.st_mode)) {
    fd_ = ::open(target_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) ThrowSystemError("cannot open", target_);
    inPlace_ = true;
    return;
  }
  const auto folder = target_.parent_path();
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  if (fd_ < 0) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) ThrowSystemError("cannot create a file in", folder);
    OpenNamedTemporary(mode);
  }
  // An existing file keeps its permissions exactly, whatever the umask.
  if (old.st_mode != 0) ::fchmod(fd_, mode);
}

void SafeFileWriter::OpenNamedTemporary(mode_t mode) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    auto name = target_.parent_path() / ("." + target_.filename().string() + "." + RandomSuffix() + ".part");
    fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ >= 0) {
      temporary_ = std::move(name);
      return;
    }
    if (errno != EEXIST) ThrowSystemError("cannot create a file beside", target_);
  }
  ThrowSystemError("cannot find a free temporary name beside", target_, EEXIST);
}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

void SafeFileWriter::Write(std::string_view bytes) { WriteAt(size_, bytes); }

void SafeFileWriter::WriteAt(std::uint64_t offset, std::string_view bytes) {
  if (fd_ < 0) ThrowSystemError("cannot write after saving", target_, EBADF);
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError("cannot write", target_);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += static_cast<std::uint64_t>(written);
    size_ = std::max(size_, offset);
  }
}

std::size_t SafeFileWriter::ReadAt(std::uint64_t offset, char* buffer, std::size_t count) {
  if (fd_ < 0) ThrowSystemError("cannot read after saving", target_, EBADF);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(fd_, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowSystemError("cannot read back", target_);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void SafeFileWriter::Truncate(std::uint64_t size) {
  if (fd_ < 0) ThrowSystemError("cannot write after saving", target_, EBADF);
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) ThrowSystemError("cannot cut", target_);
  size_ = size;
}

void SafeFileWriter::Commit() {
  if (fd_ < 0) ThrowSystemError("cannot save twice", target_, EBADF);
  if (inPlace_) {
    // Devices and pipes that keep nothing to sync say so; every byte has been taken already.
    const bool synced = ::fsync(fd_) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP;
    const int error = errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced) ThrowSystemError("cannot put on the disk", target_, error);
    if (!closed) ThrowSystemError("cannot close", target_);
    return;
  }
  // Some file systems report a full disk only when the data is flushed or the file closed.
  if (::fsync(fd_) != 0) ThrowSystemError("cannot put on the disk", target_);
  if (!temporary_) {
    // Give the unnamed file a name of its own first: linkat cannot replace an existing target.
    for (int attempt = 0; attempt < kTemporaryNameAttempts && !temporary_; ++attempt) {
      auto name = target_.parent_path() / ("." + target_.filename().string() + "." + RandomSuffix() + ".part");
      const std::string fdPath = "/proc/self/fd/" + std::to_string(fd_);
      if (::linkat(AT_FDCWD, fdPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        temporary_ = std::move(name);
      } else if (errno != EEXIST) {
        ThrowSystemError("cannot name the new content of", target_);
      }
    }
    if (!temporary_) ThrowSystemError("cannot find a free temporary name beside", target_, EEXIST);
  }
  if (::close(fd_) != 0) {
    fd_ = -1;
    ThrowSystemError("cannot close", target_);
  }
  fd_ = -1;
  if (::rename(temporary_->c_str(), target_.c_str()) != 0) ThrowSystemError("cannot replace", target_);
  temporary_.reset();
  SyncFolder(target_.parent_path());
}

void SafeFileWriter::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (temporary_) ::unlink(temporary_->c_str());
  temporary_.reset();
}

void WriteFileSafely(const std::filesystem::path& target, std::string_view bytes, SafeFileOptions options) {
  SafeFileWriter writer(target, options);
  writer.Write(bytes);
  writer.Commit();
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowSystemError("cannot open", path);
  }
  std::string content;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      ThrowSystemError("cannot read", path, error);
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return content;
}

}  // namespace ventrolo::sys
