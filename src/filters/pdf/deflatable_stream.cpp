#include "filters/pdf/deflatable_stream.h"

#include <zlib.h>

#include <array>

#include "base/exceptions.h"

namespace ventrolo {

namespace {
constexpr std::size_t kDeflateBufferSize = 16384;
}  // namespace

class TDeflatableStream::TCompressor {
 public:
  explicit TCompressor(TBaseStream& target) : target_(target) {
    if (deflateInit(&zstream_, Z_DEFAULT_COMPRESSION) != Z_OK) throw EFail("The compressor cannot start");
  }
  ~TCompressor() { deflateEnd(&zstream_); }
  TCompressor(const TCompressor&) = delete;
  TCompressor& operator=(const TCompressor&) = delete;

  bool Write(const void* buffer, std::size_t count) {
    zstream_.next_in = static_cast<Bytef*>(const_cast<void*>(buffer));
    zstream_.avail_in = static_cast<uInt>(count);
    written_ += static_cast<std::int64_t>(count);
    return Pump(Z_NO_FLUSH);
  }
  bool Finish() { return Pump(Z_FINISH); }
  std::int64_t Written() const { return written_; }

 private:
  bool Pump(int flush) {
    for (;;) {
      zstream_.next_out = out_.data();
      zstream_.avail_out = static_cast<uInt>(out_.size());
      const int result = deflate(&zstream_, flush);
      if (result == Z_STREAM_ERROR) return false;
      const std::size_t produced = out_.size() - zstream_.avail_out;
      if (produced > 0) target_.Write(out_.data(), produced);
      if (!target_.IsOK()) return false;
      if (flush == Z_FINISH ? result == Z_STREAM_END : zstream_.avail_in == 0 && zstream_.avail_out != 0) return true;
    }
  }

  TBaseStream& target_;
  z_stream zstream_{};
  std::array<Bytef, kDeflateBufferSize> out_{};
  std::int64_t written_ = 0;
};

TDeflatableStream::TDeflatableStream(TBaseStream& target) : target_(&target) {}

TDeflatableStream::TDeflatableStream(std::unique_ptr<TBaseStream> target)
    : target_(target.get()), ownedTarget_(std::move(target)) {}

TDeflatableStream::~TDeflatableStream() { SetCompress(false); }

void TDeflatableStream::SetCompress(bool on) {
  if (on == Compressing()) return;
  if (on) {
    compressor_ = std::make_unique<TCompressor>(*target_);
    return;
  }
  const bool finished = compressor_->Finish();
  compressor_.reset();
  if (!finished && IsOK()) Error(kStreamWriteError);
}

std::size_t TDeflatableStream::DoRead(void* buffer, std::size_t count) {
  if (compressor_) return 0;
  target_->Read(buffer, count);
  return target_->IsOK() ? count : 0;
}

bool TDeflatableStream::DoWrite(const void* buffer, std::size_t count) {
  if (compressor_) return compressor_->Write(buffer, count);
  target_->Write(buffer, count);
  return target_->IsOK();
}

bool TDeflatableStream::DoSeek(std::int64_t position) {
  if (compressor_) return false;
  target_->SeekTo(position);
  return target_->IsOK();
}

bool TDeflatableStream::DoTruncate() {
  if (compressor_) return false;
  target_->Truncate();
  return target_->IsOK();
}

std::int64_t TDeflatableStream::DoGetSize() const { return compressor_ ? compressor_->Written() : target_->GetSize(); }

std::int64_t TDeflatableStream::DoGetPos() const { return compressor_ ? compressor_->Written() : target_->GetPos(); }

bool TDeflatableStream::DoFlush() { return compressor_ ? true : target_->Flush(); }

}  // namespace ventrolo
