// A stream on a file, by name and open mode. A file that cannot be opened leaves the stream with
// kStreamInitError (the system's error number as its info) instead of raising.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/stream.h"

namespace ventrolo {

/// The open modes; their values are the ones callers have always passed.
enum class FileOpenMode : std::uint8_t {
  Create = 1,     ///< a new empty file (an old one is replaced) for reading and writing
  Read = 2,       ///< an existing file for reading
  ReadWrite = 4,  ///< an existing file for reading and writing
};

class TDosStream : public TBaseStream {
 public:
  TDosStream(const std::filesystem::path& path, FileOpenMode mode);
  ~TDosStream() override;

  const std::filesystem::path& Path() const { return path_; }
  /// The modification time of the open file as a packed 32-bit date stamp (see docs/formats.md).
  std::uint32_t GetFileDate() const override;
  bool Close() override;
  /// Asks the system to put the file's data on the disk (not only in its caches); false when it cannot.
  bool SyncToDisk();
  /// Takes a lock on the open file between processes without waiting: shared ones exclude only an
  /// exclusive one. False when another process holds a lock that excludes it.
  bool TryLock(bool exclusive);

 protected:
  std::size_t DoRead(void* buffer, std::size_t count) override;
  bool DoWrite(const void* buffer, std::size_t count) override;
  bool DoSeek(std::int64_t position) override;
  bool DoTruncate() override;
  std::int64_t DoGetSize() const override;
  std::int64_t DoGetPos() const override;

 private:
  /// Reads at the position through the read-ahead buffer; a read as large as the buffer goes past it.
  std::size_t ReadAt(char* buffer, std::size_t count);
  std::size_t ReadFile(char* buffer, std::size_t count, std::int64_t position) const;

  std::filesystem::path path_;
  int descriptor_ = -1;
  std::int64_t position_ = 0;
  /// A file opened only to be read keeps the size it had when it was opened.
  bool readOnly_ = false;
  std::int64_t size_ = -1;
  /// The bytes of the file from aheadStart_ on, read ahead of what was asked; written bytes drop them.
  std::vector<char> ahead_;
  std::int64_t aheadStart_ = 0;
  std::size_t aheadCount_ = 0;
};

/// The 32-bit date stamp of a local time: seconds / 2 in bits 0-4, minutes 5-10, hours 11-15, day
/// 16-20, month 21-24, year - 1980 from bit 25. Times before 1980 give the stamp of 1 January 1980.
std::uint32_t PackFileDate(std::int64_t unixSeconds);

}  // namespace ventrolo
