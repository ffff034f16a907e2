// A memory stream for large data: it keeps its bytes in chunks, so that growing never copies what
// was written and never needs one block of the whole size.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/stream.h"

namespace ventrolo {

class TLargeMemStream : public TBaseStream {
 public:
  static constexpr std::size_t kChunkSize = std::size_t{1} << 20;

  TLargeMemStream() = default;

 protected:
  std::size_t DoRead(void* buffer, std::size_t count) override;
  bool DoWrite(const void* buffer, std::size_t count) override;
  bool DoSeek(std::int64_t position) override;
  bool DoTruncate() override;
  std::int64_t DoGetSize() const override { return static_cast<std::int64_t>(size_); }
  std::int64_t DoGetPos() const override { return static_cast<std::int64_t>(position_); }

 private:
  std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
  std::size_t size_ = 0;
  std::size_t position_ = 0;
};

}  // namespace ventrolo
