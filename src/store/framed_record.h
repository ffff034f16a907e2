// A framed piece of a stream: a 32-bit length that counts the whole record, a kind byte and the content,
// so that a reader can skip a piece that it does not understand or that another writer produced.
#pragma once

#include <cstdint>

#include "base/stream.h"

namespace ventrolo {

struct TLSRec {
  static constexpr std::uint32_t kHeaderSize = 5;
  /// Position of the record's first byte.
  std::int64_t Pos = 0;
  /// The record's length, its 5 header bytes included.
  std::uint32_t Size = 0;
  std::uint8_t Kind = 0;

  /// Reads the header at the stream's position; the stream then stands at the content. A length shorter
  /// than the header or longer than the stream reports kStreamBadData.
  static TLSRec ReadHeader(TBaseStream& stream);
  /// Puts the stream behind the record, whatever part of the content was read.
  void Skip(TBaseStream& stream) const;
  /// Writes a header with length 0; EndRecord fills it in.
  static TLSRec BeginRecord(TBaseStream& stream, std::uint8_t kind);
  void EndRecord(TBaseStream& stream);
};

}  // namespace ventrolo
