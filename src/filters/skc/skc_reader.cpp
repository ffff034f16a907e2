#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/resource_messages.h"
#include "base/stream.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/brackets.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/geom_shape.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/arrow_style.h"
#include "document/styles/font_style.h"
#include "document/styles/par_format.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "editor/graphic/tool_styles.h"
#include "edmol/bridge/picture_molecules.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/framework/import_text.h"
#include "filters/framework/reported_io.h"
#include "filters/skc/skc_graph_port.h"
#include "filters/skc/skc_processor.h"

namespace ventrolo {

namespace {

/// The length field counts itself.
constexpr std::uint16_t kLengthFieldSize = 2;
constexpr TColor kWhite = 0xFFFFFF;
/// A pen of 7 file units, 3 on the page, unless the object gives its own width.
constexpr std::int32_t kDefaultFileLineWidth = 7;
constexpr ResId kVersionWarningCaption{8030};
constexpr ResId kNewerVersionWarning{8151};

/// The text block: what comes before the styles, the size of one style and of its face name.
constexpr std::int64_t kTextBlockHeader = 28;
constexpr std::int64_t kTextStyleSize = 35;
constexpr std::size_t kTextFaceSize = 32;
constexpr std::int64_t kTextCharSize = 2;
constexpr std::uint16_t kAlignCentreBit = 2;
constexpr std::uint16_t kAlignRightBit = 4;
constexpr std::uint8_t kCharStyleMask = 0x3F;
constexpr std::uint8_t kCharParagraphEnd = 64 | 128;
/// Sizes of text styles are in tenths of a point, fonts in half-points.
constexpr std::int32_t kTenthsPerHalfPoint = 5;
constexpr float kUnboundedWidth = 32767.0f;

/// Roundness of rounded rectangles whose corner the file does not give.
constexpr float kDefaultRoundness = 0.2f;
constexpr float kCurveDivisor = 4.0f;
constexpr std::string_view kChiralText = "Chiral";

/// Arrow head codes of the file's arrow records (code 57) and line variants (code 220).
constexpr std::uint8_t kHeadFilledFull = kHeadFull | kHeadFilled;
constexpr std::uint8_t kHeadFilledHalf = kHeadHalf | kHeadFilled;
constexpr std::uint8_t kHeadFilledSpanning = kHeadSpanning | kHeadFilled;
enum TArrowPlacement : std::uint8_t { kPlaceNone = 0, kPlaceEnd = 1, kPlaceStart = 2, kPlaceBoth = 3, kPlaceBoth2 = 4 };
enum TLineVariant : std::uint8_t { kVariantDotted = 1, kVariantSpanning = 2, kVariantFilledSpanning = 3 };
/// Head sizes are in tenths of a point along the line and twentieths across it; gaps in tenths.
constexpr float kHeadLengthDivisor = 10.0f;
constexpr float kHeadWidthDivisor = 20.0f;
constexpr float kGapDivisor = 10.0f;
/// The arrow a shape has before its records: a filled head at the end, 8 points long, 2 wide.
constexpr TArrowHeads kDefaultArrow{kHeadFilledFull, kHeadNone, kHeadNone, kHeadNone, 0, 8, 2};

TRRect Real(const TRect& r) {
  return {static_cast<float>(std::min(r.Left, r.Right)), static_cast<float>(std::min(r.Top, r.Bottom)),
          static_cast<float>(std::max(r.Left, r.Right)), static_cast<float>(std::max(r.Top, r.Bottom))};
}

bool IsShapeType(std::uint8_t type) {
  switch (type) {
    case skc::kTypeRectangle:
    case skc::kTypeRoundRect:
    case skc::kTypeLine:
    case skc::kTypePolygon:
    case skc::kTypeEllipse:
    case skc::kTypeArc:
    case skc::kTypePolyline:
    case skc::kTypeLine2:
    case skc::kTypeBrackets:
    case skc::kTypeArc2:
    case skc::kTypeSmoothPolyline:
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace skc {

void Damaged(std::string_view what) { throw EFail(std::string("Damaged SKC file: ") + std::string(what)); }

std::int32_t IntegerFromFile(std::int32_t value) { return value * kPictureResolution / kFileResolution + 1; }

float RealFromFile(float value) {
  return value * static_cast<float>(kPictureResolution) / static_cast<float>(kFileResolution);
}

std::int32_t IntegerToFile(std::int32_t value) {
  const std::int64_t v = static_cast<std::int64_t>(value) * kFileResolution / kPictureResolution;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, kMinFileValue, kMaxFileValue));
}

float RealToFile(float value) {
  return value * static_cast<float>(kFileResolution) / static_cast<float>(kPictureResolution);
}

std::uint8_t ByteToFile(std::int32_t value) {
  return static_cast<std::uint8_t>(std::clamp(IntegerToFile(value), 0, 255));
}

}  // namespace skc

TSKCProcessor::TSKCProcessor() { Reset(); }

TSKCProcessor::~TSKCProcessor() = default;

void TSKCProcessor::Reset() {
  version_ = 0;
  lineColor_ = 0;
  fillColor_ = kWhite;
  defaultFont_ = DefaultFontInfo();
  lineColorOpen_ = fillColorOpen_ = fontOpen_ = true;
  depth_ = 0;
  counter_ = 0;
  overflowLists_.clear();
  writeFailed_ = false;
}

// --- Record layer --------------------------------------------------------------------------------------------------

bool TSKCProcessor::NextRecord(TRecord& record) {
  TBaseStream& s = *stream_;
  if (s.Status() != 0 || s.GetPos() >= fileSize_) return false;
  record.Start = s.GetPos();
  record.Code = s.ReadByte();
  const std::uint16_t length = s.ReadWord();
  if (s.Status() != 0) skc::Damaged("a record is cut off");
  if (length < kLengthFieldSize) skc::Damaged("a record is shorter than its length field");
  record.End = record.Start + 1 + length;
  if (record.End > fileSize_) skc::Damaged("a record runs past the end");
  return true;
}

void TSKCProcessor::FinishRecord(const TRecord& record) { stream_->SeekTo(record.End); }

void TSKCProcessor::GiveBack(const TRecord& record) { stream_->SeekTo(record.Start); }

bool TSKCProcessor::NextObjectRecord(TRecord& record) {
  if (!NextRecord(record)) return false;
  if (record.Code != skc::kObjectType && record.Code != skc::kListEnd) return true;
  GiveBack(record);
  return false;
}

void TSKCProcessor::CheckStream() {
  if (stream_->Status() != 0) skc::Damaged("stream error");
}

TPoint TSKCProcessor::ReadPoint() {
  const std::int32_t x = skc::IntegerFromFile(stream_->ReadSmallInt());
  const std::int32_t y = skc::IntegerFromFile(stream_->ReadSmallInt());
  return {x, y};
}

TRect TSKCProcessor::ReadRect() {
  const TPoint a = ReadPoint();
  const TPoint b = ReadPoint();
  return {a.X, a.Y, b.X, b.Y};
}

TColor TSKCProcessor::ReadColor() {
  const TColor r = stream_->ReadByte();
  const TColor g = stream_->ReadByte();
  const TColor b = stream_->ReadByte();
  return r | (g << 8) | (b << 16);
}

TGrFontInfo TSKCProcessor::ReadFont() {
  TGrFontInfo font = defaultFont_;
  font.Name = stream_->ReadShortStr();
  if (font.Name.empty()) font.Name = defaultFont_.Name;
  font.Size = std::max(1, skc::IntegerFromFile(stream_->ReadSmallInt()) / 2);
  const std::uint8_t bits = stream_->ReadByte();
  font.Style = 0;
  if (bits & 1) font.Style |= kFontBold;
  if (bits & 2) font.Style |= kFontItalic;
  return font;
}

// --- Lists ---------------------------------------------------------------------------------------------------------

std::unique_ptr<TPicture> TSKCProcessor::ReadPicture(TBaseStream& stream, const std::string& fileName,
                                                     bool showErrors) {
  Reset();
  stream_ = &stream;
  CheckStream();
  fileSize_ = stream.GetSize();
  if (!ReadHeader()) throw EFail("Not an SKC file");
  if (version_ > skc::kFormatVersion && showErrors)
    ShowResWarning(kVersionWarningCaption, kNewerVersionWarning, fileName);
  std::unique_ptr<TPicture> picture = ReadObjects();
  SplitMoleculesIntoFragments(*picture);
  return picture;
}

bool TSKCProcessor::ReadHeader() {
  bool inSection = false;
  TRecord record;
  while (NextRecord(record)) {
    if (record.Code == skc::kVersion) {
      version_ = stream_->ReadByte();
    } else if (record.Code == skc::kHeaderSection) {
      inSection = true;
    } else if (record.Code == skc::kListEnd) {
      inSection = false;
    } else if (!inSection) {
      GiveBack(record);
      break;
    }
    FinishRecord(record);
  }
  return version_ != 0 && stream_->Status() == 0;
}

std::unique_ptr<TPicture> TSKCProcessor::ReadObjects() {
  if (++depth_ > skc::kMaxNestingDepth) skc::Damaged("lists nested too deeply");
  TSKCList list;
  list.Picture = std::make_unique<TPicture>(nullptr, skc::kPictureResolution);
  auto molecule = std::make_unique<TEdMol>(list.Picture.get());
  list.Molecule = molecule.get();
  TRecord record;
  bool ended = false;
  while (!ended && NextRecord(record)) {
    if (record.Code == skc::kListEnd) {
      FinishRecord(record);
      ended = true;
      continue;
    }
    switch (record.Code) {
      case skc::kObjectType: {
        const std::uint8_t type = stream_->ReadByte();
        FinishRecord(record);
        CheckStream();
        ReadObject(list, type);
        ++list.ObjectNumber;
        continue;
      }
      case skc::kNestedList:
        FinishRecord(record);
        if (std::unique_ptr<TGraphObject> nested = ReadNestedObject(*list.Picture))
          list.Picture->Insert(std::move(nested));
        continue;
      case skc::kFont:
        if (fontOpen_) {
          defaultFont_ = ReadFont();
          fontOpen_ = false;
        }
        break;
      case skc::kLineColor:
        if (lineColorOpen_) {
          lineColor_ = ReadColor();
          lineColorOpen_ = false;
        }
        break;
      case skc::kFillColor:
        if (fillColorOpen_) {
          fillColor_ = ReadColor();
          fillColorOpen_ = false;
        }
        break;
      default:
        break;
    }
    FinishRecord(record);
  }
  CheckStream();
  // Every list ends with its end record: a file that stops before it has lost its end.
  if (!ended) skc::Damaged("a list is cut off");
  AssembleMolecule(list);
  // The molecule stays whole here: split into its fragments, a molecule's nested list would come back as a
  // group of molecules. The picture's top level is split at the end.
  if (list.Molecule->Atoms().Count() > 0) molecule.release()->InsertIntoPicture(*list.Picture, -1);
  --depth_;
  return std::move(list.Picture);
}

std::unique_ptr<TGraphObject> TSKCProcessor::ReadNestedObject(TPicture& outer) {
  std::unique_ptr<TPicture> members = ReadObjects();
  if (members->ObjectCount() == 0) return nullptr;
  if (members->ObjectCount() == 1) return members->Objects().At(0)->Clone(outer);
  TDrawGroup* group = TDrawGroup::GroupAll(*members);
  return group ? group->Clone(outer) : nullptr;
}

void TSKCProcessor::ReadObject(TSKCList& list, std::uint8_t type) {
  if (type == skc::kTypeAtom) return ReadAtom(list);
  if (type == skc::kTypeBond) return ReadBond(list);
  if (IsShapeType(type)) return ReadShape(*list.Picture, type);
  if (type == skc::kTypeText) return ReadText(*list.Picture);
  if (type == skc::kTypeChiralLabel || type == skc::kTypeNumberLabel) return ReadLabel(*list.Picture, type);
  // Read over: the records are skipped, the object still counts. A group or molecule has no records of its
  // own: its members follow at list level, in the nested list that begins right after it.
  TRecord record;
  while (NextRecord(record)) {
    if (record.Code == skc::kObjectType || record.Code == skc::kListEnd || record.Code == skc::kNestedList)
      return GiveBack(record);
    FinishRecord(record);
  }
  CheckStream();
}

// --- Shapes --------------------------------------------------------------------------------------------------------

namespace {

/// What the records of a shape object give.
struct TSKCShape {
  TGrPenInfo Pen;
  TGrBrushInfo Brush;
  TArrowHeads Arrow = kDefaultArrow;
  std::optional<TRect> Bounds;
  std::optional<TRect> ArcEnds;
  TPoint Corner{0, 0};
  std::vector<TPoint> Points;
  bool HasPoints = false;
  bool Smooth = false;
  std::uint8_t Placement = kPlaceNone;
  std::uint8_t HeadKind = 0;
  std::uint8_t Variant = 0;
};

void ApplyFill(TGrBrushInfo& brush, std::uint8_t fill) {
  if (fill == skc::kFillNone) brush.Kind = kBrushNone;
  if (fill == skc::kFillSolid) brush.Kind = kBrushSolid;
  if (fill >= skc::kFirstHatchFill && fill < skc::kFirstHatchFill + skc::kHatchCount) {
    brush.Kind = kBrushHatched;
    brush.Hatch = static_cast<std::uint8_t>(fill - skc::kFirstHatchFill);
  }
}

void ApplyArrowRecords(TSKCShape& shape) {
  TArrowHeads& a = shape.Arrow;
  switch (shape.HeadKind) {
    case 1:
    case 2:
    case 4:
    case 5:
      a.EndHead = kHeadFilledFull;
      break;
    case 3:
      a.EndHead = kHeadFull;
      break;
    case 10:
    case 11:
    case 12:
    case 13:
      a.EndHead = kHeadFilledHalf;
      break;
    case 14:
      a.EndHead = kHeadHalf;
      break;
    default:
      break;
  }
  if (shape.Variant == kVariantDotted) shape.Pen.Style = kPenDot;
  if (shape.Variant == kVariantSpanning || shape.Variant == kVariantFilledSpanning) {
    a.EndHead = shape.Variant == kVariantSpanning ? std::uint8_t{kHeadSpanning} : kHeadFilledSpanning;
    a.HeadWidth -= a.Double / 2;
  }
  const auto copyHead = [&a] {
    if (a.Double == 0)
      a.StartHead = a.EndHead;
    else
      a.StartHead2 = (a.EndHead % 2 == 0) ? a.EndHead : static_cast<std::uint8_t>(a.EndHead | 2);
  };
  switch (shape.Placement) {
    case kPlaceNone:
      a.EndHead = kHeadNone;
      break;
    case kPlaceStart:
      copyHead();
      a.EndHead = kHeadNone;
      break;
    case kPlaceBoth:
    case kPlaceBoth2:
      copyHead();
      break;
    default:
      break;
  }
}

}  // namespace

void TSKCProcessor::ReadShape(TPicture& picture, std::uint8_t type) {
  TSKCShape shape;
  shape.Pen = DefaultPenInfo();
  shape.Pen.Color = lineColor_;
  shape.Pen.Width = skc::IntegerFromFile(kDefaultFileLineWidth);
  shape.Brush = DefaultBrushInfo();
  shape.Brush.Color = fillColor_;
  shape.Smooth = type == skc::kTypeSmoothPolyline;
  std::optional<std::array<TPoint, 4>> arcPoints;
  TRecord record;
  while (NextObjectRecord(record)) {
    switch (record.Code) {
      case skc::kLineWidth:
        shape.Pen.Width = skc::IntegerFromFile(stream_->ReadByte());
        break;
      case skc::kFill:
        ApplyFill(shape.Brush, stream_->ReadByte());
        break;
      case skc::kBounds:
        shape.Bounds = ReadRect();
        break;
      case skc::kCorner:
        shape.Corner = ReadPoint();
        break;
      case skc::kArcEnds:
        shape.ArcEnds = ReadRect();
        break;
      case skc::kPoints: {
        stream_->ReadWord();
        const std::int64_t count = stream_->ReadWord();
        if (6 + 4 * count > record.Size() + 2) skc::Damaged("a point list does not fit its record");
        shape.Points.clear();
        for (std::int64_t i = 0; i < count; ++i) shape.Points.push_back(ReadPoint());
        shape.HasPoints = true;
        break;
      }
      case skc::kArcPoints: {
        std::array<TPoint, 4> p;
        for (TPoint& point : p) point = ReadPoint();
        arcPoints = p;
        break;
      }
      case skc::kSmooth:
        shape.Smooth = true;
        break;
      case skc::kLineStyle: {
        const std::uint8_t style = stream_->ReadByte();
        if (style <= skc::kLastLineStyle) shape.Pen.Style = static_cast<std::uint8_t>(style + kPenSolid);
        break;
      }
      case skc::kLineColor:
        shape.Pen.Color = ReadColor();
        break;
      case skc::kFillColor:
        shape.Brush.Color = ReadColor();
        break;
      case skc::kArrowPlacement:
        shape.Placement = stream_->ReadByte();
        break;
      case skc::kArrowHead:
        shape.HeadKind = stream_->ReadByte();
        break;
      case skc::kLineVariant:
        shape.Variant = stream_->ReadByte();
        break;
      case skc::kArrowSize: {
        const std::int16_t x = stream_->ReadSmallInt();
        const std::int16_t y = stream_->ReadSmallInt();
        shape.Arrow.HeadLength = TrueRound(x / kHeadLengthDivisor);
        shape.Arrow.HeadWidth = TrueRound(y / kHeadWidthDivisor);
        break;
      }
      case skc::kArrowGap:
        shape.Arrow.Double = TrueRound(stream_->ReadSingle() / kGapDivisor);
        break;
      default:
        break;
    }
    FinishRecord(record);
  }
  CheckStream();
  if (arcPoints) {
    // The file's four arc points: the two ends, then two points on the arc; the turn of the first three
    // tells in which direction the arc runs.
    const auto& p = *arcPoints;
    const TPoint a{p[0].X - p[1].X, p[0].Y - p[1].Y};
    const TPoint b{p[2].X - p[1].X, p[2].Y - p[1].Y};
    const std::int64_t cross = static_cast<std::int64_t>(a.X) * b.Y - static_cast<std::int64_t>(b.X) * a.Y;
    shape.ArcEnds = cross >= 0 ? TRect{p[1].X, p[1].Y, p[0].X, p[0].Y} : TRect{p[0].X, p[0].Y, p[1].X, p[1].Y};
  }
  ApplyArrowRecords(shape);

  const bool polyType = type == skc::kTypePolygon || type == skc::kTypePolyline || type == skc::kTypeSmoothPolyline;
  if (polyType ? !shape.HasPoints : !shape.Bounds) skc::Damaged("a shape without its bounds or points");
  if (polyType && shape.Points.size() == 1) return;
  if ((type == skc::kTypeArc || type == skc::kTypeArc2) && !shape.ArcEnds) return;

  const TToolStyle<TPenStyle> pen(picture, TPenStyle(shape.Pen));
  const TToolStyle<TBrushStyle> brush(picture, TBrushStyle(shape.Brush));
  const TToolStyle<TArrowStyle> arrow(picture, TArrowStyle(shape.Arrow, skc::kPictureResolution));
  const TRRect r = shape.Bounds ? Real(*shape.Bounds) : TRRect{};
  std::unique_ptr<TGraphObject> object;
  try {
    switch (type) {
      case skc::kTypeRectangle:
        object = std::make_unique<TDrawRect>(&picture, r.Left, r.Top, r.Right, r.Bottom, pen.Get(), brush.Get());
        break;
      case skc::kTypeRoundRect:
        object = std::make_unique<TDrawRoundRect>(&picture, r.Left, r.Top, r.Right, r.Bottom, kDefaultRoundness,
                                                  pen.Get(), brush.Get(), shape.Corner);
        break;
      case skc::kTypeLine:
      case skc::kTypeLine2: {
        const TRect& b = *shape.Bounds;
        object = std::make_unique<TDrawLine>(&picture, static_cast<float>(b.Left), static_cast<float>(b.Top),
                                             static_cast<float>(b.Right), static_cast<float>(b.Bottom), pen.Get(),
                                             arrow.Get());
        break;
      }
      case skc::kTypeEllipse:
        object = std::make_unique<TDrawEllipse>(&picture, r.Left, r.Top, r.Right, r.Bottom, pen.Get(), brush.Get());
        break;
      case skc::kTypeArc:
      case skc::kTypeArc2: {
        const TRect& ends = *shape.ArcEnds;
        object = std::make_unique<TDrawArc>(&picture, r.Left, r.Top, r.Right, r.Bottom, static_cast<float>(ends.Right),
                                            static_cast<float>(ends.Bottom), static_cast<float>(ends.Left),
                                            static_cast<float>(ends.Top), pen.Get(), arrow.Get());
        break;
      }
      case skc::kTypeBrackets: {
        auto brackets = std::make_unique<TDrawBrackets>(kBracketSquare, &picture, pen.Get(), brush.Get());
        brackets->SetEnclosedRect(r);
        object = std::move(brackets);
        break;
      }
      default: {
        const bool closed = type == skc::kTypePolygon;
        const std::unique_ptr<TGeomShape> outline = BuildCurveShape(shape.Points, shape.Smooth, closed, kCurveDivisor);
        if (!outline) return;
        if (closed)
          object = std::make_unique<TDrawPolygon>(&picture, *outline, pen.Get(), brush.Get());
        else
          object = std::make_unique<TDrawPolyline>(&picture, *outline, pen.Get(), arrow.Get());
        break;
      }
    }
  } catch (const EFail&) {
    // A shape that the page cannot hold (a degenerate outline) is left out; reading goes on.
    return;
  }
  picture.Insert(std::move(object));
}

// --- Texts and labels ----------------------------------------------------------------------------------------------

namespace {

struct TSKCTextStyle {
  std::string Name;
  std::uint8_t Flags = 0;
  std::uint16_t Size = 0;
};

TGrFontInfo TextStyleFont(const TGrFontInfo& base, const TSKCTextStyle& style) {
  TGrFontInfo font = base;
  if (!style.Name.empty()) font.Name = style.Name;
  font.Style = 0;
  if (style.Flags & 1) font.Style |= kFontBold;
  if (style.Flags & 2) font.Style |= kFontItalic;
  if (style.Flags & 4) font.Style |= kFontUnderline;
  if (style.Flags & 8)
    font.Style |= kFontSuperscript;
  else if (style.Flags & 16)
    font.Style |= kFontSubscript;
  if (style.Size / kTenthsPerHalfPoint > 0) font.Size = style.Size / kTenthsPerHalfPoint;
  return font;
}

}  // namespace

void TSKCProcessor::ReadText(TPicture& picture) {
  TGrFontInfo font = defaultFont_;
  font.Color = lineColor_;
  std::optional<TRect> bounds;
  std::optional<TRecord> block;
  TRecord record;
  while (NextObjectRecord(record)) {
    if (record.Code == skc::kBounds) bounds = ReadRect();
    if (record.Code == skc::kLineColor) font.Color = ReadColor();
    if (record.Code == skc::kTextBlock) block = record;
    FinishRecord(record);
  }
  CheckStream();
  if (!bounds || !block) skc::Damaged("a text without its bounds or characters");
  // The block is read last, so that a colour record after it still counts.
  const std::int64_t end = stream_->GetPos();
  ReadTextBlock(*block, picture, font, Real(*bounds));
  stream_->SeekTo(end);
}

void TSKCProcessor::ReadTextBlock(const TRecord& record, TPicture& picture, const TGrFontInfo& font,
                                  const TRRect& bounds) {
  TBaseStream& s = *stream_;
  s.SeekTo(record.Start + 3);
  s.ReadWord();
  s.ReadBytes(skc::kTextReserved);
  const std::int64_t chars = s.ReadWord();
  s.ReadWord();
  const std::int64_t styleCount = s.ReadWord();
  s.ReadWord();
  s.ReadDWord();
  const std::uint16_t align = s.ReadWord();
  CheckStream();
  if (kTextBlockHeader + styleCount * kTextStyleSize + chars * kTextCharSize > record.Size())
    skc::Damaged("the styles and characters of a text do not fit its record");
  std::vector<TSKCTextStyle> styles;
  for (std::int64_t i = 0; i < styleCount; ++i) {
    TSKCTextStyle style;
    style.Name = s.ReadBytes(kTextFaceSize);
    style.Name.resize(std::min(style.Name.find('\0'), style.Name.size()));
    style.Flags = s.ReadByte();
    style.Size = s.ReadWord();
    styles.push_back(std::move(style));
  }
  CheckStream();

  TParFormat paragraph = DefaultParRecord();
  paragraph.Justification = kJustifyLeft;
  if (align & kAlignRightBit) paragraph.Justification = kJustifyRight;
  if (align & kAlignCentreBit) paragraph.Justification = kJustifyCentre;
  try {
    TParStyle parStyle(paragraph);
    std::vector<std::unique_ptr<TFontStyle>> fonts;
    fonts.push_back(std::make_unique<TFontStyle>(font, picture.Resolution()));
    TFontStyle* current = fonts.back().get();
    TFormatText text(&parStyle, static_cast<std::int32_t>(kUnboundedWidth), current);
    text.Resolution = picture.Resolution();
    std::string pending;
    int currentStyle = -1;
    const auto flush = [&] {
      if (!pending.empty()) text.InsertText(pending, current);
      pending.clear();
    };
    const auto newParagraph = [&] {
      flush();
      text.InsertParagraphBreak(&parStyle, current);
    };
    char previous = 0;
    for (std::int64_t i = 0; i < chars; ++i) {
      const char c = static_cast<char>(s.ReadByte());
      const std::uint8_t attribute = s.ReadByte();
      // A line feed after a carriage return ends no second paragraph.
      const bool secondHalf = c == '\n' && previous == '\r';
      previous = c;
      if (secondHalf) continue;
      const int index = attribute & kCharStyleMask;
      if (index != currentStyle && index < static_cast<int>(styles.size())) {
        flush();
        fonts.push_back(std::make_unique<TFontStyle>(TextStyleFont(font, styles[static_cast<std::size_t>(index)]),
                                                     picture.Resolution()));
        current = fonts.back().get();
        currentStyle = index;
      }
      const bool lineEnd = c == '\n' || c == '\r';
      if (!lineEnd) pending += c;
      if (lineEnd || (attribute & kCharParagraphEnd)) {
        if (i + 1 < chars) newParagraph();
      }
    }
    flush();
    CheckStream();
    std::unique_ptr<TDrawText> object = TDrawText::CreateWithText(picture, false, text, bounds);
    object->Update();
    picture.Insert(std::move(object));
  } catch (const EFail&) {
    // Fonts the page cannot measure leave the text out; reading goes on.
    CheckStream();
  }
}

void TSKCProcessor::ReadLabel(TPicture& picture, std::uint8_t type) {
  TGrFontInfo font = defaultFont_;
  font.Color = lineColor_;
  std::string text = type == skc::kTypeChiralLabel ? std::string(kChiralText) : std::string();
  std::int32_t number = -1;
  std::optional<TRect> bounds;
  TRecord record;
  while (NextObjectRecord(record)) {
    switch (record.Code) {
      case skc::kBounds:
        bounds = ReadRect();
        break;
      case skc::kFont: {
        const TColor color = font.Color;
        font = ReadFont();
        font.Color = color;
        break;
      }
      case skc::kLineColor:
        font.Color = ReadColor();
        break;
      case skc::kChiralText:
        text = stream_->ReadShortStr();
        break;
      case skc::kLabelNumber: {
        const std::uint16_t low = stream_->ReadWord();
        const std::uint16_t high = stream_->ReadWord();
        number = static_cast<std::int32_t>(static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16));
        break;
      }
      default:
        break;
    }
    FinishRecord(record);
  }
  CheckStream();
  if (!bounds || (text.empty() && number < 0)) return;
  std::vector<std::string> lines;
  if (!text.empty()) lines.push_back(text);
  if (number >= 0) lines.push_back("[" + std::to_string(number) + "]");
  std::sort(lines.begin(), lines.end());
  if (std::unique_ptr<TDrawText> object = CreateTextObject(lines, picture, Real(*bounds), DefaultParRecord(), font))
    picture.Insert(std::move(object));
}

// --- Entry ---------------------------------------------------------------------------------------------------------

std::unique_ptr<TPicture> ImportSKC(TBaseStream& stream, const std::string& fileName, bool showErrors) {
  return ReadReporting(
      [&] {
        TSKCProcessor processor;
        return processor.ReadPicture(stream, fileName, showErrors);
      },
      fileName, showErrors);
}

}  // namespace ventrolo
