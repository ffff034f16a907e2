#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/arrow_style.h"
#include "document/styles/par_format.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "edmol/bridge/picture_molecules.h"
#include "filters/cdx/cdx_processor.h"
#include "filters/framework/import_text.h"
#include "filters/framework/shaded_brush.h"
#include "owl/resource_boxes.h"

namespace ventrolo {

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0;
constexpr std::size_t kStyleRunSize = 10;
constexpr std::size_t kMaxFontName = 31;
constexpr int kDefaultTextSize = 20;
/// Picture lines are at least this wide in pixels.
constexpr std::int32_t kMinPenWidth = 1;
constexpr std::uint8_t kArrowFullHead = 0x12;
constexpr float kHeadLengthPerWidth = 5.0f;

enum TGraphicType : std::int16_t { kGraphicLine = 1, kGraphicRectangle = 3, kGraphicOval = 4 };

[[noreturn]] void Damaged(std::string_view what) { throw EFail(std::string("Damaged CDX file: ") + std::string(what)); }

TColor Rgb(int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); }

}  // namespace

namespace cdx {

float CoordToUnits(std::int32_t value) {
  return std::clamp(static_cast<float>(value / kCoordPerUnit), -kUnitClamp, kUnitClamp);
}

}  // namespace cdx

// --- Item machinery ----------------------------------------------------------------------------------------------

bool TCDXProcessor::ReadNext(TItem& item) {
  TBaseStream& s = *stream_;
  if (s.Status() != 0 || s.GetPos() >= size_) return false;
  item = TItem{};
  item.Tag = s.ReadWord();
  if (item.IsObject()) {
    item.Id = s.ReadLong();
    if (++depth_ > cdx::kMaxNestingDepth) Damaged("objects nested too deeply");
  } else if (item.Tag != 0) {
    item.Length = s.ReadWord();
    if (item.Length == cdx::kLongLength) item.Length = s.ReadDWord();
  }
  if (s.Status() != 0) return false;
  item.DataPos = s.GetPos();
  if (item.Length > size_ - item.DataPos) Damaged("a property runs past the end");
  return true;
}

bool TCDXProcessor::FinishItem(const TItem& item, int loopDepth) {
  if (item.IsObject()) return false;
  if (item.Tag == 0) return --depth_ < loopDepth;
  stream_->SeekTo(item.DataPos + item.Length);
  return false;
}

void TCDXProcessor::SkipObject(const TItem& item) {
  if (!item.IsObject()) return;
  // Iterative: the depth counter alone tells where the object ends.
  const int loopDepth = depth_;
  TItem next;
  while (ReadNext(next))
    if (FinishItem(next, loopDepth)) break;
}

void TCDXProcessor::PreScan() {
  const std::int64_t start = stream_->GetPos();
  const int startDepth = depth_;
  std::vector<std::uint16_t> open;
  TItem item;
  while (ReadNext(item)) {
    if (item.IsObject()) open.push_back(item.Tag);
    if (item.Tag == cdx::kColorTable) ReadColorTable(item);
    if (item.Tag == cdx::kFontTable) ReadFontTable(item);
    if (item.Tag == cdx::kStepAtomMap && !open.empty() && open.back() == cdx::kReactionStep) ReadStepMap(item);
    if (item.Tag == 0 && !open.empty()) open.pop_back();
    if (FinishItem(item, startDepth - 1)) break;
  }
  if (stream_->Status() != 0) Damaged("stream error");
  stream_->SeekTo(start);
  depth_ = startDepth;
}

void TCDXProcessor::ReadColorTable(const TItem& item) {
  TCDXColorTable table{depth_, {kBlack, kWhite}};
  const std::int64_t count = stream_->ReadWord();
  if (2 + count * 6 > item.Length) Damaged("colour table");
  for (std::int64_t i = 0; i < count; ++i) {
    const int r = stream_->ReadWord() >> 8;
    const int g = stream_->ReadWord() >> 8;
    const int b = stream_->ReadWord() >> 8;
    table.Colors.push_back(Rgb(r, g, b));
  }
  colorTables_.push_back(std::move(table));
}

