#include "base/buf_stream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>

#include "system/temp_files.h"

namespace ventrolo {

namespace {

constexpr std::size_t kMinBufSize = 16;

/// A new empty file in the process's private temporary folder; empty when none can be made.
std::filesystem::path NewTempFile() {
  try {
    return sys::CreateTempFile();
  } catch (const std::system_error&) {
    return {};
  }
}

}  // namespace

TCustomBufStream::TCustomBufStream(std::unique_ptr<TBaseStream> base, std::size_t bufSize)
    : base_(std::move(base)), buffer_(std::max(bufSize, kMinBufSize)) {
  if (!base_) {
    Error(kStreamNoBaseStream, 0);
    return;
  }
  if (!base_->IsOK()) {
    Error(base_->Status(), base_->ErrorInfo());
    return;
  }
  bufferStart_ = base_->GetPos();
}

TCustomBufStream::~TCustomBufStream() {
  if (IsOK()) WriteBack();
}

bool TCustomBufStream::Close() {
  Flush();
  if (base_ && !base_->Close() && IsOK()) Error(base_->Status(), base_->ErrorInfo());
  return IsOK();
}

bool TCustomBufStream::WriteBack() {
  if (dirtyTo_ <= dirtyFrom_) return true;
  base_->SeekTo(bufferStart_ + static_cast<std::int64_t>(dirtyFrom_));
  base_->Write(buffer_.data() + dirtyFrom_, dirtyTo_ - dirtyFrom_);
  dirtyFrom_ = dirtyTo_ = 0;
  return base_->IsOK();
}

bool TCustomBufStream::Restart() { return RestartAt(DoGetPos()); }

bool TCustomBufStream::RestartAt(std::int64_t position) {
  if (!WriteBack()) return false;
  bufferStart_ = position;
  valid_ = cursor_ = 0;
  return true;
}

bool TCustomBufStream::Fill() {
  const std::int64_t left = base_->GetSize() - bufferStart_;
  if (left <= 0) return base_->IsOK();
  valid_ = static_cast<std::size_t>(std::min<std::int64_t>(left, std::ssize(buffer_)));
  base_->SeekTo(bufferStart_);
  base_->Read(buffer_.data(), valid_);
  if (!base_->IsOK()) valid_ = 0;
  return base_->IsOK();
}

std::size_t TCustomBufStream::DoRead(void* buffer, std::size_t count) {
  auto* target = static_cast<std::uint8_t*>(buffer);
  std::size_t got = 0;
  while (got < count) {
    if (cursor_ == valid_) {
      if (!Restart() || !Fill() || valid_ == 0) break;
    }
    const std::size_t piece = std::min(count - got, valid_ - cursor_);
    std::memcpy(target + got, buffer_.data() + cursor_, piece);
    cursor_ += piece;
    got += piece;
  }
  return got;
}

bool TCustomBufStream::DoWrite(const void* buffer, std::size_t count) {
  const auto* source = static_cast<const std::uint8_t*>(buffer);
  while (count > 0) {
    if (cursor_ == buffer_.size() && !Restart()) return false;
    const std::size_t piece = std::min(count, buffer_.size() - cursor_);
    std::memcpy(buffer_.data() + cursor_, source, piece);
    dirtyFrom_ = dirtyTo_ > dirtyFrom_ ? std::min(dirtyFrom_, cursor_) : cursor_;
    cursor_ += piece;
    dirtyTo_ = std::max(dirtyTo_, cursor_);
    valid_ = std::max(valid_, cursor_);
    source += piece;
    count -= piece;
  }
  return true;
}

bool TCustomBufStream::DoSeek(std::int64_t position) {
  if (position > DoGetSize()) return false;
  if (position >= bufferStart_ && position <= bufferStart_ + static_cast<std::int64_t>(valid_)) {
    cursor_ = static_cast<std::size_t>(position - bufferStart_);
    return true;
  }
  return RestartAt(position);
}

bool TCustomBufStream::DoTruncate() {
  if (!WriteBack()) return false;
  base_->SeekTo(DoGetPos());
  base_->Truncate();
  valid_ = cursor_;
  return base_->IsOK();
}

std::int64_t TCustomBufStream::DoGetSize() const {
  const std::int64_t baseSize = base_->GetSize();
  if (baseSize < 0) return -1;
  return std::max(baseSize, bufferStart_ + static_cast<std::int64_t>(valid_));
}

std::int64_t TCustomBufStream::DoGetPos() const { return bufferStart_ + static_cast<std::int64_t>(cursor_); }

bool TCustomBufStream::DoFlush() {
  const std::int64_t position = DoGetPos();
  const bool written = WriteBack() && base_->Flush();
  base_->SeekTo(position);
  return written && base_->IsOK();
}

TBufStream::TBufStream(const std::filesystem::path& path, FileOpenMode mode, std::size_t bufSize)
    : TCustomBufStream(std::make_unique<TDosStream>(path, mode), bufSize) {}

TTempFileStream::TTempFileStream(std::size_t bufSize) : TTempFileStream(NewTempFile(), bufSize) {}

TTempFileStream::TTempFileStream(std::filesystem::path path, std::size_t bufSize)
    : TCustomBufStream(path.empty() ? nullptr : std::make_unique<TDosStream>(path, FileOpenMode::Create), bufSize),
      path_(std::move(path)) {
  if (path_.empty()) {
    Reset();
    Error(kStreamInitError, 0);
  }
}

TTempFileStream::~TTempFileStream() {
  Close();
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove(path_, ignored);
}

}  // namespace ventrolo
