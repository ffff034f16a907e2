#include "spectra/filled_regions.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "ports/port/graph_port.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kHasYRange = 0x01;
// A stored region: its flag byte and two singles across, two more with a Y range.
constexpr std::uint16_t kRegionBytes = 1 + 2 * sizeof(float);
constexpr std::uint16_t kRegionWithYRangeBytes = kRegionBytes + 2 * sizeof(float);

}  // namespace

void TFilledRegion::Map(const TRPoint& scale, const TRPoint& offset) {
  DevX1 = RoundSingleClamped(X1 * scale.X + offset.X);
  DevX2 = RoundSingleClamped(X2 * scale.X + offset.X);
  if (Y.IsEmpty()) return;
  DevY1 = RoundSingleClamped(Y.Lo * scale.Y + offset.Y);
  DevY2 = RoundSingleClamped(Y.Hi * scale.Y + offset.Y);
}

void TFilledRegion::SetRect(const TRRect& area) {
  Rect = Y.IsEmpty() ? TRect{DevX1, RoundSingleClamped(area.Top), DevX2, RoundSingleClamped(area.Bottom)}
                     : TRect{DevX1, DevY1, DevX2, DevY2};
}

void TFilledRegion::Paint(const TRect& clip, TGraphPort& port) const {
  const std::int32_t x1 = std::max(DevX1, clip.Left), x2 = std::min(DevX2, clip.Right);
  const std::int32_t y1 = Y.IsEmpty() ? Rect.Top : std::max(DevY1, clip.Top);
  const std::int32_t y2 = Y.IsEmpty() ? Rect.Bottom : std::min(DevY2, clip.Bottom);
  if (x1 <= x2 && y1 <= y2) port.Rectangle(x1, y1, x2, y2);
}

std::unique_ptr<TFilledRegionList> TFilledRegionList::Load(TBaseStream& stream) {
  auto list = std::make_unique<TFilledRegionList>();
  stream.ReadByte();
  list->Color = static_cast<TColor>(stream.ReadLong()) ^ 0xFFFFFF;
  const std::int32_t count = stream.ReadSmallInt();
  if (!stream.IsOK() || count < 0) throw EFail("The filled regions of a spectrum are damaged");
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint16_t length = stream.ReadWord();
    const std::int64_t end = stream.GetPos() + length;
    if (!stream.IsOK() || end > stream.GetSize()) break;
    TFilledRegion region;
    const std::uint8_t flags = stream.ReadByte();
    region.X1 = stream.ReadSingle();
    region.X2 = stream.ReadSingle();
    if (flags & kHasYRange) {
      region.Y.Lo = stream.ReadSingle();
      region.Y.Hi = stream.ReadSingle();
    }
    if (!stream.IsOK() || stream.GetPos() > end) break;
    list->Regions.push_back(region);
    stream.SeekTo(end);
  }
  return list;
}

void TFilledRegionList::Store(TBaseStream& stream) const {
  if (Regions.size() > kMaxStored) throw EFail("A spectrum with more than 32767 filled regions cannot be stored");
  stream.WriteByte(0);
  stream.WriteLong(static_cast<std::int32_t>(Color ^ 0xFFFFFF));
  stream.WriteSmallInt(static_cast<std::int16_t>(Regions.size()));
  for (const TFilledRegion& region : Regions) {
    const bool yRange = !region.Y.IsEmpty();
    stream.WriteWord(yRange ? kRegionWithYRangeBytes : kRegionBytes);
    stream.WriteByte(yRange ? kHasYRange : 0);
    stream.WriteSingle(region.X1);
    stream.WriteSingle(region.X2);
    if (!yRange) continue;
    stream.WriteSingle(region.Y.Lo);
    stream.WriteSingle(region.Y.Hi);
  }
}

void TFilledRegionList::Add(float x1, float x2, TRange y) {
  TFilledRegion region;
  region.X1 = x1;
  region.X2 = x2;
  region.Y = y;
  Regions.push_back(region);
}

void TFilledRegionList::MapAll(const TRRect& rect) {
  Area = rect;
  TRPoint scale, offset;
  CalcRRectMapping(kViewFrame, rect, scale, offset);
  for (TFilledRegion& region : Regions) {
    region.Map(scale, offset);
    region.SetRect(rect);
  }
}

void TFilledRegionList::Paint(TGraphPort& port, bool xorMode) const {
  const TGrPenInfo pen = port.Pen().Info();
  const TGrBrushInfo brush = port.Brush().Info();
  const TColor color = xorMode ? Color ^ 0xFFFFFF : Color;
  if (xorMode) port.SetRop(kRopXor);
  port.Brush().SetSolid(color);
  port.Pen().SetSolid(1, color);
  const TRect clip = RRectToRect(OrderedRRectCopy(Area));
  for (const TFilledRegion& region : Regions) region.Paint(clip, port);
  if (xorMode) port.SetRop(kRopCopy);
  port.Pen().SetInfo(pen);
  port.Brush().SetInfo(brush);
}

}  // namespace ventrolo
