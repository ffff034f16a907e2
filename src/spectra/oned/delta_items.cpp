#include "spectra/oned/delta_items.h"

#include <cstdlib>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "ports/port/graph_port.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

/// The Greek capital delta in the symbol face.
constexpr std::string_view kDeltaSign = "D";

}  // namespace

void TDeltaGraphItem::Map(const TRPoint& scale, const TRPoint& offset) {
  const auto to = [](double value, float s, float o) {
    return RoundSingleClamped(static_cast<float>(static_cast<float>(value) * s) + o);
  };
  DevX1 = to(X1, scale.X, offset.X);
  DevX2 = to(X2, scale.X, offset.X);
  DevY1 = to(Y1, scale.Y, offset.Y);
  DevY2 = to(Y2, scale.Y, offset.Y);
}

void TDeltaGraphItem::Paint(TGraphPort& port) const {
  port.Line(DevX1, DevY1, DevX2, DevY2);
  const std::int32_t textWidth = port.TextWidth(Text);
  const std::string face = port.Font().Info().Name;
  port.Font().SetName("Symbol");
  const std::int32_t deltaWidth = port.TextWidth(kDeltaSign);
  const std::int32_t h = port.FontMetrics().Height;
  const std::int32_t tick = port.Pen().Info().Width / 2 + 5;
  std::int32_t x = DevX1, y = DevY1;
  if (DevX1 == DevX2) {
    port.Line(DevX1 - tick, DevY1, DevX1 + tick, DevY1);
    port.Line(DevX1 - tick, DevY2, DevX1 + tick, DevY2);
    x = DevX1 + tick;
    y = std::abs(DevY1 + DevY2 - h) / 2;
  } else if (DevY1 == DevY2) {
    port.Line(DevX1, DevY1 - tick, DevX1, DevY1 + tick);
    port.Line(DevX2, DevY2 - tick, DevX2, DevY2 + tick);
    x = std::abs(DevX1 + DevX2 - textWidth - deltaWidth) / 2;
    y = DevY1 - tick - h;
  }
  port.TextOut(x, y, kDeltaSign);
  port.Font().SetName(face);
  port.TextOut(x + deltaWidth, y, Text);
}

std::unique_ptr<TDeltaGraphItems> TDeltaGraphItems::Load(TBaseStream& stream) {
  auto list = std::make_unique<TDeltaGraphItems>();
  stream.BeginReadValueBlockEmpty();
  const std::int32_t count = stream.ReadLong();
  // An item takes at least 47 bytes, so a count beyond what is left is damage.
  if (!stream.IsOK() || count > stream.Remaining() / 47) throw EFail("The delta items of a spectrum are damaged");
  for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
    TDeltaGraphItem item;
    stream.BeginReadValueBlockEmpty();
    item.X1 = stream.ReadExtended();
    item.X2 = stream.ReadExtended();
    item.Y1 = stream.ReadExtended();
    item.Y2 = stream.ReadExtended();
    item.Text = stream.ReadStr();
    stream.EndReadBlock();
    list->Items.push_back(std::move(item));
  }
  stream.EndReadBlock();
  if (!stream.IsOK()) throw EFail("The delta items of a spectrum are damaged");
  return list;
}

void TDeltaGraphItems::Store(TBaseStream& stream) const {
  stream.BeginWriteValueBlock(nullptr, 0);
  stream.WriteLong(static_cast<std::int32_t>(Items.size()));
  for (const TDeltaGraphItem& item : Items) {
    stream.BeginWriteValueBlock(nullptr, 0);
    stream.WriteExtended(item.X1);
    stream.WriteExtended(item.X2);
    stream.WriteExtended(item.Y1);
    stream.WriteExtended(item.Y2);
    stream.WriteStr(item.Text);
    stream.EndWriteValueBlock();
  }
  stream.EndWriteValueBlock();
}

void TDeltaGraphItems::Layout(const TRRect& rect) {
  LayoutRect = rect;
  TRPoint scale, offset;
  CalcRRectMapping(kViewFrame, rect, scale, offset);
  for (TDeltaGraphItem& item : Items) item.Map(scale, offset);
}

void TDeltaGraphItems::Paint(TGraphPort& port) const {
  const TRRect r = OrderedRRectCopy(LayoutRect);
  const auto inside = [&r](std::int32_t x, std::int32_t y) {
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
  };
  for (const TDeltaGraphItem& item : Items) {
    if (inside(item.DevX1, item.DevY1) && inside(item.DevX2, item.DevY2)) item.Paint(port);
  }
}

}  // namespace ventrolo
