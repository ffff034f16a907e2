#include "base/safe_file_stream.h"

#include <system_error>

#include "platform/system/safe_file.h"

namespace ventrolo {

TSafeFileStream::TSafeFileStream(const std::filesystem::path& target) : target_(target) {
  try {
    writer_ = std::make_unique<sys::SafeFileWriter>(target);
  } catch (const std::system_error& error) {
    Error(kStreamInitError, error.code().value());
  }
}

TSafeFileStream::~TSafeFileStream() = default;

bool TSafeFileStream::Close() {
  if (!writer_) return IsOK();
  if (IsOK()) {
    try {
      writer_->Commit();
    } catch (const std::system_error& error) {
      writer_.reset();
      Error(kStreamWriteError, error.code().value());
      return false;
    }
  }
  writer_.reset();
  return IsOK();
}

std::size_t TSafeFileStream::DoRead(void* buffer, std::size_t count) {
  if (!writer_) return 0;
  try {
    const auto got = writer_->ReadAt(static_cast<std::uint64_t>(position_), static_cast<char*>(buffer), count);
    position_ += static_cast<std::int64_t>(got);
    return got;
  } catch (const std::system_error&) {
    return 0;
  }
}

bool TSafeFileStream::DoWrite(const void* buffer, std::size_t count) {
  if (!writer_) return false;
  try {
    writer_->WriteAt(static_cast<std::uint64_t>(position_), std::string_view(static_cast<const char*>(buffer), count));
    position_ += static_cast<std::int64_t>(count);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

bool TSafeFileStream::DoSeek(std::int64_t position) {
  if (!writer_ || position < 0) return false;
  position_ = position;
  return true;
}

bool TSafeFileStream::DoTruncate() {
  if (!writer_) return false;
  try {
    writer_->Truncate(static_cast<std::uint64_t>(position_));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

std::int64_t TSafeFileStream::DoGetSize() const { return writer_ ? static_cast<std::int64_t>(writer_->Size()) : -1; }

std::int64_t TSafeFileStream::DoGetPos() const { return writer_ ? position_ : -1; }

}  // namespace ventrolo
