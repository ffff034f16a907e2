#include "spectra/marked_regions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/styles/font_style.h"
#include "document/text/label/label_pieces.h"
#include "ports/port/graph_port.h"
#include "spectra/oned/peak_labels.h"
#include "spectra/rotation_port.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kExtStyle = 0x01;
constexpr std::uint8_t kExtStyleFrame = 0x02;
constexpr std::uint8_t kExtFrameEnd = 0x04;
constexpr std::uint8_t kExtAll = kExtStyle | kExtStyleFrame | kExtFrameEnd;

std::int32_t Round(float value) { return RoundSingleClamped(value); }

std::int32_t RoundEven(double value) {
  if (std::isnan(value)) return 0;
  return RoundHalfEven(std::clamp(value, -2147483647.0, 2147483647.0));
}

/// Whether the two boxes share some area.
bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

void MoveVertically(TRect& r, std::int32_t dy) {
  r.Top = SaturatedAdd(r.Top, dy);
  r.Bottom = SaturatedAdd(r.Bottom, dy);
}

void MoveHorizontally(TRect& r, std::int32_t dx) {
  r.Left = SaturatedAdd(r.Left, dx);
  r.Right = SaturatedAdd(r.Right, dx);
}

/// The lines one under another at the step they were measured with, each centred in the rectangle, the block
/// centred as a whole; each stays upright in a turned spectrum.
void DrawCentredLines(TGraphPort& port, const TRect& rect, std::string_view text) {
  const std::vector<std::string_view> lines = SplitTextLines(text);
  if (lines.size() < 2) return ReadableTextInRect(port, rect, text);
  const double step = port.FontMetrics().Height + port.Resolution() / 72.0;
  const std::int32_t block = RoundEven(step * static_cast<double>(lines.size()));
  const std::int32_t top = rect.Top + (rect.Height() - block) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::int32_t y = top + RoundEven(step * static_cast<double>(i));
    ReadableTextInRect(port, {rect.Left, y, rect.Right, top + RoundEven(step * static_cast<double>(i + 1))}, lines[i]);
  }
}

TRect SpanBox(const TMarkedRegion& region) {
  TRect r = region.Box;
  region.Span(r.Left, r.Right);
  return r;
}

}  // namespace

TMarkedRegion::TMarkedRegion(const TMarkedRegion& source)
    : Style(source.Style ? std::make_unique<TLabelDrawStyle>(*source.Style) : nullptr),
      Tag(source.Tag),
      Text(source.Text),
      X1(source.X1),
      X2(source.X2),
      Level(source.Level),
      FrameEnd(source.FrameEnd),
      DevX1(source.DevX1),
      DevX2(source.DevX2),
      DevLevel(source.DevLevel),
      DevFrameEnd(source.DevFrameEnd),
      Box(source.Box),
      Visible(source.Visible),
      Above(source.Above),
      Hidden(source.Hidden) {}

std::unique_ptr<TMarkedRegion> TMarkedRegion::Load(TBaseStream& stream) {
  auto region = std::make_unique<TMarkedRegion>();
  stream.ReadByte();
  region->X1 = stream.ReadSingle();
  region->X2 = stream.ReadSingle();
  region->Level = stream.ReadSingle();
  const std::string bytes = stream.ReadStr();
  if (!stream.IsOK()) throw EFail("A marked region of the spectrum cannot be read");
  const std::size_t zero = bytes.find('\0');
  region->Text = bytes.substr(0, zero);
  if (zero == std::string::npos || zero + 1 >= bytes.size()) return region;
  // The extension lies in the same length-counted string, after the text's zero byte.
  TMemStream extension(std::string_view(bytes).substr(zero + 1));
  std::uint8_t flags = 0;
  extension.BeginReadValueBlock(&flags, 1);
  if (flags & kExtStyle) {
    auto style = std::make_unique<TLabelDrawStyle>();
    style->Load(extension);
    if (flags & kExtStyleFrame) style->LoadFrame(extension);
    if (extension.IsOK()) region->Style = std::move(style);
  }
  if (flags & kExtFrameEnd) {
    const float frameEnd = extension.ReadSingle();
    if (extension.IsOK()) region->FrameEnd = frameEnd;
  }
  extension.EndReadBlock();
  return region;
}

