#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "base/numbers.h"
#include "base/resources.h"
#include "base/stream.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/draw_object.h"
#include "document/styles/arrow_style.h"
#include "document/styles/font_style.h"
#include "document/styles/par_format.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "edmol/bridge/molecule_queries.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/framework/reported_io.h"
#include "filters/skc/skc_graph_port.h"
#include "filters/skc/skc_processor.h"
#include "ports/port/shaded_fills.h"

namespace ventrolo {

namespace {

/// The creator text of the header.
constexpr ResId kCreatorText{8325};
constexpr std::size_t kMaxShortString = 255;
/// The most points of one point list: its 16-bit length holds 6 + 4 per point.
constexpr std::size_t kMaxListPoints = 16382;
constexpr std::size_t kPolylineChunk = 128;
constexpr std::size_t kMaxTextChars = 32000;
constexpr std::size_t kTextFaceSize = 32;
constexpr std::int32_t kTenthsPerHalfPoint = 5;
constexpr std::uint32_t kTextBlockFlags = 0xC000;
constexpr std::uint16_t kTextAlignCentreBit = 2;
constexpr std::uint16_t kTextAlignRightBit = 4;
constexpr std::size_t kMaxTextStyles = 63;
constexpr char kParagraphBreak = '\r';
constexpr std::int32_t kFullTurn = 3600;
constexpr std::size_t kTextBlockHeader = 28;
constexpr std::size_t kTextStyleSize = 35;
constexpr std::int32_t kMinTextMargin = 3;
/// Objects of other parts of the program that paint themselves as one composite drawing (spectrum views).
constexpr std::array<std::uint8_t, 6> kCompositeKinds = {200, 201, 202, 211, 212, 220};

/// Arrow codes of the file, as the reader takes them.
constexpr std::uint8_t kPlaceEnd = 1;
constexpr std::uint8_t kPlaceStart = 2;
constexpr std::uint8_t kPlaceBoth = 3;
constexpr std::uint8_t kHeadCodeFilled = 1;
constexpr std::uint8_t kHeadCodeOpen = 3;
constexpr std::uint8_t kHeadCodeFilledHalf = 10;
constexpr std::uint8_t kHeadCodeHalf = 14;
constexpr std::uint8_t kVariantSpanning = 2;
constexpr std::uint8_t kVariantFilledSpanning = 3;
constexpr std::int32_t kHeadLengthFactor = 10;
constexpr std::int32_t kHeadWidthFactor = 20;
constexpr float kGapFactor = 10.0f;

std::uint8_t StyleBits(std::uint16_t style) {
  std::uint8_t bits = 0;
  if (style & kFontBold) bits |= 1;
  if (style & kFontItalic) bits |= 2;
  return bits;
}

std::int16_t FileWord(std::int32_t v) { return static_cast<std::int16_t>(skc::IntegerToFile(v)); }

bool IsComposite(const TGraphObject& object) {
  return std::find(kCompositeKinds.begin(), kCompositeKinds.end(), object.GetKind()) != kCompositeKinds.end();
}

/// At most the given number of points, evenly picked, the first and last always among them.
std::vector<TPoint> ThinnedPoints(std::span<const TPoint> points, std::size_t most) {
  if (points.size() <= most) return {points.begin(), points.end()};
  std::vector<TPoint> kept;
  kept.reserve(most);
  for (std::size_t i = 0; i < most; ++i) kept.push_back(points[i * (points.size() - 1) / (most - 1)]);
  return kept;
}

/// The rectangle that four corners (the first repeated at the end or not) outline with axis-parallel edges.
std::optional<TRect> AxisRectangle(std::span<const TPoint> points) {
  if (points.size() == 5 && points[4] == points[0]) points = points.first(4);
  if (points.size() != 4) return std::nullopt;
  for (std::size_t i = 0; i < 4; ++i) {
    const TPoint& a = points[i];
    const TPoint& b = points[(i + 1) % 4];
    if (a.X != b.X && a.Y != b.Y) return std::nullopt;
  }
  TRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (const TPoint& p : points) {
    r.Left = std::min(r.Left, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Right = std::max(r.Right, p.X);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  if (r.Left == r.Right || r.Top == r.Bottom) return std::nullopt;
  return r;
}

}  // namespace

// --- Records -------------------------------------------------------------------------------------------------------

void TSKCProcessor::BeginRecord(std::uint8_t code, std::size_t dataSize) {
  stream_->WriteByte(code);
  stream_->WriteWord(static_cast<std::uint16_t>(dataSize + 2));
}

void TSKCProcessor::WriteEmptyRecord(std::uint8_t code) { BeginRecord(code, 0); }

void TSKCProcessor::WriteByteRecord(std::uint8_t code, std::uint8_t value) {
  BeginRecord(code, 1);
  stream_->WriteByte(value);
}

void TSKCProcessor::WriteWordRecord(std::uint8_t code, std::uint16_t value) {
  BeginRecord(code, 2);
  stream_->WriteWord(value);
}

void TSKCProcessor::WritePointRecord(std::uint8_t code, std::int32_t x, std::int32_t y) {
  BeginRecord(code, 4);
  stream_->WriteSmallInt(static_cast<std::int16_t>(std::clamp(x, skc::kMinFileValue, skc::kMaxFileValue)));
  stream_->WriteSmallInt(static_cast<std::int16_t>(std::clamp(y, skc::kMinFileValue, skc::kMaxFileValue)));
}

void TSKCProcessor::WriteColorRecord(std::uint8_t code, TColor color) {
  BeginRecord(code, 3);
  stream_->WriteByte(static_cast<std::uint8_t>(color & 0xFF));
  stream_->WriteByte(static_cast<std::uint8_t>((color >> 8) & 0xFF));
  stream_->WriteByte(static_cast<std::uint8_t>((color >> 16) & 0xFF));
}

void TSKCProcessor::WriteRectRecord(std::uint8_t code, std::int32_t left, std::int32_t top, std::int32_t right,
                                    std::int32_t bottom) {
  BeginRecord(code, 8);
  for (const std::int32_t v : {left, top, right, bottom}) stream_->WriteSmallInt(FileWord(v));
}

void TSKCProcessor::WriteStringRecord(std::uint8_t code, std::string_view text) {
  text = text.substr(0, kMaxShortString);
  BeginRecord(code, 1 + text.size());
  stream_->WriteByte(static_cast<std::uint8_t>(text.size()));
  stream_->Write(text.data(), text.size());
}

void TSKCProcessor::WritePointListRecord(std::uint8_t code, std::span<const TPoint> points) {
  const std::size_t dataSize = 4 + 4 * points.size();
  BeginRecord(code, dataSize);
  stream_->WriteWord(static_cast<std::uint16_t>(dataSize - 2));
  stream_->WriteWord(static_cast<std::uint16_t>(points.size()));
  for (const TPoint& p : points) {
    stream_->WriteSmallInt(FileWord(p.X));
    stream_->WriteSmallInt(FileWord(p.Y));
  }
}

void TSKCProcessor::WriteFontRecord(const TGrFontInfo& font, float sizeFactor) {
  const std::string_view name = std::string_view(font.Name).substr(0, kMaxShortString);
  float size = 2.0f * static_cast<float>(font.Size);
  if (std::abs(sizeFactor - 1.0f) > 0.000001f) size *= sizeFactor;
  const std::int32_t fileSize =
      std::clamp(skc::IntegerToFile(std::clamp(TrueRound(size), 1, skc::kMaxFileValue)), 1, skc::kMaxFileValue);
  BeginRecord(skc::kFont, 1 + name.size() + 3);
  stream_->WriteByte(static_cast<std::uint8_t>(name.size()));
  stream_->Write(name.data(), name.size());
  stream_->WriteSmallInt(static_cast<std::int16_t>(fileSize));
  stream_->WriteByte(StyleBits(font.Style));
}

void TSKCProcessor::WritePenRecords(const TGrPenInfo& pen) {
  WriteColorRecord(skc::kLineColor, pen.Color);
  const std::uint8_t style = pen.Style == kPenDash ? 1 : pen.Style == kPenDot ? 2 : pen.Style == kPenDashDot ? 3 : 0;
  WriteByteRecord(skc::kLineStyle, style);
  WriteByteRecord(skc::kLineWidth, skc::ByteToFile(pen.Width));
}

void TSKCProcessor::WriteBrushRecords(const TGrBrushInfo& brush) {
  TColor color = brush.Color;
  if (brush.Kind == kBrushShaded) HalfShadeColor(color, brush.Level);
  WriteColorRecord(skc::kFillColor, color);
  std::uint8_t fill = skc::kFillSolid;
  if (brush.Kind == kBrushNone) fill = skc::kFillNone;
  if (brush.Kind == kBrushHatched && brush.Hatch < skc::kHatchCount)
    fill = static_cast<std::uint8_t>(brush.Hatch + skc::kFirstHatchFill);
  WriteByteRecord(skc::kFill, fill);
}

void TSKCProcessor::WriteArrowRecords(const TArrowHeads& heads) {
  const bool doubleStroke = heads.Double != 0;
  const std::uint8_t startHead = doubleStroke ? heads.StartHead2 : heads.StartHead;
  const std::uint8_t head = heads.EndHead != kHeadNone ? heads.EndHead : startHead;
  const bool atEnd = heads.EndHead != kHeadNone;
  const bool atStart = startHead != kHeadNone;
  const std::uint8_t placement = atEnd && atStart ? kPlaceBoth : atEnd ? kPlaceEnd : atStart ? kPlaceStart : 0;
  if (placement == 0) return;
  WriteByteRecord(skc::kArrowPlacement, placement);
  const std::uint8_t shape = head & kHeadShapeMask;
  const bool filled = (head & kHeadFilled) != 0;
  std::int32_t width = heads.HeadWidth;
  if (shape == kHeadSpanning) {
    WriteByteRecord(skc::kLineVariant, filled ? kVariantFilledSpanning : kVariantSpanning);
    width += heads.Double / 2;
  } else if (shape == kHeadFull) {
    WriteByteRecord(skc::kArrowHead, filled ? kHeadCodeFilled : kHeadCodeOpen);
  } else {
    WriteByteRecord(skc::kArrowHead, filled ? kHeadCodeFilledHalf : kHeadCodeHalf);
  }
  WritePointRecord(skc::kArrowSize, heads.HeadLength * kHeadLengthFactor, width * kHeadWidthFactor);
  if (doubleStroke) {
    BeginRecord(skc::kArrowGap, 4);
    stream_->WriteSingle(static_cast<float>(heads.Double) * kGapFactor);
  }
}

void TSKCProcessor::WriteTextBlock(const TSKCTextBlock& block) {
  const std::size_t chars = std::min(block.Chars.size(), kMaxTextChars);
  const std::size_t dataSize = kTextBlockHeader + kTextStyleSize * block.Styles.size() + 2 * chars;
  BeginRecord(skc::kTextBlock, dataSize);
  stream_->WriteWord(static_cast<std::uint16_t>(dataSize - 2));
  stream_->WriteZeros(skc::kTextReserved);
  stream_->WriteWord(static_cast<std::uint16_t>(chars));
  stream_->WriteWord(0);
  stream_->WriteWord(static_cast<std::uint16_t>(block.Styles.size()));
  stream_->WriteWord(0);
  stream_->WriteDWord(kTextBlockFlags);
  stream_->WriteWord(block.Align);
  for (const TGrFontInfo& font : block.Styles) {
    std::string face = font.Name.substr(0, kTextFaceSize);
    face.resize(kTextFaceSize, '\0');
    stream_->Write(face.data(), face.size());
    std::uint8_t bits = StyleBits(font.Style);
    if (font.Style & kFontUnderline) bits |= 4;
    if (font.Style & kFontSuperscript) bits |= 8;
    if (font.Style & kFontSubscript) bits |= 16;
    stream_->WriteByte(bits);
    stream_->WriteWord(static_cast<std::uint16_t>(std::min(font.Size * kTenthsPerHalfPoint, skc::kMaxFileValue)));
  }
  for (std::size_t i = 0; i < chars; ++i) {
    stream_->WriteChar(block.Chars[i]);
    stream_->WriteByte(i < block.StyleOf.size() ? block.StyleOf[i] : 0);
  }
}

bool TSKCProcessor::WriteTextObject(TGraphObject& object) {
  auto* text = dynamic_cast<TDrawText*>(&object);
  if (text == nullptr || !text->Text || text->ScaleText || text->IsEmpty()) return false;
  TTextFrameInfo frame;
  text->GetFrameInfo(frame);
  if (frame.Angle % kFullTurn != 0) return false;
  TSKCTextBlock block;
  const auto styleIndex = [&block](const TGrFontInfo& font) -> int {
    for (std::size_t i = 0; i < block.Styles.size(); ++i)
      if (block.Styles[i].Name == font.Name && block.Styles[i].Style == font.Style && block.Styles[i].Size == font.Size)
        return static_cast<int>(i);
    block.Styles.push_back(font);
    return static_cast<int>(block.Styles.size()) - 1;
  };
  int style = 0;
  for (const auto& paragraph : *text->Text) {
    if (!block.Chars.empty()) {
      block.Chars += kParagraphBreak;
      block.StyleOf.push_back(static_cast<std::uint8_t>(style));
    }
    for (const auto& line : *paragraph)
      for (const auto& piece : *line) {
        style = styleIndex(piece->Font->Info());
        const std::string chars = piece->GetText();
        block.Chars += chars;
        block.StyleOf.insert(block.StyleOf.end(), chars.size(), static_cast<std::uint8_t>(style));
      }
  }
  // Style indexes have six bits; a longer text is drawn piece by piece instead.
  if (block.Styles.empty() || block.Styles.size() > kMaxTextStyles || block.Chars.size() > kMaxTextChars) return false;
  const std::uint8_t justification = text->Text->FirstItem()->Style->Format().Justification;
  if (justification == kJustifyCentre) block.Align |= kTextAlignCentreBit;
  if (justification == kJustifyRight) block.Align |= kTextAlignRightBit;
  const TRRect& r = text->Bounds;
  BeginObject(skc::kTypeText);
  WriteColorRecord(skc::kLineColor, block.Styles.front().Color);
  WriteTextBlock(block);
  WriteRectRecord(skc::kBounds, TrueRound(r.Left), TrueRound(r.Top), TrueRound(r.Right), TrueRound(r.Bottom));
  WriteEmptyRecord(skc::kClosedFigure);
  return true;
}

// --- Lists ---------------------------------------------------------------------------------------------------------

bool TSKCProcessor::StreamOK() const { return stream_->Status() == 0 && !writeFailed_; }

std::int64_t TSKCProcessor::BeginList() {
  const std::int64_t position = stream_->GetPos();
  WriteWordRecord(skc::kObjectCount, 0);
  return position;
}

void TSKCProcessor::EndList(std::int64_t countPos, std::uint16_t count) {
  WriteEmptyRecord(skc::kListEnd);
  const std::int64_t end = stream_->GetPos();
  stream_->SeekTo(countPos + 3);
  stream_->WriteWord(count);
  stream_->SeekTo(end);
}

void TSKCProcessor::BeginObject(std::uint8_t type) {
  if (counter_ >= skc::kListOverflow) {
    WriteByteRecord(skc::kObjectType, skc::kTypeGroup);
    WriteEmptyRecord(skc::kNestedList);
    overflowLists_.push_back(BeginList());
    counter_ = 0;
  }
  WriteByteRecord(skc::kObjectType, type);
  ++counter_;
}

void TSKCProcessor::CloseOverflowLists() {
  while (!overflowLists_.empty()) {
    EndList(overflowLists_.back(), counter_);
    overflowLists_.pop_back();
    counter_ = skc::kListOverflow + 1;
  }
}

bool TSKCProcessor::WritePicture(TBaseStream& stream, TPicture& picture) {
  Reset();
  stream_ = &stream;
  version_ = skc::kFormatVersion;
  WriteByteRecord(skc::kVersion, version_);
  WriteStringRecord(skc::kCreator, LoadResStr(kCreatorText));
  port_ = std::make_unique<TSKCGraphPort>(*this);
  const bool written = WriteObjects(picture);
  port_.reset();
  return written && StreamOK();
}

bool TSKCProcessor::WriteObjects(TPicture& picture) {
  const std::uint16_t outerCounter = counter_;
  std::vector<std::int64_t> outerOverflow = std::move(overflowLists_);
  overflowLists_.clear();
  counter_ = 0;
  const std::int64_t countPos = BeginList();
  for (std::int32_t i = 0; i < picture.ObjectCount() && StreamOK(); ++i) {
    TGraphObject& object = *picture.Objects().At(i);
    if (auto* mol = dynamic_cast<TEdMol*>(&object)) {
      // Attachment points have no form in the file; the export check warned about them.
      if (!HasPointAtom(*mol, false) && !WriteMolecule(*mol)) writeFailed_ = true;
    } else if (object.GetKind() == kGraphGroup) {
      WriteGroup(object);
    } else if (IsComposite(object)) {
      WritePainted(object);
    } else if (!WriteArrowShape(object) && !WriteTextObject(object)) {
      object.Paint(*port_);
    }
    CloseOverflowLists();
  }
  EndList(countPos, counter_);
  counter_ = outerCounter;
  overflowLists_ = std::move(outerOverflow);
  return StreamOK();
}

void TSKCProcessor::WriteGroup(TGraphObject& object) {
  auto& group = dynamic_cast<TDrawGroup&>(object);
  BeginObject(skc::kTypeGroup);
  WriteEmptyRecord(skc::kNestedList);
  TPicture members(nullptr, skc::kPictureResolution);
  for (std::int32_t m = 0; m < group.Members.Count(); ++m) members.Insert(group.Members.At(m)->Clone(members));
  WriteObjects(members);
}

void TSKCProcessor::WritePainted(TGraphObject& object) {
  BeginObject(skc::kTypeGroup);
  WriteEmptyRecord(skc::kNestedList);
  const std::uint16_t outer = counter_;
  std::vector<std::int64_t> outerOverflow = std::move(overflowLists_);
  overflowLists_.clear();
  counter_ = 0;
  const std::int64_t countPos = BeginList();
  object.Paint(*port_);
  CloseOverflowLists();
  EndList(countPos, counter_);
  counter_ = outer;
  overflowLists_ = std::move(outerOverflow);
}

bool TSKCProcessor::WriteArrowShape(TGraphObject& object) {
  // An arc with heads goes as the polyline it is drawn with: the file's arcs carry no arrow records.
  const std::uint8_t kind = object.GetKind();
  if (kind != kGraphLine && kind != kGraphPolyline && kind != kGraphArc) return false;
  auto* shape = dynamic_cast<TBaseDrawObject*>(&object);
  if (shape == nullptr || shape->Arrow() == nullptr || !shape->Arrow()->HasHeads() || shape->Pen() == nullptr ||
      shape->Pen()->IsNone() || shape->Points().size() < 2)
    return false;
  const std::vector<TPoint> points = ThinnedPoints(shape->Points(), kMaxListPoints);
  if (points.size() == 2) {
    BeginObject(skc::kTypeLine);
    WriteRectRecord(skc::kBounds, points[0].X, points[0].Y, points[1].X, points[1].Y);
  } else {
    BeginObject(skc::kTypePolyline);
    WritePointListRecord(skc::kPoints, points);
  }
  WritePenRecords(shape->Pen()->Info);
  WriteArrowRecords(shape->Arrow()->Heads);
  return true;
}

// --- The port ------------------------------------------------------------------------------------------------------

void TSKCGraphPort::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (PenIsNone(*this)) return;
  TSKCProcessor& p = processor_;
  p.BeginObject(skc::kTypeLine);
  p.WriteRectRecord(skc::kBounds, x1, y1, x2, y2);
  p.WritePenRecords(Pen().Info());
}

void TSKCGraphPort::Polyline(std::span<const TPoint> points) {
  if (PenIsNone(*this) || points.size() < 2) return;
  // Lines are drawn as polylines of two points; the file has lines of their own.
  if (points.size() == 2) return Line(points[0].X, points[0].Y, points[1].X, points[1].Y);
  TSKCProcessor& p = processor_;
  TGrBrushInfo noFill = DefaultBrushInfo();
  noFill.Kind = kBrushNone;
  for (std::size_t start = 0; start + 1 < points.size(); start += kPolylineChunk - 1) {
    const std::size_t count = std::min(kPolylineChunk, points.size() - start);
    p.BeginObject(skc::kTypePolyline);
    p.WritePointListRecord(skc::kPoints, points.subspan(start, count));
    p.WritePenRecords(Pen().Info());
    p.WriteBrushRecords(noFill);
  }
}

void TSKCGraphPort::EndClosedShape() {
  processor_.WritePenRecords(Pen().Info());
  processor_.WriteBrushRecords(Brush().Info());
  processor_.WriteEmptyRecord(skc::kClosedFigure);
}

void TSKCGraphPort::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (PortIsInvisible(*this)) return;
  TSKCProcessor& p = processor_;
  p.BeginObject(skc::kTypeRectangle);
  p.WriteRectRecord(skc::kBounds, left, top, right, bottom);
  EndClosedShape();
}

void TSKCGraphPort::RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                              std::int32_t rx, std::int32_t ry) {
  if (PortIsInvisible(*this)) return;
  TSKCProcessor& p = processor_;
  p.BeginObject(skc::kTypeRoundRect);
  p.WriteRectRecord(skc::kBounds, left, top, right, bottom);
  p.WritePointRecord(skc::kCorner, skc::IntegerToFile(rx), skc::IntegerToFile(ry));
  EndClosedShape();
}

