#include "store/buf_ole_stream.h"

#include <cstring>

#include "base/stream_errors.h"

namespace ventrolo {

namespace {

/// The stream of another program as a stream of ours.
class TByteStreamAdapter final : public TBaseStream {
 public:
  explicit TByteStreamAdapter(std::shared_ptr<IByteStream> stream) : stream_(std::move(stream)) {}
  const std::shared_ptr<IByteStream>& Stream() const { return stream_; }

 protected:
  std::size_t DoRead(void* buffer, std::size_t count) override { return stream_->Read(buffer, count); }
  bool DoWrite(const void* buffer, std::size_t count) override { return stream_->Write(buffer, count); }
  bool DoSeek(std::int64_t position) override { return stream_->Seek(position); }
  bool DoTruncate() override { return stream_->SetSize(stream_->Position()); }
  std::int64_t DoGetSize() const override { return stream_->Size(); }
  std::int64_t DoGetPos() const override { return stream_->Position(); }

 private:
  std::shared_ptr<IByteStream> stream_;
};

std::unique_ptr<TBaseStream> AdapterOf(std::shared_ptr<IByteStream> stream) {
  if (!stream) return nullptr;
  return std::make_unique<TByteStreamAdapter>(std::move(stream));
}

}  // namespace

std::size_t TMemoryByteStream::Read(void* buffer, std::size_t count) {
  const std::int64_t left = Size() - position_;
  const std::size_t got = left <= 0 ? 0 : std::min(count, static_cast<std::size_t>(left));
  if (got > 0) std::memcpy(buffer, bytes_.data() + position_, got);
  position_ += static_cast<std::int64_t>(got);
  return got;
}

bool TMemoryByteStream::Write(const void* buffer, std::size_t count) {
  const auto end = static_cast<std::size_t>(position_) + count;
  if (end > bytes_.size()) bytes_.resize(end);
  if (count > 0) std::memcpy(bytes_.data() + position_, buffer, count);
  position_ = static_cast<std::int64_t>(end);
  return true;
}

bool TMemoryByteStream::Seek(std::int64_t position) {
  if (position < 0) return false;
  position_ = position;
  return true;
}

bool TMemoryByteStream::SetSize(std::int64_t size) {
  if (size < 0) return false;
  bytes_.resize(static_cast<std::size_t>(size));
  position_ = std::min(position_, size);
  return true;
}

TBufOLEStream::TBufOLEStream(std::shared_ptr<IByteStream> stream, std::size_t bufSize)
    : TCustomBufStream(AdapterOf(std::move(stream)), bufSize) {
  // A missing stream is reported as a stream that could not be made.
  if (!GetBaseStream()) {
    Reset();
    Error(kStreamInitError);
  }
}

std::unique_ptr<TBufOLEStream> TBufOLEStream::CreateInMemory(std::size_t bufSize) {
  return std::make_unique<TBufOLEStream>(std::make_shared<TMemoryByteStream>(), bufSize);
}

std::shared_ptr<IByteStream> TBufOLEStream::GetIStream() const {
  auto* adapter = dynamic_cast<TByteStreamAdapter*>(GetBaseStream());
  return adapter ? adapter->Stream() : nullptr;
}

std::shared_ptr<IByteStream> TBufOLEStream::RewindAndGetIStream() {
  SeekTo(0);
  Flush();
  return GetIStream();
}

bool TBufOLEStream::DoFlush() {
  if (!TCustomBufStream::DoFlush()) return false;
  const std::shared_ptr<IByteStream> stream = GetIStream();
  if (stream && Status() == 0 && !stream->Commit()) {
    Error(kStreamWriteError);
    return false;
  }
  return true;
}

}  // namespace ventrolo