void TMarkedRegion::Store(TBaseStream& stream) const {
  TMemStream extension;
  extension.BeginWriteReserved(1);
  const TLabelDrawStyle style = Style ? *Style : TLabelDrawStyle();
  style.Store(extension);
  style.StoreFrame(extension);
  extension.WriteSingle(FrameEnd);
  extension.EndWriteReserved(&kExtAll, 1);
  std::string bytes = Text.substr(0, Text.find('\0'));
  bytes.push_back('\0');
  bytes.append(extension.View());
  if (bytes.size() > TBaseStream::kMaxStr) throw EFail("The text of a marked region is too long to be stored");
  stream.WriteByte(0);
  stream.WriteSingle(X1);
  stream.WriteSingle(X2);
  stream.WriteSingle(Level);
  stream.WriteStr(bytes);
}

TLabelDrawStyle& TMarkedRegion::GetStyle() {
  if (!Style) Style = std::make_unique<TLabelDrawStyle>();
  return *Style;
}

void TMarkedRegion::Map(const TRPoint& scale, const TRPoint& offset) {
  Visible = false;
  DevX1 = Round(X1 * scale.X + offset.X);
  DevX2 = Round(X2 * scale.X + offset.X);
  DevLevel = Round(Level * scale.Y + offset.Y);
  DevFrameEnd = Round(FrameEnd * scale.Y + offset.Y);
}

void TMarkedRegion::Layout(const TRRect& area, const TFontStyle& font, bool keepVertical) {
  const bool callout = Style ? Style->Callout : TLabelDrawStyle().Callout;
  TFontStyle measure(Style && Style->Font ? *Style->Font : font.Info(), font.Resolution());
  const std::vector<std::string_view> lines = SplitTextLines(Text);
  std::int32_t width = 0;
  for (std::string_view line : lines) width = std::max(width, measure.TextWidth(line));
  const double lineHeight = measure.GetHeight() + measure.Resolution() / 72.0;
  std::int32_t th = RoundEven(lineHeight * static_cast<double>(lines.size()));
  const std::int32_t blank = measure.TextWidth(" ");
  TextWidth = width;
  std::int32_t x = DevX1;
  const std::int32_t w = DevX2 - DevX1;
  if (callout) {
    TextWidth += 3 * blank;
    th = measure.GetHeight() + th + RoundEven(1.5 * blank);
  } else {
    x = RoundEven((static_cast<double>(DevX1) + DevX2 - std::max(w, TextWidth)) / 2.0) + 1;
  }
  const std::int32_t bw = std::max(w, TextWidth);
  if (keepVertical) {
    Box.Left = x;
    Box.Right = SaturatedAdd(x, bw);
  } else if (Above) {
    const std::int32_t top = Round(area.Top);
    Box = {x, top, SaturatedAdd(x, bw), SaturatedAdd(top, th)};
  } else {
    const std::int32_t bottom = Round(area.Bottom);
    Box = {x, SaturatedAdd(bottom, -th), SaturatedAdd(x, bw), bottom};
  }
  const std::int32_t tx = callout ? x : x + RoundEven(std::max(w - TextWidth, 0) / 2.0);
  if (!keepVertical) Visible = static_cast<float>(TextWidth) < area.Width() && static_cast<float>(th) < area.Height();
  if (!keepVertical && !Visible) return;
  // The box keeps one blank from the left edge and touches the right edge at most.
  if (static_cast<float>(tx) < area.Left + static_cast<float>(blank)) {
    MoveHorizontally(Box, Round(area.Left - static_cast<float>(tx) + static_cast<float>(blank)));
  } else if (static_cast<float>(tx) + static_cast<float>(TextWidth) > area.Right) {
    MoveHorizontally(Box, -Round(static_cast<float>(tx) + static_cast<float>(TextWidth) - area.Right));
  }
}

void TMarkedRegion::Span(std::int32_t& x1, std::int32_t& x2) const {
  x1 = Visible ? std::min(DevX1, Box.Left) : DevX1;
  x2 = Visible ? std::max(DevX2, Box.Right) : DevX2;
}

