// Buffered streams: over another stream, over a file by name, and over a new temporary file.
// Buffered data reaches the device on Flush, on Close and, without a report, on destruction: a
// saver calls Close and looks at its answer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/dos_stream.h"
#include "base/stream.h"

namespace ventrolo {

class TCustomBufStream : public TBaseStream {
 public:
  static constexpr std::size_t kDefaultBufSize = 32768;

  /// A stream without a base reports kStreamNoBaseStream; a base in error passes its status on.
  TCustomBufStream(std::unique_ptr<TBaseStream> base, std::size_t bufSize = kDefaultBufSize);
  ~TCustomBufStream() override;

  TBaseStream* GetBaseStream() const { return base_.get(); }
  std::uint32_t GetFileDate() const override { return base_ ? base_->GetFileDate() : 0; }
  bool Close() override;

 protected:
  std::size_t DoRead(void* buffer, std::size_t count) override;
  bool DoWrite(const void* buffer, std::size_t count) override;
  bool DoSeek(std::int64_t position) override;
  bool DoTruncate() override;
  std::int64_t DoGetSize() const override;
  std::int64_t DoGetPos() const override;
  bool DoFlush() override;

 private:
  /// Writes the changed bytes of the buffer to the base.
  bool WriteBack();
  /// Empties the buffer and places it at the present position, or at the given one.
  bool Restart();
  bool RestartAt(std::int64_t position);
  /// Reads the base from the present position into the empty buffer.
  bool Fill();

  std::unique_ptr<TBaseStream> base_;
  std::vector<std::uint8_t> buffer_;
  std::int64_t bufferStart_ = 0;  // position in the base of buffer_[0]
  std::size_t valid_ = 0;         // bytes of the buffer that hold data
  std::size_t cursor_ = 0;        // present position within the buffer, never above valid_
  std::size_t dirtyFrom_ = 0;
  std::size_t dirtyTo_ = 0;  // changed bytes: [dirtyFrom_, dirtyTo_)
};

/// A buffered stream on a file by name.
class TBufStream : public TCustomBufStream {
 public:
  TBufStream(const std::filesystem::path& path, FileOpenMode mode, std::size_t bufSize = kDefaultBufSize);
};

/// A buffered stream on a new temporary file with a unique name, created for reading and writing and
/// deleted when the stream is destroyed.
class TTempFileStream : public TCustomBufStream {
 public:
  explicit TTempFileStream(std::size_t bufSize = kDefaultBufSize);
  ~TTempFileStream() override;

  const std::filesystem::path& Path() const { return path_; }

 private:
  TTempFileStream(std::filesystem::path path, std::size_t bufSize);
  std::filesystem::path path_;
};

}  // namespace ventrolo
