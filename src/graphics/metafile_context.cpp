#include "graphics/metafile_context.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/metafile_records.h"
#include "graphics/raster_image.h"

namespace ventrolo {
namespace {

constexpr std::int64_t kMinCoord = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kMaxCoord = std::numeric_limits<std::int16_t>::max();
constexpr std::size_t kMaxCount = 32767;
/// A saved state's index in RESTOREDC: the one saved last.
constexpr std::int16_t kLastSavedState = -1;
constexpr std::uint16_t kUsageRgbColors = 0;
constexpr std::uint32_t kRopSrcInvert = 0x00660046;
constexpr std::uint16_t kBitmapPlanes = 1;
constexpr std::uint16_t kDirectBits = 24;
constexpr int kPatternSide = 8;
constexpr std::uint16_t kMonochromeBits = 1;
constexpr std::uint16_t kTextAlignTopLeft = 0;
constexpr std::uint16_t kR2XorPen = 7;
constexpr std::uint16_t kR2CopyPen = 13;
constexpr std::uint16_t kFontQualityProof = 2;

std::uint16_t PenStyleCode(TDevicePenStyle style) {
  switch (style) {
    case TDevicePenStyle::Null:
      return wmf::kPenStyleNull;
    case TDevicePenStyle::Dash:
      return 1;
    case TDevicePenStyle::Dot:
      return 2;
    case TDevicePenStyle::DashDot:
      return 3;
    case TDevicePenStyle::DashDotDot:
      return 4;
    case TDevicePenStyle::InsideFrame:
      return wmf::kPenStyleInsideFrame;
    case TDevicePenStyle::Solid:
      break;
  }
  return wmf::kPenStyleSolid;
}

std::uint16_t HatchCode(THatchStyle hatch) {
  switch (hatch) {
    case THatchStyle::Horizontal:
      return 0;
    case THatchStyle::Vertical:
      return 1;
    case THatchStyle::FDiagonal:
      return 2;
    case THatchStyle::BDiagonal:
      return 3;
    case THatchStyle::Cross:
      return 4;
    case THatchStyle::DiagCross:
      return 5;
  }
  return 0;
}

std::uint32_t ColorRef(TColor color) { return ResolveColor(color) & 0xFFFFFF; }

/// A length through one axis of the mapping; always positive for a positive length.
int ScaledLength(int logical, int viewport, int window) {
  if (window == 0) return logical;
  return static_cast<int>(std::lround(std::abs(static_cast<double>(logical) * viewport / window)));
}

std::size_t PaddedRow(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

}  // namespace

/// One record being assembled: its function and its parameters, little-endian.
class TMetafileContext::TRecord {
 public:
  explicit TRecord(std::uint16_t function) : function_(function) {}