void TMarkedRegion::Paint(TGraphPort& port, const TRect& clip) const {
  const std::int32_t x1 = std::max(DevX1, clip.Left), x2 = std::min(DevX2, clip.Right);
  if (x1 > x2) return;
  const TGrFontInfo font = port.Font().Info();
  const TGrPenInfo pen = port.Pen().Info();
  const TGrBrushInfo brush = port.Brush().Info();
  const TLabelDrawStyle defaults;
  const TLabelDrawStyle& style = Style ? *Style : defaults;
  if (style.Font) port.Font().SetInfo(*style.Font);
  const std::int32_t h = port.FontMetrics().Height;
  const std::int32_t halfBlank = port.TextWidth(" ") / 2;
  TRect text = Box;
  if (style.Callout) {
    if (Above) {
      text.Bottom -= h;
    } else {
      text.Top += h;
    }
    text.Right = text.Left + TextWidth;
    text = {text.Left + halfBlank, text.Top + halfBlank, text.Right - halfBlank, text.Bottom - halfBlank};
    MoveVertically(text, Above ? halfBlank : -halfBlank);
  } else {
    text.Left -= 5;
    text.Right += 5;
  }
  // Off the device a box has negative coordinates; through a turned port they are the unturned frame's, where
  // a box above the plot may well lie at negative y and still on the page.
  const bool onDevice = TurningPort(port) != nullptr || (text.Top >= 0 && text.Bottom >= 0);
  if (text.Top < text.Bottom && onDevice) {
    if (style.Callout && style.CalloutPen) port.Pen().SetInfo(*style.CalloutPen);
    // The port's brush, hollow for a transparent style; the spectrum holds its background brush here.
    TGrBrushInfo fill = brush;
    fill.Kind = style.Transparent ? kBrushNone : kBrushSolid;
    port.Brush().SetInfo(fill);
    const std::int32_t q = h / 4;
    const std::int32_t y = Above ? Box.Bottom : Box.Top;
    if (style.Framed) {
      const TGrPenInfo outline = port.Pen().Info();
      port.Pen().SetInfo(style.FramePen);
      port.FrameRect(x1, y, x2, DevFrameEnd);
      port.Pen().SetInfo(outline);
    } else {
      port.Line(x1, y, x2, y);
      const std::int32_t tick = Above ? y + q : y - q;
      if (DevX1 >= x1) port.Line(x1, y, x1, tick);
      if (DevX2 <= x2) port.Line(x2, y, x2, tick);
    }
    if (Visible) {
      const std::int32_t l = text.Left, t = text.Top, r = text.Right, b = text.Bottom, w = r - l;
      const std::int32_t p6 = r - TrueRound(0.6 * w), p8 = r - TrueRound(0.8 * w);
      if (style.Callout && Above) {
        const TPoint shape[] = {{l, t}, {r, t}, {r, b}, {p6, b}, {x1, Box.Bottom - 1}, {p8, b}, {l, b}, {l, t}};
        port.Polygon(shape);
      } else if (style.Callout) {
        const TPoint shape[] = {{l, b}, {r, b}, {r, t}, {p6, t}, {x1, Box.Top + 1}, {p8, t}, {l, t}, {l, b}};
        port.Polygon(shape);
      } else if (!style.Transparent) {
        const TGrPenInfo outline = port.Pen().Info();
        port.Pen().SetInfo({0, kPenNone, 0});
        port.Rectangle(l + 1, t + 1, r - 1, b - 1);
        port.Pen().SetInfo(outline);
      }
      DrawCentredLines(port, text, Text);
    }
  }
  port.Font().SetInfo(font);
  port.Pen().SetInfo(pen);
  port.Brush().SetInfo(brush);
}

TGrRegionList::TGrRegionList(const TGrRegionList& source) {
  for (const auto& region : source.Regions) Insert(std::make_unique<TMarkedRegion>(*region));
}

void TGrRegionList::Insert(std::unique_ptr<TMarkedRegion> region) {
  const float width = region->X2 - region->X1;
  const auto at = std::lower_bound(Regions.begin(), Regions.end(), width,
                                   [](const auto& other, float w) { return other->X2 - other->X1 < w; });
  Regions.insert(at, std::move(region));
}

std::unique_ptr<TGrRegionList> TGrRegionList::Load(TBaseStream& stream) {
  auto list = std::make_unique<TGrRegionList>();
  stream.ReadByte();
  const std::int32_t count = stream.ReadSmallInt();
  if (!stream.IsOK() || count < 0) throw EFail("The marked regions of the spectrum cannot be read");
  for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
    try {
      list->Regions.push_back(TMarkedRegion::Load(stream));
    } catch (const EFail&) {
      break;
    }
  }
  return list;
}

void TGrRegionList::Store(TBaseStream& stream) const {
  if (Regions.size() > kMaxStored) throw EFail("A spectrum with more than 32767 marked regions cannot be stored");
  stream.WriteByte(0);
  stream.WriteSmallInt(static_cast<std::int16_t>(Regions.size()));
  for (const auto& region : Regions) region->Store(stream);
}

bool TGrRegionList::AnyAbove() const {
  return std::any_of(Regions.begin(), Regions.end(), [](const auto& region) { return region->Above; });
}

bool TGrRegionList::AnyBelow() const {
  return std::any_of(Regions.begin(), Regions.end(), [](const auto& region) { return !region->Above; });
}

