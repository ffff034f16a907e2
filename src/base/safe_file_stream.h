// A stream that saves a file without ever losing the old one. What is written goes beside the file; only
// Close, when the stream is still good, puts it in the file's place. A stream that failed (a full disk, a
// write error, a saver that set an error) or that goes without Close leaves the old file as it was. Savers
// use it in place of a file stream made with FileOpenMode::Create.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/stream.h"

namespace ventrolo {

namespace sys {
class SafeFileWriter;
}

class TSafeFileStream : public TBaseStream {
 public:
  /// A stream that cannot be opened has kStreamInitError, with the system's error number as its info.
  explicit TSafeFileStream(const std::filesystem::path& target);
  /// Without Close the old file stays.
  ~TSafeFileStream() override;

  const std::filesystem::path& Path() const { return target_; }
  /// Whether a file stood at the path when the stream was opened: the file that a failed save keeps.
  bool ReplacesAFile() const { return replaces_; }
  /// The system's error number of the last failure; 0 when there was none.
  int SystemError() const { return systemError_; }
  /// What a failed save tells the user: the path, why it failed and, where there was a file, that it stays.
  std::string FailureText() const;
  /// Puts the new content in the file's place when the stream is good, else drops it; answers IsOK().
  bool Close() override;

 protected:
  std::size_t DoRead(void* buffer, std::size_t count) override;
  bool DoWrite(const void* buffer, std::size_t count) override;
  bool DoSeek(std::int64_t position) override;
  bool DoTruncate() override;
  std::int64_t DoGetSize() const override;
  std::int64_t DoGetPos() const override;

 private:
  std::filesystem::path target_;
  std::unique_ptr<sys::SafeFileWriter> writer_;
  std::int64_t position_ = 0;
  bool replaces_ = false;
  int systemError_ = 0;
};

}  // namespace ventrolo