  TRecord& Word(std::uint16_t value) {
    params_.push_back(static_cast<std::uint8_t>(value));
    params_.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
  }
  TRecord& Short(std::int16_t value) { return Word(static_cast<std::uint16_t>(value)); }
  TRecord& DWord(std::uint32_t value) {
    Word(static_cast<std::uint16_t>(value));
    return Word(static_cast<std::uint16_t>(value >> 16));
  }
  TRecord& Byte(std::uint8_t value) {
    params_.push_back(value);
    return *this;
  }
  TRecord& Bytes(std::span<const std::uint8_t> bytes) {
    params_.insert(params_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  /// Parameters end on a whole word.
  TRecord& Pad() {
    if (params_.size() % 2 != 0) params_.push_back(0);
    return *this;
  }

  std::uint16_t Function() const { return function_; }
  const std::vector<std::uint8_t>& Params() const { return params_; }

 private:
  std::uint16_t function_;
  std::vector<std::uint8_t> params_;
};

TMetafileContext::TMetafileContext(int pixels_per_inch) : pixels_per_inch_(pixels_per_inch) {
  bytes_.resize(wmf::kHeaderBytes, 0);
  // Text keeps what lies behind it and is placed by the top-left corner of its first character.
  Emit(TRecord(wmf::kSetBkMode).Word(wmf::kBkTransparent));
  Emit(TRecord(wmf::kSetTextAlign).Word(kTextAlignTopLeft));
}

TMetafileContext::~TMetafileContext() = default;

void TMetafileContext::SetMapMode(std::uint16_t mode) { Emit(TRecord(wmf::kSetMapMode).Word(mode)); }

void TMetafileContext::SetWindowOrg(TPoint origin) {
  Emit(TRecord(wmf::kSetWindowOrg).Short(Coord(origin.Y)).Short(Coord(origin.X)));
}

void TMetafileContext::SetWindowExt(TPoint extent) {
  window_ext_ = extent;
  Emit(TRecord(wmf::kSetWindowExt).Short(Coord(extent.Y)).Short(Coord(extent.X)));
}

std::vector<std::uint8_t> TMetafileContext::Finish() {
  if (finished_) return {};
  Emit(TRecord(wmf::kEof));
  finished_ = true;
  const auto put16 = [this](std::size_t at, std::uint32_t value) {
    bytes_[at] = static_cast<std::uint8_t>(value);
    bytes_[at + 1] = static_cast<std::uint8_t>(value >> 8);
  };
  const auto words = static_cast<std::uint32_t>(bytes_.size() / 2);
  put16(0, wmf::kMemoryMetafile);
  put16(2, wmf::kHeaderWords);
  put16(4, wmf::kMetafileVersion);
  put16(6, words & 0xFFFF);
  put16(8, words >> 16);
  put16(10, static_cast<std::uint32_t>(std::min<std::size_t>(slots_used_, 0xFFFF)));
  put16(12, largest_record_ & 0xFFFF);
  put16(14, largest_record_ >> 16);
  put16(16, 0);
  return std::move(bytes_);
}

TRect TMetafileContext::DeviceBounds() const { return {0, 0, std::abs(window_ext_.X), std::abs(window_ext_.Y)}; }

// --- Records ----------------------------------------------------------------------------------------------------

void TMetafileContext::Emit(const TRecord& record) {
  if (!Recording()) return;
  const std::size_t bytes = wmf::kRecordHeaderBytes + record.Params().size();
  const auto words = static_cast<std::uint32_t>(bytes / 2);
  largest_record_ = std::max(largest_record_, words);
  const std::uint8_t head[wmf::kRecordHeaderBytes] = {static_cast<std::uint8_t>(words),
                                                      static_cast<std::uint8_t>(words >> 8),
                                                      static_cast<std::uint8_t>(words >> 16),
                                                      static_cast<std::uint8_t>(words >> 24),
                                                      static_cast<std::uint8_t>(record.Function()),
                                                      static_cast<std::uint8_t>(record.Function() >> 8)};
  bytes_.insert(bytes_.end(), std::begin(head), std::end(head));
  bytes_.insert(bytes_.end(), record.Params().begin(), record.Params().end());
}

std::int16_t TMetafileContext::Coord(std::int64_t value) {
  if (value < kMinCoord || value > kMaxCoord) {
    overflowed_ = true;
    value = std::clamp(value, kMinCoord, kMaxCoord);
  }
  return static_cast<std::int16_t>(value);
}

std::uint16_t TMetafileContext::Count(std::size_t value, std::size_t limit) {
  if (value > limit) {
    overflowed_ = true;
    value = limit;
  }
  return static_cast<std::uint16_t>(value);
}

TPoint TMetafileContext::Recorded(TPoint logical) const { return ToDevice(logical); }

TRect TMetafileContext::RecordedRect(const TRect& logical) const {
  const TPoint a = Recorded({logical.Left, logical.Top});
  const TPoint b = Recorded({logical.Right, logical.Bottom});
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

int TMetafileContext::RecordedWidth(int logical) const {
  return ScaledLength(logical, state_.mapping.ViewportExt.X, state_.mapping.WindowExt.X);
}

int TMetafileContext::RecordedHeight(int logical) const {
  return ScaledLength(logical, state_.mapping.ViewportExt.Y, state_.mapping.WindowExt.Y);
}

void TMetafileContext::PointsRecord(std::uint16_t function, std::span<const TPoint> points) {
  TRecord record(function);
  record.Word(Count(points.size(), kMaxCount));
  for (std::size_t i = 0; i < std::min(points.size(), kMaxCount); ++i) {
    const TPoint p = Recorded(points[i]);
    record.Short(Coord(p.X)).Short(Coord(p.Y));
  }
  Emit(record);
}

void TMetafileContext::RectRecord(std::uint16_t function, const TRect& recorded) {
  Emit(TRecord(function)
           .Short(Coord(recorded.Bottom))
           .Short(Coord(recorded.Right))
           .Short(Coord(recorded.Top))
           .Short(Coord(recorded.Left)));
}

// --- Objects ----------------------------------------------------------------------------------------------------

void TMetafileContext::SelectNew(const TRecord& create, int& slot) {
  if (!Recording()) return;
  const auto free = std::find(slot_refs_.begin(), slot_refs_.end(), 0);
  const auto index = static_cast<int>(free - slot_refs_.begin());
  if (free == slot_refs_.end()) slot_refs_.push_back(0);
  slots_used_ = std::max(slots_used_, slot_refs_.size());
  Emit(create);
  slot_refs_[static_cast<std::size_t>(index)] = 1;
  Emit(TRecord(wmf::kSelectObject).Word(static_cast<std::uint16_t>(index)));
  const int previous = slot;
  slot = index;
  Release(previous);
}

void TMetafileContext::Release(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slot_refs_.size()) return;
  if (--slot_refs_[static_cast<std::size_t>(slot)] > 0) return;
  Emit(TRecord(wmf::kDeleteObject).Word(static_cast<std::uint16_t>(slot)));
}

void TMetafileContext::PenRecord() {
  const TDevicePen& pen = state_.pen;
  TRecord record(wmf::kCreatePenIndirect);
  record.Word(PenStyleCode(pen.Style)).Short(Coord(RecordedWidth(pen.Width))).Short(0).DWord(ColorRef(pen.Color));
  SelectNew(record, state_.pen_slot);
}

void TMetafileContext::BrushRecord() {
  const TDeviceBrush& brush = state_.brush;
  if (brush.Style == TDeviceBrushStyle::Pattern) {
    // The eight rows as a two-colour bitmap: set bits in the brush colour, clear bits white.
    TRecord record(wmf::kDibCreatePatternBrush);
    record.Word(wmf::kBrushStyleDibPattern).Word(kUsageRgbColors);
    const std::size_t row = PaddedRow(kPatternSide, kMonochromeBits);
    record.DWord(wmf::kBitmapInfoHeaderBytes)
        .DWord(kPatternSide)
        .DWord(kPatternSide)
        .Word(kBitmapPlanes)
        .Word(kMonochromeBits)
        .DWord(0)
        .DWord(static_cast<std::uint32_t>(row * kPatternSide))
        .DWord(0)
        .DWord(0)
        .DWord(2)
        .DWord(0);
    const TColor color = ResolveColor(brush.Color);
    record.Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0);
    record.Byte(BlueOf(color)).Byte(GreenOf(color)).Byte(RedOf(color)).Byte(0);
    for (int y = kPatternSide - 1; y >= 0; --y) {
      record.Byte(brush.Pattern[static_cast<std::size_t>(y)]);
      for (std::size_t i = 1; i < row; ++i) record.Byte(0);
    }
    SelectNew(record, state_.brush_slot);
    return;
  }
  std::uint16_t style = wmf::kBrushStyleSolid;
  if (brush.Style == TDeviceBrushStyle::Null) style = wmf::kBrushStyleNull;
  if (brush.Style == TDeviceBrushStyle::Hatched) style = wmf::kBrushStyleHatched;
  SelectNew(TRecord(wmf::kCreateBrushIndirect).Word(style).DWord(ColorRef(brush.Color)).Word(HatchCode(brush.Hatch)),
            state_.brush_slot);
}

void TMetafileContext::FontRecord() {
  const TFontRequest& font = state_.font->Request();
  const int height = font.Height < 0 ? -RecordedHeight(-font.Height) : RecordedHeight(font.Height);
  TRecord record(wmf::kCreateFontIndirect);
  record.Short(Coord(height))
      .Short(Coord(RecordedWidth(font.Width)))
      .Short(Coord(font.Escapement))
      .Short(Coord(font.Escapement))
      .Short(Coord(font.Weight))
      .Byte(font.Italic ? 1 : 0)
      .Byte(font.Underline ? 1 : 0)
      .Byte(font.StrikeOut ? 1 : 0)
      .Byte(IsSymbolFace(font.Face) ? wmf::kSymbolCharset : wmf::kAnsiCharset)
      .Byte(0)
      .Byte(0)
      .Byte(kFontQualityProof)
      .Byte(0);
  const std::size_t length = std::min<std::size_t>(font.Face.size(), wmf::kFaceNameBytes - 1);
  record.Bytes({reinterpret_cast<const std::uint8_t*>(font.Face.data()), length}).Byte(0).Pad();
  SelectNew(record, state_.font_slot);
}

// --- State ------------------------------------------------------------------------------------------------------

void TMetafileContext::SaveState() {
  Emit(TRecord(wmf::kSaveDC));
  for (const int slot : {state_.pen_slot, state_.brush_slot, state_.font_slot}) {
    if (slot >= 0) ++slot_refs_[static_cast<std::size_t>(slot)];
  }
  saved_.push_back(state_);
}

void TMetafileContext::RestoreState() {
  if (saved_.empty()) return;
  Emit(TRecord(wmf::kRestoreDC).Short(kLastSavedState));
  const TState current = state_;
  state_ = std::move(saved_.back());
  saved_.pop_back();
  // The player selects the saved objects again, so the current ones may go.
  for (const int slot : {current.pen_slot, current.brush_slot, current.font_slot}) Release(slot);
}

void TMetafileContext::SetPen(const TDevicePen& pen) {
  if (state_.pen_slot >= 0 && pen == state_.pen) return;
  state_.pen = pen;
  PenRecord();
}

void TMetafileContext::SetBrush(const TDeviceBrush& brush) {
  if (state_.brush_slot >= 0 && brush == state_.brush) return;
  state_.brush = brush;
  BrushRecord();
}

void TMetafileContext::SetFont(std::shared_ptr<const TDeviceFont> font) {
  const bool same = font && state_.font && state_.font_slot >= 0 && font->Request() == state_.font->Request();
  state_.font = std::move(font);
  if (state_.font && !same) FontRecord();
}

void TMetafileContext::SetTextColor(TColor color) {
  state_.text_color = color;
  Emit(TRecord(wmf::kSetTextColor).DWord(ColorRef(color)));
}

void TMetafileContext::SetMixMode(TMixMode mode) {
  state_.mix = mode;
  Emit(TRecord(wmf::kSetRop2).Word(mode == TMixMode::Xor ? kR2XorPen : kR2CopyPen));
}

// --- Clipping ---------------------------------------------------------------------------------------------------

TRect TMetafileContext::ClipBox() const {
  const TRect recorded = state_.clip.value_or(DeviceBounds());
  const TPoint a = ToLogical({recorded.Left, recorded.Top});
  const TPoint b = ToLogical({recorded.Right, recorded.Bottom});
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

void TMetafileContext::RecordClip(const TRect& recorded) {
  TRect clip = recorded;
  if (state_.clip) {
    clip = {std::max(clip.Left, state_.clip->Left), std::max(clip.Top, state_.clip->Top),
            std::min(clip.Right, state_.clip->Right), std::min(clip.Bottom, state_.clip->Bottom)};
    if (clip.Right < clip.Left) clip.Right = clip.Left;
    if (clip.Bottom < clip.Top) clip.Bottom = clip.Top;
  }
  state_.clip = clip;
  RectRecord(wmf::kIntersectClipRect, clip);
}

void TMetafileContext::SetDeviceClip(const std::optional<TRect>& device_rect) {
  if (device_rect) RecordClip(*device_rect);
}

void TMetafileContext::IntersectClip(const TRect& rect) { RecordClip(RecordedRect(rect)); }

void TMetafileContext::IntersectClipPolygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  TRect bounds{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (const TPoint& p : points) {
    bounds = {std::min(bounds.Left, p.X), std::min(bounds.Top, p.Y), std::max(bounds.Right, p.X),
              std::max(bounds.Bottom, p.Y)};
  }
  IntersectClip(bounds);
}

// --- Drawing ----------------------------------------------------------------------------------------------------

void TMetafileContext::MoveTo(TPoint point) {
  state_.position = point;
  const TPoint p = Recorded(point);
  Emit(TRecord(wmf::kMoveTo).Short(Coord(p.Y)).Short(Coord(p.X)));
}

void TMetafileContext::LineTo(TPoint point) {
  state_.position = point;
  const TPoint p = Recorded(point);
  Emit(TRecord(wmf::kLineTo).Short(Coord(p.Y)).Short(Coord(p.X)));
}

void TMetafileContext::Polyline(std::span<const TPoint> points) {
  if (points.size() < 2) return;
  // A long line goes in several records that share their end points.
  for (std::size_t first = 0; first + 1 < points.size(); first += kMaxCount - 1) {
    PointsRecord(wmf::kPolyline, points.subspan(first, std::min(kMaxCount, points.size() - first)));
  }
}

void TMetafileContext::Polygon(std::span<const TPoint> points) {
  if (points.size() < 2) return;
  PointsRecord(wmf::kPolygon, points);
}

void TMetafileContext::Rectangle(const TRect& rect) { RectRecord(wmf::kRectangle, RecordedRect(rect)); }

void TMetafileContext::RoundRect(const TRect& rect, int corner_width, int corner_height) {
  const TRect r = RecordedRect(rect);
  Emit(TRecord(wmf::kRoundRect)
           .Short(Coord(RecordedHeight(corner_height)))
           .Short(Coord(RecordedWidth(corner_width)))
           .Short(Coord(r.Bottom))
           .Short(Coord(r.Right))
           .Short(Coord(r.Top))
           .Short(Coord(r.Left)));
}

void TMetafileContext::Ellipse(const TRect& rect) { RectRecord(wmf::kEllipse, RecordedRect(rect)); }

void TMetafileContext::Arc(const TRect& rect, TPoint start, TPoint end) {
  const TRect r = RecordedRect(rect);
  const TPoint s = Recorded(start);
  const TPoint e = Recorded(end);
  Emit(TRecord(wmf::kArc)
           .Short(Coord(e.Y))
           .Short(Coord(e.X))
           .Short(Coord(s.Y))
           .Short(Coord(s.X))
           .Short(Coord(r.Bottom))
           .Short(Coord(r.Right))
           .Short(Coord(r.Top))
           .Short(Coord(r.Left)));
}

void TMetafileContext::FillRect(const TRect& rect, TBlitMode mode) {
  const TRect r = RecordedRect(rect);
  Emit(TRecord(wmf::kPatBlt)
           .DWord(mode == TBlitMode::Invert ? wmf::kRopPatInvert : wmf::kRopPatCopy)
           .Short(Coord(r.Height()))
           .Short(Coord(r.Width()))
           .Short(Coord(r.Top))
           .Short(Coord(r.Left)));
}

void TMetafileContext::SetPixel(TPoint point, TColor color) {
  const TPoint p = Recorded(point);
  Emit(TRecord(wmf::kSetPixel).DWord(ColorRef(color)).Short(Coord(p.Y)).Short(Coord(p.X)));
}

void TMetafileContext::DrawText(TPoint origin, std::string_view text, std::span<const int> advances) {
  if (!state_.font || text.empty()) return;
  const TPoint p = Recorded(origin);
  const std::uint16_t count = Count(text.size(), kMaxCount);
  TRecord record(wmf::kExtTextOut);
  record.Short(Coord(p.Y)).Short(Coord(p.X)).Word(count).Word(0);
  record.Bytes({reinterpret_cast<const std::uint8_t*>(text.data()), count}).Pad();
  if (advances.size() >= count) {
    for (std::size_t i = 0; i < count; ++i) record.Short(Coord(RecordedWidth(advances[i])));
  }
  Emit(record);
}

void TMetafileContext::Bitmap(const TRect& recorded, const TPackedImage& image, std::uint32_t rop) {
  const std::size_t row = PaddedRow(image.Width, image.BitsPerPixel);
  const std::size_t size = row * static_cast<std::size_t>(image.Height);
  if (image.Width < 1 || image.Height < 1 || image.Pixels.size() < size) return;
  const std::size_t colors = image.BitsPerPixel <= 8 ? image.ColorTable.size() / 4 : 0;
  TRecord record(wmf::kStretchDib);
  record.DWord(rop)
      .Word(kUsageRgbColors)
      .Short(Coord(image.Height))
      .Short(Coord(image.Width))
      .Short(0)
      .Short(0)
      .Short(Coord(recorded.Height()))
      .Short(Coord(recorded.Width()))
      .Short(Coord(recorded.Top))
      .Short(Coord(recorded.Left));
  record.DWord(wmf::kBitmapInfoHeaderBytes)
      .DWord(static_cast<std::uint32_t>(image.Width))
      .DWord(static_cast<std::uint32_t>(image.Height))
      .Word(kBitmapPlanes)
      .Word(static_cast<std::uint16_t>(image.BitsPerPixel))
      .DWord(0)
      .DWord(static_cast<std::uint32_t>(size))
      .DWord(0)
      .DWord(0)
      .DWord(static_cast<std::uint32_t>(colors))
      .DWord(0);
  record.Bytes(image.ColorTable.first(colors * 4)).Bytes(image.Pixels.first(size));
  Emit(record);
}

void TMetafileContext::DrawPackedImage(const TRect& rect, const TPackedImage& image) {
  Bitmap(RecordedRect(rect), image, wmf::kRopSrcCopy);
}

void TMetafileContext::Blit(const TRect& device_rect, const TRasterImage& source, TPoint source_origin,
                            TBlitMode mode) {
  const int width = device_rect.Width();
  const int height = device_rect.Height();
  if (width < 1 || height < 1) return;
  const std::size_t row = PaddedRow(width, kDirectBits);
  std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const int sy = source_origin.Y + y;
    std::uint8_t* to = pixels.data() + row * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x, to += 3) {
      const int sx = source_origin.X + x;
      if (sx < 0 || sy < 0 || sx >= source.Width() || sy >= source.Height()) continue;
      const TColor color = source.Pixel(sx, sy);
      to[0] = BlueOf(color);
      to[1] = GreenOf(color);
      to[2] = RedOf(color);
    }
  }
  const TPackedImage image{width, height, kDirectBits, {}, pixels};
  Bitmap(device_rect, image, mode == TBlitMode::Invert ? kRopSrcInvert : wmf::kRopSrcCopy);
}

}  // namespace ventrolo
