#include "document/objects/record_length.h"

#include "base/stream.h"

namespace ventrolo {
namespace {

constexpr std::uint32_t kLongestShortLength = 255;
/// The byte that announces a 32-bit length.
constexpr std::uint8_t kLongLength = 0;

}  // namespace

void WriteRecordLength(TBaseStream& stream, std::uint32_t length) {
  if (length >= 1 && length <= kLongestShortLength) {
    stream.WriteByte(static_cast<std::uint8_t>(length));
    return;
  }
  stream.WriteByte(kLongLength);
  stream.WriteDWord(length);
}

std::uint32_t ReadRecordLength(TBaseStream& stream) {
  const std::uint8_t first = stream.ReadByte();
  return first != kLongLength ? first : stream.ReadDWord();
}

}  // namespace ventrolo
