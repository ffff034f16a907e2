// Saving a file so that a failure never costs the old one. The new content goes to an unnamed file in the
// target's folder; only when every byte is written and on the disk does it take the target's name, in one
// rename. A full disk, a failed write or a killed process therefore leave the old file whole and no
// half-written file behind. A target that is no regular file (a device, a pipe) cannot be replaced by a
// rename: it is written in place.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include <filesystem>
#include <optional>
#include <string_view>

namespace ventrolo::sys {

struct SafeFileOptions {
  /// Permissions of a new file (before the umask); an existing file keeps its own.
  mode_t newFileMode = 0666;
};

class SafeFileWriter {
 public:
  /// Opens the new content beside the target; raises std::system_error when that is not possible, or when
  /// the target is a file that the user may not write. A target that is a symbolic link is saved through it.
  explicit SafeFileWriter(const std::filesystem::path& target, SafeFileOptions options = {});
  /// Without Commit the target stays as it was.
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  /// Appends the bytes; raises std::system_error when they cannot be written (a full disk among others).
  void Write(std::string_view bytes);
  /// Writes the bytes at an offset of the new content, as a stream that seeks back does.
  void WriteAt(std::uint64_t offset, std::string_view bytes);
  /// Reads what the new content holds at an offset; answers the number of bytes read.
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t count);
  /// Cuts the new content to a size.
  void Truncate(std::uint64_t size);
  std::uint64_t Size() const { return size_; }
  /// Puts the new content on the disk and gives it the target's name; raises std::system_error on failure,
  /// leaving the target as it was. Nothing can be written afterwards.
  void Commit();
  /// Drops the new content; the target stays as it was.
  void Abandon();

  const std::filesystem::path& Target() const { return target_; }

 private:
  void OpenNamedTemporary(mode_t mode);

  std::filesystem::path target_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  /// Set while the content lives under a temporary name instead of in an unnamed file.
  std::optional<std::filesystem::path> temporary_;
  /// The target is a device or pipe, open itself.
  bool inPlace_ = false;
};

/// The whole content in one call.
void WriteFileSafely(const std::filesystem::path& target, std::string_view bytes, SafeFileOptions options = {});

/// Reads a whole file; std::nullopt when it does not exist, std::system_error for other failures.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace ventrolo::sys
