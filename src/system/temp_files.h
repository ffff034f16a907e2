// Temporary files of this process. They live in a private folder (mode 0700) that is made on first use
// and removed with everything in it when the process exits. The folder holds a lock file that the process
// keeps locked while it runs; folders of the user whose lock is free were left by processes that died, in
// any process namespace, and are removed when the next process makes its own.
#pragma once

#include <filesystem>
#include <string_view>

namespace ventrolo::sys {

/// The prefix of the program's temporary file names.
inline constexpr std::string_view kTempFilePrefix = "QOR";

/// The lock file in each private folder, which its process keeps locked while it runs.
inline constexpr std::string_view kTempFolderLockName = ".lock";

/// The private folder; raises std::system_error when it cannot be made.
const std::filesystem::path& PrivateTempFolder();

/// Creates a new empty file in the private folder and answers its path: the prefix, the process id and a
/// counter in hexadecimal, then the extension (a "." is put in front when it has none). Raises
/// std::system_error when no file can be created.
std::filesystem::path CreateTempFile(std::string_view prefix = kTempFilePrefix, std::string_view extension = ".tmp");

/// A temporary file that is deleted when this object goes.
class TempFile {
 public:
  explicit TempFile(std::string_view extension = ".tmp") : path_(CreateTempFile(kTempFilePrefix, extension)) {}
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace ventrolo::sys
