// The output stream of a PDF file: it passes bytes to its target as they are, or, between SetCompress(true)
// and SetCompress(false), deflates them (zlib, default level) into the target. While compressing, the
// position is the count of uncompressed bytes written since compression began, and seeking or truncating
// reports an error; otherwise every operation acts on the target.
#pragma once

#include <memory>

#include "base/stream.h"

namespace ventrolo {

class TDeflatableStream : public TBaseStream {
 public:
  /// Over a target that the caller keeps.
  explicit TDeflatableStream(TBaseStream& target);
  /// Over a target that the stream frees.
  explicit TDeflatableStream(std::unique_ptr<TBaseStream> target);
  ~TDeflatableStream() override;

  /// Switching to the state it has does nothing; switching off finishes the compressed data.
  void SetCompress(bool on);
  bool Compressing() const { return compressor_ != nullptr; }

 protected:
  std::size_t DoRead(void* buffer, std::size_t count) override;
  bool DoWrite(const void* buffer, std::size_t count) override;
  bool DoSeek(std::int64_t position) override;
  bool DoTruncate() override;
  std::int64_t DoGetSize() const override;
  std::int64_t DoGetPos() const override;
  bool DoFlush() override;

 private:
  class TCompressor;

  TBaseStream* target_;
  std::unique_ptr<TBaseStream> ownedTarget_;
  std::unique_ptr<TCompressor> compressor_;
};

}  // namespace ventrolo