void TCDXProcessor::ReadFontTable(const TItem& item) {
  TCDXFontTable table{depth_, {}};
  const std::int64_t end = item.DataPos + item.Length;
  stream_->ReadWord();
  const int count = stream_->ReadWord();
  for (int i = 0; i < count && stream_->Status() == 0; ++i) {
    const std::uint16_t id = stream_->ReadWord();
    stream_->ReadWord();
    const std::int64_t length = stream_->ReadWord();
    if (stream_->GetPos() + length > end) Damaged("font table");
    std::string name = stream_->ReadBytes(static_cast<std::size_t>(length));
    if (name.size() > kMaxFontName) name.resize(kMaxFontName);
    table.Names[id] = std::move(name);
  }
  fontTables_.push_back(std::move(table));
}

void TCDXProcessor::ReadStepMap(const TItem& item) {
  const std::int64_t pairs = item.Length / 8;
  for (std::int64_t n = 0; n < pairs; ++n) {
    const std::int32_t first = stream_->ReadLong();
    const std::int32_t second = stream_->ReadLong();
    const auto number = static_cast<std::int32_t>(n + 1);
    mapOfNode_.try_emplace(first, number);
    mapOfNode_.try_emplace(second, number);
  }
}

// --- Values -------------------------------------------------------------------------------------------------

float TCDXProcessor::ReadCoord() { return cdx::CoordToUnits(stream_->ReadLong()); }

TRPoint TCDXProcessor::ReadPoint() {
  const float y = ReadCoord();
  const float x = ReadCoord();
  return {x, y};
}

TRRect TCDXProcessor::ReadRect() {
  TRRect r;
  r.Top = ReadCoord();
  r.Left = ReadCoord();
  r.Bottom = ReadCoord();
  r.Right = ReadCoord();
  return r;
}

std::int32_t TCDXProcessor::ReadSized(const TItem& item) {
  switch (item.Length) {
    case 1:
      return stream_->ReadShortInt();
    case 2:
      return stream_->ReadSmallInt();
    case 4:
      return stream_->ReadLong();
    default:
      return 0;
  }
}

TColor TCDXProcessor::ColorFromIndex(int depth, int index) const {
  for (auto it = colorTables_.rbegin(); it != colorTables_.rend(); ++it) {
    if (it->Depth > depth) continue;
    if (index >= 0 && index < static_cast<int>(it->Colors.size())) return it->Colors[static_cast<std::size_t>(index)];
    break;
  }
  return index == 1 || index == 2 ? kWhite : kBlack;
}

std::string TCDXProcessor::FontNameFromID(int depth, int id) const {
  for (auto it = fontTables_.rbegin(); it != fontTables_.rend(); ++it) {
    if (it->Depth > depth) continue;
    const auto found = it->Names.find(static_cast<std::uint16_t>(id));
    if (found != it->Names.end()) return found->second;
    break;
  }
  return "Arial";
}

TGrFontInfo TCDXProcessor::RunFont(const TCDXStyleRun& run, int depth) const {
  TGrFontInfo font;
  font.Name = FontNameFromID(depth, run.Font);
  font.Size = (run.Size + 9) / 10;
  if (font.Size <= 0) font.Size = kDefaultTextSize;
  font.Color = ColorFromIndex(depth, run.Color);
  if (run.Face & 0x01) font.Style |= 0x01;
  if (run.Face & 0x02) font.Style |= 0x04;
  if (run.Face & 0x04) font.Style |= 0x10;
  if (run.Face & 0x08) font.Style |= 0x40;
  const bool formula = (run.Face & 0x60) == 0x60;
  if (!formula && (run.Face & 0x20)) font.Style |= 0x200;
  if (!formula && (run.Face & 0x40)) font.Style |= 0x100;
  return font;
}

// --- Document ---------------------------------------------------------------------------------------------------

std::unique_ptr<TPicture> TCDXProcessor::ReadDocument(TBaseStream& stream) {
  stream_ = &stream;
  if (stream.Status() != 0) Damaged("stream error");
  size_ = stream.GetSize();
  depth_ = 0;
  const std::string signature = stream.ReadBytes(cdx::kSignature.size());
  if (stream.Status() != 0 || signature != cdx::kSignature) throw EFail("Not a CDX file");
  stream.SeekTo(cdx::kHeaderSize);
  if (stream.Status() != 0 || stream.GetPos() != static_cast<std::int64_t>(cdx::kHeaderSize)) Damaged("header cut off");
  PreScan();
  std::unique_ptr<TPicture> picture = ReadObject(true);
  if (!picture) Damaged("stream error");
  SplitMoleculesIntoFragments(*picture);
  return picture;
}

