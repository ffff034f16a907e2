#include "base/safe_file_stream.h"

#include <cerrno>
#include <system_error>

#include "system/safe_file.h"

namespace ventrolo {

TSafeFileStream::TSafeFileStream(const std::filesystem::path& target) : target_(target) {
  std::error_code ignored;
  replaces_ = std::filesystem::exists(target, ignored);
  try {
    writer_ = std::make_unique<sys::SafeFileWriter>(target);
  } catch (const std::system_error& error) {
    systemError_ = error.code().value();
    Error(kStreamInitError, systemError_);
  }
}

std::string TSafeFileStream::FailureText() const {
  std::string why;
  switch (systemError_) {
    case ENOSPC:
    case EDQUOT:
      why = "there is no space left on the disk";
      break;
    case EROFS:
      why = "the file system is read-only";
      break;
    case ENOENT:
    case ENOTDIR:
      why = "its folder does not exist";
      break;
    case EACCES:
    case EPERM:
      why = replaces_ ? "you may not write this file" : "you may not write in its folder";
      break;
    case 0:
      why = "the content could not be written";
      break;
    default:
      why = std::system_category().message(systemError_);
      break;
  }
  std::string text = target_.string() + " was not saved: " + why;
  if (replaces_) text += "; the file stays as it was";
  return text;
}

TSafeFileStream::~TSafeFileStream() = default;

bool TSafeFileStream::Close() {
  if (!writer_) return IsOK();
  if (IsOK()) {
    try {
      writer_->Commit();
    } catch (const std::system_error& error) {
      writer_.reset();
      systemError_ = error.code().value();
      Error(kStreamWriteError, systemError_);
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
  } catch (const std::system_error& error) {
    systemError_ = error.code().value();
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
  } catch (const std::system_error& error) {
    systemError_ = error.code().value();
    return false;
  }
}

std::int64_t TSafeFileStream::DoGetSize() const { return writer_ ? static_cast<std::int64_t>(writer_->Size()) : -1; }

std::int64_t TSafeFileStream::DoGetPos() const { return writer_ ? position_ : -1; }

}  // namespace ventrolo
