#include "filters/metafile/metafile_reader.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/draw_bitmap.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/arrow_style.h"
#include "document/styles/font_style.h"
#include "document/styles/par_format.h"
#include "document/styles/pen_brush_styles.h"
#include "document/styles/style_defaults.h"
#include "document/text/draw_text.h"
#include "filters/framework/import_text.h"
#include "graphics/metafile_records.h"
#include "ports/bitmap/dib.h"
#include "ports/port/font_records.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kReaderResolution = 300;
/// Records this large are passed over unless they carry a bitmap.
constexpr std::uint64_t kLargestPlainRecord = 10'000'000;
constexpr std::int32_t kCollIndexError = -1;
/// Saved states nested deeper than this are taken for damage.
constexpr std::size_t kMaxSavedStates = 1024;
constexpr auto kDefaultRop2 = static_cast<std::int16_t>(kRopCopy);
constexpr std::uint16_t kInitialMapMode = 1;
constexpr double kHalfPointsPerInch = 144.0;
constexpr double kTenthsPerHalfTurn = 1800.0;
constexpr float kRoundRectFactor = 0.2f;
constexpr double kBaselineShiftTextOut = 0.9;
constexpr double kBaselineShiftExtTextOut = 0.8;
constexpr std::int32_t kDensityScale = 10000;
constexpr std::int32_t kParagraphTabStep = 75;
constexpr float kTextLayoutWidth = 20000;

// Parameter bytes of the fixed-size records, and where the two bitmap records keep their destination.
constexpr std::size_t kWordParams = 2;
constexpr std::size_t kPointParams = 4;
constexpr std::size_t kPenParams = 10;
constexpr std::size_t kBrushParams = 8;
constexpr std::size_t kRectParams = 8;
constexpr std::size_t kScaleParams = 8;
constexpr std::size_t kRoundRectParams = 12;
constexpr std::size_t kPatBltParams = 12;
constexpr std::size_t kArcParams = 16;
constexpr std::size_t kExtTextFixedParams = 8;
constexpr std::size_t kExtTextClipParams = 16;
constexpr std::size_t kDibBitBltFields = 16;
constexpr std::size_t kDibBitBltDestination = 4;
constexpr std::size_t kStretchDibFields = 22;
constexpr std::size_t kStretchDibDestination = 7;

enum TVertAlign : std::uint16_t { kVertTop = 0, kVertBottom = 8, kVertBaseline = 24 };
constexpr std::uint16_t kVertAlignMask = 0x18;
/// The dashed pen styles of the stored pen record, beside the solid, null and inside-frame ones.
enum TStoredPenDash : std::uint32_t { kStoredDash = 1, kStoredDot = 2, kStoredDashDot = 3, kStoredDashDotDot = 4 };
/// Stored colours are 0x00BBGGRR; the high byte is no part of the colour.
constexpr TColor kStoredColorMask = 0xFFFFFF;
constexpr std::uint16_t kHorzAlignMask = 0x06;
/// The horizontal alignments of the text-alignment record.
enum TAlignFlag : std::uint16_t { kFlagLeft = 0, kFlagRight = 2, kFlagCentre = 6 };
enum THorzAlign : std::uint16_t { kHorzLeft = 0, kHorzCentre = 1, kHorzRight = 2 };

/// Pen and brush as the object records store them, widened to their 32-bit forms; a font record is the
/// logical font of the ports.
struct TLogPen {
  std::uint32_t Style = 0;
  std::int32_t WidthX = 0;
  std::int32_t WidthY = 0;
  std::uint32_t Color = 0;
};
struct TLogBrush {
  std::uint32_t Style = 0;
  std::uint32_t Color = 0;
  std::uint32_t Hatch = 0;
};

struct TPlaceholder {};
using TGDIObject = std::variant<std::monostate, TPlaceholder, TLogPen, TLogBrush, TLogFont>;

struct TGDIState {
  double ScaleX = 1.0;
  double ScaleY = 1.0;
  double OffsetX = 0;
  double OffsetY = 0;
  std::int32_t ViewportExtX = 0;
  std::int32_t ViewportExtY = 0;
  std::optional<TLogPen> Pen;
  std::optional<TLogBrush> Brush;
  std::optional<TLogFont> Font;
  std::uint16_t HorzAlign = kHorzLeft;
  std::uint16_t VertAlign = kVertTop;
  std::uint32_t TextColor = 0;
  std::int32_t CurrentX = 0;
  std::int32_t CurrentY = 0;
  std::uint16_t MapMode = kInitialMapMode;
  std::int16_t Rop2 = kDefaultRop2;
};