std::unique_ptr<TPicture> TCDXProcessor::ReadObject(bool isTop) {
  auto picture = std::make_unique<TPicture>(nullptr, cdx::kPictureResolution);
  const int loopDepth = isTop ? 1 : depth_;
  TItem item;
  while (ReadNext(item)) {
    switch (item.Tag) {
      case cdx::kPage:
        break;
      case cdx::kGroup:
        ReadGroup(*picture);
        break;
      case cdx::kFragment:
        ReadFragment(*picture);
        break;
      case cdx::kText: {
        const int depth = depth_;
        std::unique_ptr<TCDXText> text = ReadText();
        PlaceText(*picture, *text, depth);
        break;
      }
      case cdx::kGraphic:
        ReadGraphic(*picture);
        break;
      case cdx::kCurve:
        ReadCurve(*picture);
        break;
      case cdx::kMargins:
        if (isTop) margins_ = ReadRect();
        break;
      case cdx::kBondSpacing:
        bondSpacing_ = stream_->ReadSmallInt();
        break;
      case cdx::kBoldWidth:
        boldWidth_ = TrueRound(ReadCoord());
        break;
      case cdx::kLineWidth:
        lineWidth_ = ReadCoord();
        break;
      case cdx::kHashSpacing:
        hashSpacing_ = TrueRound(ReadCoord());
        break;
      default:
        SkipObject(item);
        break;
    }
    if (FinishItem(item, loopDepth)) break;
  }
  if (stream_->Status() != 0) return nullptr;
  if (isTop && (margins_.Left != 0 || margins_.Top != 0)) {
    for (std::int32_t i = 0; i < picture->ObjectCount(); ++i)
      picture->Objects().At(i)->Move(margins_.Left, margins_.Top);
  }
  return picture;
}

void TCDXProcessor::ReadGroup(TPicture& picture) {
  std::unique_ptr<TPicture> members = ReadObject(false);
  if (!members) Damaged("stream error");
  if (members->ObjectCount() == 1) {
    picture.Insert(members->Objects().At(0)->Clone(picture));
    return;
  }
  if (members->ObjectCount() == 0) return;
  if (TDrawGroup* group = TDrawGroup::GroupAll(*members)) picture.Insert(group->Clone(picture));
}

// --- Texts ------------------------------------------------------------------------------------------------------

void TCDXProcessor::ReadTextChars(const TItem& item, TCDXText& text) {
  const std::int64_t runs = stream_->ReadWord();
  if (2 + runs * static_cast<std::int64_t>(kStyleRunSize) > item.Length) Damaged("style runs do not fit the text");
  for (std::int64_t i = 0; i < runs; ++i) {
    TCDXStyleRun run;
    run.First = stream_->ReadWord();
    run.Font = stream_->ReadWord();
    run.Face = stream_->ReadWord();
    run.Size = stream_->ReadWord();
    run.Color = stream_->ReadWord();
    text.Runs.push_back(run);
  }
  const std::int64_t chars = item.Length - 2 - runs * static_cast<std::int64_t>(kStyleRunSize);
  text.Chars = stream_->ReadBytes(static_cast<std::size_t>(chars));
}

std::unique_ptr<TCDXText> TCDXProcessor::ReadText() {
  auto text = std::make_unique<TCDXText>();
  const int loopDepth = depth_;
  TItem item;
  while (ReadNext(item)) {
    switch (item.Tag) {
      case cdx::kTextChars:
        ReadTextChars(item, *text);
        break;
      case cdx::kJustification:
        text->Justification = stream_->ReadShortInt();
        break;
      case cdx::kLineStarts: {
        const std::int64_t count = stream_->ReadWord();
        if (2 + count * 2 > item.Length) Damaged("line starts");
        for (std::int64_t i = 0; i < count; ++i) text->LineStarts.push_back(stream_->ReadWord());
        break;
      }
      case cdx::kRotationAngle:
        text->Rotation = -(stream_->ReadLong() / 65536.0) * std::numbers::pi / 180.0;
        break;
      case cdx::kPosition:
        text->Position = ReadPoint();
        text->HasPosition = true;
        break;
      default:
        SkipObject(item);
        break;
    }
    if (FinishItem(item, loopDepth)) break;
  }
  return text;
}