void TGrRegionList::ReserveMargins(TRRect& r, const TFontStyle* font, float divisor, float bottomMargin,
                                   float topMargin) {
  Area = r;
  StackArea = r;
  if (Regions.empty() || !font) return;
  const bool above = AnyAbove(), below = AnyBelow();
  float t = above ? topMargin : 0.0f;
  float b = below ? bottomMargin : 0.0f;
  const float h = r.Bottom - r.Top;
  const float half = h / divisor;
  // Both margins at 0 leave nothing to scale, even over a rectangle of negative height.
  if (half > h - (t + b) && t + b > 0.0f) {
    const float factor = (h - half) / (t + b);
    t *= factor;
    b *= factor;
  }
  HasRegions = true;
  if (above) r.Top += t;
  if (below) r.Bottom -= b;
}

void TGrRegionList::MapAll(const TRRect& rect, const TFontStyle& font) {
  TRPoint scale, offset;
  CalcRRectMapping(kViewFrame, rect, scale, offset);
  const std::int32_t top = RoundEven(rect.Top), bottom = RoundEven(rect.Bottom);
  for (const auto& region : Regions) {
    region->Map(scale, offset);
    if (region->Above) {
      region->DevLevel = std::max(region->DevLevel, top);
      region->DevFrameEnd = std::min(region->DevFrameEnd, bottom);
    } else {
      region->DevLevel = std::min(region->DevLevel, bottom);
      region->DevFrameEnd = std::max(region->DevFrameEnd, top);
    }
    region->Layout(StackArea, font, false);
  }
}

void TGrRegionList::Stack(const TGraphLabelList& labels, const TFontStyle& font, bool& changed, float& bottomMargin,
                          float& topMargin) {
  const std::int32_t g = (font.GetHeight() / 4) * 3;
  changed = false;
  bottomMargin = 0;
  topMargin = 0;
  const TRRect saved = StackArea;
  for (const auto& region : Regions) {
    if (region->Hidden) continue;
    std::int32_t x1 = 0, x2 = 0;
    region->Span(x1, x2);
    if (region->Above) {
      const std::int32_t y =
          std::min(SaturatedAdd(labels.SpanLimit(x1, x2, true), -g), SaturatedAdd(region->DevLevel, -g));
      MoveVertically(region->Box, y - region->Box.Bottom);
    } else {
      const std::int32_t y =
          std::max(SaturatedAdd(labels.SpanLimit(x1, x2, false), g), SaturatedAdd(region->DevLevel, g));
      MoveVertically(region->Box, y - region->Box.Top);
    }
  }
  for (std::size_t i = 0; i < Regions.size(); ++i) {
    TMarkedRegion& region = *Regions[i];
    if (!region.Visible) continue;
    TRect r = SpanBox(region);
    if (region.Above) {
      std::int32_t y = r.Bottom;
      for (std::size_t j = 0; j < i; ++j) {
        const TMarkedRegion& earlier = *Regions[j];
        if (!earlier.Above || !Overlap(SpanBox(earlier), r)) continue;
        y = std::min(y, SaturatedAdd(earlier.Visible ? earlier.Box.Top : earlier.Box.Bottom, -g));
        MoveVertically(r, y - r.Bottom);
      }
      const float top = static_cast<float>(y - r.Height());
      if (top < StackArea.Top) {
        StackArea.Top = top;
        changed = true;
      }
      MoveVertically(region.Box, y - region.Box.Bottom);
    } else {
      std::int32_t y = r.Top;
      for (std::size_t j = 0; j < i; ++j) {
        const TMarkedRegion& earlier = *Regions[j];
        if (earlier.Above || !Overlap(SpanBox(earlier), r)) continue;
        y = std::max(y, SaturatedAdd(earlier.Visible ? earlier.Box.Bottom : earlier.Box.Top, g));
        MoveVertically(r, y - r.Top);
      }
      const float bottom = static_cast<float>(y + r.Height());
      if (bottom > StackArea.Bottom) {
        StackArea.Bottom = bottom;
        changed = true;
      }
      MoveVertically(region.Box, y - region.Box.Top);
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (Overlap(Regions[j]->Box, region.Box)) Regions[j]->Visible = false;
    }
  }
  topMargin = saved.Top - StackArea.Top;
  bottomMargin = StackArea.Bottom - saved.Bottom;
}

void TGrRegionList::Paint(TGraphPort& port, const TRect& clip) const {
  if (!HasRegions) return;
  const std::int32_t top = Round(Area.Top) - 1, bottom = Round(Area.Bottom) + 1;
  for (const auto& region : Regions) {
    if (region->Box.Top >= top && region->Box.Bottom <= bottom) region->Paint(port, clip);
  }
}

}  // namespace ventrolo
