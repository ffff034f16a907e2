#include "spectra/oned/width_marks.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "ports/port/graph_port.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kListVersion = 1;
constexpr std::uint8_t kMarkVersion = 0;
constexpr std::int64_t kMarkBytes = 1 + 2 + 6 * 4;
constexpr std::int32_t kEndBar = 4;

std::int32_t Mapped(float value, float scale, float offset) { return RoundSingleClamped(value * scale + offset); }

}  // namespace

std::unique_ptr<TGraphFWHHList> TGraphFWHHList::Load(TBaseStream& stream) {
  auto list = std::make_unique<TGraphFWHHList>();
  stream.ReadByte();
  list->Flags = stream.ReadWord();
  const std::int32_t count = stream.ReadSmallInt();
  if (!stream.IsOK() || count < 0 || count > stream.Remaining() / kMarkBytes) {
    throw EFail("The width marks of a spectrum cannot be read");
  }
  for (std::int32_t i = 0; i < count; ++i) {
    TGraphFWHH mark;
    stream.ReadByte();
    mark.Flags = stream.ReadWord();
    for (float* value : {&mark.PeakX, &mark.X1, &mark.Y1, &mark.X2, &mark.Y2, &mark.HalfY})
      *value = stream.ReadSingle();
    if (!stream.IsOK()) throw EFail("The width marks of a spectrum cannot be read");
    list->Insert(mark);
  }
  return list;
}

void TGraphFWHHList::Store(TBaseStream& stream) const {
  if (Marks.size() > kMaxStored) throw EFail("A spectrum with more than 32767 width marks cannot be stored");
  stream.WriteByte(kListVersion);
  stream.WriteWord(Flags);
  stream.WriteSmallInt(static_cast<std::int16_t>(Marks.size()));
  for (const TGraphFWHH& mark : Marks) {
    stream.WriteByte(kMarkVersion);
    stream.WriteWord(mark.Flags);
    for (const float value : {mark.PeakX, mark.X1, mark.Y1, mark.X2, mark.Y2, mark.HalfY}) stream.WriteSingle(value);
  }
}

void TGraphFWHHList::Insert(const TGraphFWHH& mark) {
  const auto at = std::lower_bound(Marks.begin(), Marks.end(), mark.Key,
                                   [](const TGraphFWHH& held, std::int32_t key) { return held.Key < key; });
  Marks.insert(at, mark);
}

void TGraphFWHHList::SetFlags(std::uint16_t flags) {
  Flags = flags;
  for (TGraphFWHH& mark : Marks) {
    mark.Flags = flags;
    mark.DevX = mark.DevY = 0;
    mark.DevRect = {0, 0, 0, 0};
  }
}

void TGraphFWHHList::Layout(const TRRect& rect) {
  if (!(Flags & kShownBits)) return;
  MapRect = rect;
  TRPoint scale, offset;
  CalcRRectMapping(kViewFrame, rect, scale, offset);
  for (TGraphFWHH& mark : Marks) {
    mark.DevX = Mapped(mark.PeakX, scale.X, offset.X);
    mark.DevY = Mapped(mark.HalfY, scale.Y, offset.Y);
    const TRect box{Mapped(mark.X1, scale.X, offset.X), Mapped(mark.Y1, scale.Y, offset.Y),
                    Mapped(mark.X2, scale.X, offset.X), Mapped(mark.Y2, scale.Y, offset.Y)};
    mark.DevRect = {std::min(box.Left, box.Right), std::min(box.Top, box.Bottom), std::max(box.Left, box.Right),
                    std::max(box.Top, box.Bottom)};
  }
  PlotRect = rect;
}

void TGraphFWHHList::Paint(TGraphPort& port) const {
  if (!(Flags & kShownBits)) return;
  const TRect clip = RRectToRect(OrderedRRectCopy(MapRect));
  for (const TGraphFWHH& mark : Marks) {
    TRect c = mark.DevRect;
    // A box wholly beside, above or below the plot would only be pulled onto its edge.
    if (c.Right < clip.Left || c.Left > clip.Right || c.Bottom < clip.Top || c.Top > clip.Bottom) continue;
    const bool left =
        clip.Left<c.Left, top = clip.Top<c.Top, right = clip.Right> c.Right, bottom = clip.Bottom> c.Bottom;
    if (!left) c.Left = clip.Left;
    if (!top) c.Top = clip.Top;
    if (!right) c.Right = clip.Right;
    if (!bottom) c.Bottom = clip.Bottom;
    if (clip.Top < mark.DevY && mark.DevY < clip.Bottom) {
      port.Line(c.Left, mark.DevY, c.Right, mark.DevY);
      if (left) port.Line(c.Left, mark.DevY + kEndBar, c.Left, mark.DevY - kEndBar);
      if (right) port.Line(c.Right, mark.DevY + kEndBar, c.Right, mark.DevY - kEndBar);
    }
    if (clip.Left < mark.DevX && mark.DevX < clip.Right) {
      port.Line(mark.DevX, c.Top, mark.DevX, c.Bottom);
      if (mark.Y1 > mark.Y2 && bottom) port.Line(mark.DevX - 2, c.Bottom, mark.DevX + 3, c.Bottom);
      if (mark.Y1 < mark.Y2 && top) port.Line(mark.DevX - 2, c.Top, mark.DevX + 3, c.Top);
    }
  }
}

}  // namespace ventrolo