void TCDXProcessor::PlaceText(TPicture& picture, const TCDXText& text, int depth) {
  if (text.Chars.empty()) return;
  std::string chars;
  // Line starts break the text into paragraphs; without them the carriage returns do.
  for (std::size_t i = 0; i < text.Chars.size(); ++i) {
    const bool lineStart = std::find(text.LineStarts.begin(), text.LineStarts.end(), i) != text.LineStarts.end();
    if (i > 0 && lineStart && text.Chars[i - 1] != '\r' && text.Chars[i - 1] != '\n') chars += '\n';
    chars += text.Chars[i] == '\r' ? '\n' : text.Chars[i];
  }
  TGrFontInfo font =
      text.Runs.empty() ? TGrFontInfo{kDefaultTextSize, 0, kBlack, "Arial"} : RunFont(text.Runs.front(), depth);
  // The first line's baseline starts at the position: the box begins about one ascent above it.
  const float ascent = static_cast<float>(font.Size) * cdx::kPictureResolution / 144.0f * 0.8f;
  const TRRect rect{text.Position.X, text.Position.Y - ascent, text.Position.X + 20000, text.Position.Y + 10000};
  TParFormat paragraph = DefaultParRecord();
  if (text.Justification == -1) paragraph.Justification = kJustifyRight;
  if (text.Justification == 1) paragraph.Justification = kJustifyCentre;
  if (text.Justification == 2) paragraph.Justification = kJustifyBoth;
  std::unique_ptr<TDrawText> object = CreateTextObjectFromString(picture, chars, rect, font, false, &paragraph);
  if (!object) return;
  TDrawText* placed = static_cast<TDrawText*>(picture.Insert(std::move(object)));
  float frameWidth = 0;
  float frameHeight = 0;
  placed->FrameSize(frameWidth, frameHeight);
  const float width = static_cast<float>(placed->Text->MaxLineWidth() + 1);
  placed->SetFrameSize(width, frameHeight);
  // The anchor of the first line sits at the position.
  if (paragraph.Justification == kJustifyRight) placed->Move(-width, 0);
  if (paragraph.Justification == kJustifyCentre || paragraph.Justification == kJustifyBoth) placed->Move(-width / 2, 0);
  if (text.Rotation != 0)
    placed->Rotate(text.Position, static_cast<float>(std::sin(text.Rotation)),
                   static_cast<float>(std::cos(text.Rotation)));
}

// --- Graphics and curves ----------------------------------------------------------------------------------------

namespace {

/// What graphics and curves share.
struct TCDXShape {
  std::int16_t Type = 0;
  std::uint8_t LineType = 0;
  std::uint8_t ArrowType = 0;
  std::int16_t RectType = 0;
  std::int16_t OvalType = 0;
  std::int16_t CurveType = 0;
  std::int16_t HeadSize = 0;
  TRRect Box{};
  std::uint16_t Color = 3;
  float LineWidth = -1;
  std::vector<TRPoint> Points;
};

}  // namespace

namespace {

TGrPenInfo ShapePen(const TCDXShape& shape, float documentWidth, TColor color) {
  TGrPenInfo pen;
  const float width = shape.LineWidth >= 0 ? shape.LineWidth : documentWidth;
  pen.Width = std::max(kMinPenWidth, TrueRound(width));
  pen.Color = color;
  if (shape.LineType == 1) pen.Style = kPenDash;
  if (shape.LineType == 2) pen.Width *= 2;
  return pen;
}

TArrowHeads ShapeArrow(std::uint8_t arrowType, std::int16_t headSize, std::int32_t penWidth) {
  TArrowHeads heads;
  if (arrowType == 0) return heads;
  const float lw = static_cast<float>(penWidth) * 72.0f / cdx::kPictureResolution;
  const float h = std::max(1.0f, static_cast<float>(std::abs(headSize)) * lw / 100.0f);
  heads.HeadLength = TrueRound(0.8f * h);
  heads.HeadWidth = std::max(1, TrueRound(0.16f * h));
  // The arrow head of CDX sits at the second point of the line, which is the start head here.
  if (arrowType == 1) heads.StartHead = headSize < 0 ? 0x11 : 0x13;
  if (arrowType == 2) heads.StartHead = kArrowFullHead;
  if (arrowType == 4) heads.EndHead = heads.StartHead = kArrowFullHead;
  if (arrowType == 8) {
    heads.StartHead2 = 0x13;
    heads.EndHead = 0x11;
    heads.Double = std::max(1, TrueRound(3 * lw));
  }
  return heads;
}

}  // namespace