enum class TItemKind : std::uint8_t {
  Line = 1,
  Rectangle = 2,
  Text = 3,
  Ellipse = 4,
  Arc = 5,
  Comment = 6,
  RoundRect = 7,
  Polygon = 8,
  Polyline = 9,
  Bitmap = 10
};

/// One drawing found in the metafile, in target units.
struct TGrListObject {
  TItemKind Kind = TItemKind::Line;
  std::optional<TGrPenInfo> Pen;
  std::optional<TGrBrushInfo> Brush;
  std::optional<TGrFontInfo> Font;
  std::optional<TParFormat> Paragraph;
  TRect Rect;
  std::string Text;             // texts and comments
  std::vector<TRPoint> Points;  // polygons and polylines
  TPoint ArcStart;
  TPoint ArcEnd;
  TPoint Corner;  // half width and height of a rounded rectangle's corners
  std::int32_t Escapement = 0;
  std::int16_t Rop2 = kDefaultRop2;
  std::unique_ptr<TDib> Dib;
};

/// The parameters of one record, read word by word; nothing is read past them.
class TParams {
 public:
  explicit TParams(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t Size() const { return bytes_.size(); }
  bool Holds(std::size_t bytes) const { return bytes <= bytes_.size(); }
  std::uint16_t Word(std::size_t index) const {
    const std::size_t at = 2 * index;
    if (at + 2 > bytes_.size()) return 0;
    return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
  }
  std::int16_t Short(std::size_t index) const { return static_cast<std::int16_t>(Word(index)); }
  std::uint32_t DWord(std::size_t index) const {
    return Word(index) | (static_cast<std::uint32_t>(Word(index + 1)) << 16);
  }
  std::uint8_t Byte(std::size_t at) const { return at < bytes_.size() ? bytes_[at] : 0; }
  std::span<const std::uint8_t> From(std::size_t at) const {
    return at <= bytes_.size() ? bytes_.subspan(at) : std::span<const std::uint8_t>{};
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

std::uint8_t PenStyleOf(std::uint32_t style) {
  switch (style) {
    case wmf::kPenStyleSolid:
    case wmf::kPenStyleInsideFrame:
      return kPenSolid;
    case kStoredDash:
      return kPenDash;
    case kStoredDot:
      return kPenDot;
    case kStoredDashDot:
      return kPenDashDot;
    case kStoredDashDotDot:
      return kPenDashDotDot;
    case wmf::kPenStyleNull:
      return kPenNone;
    default:
      // Styles the format leaves undefined draw solid.
      return kPenSolid;
  }
}

std::uint32_t ReadLE32(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at + 4 > bytes.size()) return 0;
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t ReadLE16(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at + 2 > bytes.size()) return 0;
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

class TMetafileReader {
 public:
  explicit TMetafileReader(const TMetafilePict& pict);
  void PlayRecords();
  std::vector<TGrListObject>& Items() { return items_; }

 private:
  TGDIState& State() { return states_.back(); }
  TPoint Convert(std::int32_t x, std::int32_t y) const;
  TRect ConvertRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const;
  void AddObject(TGDIObject object);
  TGrListObject NewItem(TItemKind kind, bool pen, bool brush) const;
  std::optional<TGrPenInfo> PenInfo() const;
  std::optional<TGrBrushInfo> BrushInfo() const;
  std::optional<TGrFontInfo> FontInfo() const;
  TParFormat ParagraphInfo() const;
  void Append(TGrListObject item);

  void Play(std::uint16_t function, const TParams& p);
  void SelectObject(std::uint16_t index);
  void SetTextAlign(std::uint16_t flags);
  void CreatePen(const TParams& p);
  void CreateFont(const TParams& p);
  void CreateBrush(const TParams& p);
  void Points(TItemKind kind, const TParams& p);
  void PolyPolygon(const TParams& p);
  void ScaleWindowExt(const TParams& p);
  void ScaleViewportExt(const TParams& p);
  void Shape(TItemKind kind, const TParams& p);
  void RoundRect(const TParams& p);
  void PatBlt(const TParams& p);
  void Arc(const TParams& p);
  void Escape(const TParams& p);
  void TextOut(const TParams& p);
  void ExtTextOut(const TParams& p);
  void Text(std::int32_t x, std::int32_t y, std::string text, double baselineShift);
  void Bitmap(const TParams& p, std::size_t fieldsBytes, std::size_t destination);

  std::span<const std::uint8_t> bits_;
  std::int32_t targetWidth_ = 0;
  std::int32_t targetHeight_ = 0;
  std::int32_t resolution_ = kReaderResolution;
  std::vector<TGDIObject> objects_;
  std::vector<TGDIState> states_;
  std::vector<TGrListObject> items_;
};

double ExtentFactor(std::int32_t mapMode) {
  switch (mapMode) {
    case 1:
      return 1.0;
    case 2:
      return 300.0 / 254.0;
    case 3:
    case 7:
    case 8:
      return 300.0 / 2540.0;
    case 4:
      return 300.0 / 100.0;
    case 5:
      return 300.0 / 1000.0;
    case 6:
      return 300.0 / 1440.0;
    default:
      return 1.0;
  }
}

TMetafileReader::TMetafileReader(const TMetafilePict& pict) : bits_(pict.Bits) {
  const double factor = ExtentFactor(pict.MapMode);
  targetWidth_ = std::abs(TrueRound(pict.XExt * factor));
  targetHeight_ = std::abs(TrueRound(pict.YExt * factor));
}

void TMetafileReader::PlayRecords() {
  if (bits_.size() < wmf::kHeaderBytes) return;
  const std::uint64_t headerWords = ReadLE16(bits_, 2);
  const std::uint64_t fileWords = ReadLE32(bits_, 6);
  const auto objectCount = static_cast<std::int16_t>(ReadLE16(bits_, 10));
  objects_.assign(static_cast<std::size_t>(std::max<std::int16_t>(objectCount, 0)), std::monostate{});
  states_.assign(1, TGDIState{});
  State().ViewportExtX = targetWidth_;
  State().ViewportExtY = targetHeight_;

  std::uint64_t position = 2 * headerWords;
  std::uint64_t consumed = headerWords;
  while (fileWords >= wmf::kEofRecordWords && consumed < fileWords - wmf::kEofRecordWords) {
    if (position + wmf::kRecordHeaderBytes > bits_.size()) break;
    const std::uint64_t size = ReadLE32(bits_, static_cast<std::size_t>(position));
    const std::uint16_t function = ReadLE16(bits_, static_cast<std::size_t>(position) + 4);
    const std::uint64_t bytes = 2 * size;
    // A record that cannot hold its own header, or that runs past the data, ends the walk.
    if (bytes < wmf::kRecordHeaderBytes || position + bytes > bits_.size()) break;
    const bool bitmap = function == wmf::kStretchDib || function == wmf::kDibBitBlt;
    if (bytes < kLargestPlainRecord || bitmap) {
      const TParams params(bits_.subspan(static_cast<std::size_t>(position) + wmf::kRecordHeaderBytes,
                                         static_cast<std::size_t>(bytes) - wmf::kRecordHeaderBytes));
      Play(function, params);
    }
    position += bytes;
    consumed += size;
  }
}

TPoint TMetafileReader::Convert(std::int32_t x, std::int32_t y) const {
  const TGDIState& s = states_.back();
  return {TrueRound(s.ScaleX * (x + s.OffsetX)), TrueRound(s.ScaleY * (y + s.OffsetY))};
}

TRect TMetafileReader::ConvertRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const {
  const TPoint a = Convert(left, top);
  const TPoint b = Convert(right, bottom);
  return {a.X, a.Y, b.X, b.Y};
}

void TMetafileReader::AddObject(TGDIObject object) {
  // The lowest free slot takes the object; a full table keeps nothing.
  for (TGDIObject& slot : objects_) {
    if (std::holds_alternative<std::monostate>(slot)) {
      slot = std::move(object);
      return;
    }
  }
}

std::optional<TGrPenInfo> TMetafileReader::PenInfo() const {
  const TGDIState& s = states_.back();
  if (!s.Pen) return std::nullopt;
  TGrPenInfo pen;
  pen.Width = std::abs(TrueRound(s.Pen->WidthX * s.ScaleX));
  pen.Style = PenStyleOf(s.Pen->Style);
  pen.Color = s.Pen->Color & kStoredColorMask;
  return pen;
}

std::optional<TGrBrushInfo> TMetafileReader::BrushInfo() const {
  const TGDIState& s = states_.back();
  if (!s.Brush) return std::nullopt;
  TGrBrushInfo brush = DefaultBrushInfo();
  switch (s.Brush->Style) {
    case wmf::kBrushStyleSolid:
    case wmf::kBrushStylePattern:
    case wmf::kBrushStyleDibPattern:
      brush.Kind = kBrushSolid;
      break;
    case wmf::kBrushStyleNull:
      brush.Kind = kBrushNone;
      break;
    case wmf::kBrushStyleHatched:
      brush.Kind = kBrushHatched;
      break;
    default:
      break;
  }
  brush.Color = s.Brush->Color & kStoredColorMask;
  static constexpr std::uint8_t kHatchOf[] = {4, 5, 3, 0, 1, 2};
  if (s.Brush->Hatch < std::size(kHatchOf)) brush.Hatch = kHatchOf[s.Brush->Hatch];
  return brush;
}

std::optional<TGrFontInfo> TMetafileReader::FontInfo() const {
  const TGDIState& s = states_.back();
  if (!s.Font) return std::nullopt;
  TGrFontInfo font;
  font.Size = std::abs(TrueRound(s.Font->Height * s.ScaleY * kHalfPointsPerInch / resolution_));
  font.Style = 0;
  if (s.Font->Italic) font.Style |= kFontItalic;
  if (s.Font->Weight > kFontWeightNormal) font.Style |= kFontBold;
  if (s.Font->Underline) font.Style |= kFontUnderline;
  if (s.Font->StrikeOut) font.Style |= kFontStrikeOut;
  font.Name = s.Font->FaceName;
  font.Color = s.TextColor & kStoredColorMask;
  // A height of 0 and a face without a name ask for the device's defaults.
  if (font.Size == 0) font.Size = DefaultFontInfo().Size;
  if (font.Name.empty()) font.Name = DefaultFontInfo().Name;
  return font;
}

TParFormat TMetafileReader::ParagraphInfo() const {
  TParFormat paragraph;
  paragraph.Justification = kJustifyLeft;
  if (states_.back().HorzAlign == kHorzRight) paragraph.Justification = kJustifyRight;
  if (states_.back().HorzAlign == kHorzCentre) paragraph.Justification = kJustifyCentre;
  paragraph.LineSpacingMode = kSpacingSingle;
  paragraph.TabStep = kParagraphTabStep;
  return paragraph;
}

TGrListObject TMetafileReader::NewItem(TItemKind kind, bool pen, bool brush) const {
  TGrListObject item;
  item.Kind = kind;
  if (pen) item.Pen = PenInfo();
  if (brush) item.Brush = BrushInfo();
  item.Rop2 = states_.back().Rop2;
  return item;
}

void TMetafileReader::Append(TGrListObject item) { items_.push_back(std::move(item)); }

void TMetafileReader::Play(std::uint16_t function, const TParams& p) {
  TGDIState& s = State();
  switch (function) {
    case wmf::kSaveDC:
      if (states_.size() > kMaxSavedStates) throw EFail("The metafile saves its states too deeply nested");
      states_.push_back(s);
      break;
    case wmf::kCreatePalette:
    case wmf::kCreateBrush:
    case wmf::kDibCreatePatternBrush:
    case wmf::kCreatePatternBrush:
    case wmf::kCreateBitmapIndirect:
    case wmf::kCreateBitmap:
    case wmf::kCreateRegion:
      AddObject(TPlaceholder{});
      break;
    case wmf::kSetMapMode:
      if (p.Holds(kWordParams)) s.MapMode = p.Word(0);
      break;
    case wmf::kSetRop2:
      if (p.Holds(kWordParams)) s.Rop2 = p.Short(0);
      break;
    case wmf::kRestoreDC:
      // Always one state back, whatever the record asks; the first state cannot go.
      if (states_.size() <= 1) throw EColl(kCollIndexError, 0);
      states_.pop_back();
      break;
    case wmf::kSelectObject:
      if (p.Holds(kWordParams)) SelectObject(p.Word(0));
      break;
    case wmf::kSetTextAlign:
      if (p.Holds(kWordParams)) SetTextAlign(p.Word(0));
      break;
    case wmf::kDeleteObject:
      if (p.Holds(kWordParams) && p.Word(0) < objects_.size()) objects_[p.Word(0)] = std::monostate{};
      break;
    case wmf::kSetTextColor:
      if (p.Holds(kPointParams)) s.TextColor = p.DWord(0);
      break;
    case wmf::kSetWindowOrg:
      if (!p.Holds(kPointParams)) break;
      s.OffsetY = -p.Short(0);
      s.OffsetX = -p.Short(1);
      break;
    case wmf::kSetWindowExt:
      if (!p.Holds(kPointParams)) break;
      if (p.Short(1) != 0) s.ScaleX = static_cast<double>(s.ViewportExtX) / p.Short(1);
      if (p.Short(0) != 0) s.ScaleY = static_cast<double>(s.ViewportExtY) / p.Short(0);
      break;
    case wmf::kOffsetWindowOrg:
      if (!p.Holds(kPointParams)) break;
      s.OffsetY -= p.Short(0);
      s.OffsetX -= p.Short(1);
      break;
    case wmf::kLineTo: {
      if (!p.Holds(kPointParams)) break;
      TGrListObject item = NewItem(TItemKind::Line, true, false);
      const TPoint from = Convert(s.CurrentX, s.CurrentY);
      const TPoint to = Convert(p.Short(1), p.Short(0));
      item.Rect = {from.X, from.Y, to.X, to.Y};
      s.CurrentX = p.Short(1);
      s.CurrentY = p.Short(0);
      Append(std::move(item));
      break;
    }
    case wmf::kMoveTo:
      if (!p.Holds(kPointParams)) break;
      s.CurrentX = p.Short(1);
      s.CurrentY = p.Short(0);
      break;
    case wmf::kCreatePenIndirect:
      CreatePen(p);
      break;
    case wmf::kCreateFontIndirect:
      CreateFont(p);
      break;
    case wmf::kCreateBrushIndirect:
      CreateBrush(p);
      break;
    case wmf::kPolygon:
      Points(TItemKind::Polygon, p);
      break;
    case wmf::kPolyline:
      Points(TItemKind::Polyline, p);
      break;
    case wmf::kScaleWindowExt:
      ScaleWindowExt(p);
      break;
    case wmf::kScaleViewportExt:
      ScaleViewportExt(p);
      break;
    case wmf::kEllipse:
      Shape(TItemKind::Ellipse, p);
      break;
    case wmf::kRectangle:
      Shape(TItemKind::Rectangle, p);
      break;
    case wmf::kTextOut:
      TextOut(p);
      break;
    case wmf::kPolyPolygon:
      PolyPolygon(p);
      break;
    case wmf::kRoundRect:
      RoundRect(p);
      break;
    case wmf::kPatBlt:
      PatBlt(p);
      break;
    case wmf::kEscape:
      Escape(p);
      break;
    case wmf::kArc:
      Arc(p);
      break;
    case wmf::kExtTextOut:
      ExtTextOut(p);
      break;
    case wmf::kDibBitBlt:
      Bitmap(p, kDibBitBltFields, kDibBitBltDestination);
      break;
    case wmf::kStretchDib:
      Bitmap(p, kStretchDibFields, kStretchDibDestination);
      break;
    default:
      // PIE, CHORD and every record the reader does not know.
      break;
  }
}

void TMetafileReader::SelectObject(std::uint16_t index) {
  if (index >= objects_.size()) throw EColl(kCollIndexError, index);
  TGDIState& s = State();
  const TGDIObject& object = objects_[index];
  if (const auto* pen = std::get_if<TLogPen>(&object)) {
    s.Pen = *pen;
  } else if (const auto* brush = std::get_if<TLogBrush>(&object)) {
    s.Brush = *brush;
    // Pattern brushes are not kept: they fill with a black cross hatch.
    if (brush->Style == wmf::kBrushStylePattern || brush->Style == wmf::kBrushStyleDibPattern)
      s.Brush = TLogBrush{wmf::kBrushStyleHatched, 0, 4};
  } else if (const auto* font = std::get_if<TLogFont>(&object)) {
    s.Font = *font;
  }
}

void TMetafileReader::SetTextAlign(std::uint16_t flags) {
  TGDIState& s = State();
  switch (flags & kHorzAlignMask) {
    case kFlagLeft:
      s.HorzAlign = kHorzLeft;
      break;
    case kFlagRight:
      s.HorzAlign = kHorzRight;
      break;
    case kFlagCentre:
      s.HorzAlign = kHorzCentre;
      break;
    default:
      // 4 is no alignment of the format and leaves the one in force.
      break;
  }
  s.VertAlign = flags & kVertAlignMask;
}

void TMetafileReader::CreatePen(const TParams& p) {
  if (!p.Holds(kPenParams)) return;
  AddObject(TLogPen{p.Word(0), p.Short(1), p.Short(2), p.DWord(3)});
}

void TMetafileReader::CreateBrush(const TParams& p) {
  if (!p.Holds(kBrushParams)) return;
  AddObject(TLogBrush{p.Word(0), p.DWord(1), p.Word(3)});
}

void TMetafileReader::CreateFont(const TParams& p) {
  if (!p.Holds(wmf::kFontFixedBytes)) return;
  TLogFont font;
  font.Height = p.Short(0);
  font.Width = p.Short(1);
  font.Escapement = p.Short(2);
  font.Orientation = p.Short(3);
  font.Weight = p.Short(4);
  font.Italic = p.Byte(10);
  font.Underline = p.Byte(11);
  font.StrikeOut = p.Byte(12);
  // A face name that fills its 32 bytes keeps its first 31 characters.
  const std::span<const std::uint8_t> face = p.From(wmf::kFontFixedBytes);
  const std::size_t limit = std::min<std::size_t>(face.size(), wmf::kFaceNameBytes - 1);
  const auto end = std::find(face.begin(), face.begin() + static_cast<std::ptrdiff_t>(limit), 0);
  font.FaceName.assign(face.begin(), end);
  AddObject(std::move(font));
}

void TMetafileReader::Points(TItemKind kind, const TParams& p) {
  if (!p.Holds(kWordParams)) return;
  const std::int16_t count = p.Short(0);
  if (count < 2 || !p.Holds(kWordParams + kPointParams * static_cast<std::size_t>(count))) return;
  if (kind == TItemKind::Polyline && count == 2) {
    TGrListObject item = NewItem(TItemKind::Line, true, false);
    const TPoint a = Convert(p.Short(1), p.Short(2));
    const TPoint b = Convert(p.Short(3), p.Short(4));
    item.Rect = {a.X, a.Y, b.X, b.Y};
    Append(std::move(item));
    return;
  }
  TGrListObject item = NewItem(kind, true, kind == TItemKind::Polygon);
  for (std::int16_t i = 0; i < count; ++i) {
    const TPoint point =
        Convert(p.Short(1 + 2 * static_cast<std::size_t>(i)), p.Short(2 + 2 * static_cast<std::size_t>(i)));
    item.Points.push_back(PointToRPoint(point));
  }
  Append(std::move(item));
}

void TMetafileReader::PolyPolygon(const TParams& p) {
  if (!p.Holds(kWordParams)) return;
  const std::uint16_t polygons = p.Word(0);
  if (!p.Holds(kWordParams + kWordParams * static_cast<std::size_t>(polygons))) return;
  std::size_t total = 0;
  for (std::uint16_t i = 0; i < polygons; ++i) total += p.Word(1 + i);
  if (!p.Holds(kWordParams + kWordParams * static_cast<std::size_t>(polygons) + kPointParams * total)) return;
  std::size_t word = 1 + polygons;
  for (std::uint16_t i = 0; i < polygons; ++i) {
    const std::uint16_t count = p.Word(1 + i);
    TGrListObject item = NewItem(TItemKind::Polygon, true, true);
    for (std::uint16_t k = 0; k < count; ++k, word += 2) {
      const TPoint point = Convert(p.Short(word), p.Short(word + 1));
      item.Points.push_back(PointToRPoint(point));
    }
    if (count >= 2) Append(std::move(item));
  }
}

void TMetafileReader::ScaleWindowExt(const TParams& p) {
  if (!p.Holds(kScaleParams)) return;
  const std::int16_t yDenom = p.Short(0);
  const std::int16_t yNum = p.Short(1);
  const std::int16_t xDenom = p.Short(2);
  const std::int16_t xNum = p.Short(3);
  if (xNum == 0 || yNum == 0) return;
  TGDIState& s = State();
  s.ScaleX = s.ScaleX * xDenom / xNum;
  s.ScaleY = s.ScaleY * yDenom / yNum;
}

void TMetafileReader::ScaleViewportExt(const TParams& p) {
  if (!p.Holds(kScaleParams)) return;
  const std::int16_t yDenom = p.Short(0);
  const std::int16_t yNum = p.Short(1);
  const std::int16_t xDenom = p.Short(2);
  const std::int16_t xNum = p.Short(3);
  if (xDenom == 0 || yDenom == 0) return;
  TGDIState& s = State();
  s.ViewportExtX = TrueRound(static_cast<double>(s.ViewportExtX) / xDenom * xNum);
  s.ViewportExtY = TrueRound(static_cast<double>(s.ViewportExtY) / yDenom * yNum);
  s.ScaleX = s.ScaleX / xDenom * xNum;
  s.ScaleY = s.ScaleY / yDenom * yNum;
}

void TMetafileReader::Shape(TItemKind kind, const TParams& p) {
  if (!p.Holds(kRectParams)) return;
  TGrListObject item = NewItem(kind, true, true);
  item.Rect = ConvertRect(p.Short(3), p.Short(2), p.Short(1), p.Short(0));
  Append(std::move(item));
}

void TMetafileReader::RoundRect(const TParams& p) {
  if (!p.Holds(kRoundRectParams)) return;
  const TGDIState& s = states_.back();
  TGrListObject item = NewItem(TItemKind::RoundRect, true, true);
  item.Rect = ConvertRect(p.Short(5), p.Short(4), p.Short(3) - 1, p.Short(2) - 1);
  item.Corner = {TrueRound(p.Short(1) / 2.0 * std::abs(s.ScaleX)), TrueRound(p.Short(0) / 2.0 * std::abs(s.ScaleY))};
  Append(std::move(item));
}

void TMetafileReader::PatBlt(const TParams& p) {
  if (!p.Holds(kPatBltParams)) return;
  TGrListObject item = NewItem(TItemKind::Rectangle, false, true);
  item.Pen = TGrPenInfo{0, kPenNone, 0};
  const std::int32_t x = p.Short(5);
  const std::int32_t y = p.Short(4);
  item.Rect = ConvertRect(x, y, x + p.Short(3), y + p.Short(2));
  Append(std::move(item));
}

void TMetafileReader::Arc(const TParams& p) {
  if (!p.Holds(kArcParams)) return;
  TGrListObject item = NewItem(TItemKind::Arc, true, false);
  item.Rect = ConvertRect(p.Short(7), p.Short(6), p.Short(5), p.Short(4));
  item.ArcEnd = Convert(p.Short(1), p.Short(0));
  item.ArcStart = Convert(p.Short(3), p.Short(2));
  Append(std::move(item));
}

void TMetafileReader::Escape(const TParams& p) {
  if (!p.Holds(kPointParams) || p.Word(0) != wmf::kEscapeComment) return;
  const std::uint16_t count = p.Word(1);
  if (!p.Holds(kPointParams + static_cast<std::size_t>(count))) return;
  TGrListObject item = NewItem(TItemKind::Comment, false, false);
  const std::span<const std::uint8_t> data = p.From(kPointParams).first(count);
  item.Text.assign(data.begin(), data.end());
  Append(std::move(item));
}

void TMetafileReader::TextOut(const TParams& p) {
  if (!p.Holds(kWordParams)) return;
  const std::int16_t length = p.Short(0);
  if (length < 0) return;
  const std::size_t padded = (static_cast<std::size_t>(length) + 1) & ~std::size_t{1};
  if (!p.Holds(kWordParams + padded + kPointParams)) return;
  const std::span<const std::uint8_t> chars = p.From(2).first(static_cast<std::size_t>(length));
  const std::size_t after = (2 + padded) / 2;
  Text(p.Short(after + 1), p.Short(after), std::string(chars.begin(), chars.end()), kBaselineShiftTextOut);
}

void TMetafileReader::ExtTextOut(const TParams& p) {
  if (!p.Holds(kExtTextFixedParams)) return;
  const std::int16_t length = p.Short(2);
  if (length < 0) return;
  const std::size_t start = p.Word(3) != 0 ? kExtTextClipParams : kExtTextFixedParams;
  if (!p.Holds(start + static_cast<std::size_t>(length))) return;
  const std::span<const std::uint8_t> chars = p.From(start).first(static_cast<std::size_t>(length));
  Text(p.Short(1), p.Short(0), std::string(chars.begin(), chars.end()), kBaselineShiftExtTextOut);
}

void TMetafileReader::Text(std::int32_t x, std::int32_t y, std::string text, double baselineShift) {
  TGrListObject item = NewItem(TItemKind::Text, false, false);
  item.Font = FontInfo();
  item.Paragraph = ParagraphInfo();
  const TPoint at = Convert(x, y);
  item.Rect = {at.X, at.Y, at.X, at.Y};
  if (item.Font) {
    // The height of the font in target units: bottom and baseline alignment put the point below the text.
    const std::int32_t h = std::abs(TrueRound(item.Font->Size / kHalfPointsPerInch * resolution_));
    std::int32_t shift = 0;
    if (State().VertAlign == kVertBottom) shift = h;
    if (State().VertAlign == kVertBaseline) shift = TrueRound(h * baselineShift);
    item.Rect.Top -= shift;
    item.Rect.Bottom -= shift;
  }
  item.Escapement = State().Font ? State().Font->Escapement : 0;
  item.Text = std::move(text);
  Append(std::move(item));
}

void TMetafileReader::Bitmap(const TParams& p, std::size_t fieldsBytes, std::size_t destination) {
  if (!p.Holds(fieldsBytes)) return;
  // Destination: y, x after height and width, as words counted from the record's parameters.
  const std::int32_t height = p.Short(destination);
  const std::int32_t width = p.Short(destination + 1);
  const std::int32_t y = p.Short(destination + 2);
  const std::int32_t x = p.Short(destination + 3);
  TGrListObject item = NewItem(TItemKind::Bitmap, false, false);
  try {
    item.Dib = TDib::CreateFromInfo(p.From(fieldsBytes));
  } catch (const EFail&) {
    return;
  }
  if (!item.Dib) return;
  item.Rect = ConvertRect(x, y, x + width, y + height);
  Append(std::move(item));
}

/// The graphic object of one item; null for comments and items whose object cannot be made.
std::unique_ptr<TGraphObject> MakeObject(TPicture& picture, TGrListObject& item, const TArrowStyle* arrow,
                                         float density) {
  const TGrPenInfo penInfo = item.Pen.value_or(DefaultPenInfo());
  const TGrBrushInfo brushInfo = item.Brush.value_or(DefaultBrushInfo());
  const auto pen = [&] { return picture.AddStyleAs(TPenStyle(penInfo)); };
  const auto brush = [&] { return picture.AddStyleAs(TBrushStyle(brushInfo)); };
  const TRect& r = item.Rect;
  const auto f = [](std::int32_t v) { return static_cast<float>(v); };
  std::unique_ptr<TDrawShape> shape;
  switch (item.Kind) {
    case TItemKind::Bitmap:
      return std::make_unique<TDrawBitmap>(&picture, density, std::move(item.Dib),
                                           TRRect{f(r.Left), f(r.Top), f(r.Right), f(r.Bottom)});
    case TItemKind::Line:
      shape = std::make_unique<TDrawLine>(&picture, f(r.Left), f(r.Top), f(r.Right), f(r.Bottom), pen(), arrow);
      break;
    case TItemKind::Rectangle:
      shape = std::make_unique<TDrawRect>(&picture, f(r.Left), f(r.Top), f(r.Right), f(r.Bottom), pen(), brush());
      break;
    case TItemKind::Ellipse:
      shape = std::make_unique<TDrawEllipse>(&picture, f(r.Left), f(r.Top), f(r.Right), f(r.Bottom), pen(), brush());
      break;
    case TItemKind::Arc:
      shape = std::make_unique<TDrawArc>(&picture, f(r.Left), f(r.Top), f(r.Right), f(r.Bottom), f(item.ArcStart.X),
                                         f(item.ArcStart.Y), f(item.ArcEnd.X), f(item.ArcEnd.Y), pen(), arrow);
      break;
    case TItemKind::RoundRect:
      shape = std::make_unique<TDrawRoundRect>(&picture, f(r.Left), f(r.Top), f(r.Right), f(r.Bottom), kRoundRectFactor,
                                               pen(), brush(), item.Corner);
      break;
    case TItemKind::Polygon:
      shape = std::make_unique<TDrawPolygon>(&picture, item.Points, pen(), brush());
      break;
    case TItemKind::Polyline:
      shape = std::make_unique<TDrawPolyline>(&picture, item.Points, pen(), arrow);
      break;
    case TItemKind::Text: {
      if (item.Text.empty()) return nullptr;
      const TGrFontInfo font = item.Font.value_or(DefaultFontInfo());
      const TParFormat paragraph = item.Paragraph.value_or(DefaultParRecord());
      // Laid out without breaks, the object then takes the width of its longest line.
      std::unique_ptr<TDrawText> text = CreateTextObjectFromString(
          picture, item.Text, {f(r.Left), f(r.Top), f(r.Left) + kTextLayoutWidth, f(r.Top) + 1}, font, false,
          &paragraph);
      if (!text) return nullptr;
      if (item.Escapement != 0) {
        const double angle = item.Escapement * std::numbers::pi / kTenthsPerHalfTurn;
        text->Rotate({f(r.Left), f(r.Top)}, static_cast<float>(std::sin(angle)), static_cast<float>(std::cos(angle)));
      }
      return text;
    }
    case TItemKind::Comment:
      return nullptr;
  }
  if (shape) shape->DrawMode = item.Rop2;
  return shape;
}

}  // namespace

std::unique_ptr<TPicture> ImportMetafile(const TMetafilePict& pict, std::int32_t resolution) {
  TMetafileReader reader(pict);
  reader.PlayRecords();
  if (reader.Items().empty()) return nullptr;
  auto picture = std::make_unique<TPicture>(nullptr, resolution > 0 ? resolution : kReaderResolution);
  const float density = static_cast<float>(ScreenPixelsPerInch() * kDensityScale / kReaderResolution);
  const TArrowStyle* arrow = picture->AddStyleAs(TArrowStyle(TArrowHeads{}, kReaderResolution));
  for (TGrListObject& item : reader.Items()) {
    std::unique_ptr<TGraphObject> object;
    try {
      object = MakeObject(*picture, item, arrow, density);
    } catch (const EFail&) {
      continue;
    }
    if (!object) continue;
    if (!picture->Insert(std::move(object))) break;
  }
  return picture;
}

}  // namespace ventrolo
