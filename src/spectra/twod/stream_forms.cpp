#include "spectra/twod/stream_forms.h"

#include <string>

#include "base/exceptions.h"

namespace ventrolo {

void WriteEmptyBlock(TBaseStream& stream) {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  marker.EndBlock();
}

void WriteInt16Field(TBaseStream& stream, std::int64_t value, std::string_view what) {
  if (value < INT16_MIN || value > INT16_MAX) {
    throw EFail(std::string(what) + " " + std::to_string(value) +
                " cannot be stored: the file keeps it in 16 bits (-32768 to 32767)");
  }
  stream.WriteSmallInt(static_cast<std::int16_t>(value));
}

bool EnterBlockWithData(TBaseStream& stream, TReadBlockBounds& block) {
  if (MarkedBlockHasData(stream)) {
    block = BeginReadMarkedBlock(stream);
    return stream.IsOK();
  }
  SkipMarkedBlock(stream);
  return false;
}

std::int64_t BoundedCount(TBaseStream& stream, std::int64_t count, std::int64_t minBytes) {
  if (!stream.IsOK()) return 0;
  const std::int64_t left = stream.Remaining();
  if (count < 0 || (left >= 0 && count > left / std::max<std::int64_t>(minBytes, 1))) {
    stream.Error(kStreamBadData, count);
    return 0;
  }
  return count;
}

void WriteRRect(TBaseStream& stream, const TRRect& rect) {
  for (const float edge : {rect.Left, rect.Top, rect.Right, rect.Bottom}) stream.WriteSingle(edge);
}

TRRect ReadRRect(TBaseStream& stream) {
  TRRect rect;
  rect.Left = stream.ReadSingle();
  rect.Top = stream.ReadSingle();
  rect.Right = stream.ReadSingle();
  rect.Bottom = stream.ReadSingle();
  return rect;
}

}  // namespace ventrolo