void TSKCGraphPort::Polygon(std::span<const TPoint> points) {
  if (PortIsInvisible(*this) || points.size() < 2) return;
  // A rectangle drawn as its outline stays a rectangle in the file.
  if (const std::optional<TRect> r = AxisRectangle(points)) return Rectangle(r->Left, r->Top, r->Right, r->Bottom);
  TSKCProcessor& p = processor_;
  p.BeginObject(skc::kTypePolygon);
  p.WritePointListRecord(skc::kPoints, ThinnedPoints(points, kMaxListPoints));
  EndClosedShape();
}

void TSKCGraphPort::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (PortIsInvisible(*this)) return;
  TSKCProcessor& p = processor_;
  p.BeginObject(skc::kTypeEllipse);
  p.WriteRectRecord(skc::kBounds, left, top, right, bottom);
  EndClosedShape();
}

void TSKCGraphPort::Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x3,
                        std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  if (PenIsNone(*this)) return;
  TSKCProcessor& p = processor_;
  p.BeginObject(skc::kTypeArc);
  p.WriteRectRecord(skc::kBounds, left, top, right, bottom);
  p.WriteRectRecord(skc::kArcEnds, x3, y3, x4, y4);
  p.WritePenRecords(Pen().Info());
}

void TSKCGraphPort::DeviceTextOut(TDeviceContext&, std::int32_t x, std::int32_t y, std::string_view text,
                                  std::span<const std::int32_t>) {
  if (text.empty()) return;
  text = text.substr(0, kMaxTextChars);
  TSKCProcessor& p = processor_;
  const TGrFontInfo& font = Font().Info();
  const std::int32_t height = Font().Height();
  const std::int32_t margin = std::max(kMinTextMargin, height / 4);
  p.BeginObject(skc::kTypeText);
  p.WriteColorRecord(skc::kLineColor, font.Color);
  TSKCTextBlock block;
  block.Styles.push_back(font);
  block.Chars = text;
  p.WriteTextBlock(block);
  p.WriteRectRecord(skc::kBounds, x, y, x + TextWidth(text) + margin, y + height + margin);
  p.WriteEmptyRecord(skc::kClosedFigure);
}

// --- Entry ---------------------------------------------------------------------------------------------------------

bool ExportSKC(TBaseStream& stream, TPicture& picture, const std::string& fileName, bool showErrors) {
  return WriteReporting(
      [&] {
        TSKCProcessor processor;
        return processor.WritePicture(stream, picture);
      },
      fileName, showErrors);
}

}  // namespace ventrolo
