#include "document/objects/stored_fields.h"

#include <array>

#include "base/stream.h"
#include "base/stream_errors.h"

namespace ventrolo {

bool WriteSmallCount(TBaseStream& stream, std::size_t count) {
  if (count > static_cast<std::size_t>(kMaxSmallCount)) {
    stream.Error(kStreamBadData, static_cast<std::int64_t>(count));
    return false;
  }
  stream.WriteSmallInt(static_cast<std::int16_t>(count));
  return true;
}

std::int32_t ReadCount(TBaseStream& stream, std::int64_t count, std::int64_t minItemBytes) {
  const std::int64_t remaining = stream.Remaining();
  if (!stream.IsOK()) return 0;
  if (count < 0 || (remaining >= 0 && count * minItemBytes > remaining)) {
    stream.Error(kStreamBadData, count);
    return 0;
  }
  return static_cast<std::int32_t>(count);
}

void WriteSmallValue(TBaseStream& stream, std::int32_t value) {
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
    stream.Error(kStreamBadData, value);
    return;
  }
  stream.WriteSmallInt(static_cast<std::int16_t>(value));
}

void WriteGUID(TBaseStream& stream, const sys::TGUID& guid) {
  const auto bytes = guid.ToBytes();
  stream.Write(bytes.data(), bytes.size());
}

sys::TGUID ReadGUID(TBaseStream& stream) {
  std::array<std::uint8_t, sys::TGUID::kStoredSize> bytes{};
  stream.Read(bytes.data(), bytes.size());
  return stream.IsOK() ? sys::TGUID::FromBytes(bytes) : sys::TGUID{};
}

}  // namespace ventrolo