void TCDXProcessor::ReadGraphic(TPicture& picture) {
  const int depth = depth_;
  TCDXShape shape;
  TItem item;
  while (ReadNext(item)) {
    switch (item.Tag) {
      case cdx::kGraphicType:
        shape.Type = stream_->ReadSmallInt();
        break;
      case cdx::kLineType:
        shape.LineType = stream_->ReadByte();
        break;
      case cdx::kArrowType:
        shape.ArrowType = stream_->ReadByte();
        break;
      case cdx::kRectangleType:
        shape.RectType = stream_->ReadSmallInt();
        break;
      case cdx::kOvalType:
        shape.OvalType = stream_->ReadSmallInt();
        break;
      case cdx::kHeadSize:
        shape.HeadSize = stream_->ReadSmallInt();
        break;
      case cdx::kBoundingBox:
        shape.Box = ReadRect();
        break;
      case cdx::kForeColor:
        shape.Color = stream_->ReadWord();
        break;
      case cdx::kLineWidth:
        shape.LineWidth = ReadCoord();
        break;
      default:
        SkipObject(item);
        break;
    }
    if (FinishItem(item, depth)) break;
  }
  const TColor color = ColorFromIndex(depth, shape.Color);
  const TGrPenInfo penInfo = ShapePen(shape, lineWidth_, color);
  TPenStyle* pen = picture.AddStyleAs(TPenStyle(penInfo));
  const TRPoint a{shape.Box.Left, shape.Box.Top};
  const TRPoint b{shape.Box.Right, shape.Box.Bottom};
  TGrBrushInfo brushInfo;
  brushInfo.Color = color;
  try {
    if (shape.Type == kGraphicLine) {
      const TArrowHeads heads = ShapeArrow(shape.ArrowType, shape.HeadSize, penInfo.Width);
      TArrowStyle* arrow = picture.AddStyleAs(TArrowStyle(heads, cdx::kPictureResolution));
      picture.Insert(std::make_unique<TDrawLine>(&picture, a.X, a.Y, b.X, b.Y, pen, arrow));
      picture.ReleaseStyle(arrow);
    } else if (shape.Type == kGraphicRectangle) {
      const int kind = shape.RectType & ~1;
      if (kind == 0) brushInfo.Kind = kBrushNone;
      if (kind == 2) brushInfo.Color = kWhite;
      if (kind == 4) MakeShadedBrush(brushInfo);
      TBrushStyle* brush = picture.AddStyleAs(TBrushStyle(brushInfo));
      const TRRect r{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
      if (shape.RectType & 1)
        picture.Insert(std::make_unique<TDrawRoundRect>(&picture, r.Left, r.Top, r.Right, r.Bottom, 0.2f, pen, brush));
      else
        picture.Insert(std::make_unique<TDrawRect>(&picture, r.Left, r.Top, r.Right, r.Bottom, pen, brush));
      picture.ReleaseStyle(brush);
    } else if (shape.Type == kGraphicOval) {
      const float r = std::hypot(a.X - b.X, a.Y - b.Y);
      if ((shape.OvalType & ~1) == 0) brushInfo.Kind = kBrushNone;
      if ((shape.OvalType & ~1) == 2) MakeShadedBrush(brushInfo);
      TBrushStyle* brush = picture.AddStyleAs(TBrushStyle(brushInfo));
      const float minor = (shape.OvalType & 1) ? r : r / 2;
      TGraphObject* oval = picture.Insert(
          std::make_unique<TDrawEllipse>(&picture, b.X - r, b.Y - minor, b.X + r, b.Y + minor, pen, brush));
      if (!(shape.OvalType & 1)) {
        const double dx = a.X - b.X;
        const double angle = std::abs(dx) < 1e-6 ? -std::numbers::pi / 2 : -std::atan((a.Y - b.Y) / dx);
        oval->Rotate(b, static_cast<float>(std::sin(angle)), static_cast<float>(std::cos(angle)));
      }
      picture.ReleaseStyle(brush);
    }
  } catch (const EFail&) {
    // The object is missing; reading goes on.
  }
  picture.ReleaseStyle(pen);
}

void TCDXProcessor::ReadCurve(TPicture& picture) {
  const int depth = depth_;
  TCDXShape shape;
  TItem item;
  while (ReadNext(item)) {
    switch (item.Tag) {
      case cdx::kLineType:
        shape.LineType = stream_->ReadByte();
        break;
      case cdx::kCurveType:
        shape.CurveType = stream_->ReadSmallInt();
        break;
      case cdx::kHeadSize:
        shape.HeadSize = stream_->ReadSmallInt();
        break;
      case cdx::kCurvePoints: {
        const std::int64_t count = stream_->ReadWord();
        if (2 + count * 8 > item.Length) Damaged("curve points");
        for (std::int64_t i = 0; i < count; ++i) shape.Points.push_back(ReadPoint());
        break;
      }
      case cdx::kForeColor:
        shape.Color = stream_->ReadWord();
        break;
      case cdx::kLineWidth:
        shape.LineWidth = ReadCoord();
        break;
      default:
        SkipObject(item);
        break;
    }
    if (FinishItem(item, depth)) break;
  }
  constexpr std::size_t kMinCurvePoints = 6;
  if (shape.Points.size() < kMinCurvePoints) return;
  if (shape.CurveType & 0x02) shape.LineType = 1;
  if (shape.CurveType & 0x04) shape.LineType = 2;
  const TColor color = ColorFromIndex(depth, shape.Color);
  const TGrPenInfo penInfo = ShapePen(shape, lineWidth_, color);
  // The anchors are every third point from the second: control, anchor, control.
  std::vector<TRPoint> anchors;
  for (std::size_t i = 1; i < shape.Points.size(); i += 3) anchors.push_back(shape.Points[i]);
  TArrowHeads heads;
  if (shape.CurveType & 0x78) {
    heads.HeadLength = TrueRound(kHeadLengthPerWidth * penInfo.Width * 72.0f / cdx::kPictureResolution);
    heads.HeadWidth = std::max(1, heads.HeadLength / 2);
  }
  if (shape.CurveType & 0x08) heads.EndHead = kArrowFullHead;
  if (shape.CurveType & 0x10) heads.StartHead = kArrowFullHead;
  if (shape.CurveType & 0x20) heads.EndHead = 0x11;
  if (shape.CurveType & 0x40) heads.StartHead = 0x13;
  TPenStyle* pen = picture.AddStyleAs(TPenStyle(penInfo));
  try {
    if (shape.CurveType & (0x01 | 0x80 | 0x100)) {
      TGrBrushInfo brushInfo;
      brushInfo.Color = color;
      if (!(shape.CurveType & 0x80)) {
        if (shape.CurveType & 0x100)
          MakeShadedBrush(brushInfo);
        else
          brushInfo.Kind = kBrushNone;
      }
      TBrushStyle* brush = picture.AddStyleAs(TBrushStyle(brushInfo));
      picture.Insert(std::make_unique<TDrawPolygon>(&picture, anchors, pen, brush));
      picture.ReleaseStyle(brush);
    } else {
      TArrowStyle* arrow = picture.AddStyleAs(TArrowStyle(heads, cdx::kPictureResolution));
      picture.Insert(std::make_unique<TDrawPolyline>(&picture, anchors, pen, arrow));
      picture.ReleaseStyle(arrow);
    }
  } catch (const EFail&) {
    // The object is missing; reading goes on.
  }
  picture.ReleaseStyle(pen);
}

// --- Entry ------------------------------------------------------------------------------------------------------

std::unique_ptr<TPicture> ImportCDX(TBaseStream& stream, const std::string& fileName, bool showErrors) {
  try {
    TCDXProcessor processor;
    return processor.ReadDocument(stream);
  } catch (const EQORException&) {
    if (showErrors) ShowFileReadError(fileName);
    return nullptr;
  }
}

}  // namespace ventrolo
