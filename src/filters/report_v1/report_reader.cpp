#include "filters/report_v1/report_reader.h"

#include <algorithm>
#include <cctype>

#include "base/numbers.h"

#include "base/buf_stream.h"
#include "base/exceptions.h"
#include "base/stream.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/callout.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/arrow_style.h"
#include "document/styles/font_style.h"
#include "document/styles/par_format.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/styles/style_defaults.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molecule_queries.h"
#include "edmol/bridge/old_records.h"
#include "edmol/bridge/picture_molecules.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/metafile/metafile_reader.h"

namespace ventrolo {
namespace {

constexpr std::size_t kReportBufferSize = 2048;
constexpr std::int32_t kReportResolution = kPageResolution;
constexpr std::uint8_t kIndexedStylesBelow = 0x20;
constexpr std::uint8_t kFirstPictureKind = 0x20;
constexpr std::uint8_t kStructureKind = 0x22;
constexpr std::int16_t kNewSharedStyle = -1;
constexpr std::uint8_t kHasPen = 1;
constexpr std::uint8_t kHasBrush = 2;
constexpr std::uint8_t kHasTextStyle = 4;
constexpr std::int32_t kFormatTextWidth = 32767;
constexpr float kReportRoundness = 0.25f;
constexpr std::uint32_t kColorMask = 0xFFFFFF;
constexpr std::size_t kFaceBytes = 32;
constexpr std::size_t kTextStyleTail = 517;
constexpr std::size_t kMolFontField = 64;
constexpr std::size_t kMetafilePictSkip = 2;
/// Width, escapement and orientation of a text style record; its character set, precisions, quality and
/// pitch.
constexpr std::size_t kUnusedFontWords = 6;
constexpr std::size_t kUnusedFontBytes = 5;
/// The four words that end a structure's display record, and its metafile picture's three words.
constexpr std::size_t kUnusedDisplayTail = 8;
constexpr std::size_t kMetafilePictFields = 6;
constexpr std::uint16_t kDibPatternBrush = 5;
/// Callout forms by the stored style byte.
constexpr std::uint8_t kCalloutForms[] = {4, 5, 6};
constexpr double kHalfPointsPerInch = 144.0;
constexpr float kMMPerInch = 25.4f;
constexpr float kTenthsPerMM = 10.0f;

enum TDrawKind : std::uint8_t {
  kLine = 1,
  kRectangle = 2,
  kText = 3,
  kEllipse = 4,
  kArc = 5,
  kRoundRect = 7,
  kPolygon = 8,
  kPolyline = 9,
  kGroup = 16,
  kArrowLine = 17,
  kCallout = 18,
};

/// Stored head nibbles to head bytes.
constexpr std::uint8_t kHeadOfNibble[16] = {0, 0, 3, 0x13, 2, 0x12, 1, 0x11, 4, 0x14, 4, 0x14, 0, 0x10, 0, 0x10};
constexpr std::uint8_t kSpanningHead = 4;

std::uint8_t PenStyleCode(std::uint16_t style, std::uint8_t fallback) {
  static constexpr std::uint8_t kCodes[] = {kPenSolid,      kPenDash, kPenDot,  kPenDashDot,
                                            kPenDashDotDot, kPenNone, kPenSolid};
  return style < std::size(kCodes) ? kCodes[style] : fallback;
}

std::unique_ptr<TPenStyle> ReadPen(TBaseStream& stream) {
  const std::uint16_t style = stream.ReadWord();
  const std::int16_t width = stream.ReadSmallInt();
  stream.ReadSmallInt();
  const std::uint32_t color = stream.ReadDWord();
  TGrPenInfo pen = DefaultPenInfo();
  pen.Width = std::max<std::int32_t>(width, 0);
  pen.Color = color & kColorMask;
  pen.Style = PenStyleCode(style, pen.Style);
  return std::make_unique<TPenStyle>(pen);
}

std::unique_ptr<TBrushStyle> ReadBrush(TBaseStream& stream) {
  const std::uint16_t style = stream.ReadWord();
  const std::uint32_t color = stream.ReadDWord();
  const std::int16_t hatch = stream.ReadSmallInt();
  TGrBrushInfo brush = DefaultBrushInfo();
  brush.Color = color & kColorMask;
  static constexpr std::uint8_t kKinds[] = {kBrushSolid, kBrushNone, kBrushHatched, kBrushSolid};
  if (style < std::size(kKinds)) brush.Kind = kKinds[style];
  if (style == kDibPatternBrush) brush.Kind = kBrushSolid;
  static constexpr std::uint8_t kHatches[] = {4, 5, 3, 0, 1, 2};
  if (hatch >= 0 && static_cast<std::size_t>(hatch) < std::size(kHatches)) brush.Hatch = kHatches[hatch];
  return std::make_unique<TBrushStyle>(brush);
}

template <typename T, typename... Args>
std::unique_ptr<T> MakeOrNull(Args&&... args) {
  try {
    return std::make_unique<T>(std::forward<Args>(args)...);
  } catch (const EFail&) {
    return nullptr;
  }
}

}  // namespace

// --- Text styles ------------------------------------------------------------------------------------------------

TTextStyle::TTextStyle(TBaseStream& stream) {
  const std::int16_t height = stream.ReadSmallInt();
  stream.Skip(kUnusedFontWords);
  const std::int16_t weight = stream.ReadSmallInt();
  const std::uint8_t italic = stream.ReadByte();
  const std::uint8_t underline = stream.ReadByte();
  const std::uint8_t strikeOut = stream.ReadByte();
  stream.Skip(kUnusedFontBytes);
  const std::string face = stream.ReadBytes(kFaceBytes);
  const std::uint32_t color = stream.ReadDWord();
  const std::uint16_t alignment = stream.ReadWord();
  stream.Skip(kTextStyleTail);

  TGrFontInfo font = DefaultFontInfo();
  font.Size = TrueRound(std::abs(height) / static_cast<double>(kReportResolution) * kHalfPointsPerInch);
  font.Color = color & kColorMask;
  font.Name = face.substr(0, face.find('\0'));
  if (font.Name.empty()) font.Name = DefaultFontInfo().Name;
  if (font.Size == 0) font.Size = DefaultFontInfo().Size;
  font.Style = 0;
  // Only weights above normal are bold: 0 stands for the face's default weight.
  if (weight > kFontWeightNormal) font.Style |= kFontBold;
  if (italic) font.Style |= kFontItalic;
  if (underline) font.Style |= kFontUnderline;
  if (strikeOut) font.Style |= kFontStrikeOut;

  TParFormat paragraph = DefaultParRecord();
  if (alignment == 0) paragraph.Justification = kJustifyLeft;
  if (alignment == 2) paragraph.Justification = kJustifyRight;
  if (alignment == 6) paragraph.Justification = kJustifyCentre;

  Font = MakeOrNull<TFontStyle>(font, kReportResolution);
  Paragraph = MakeOrNull<TParStyle>(paragraph);
  TGrFontInfo sub = font;
  sub.Style |= kFontSubscript;
  SubscriptFont = MakeOrNull<TFontStyle>(sub, kReportResolution);
  TGrFontInfo super = font;
  super.Style |= kFontSuperscript;
  SuperscriptFont = MakeOrNull<TFontStyle>(super, kReportResolution);
}

TTextStyle::~TTextStyle() = default;

// --- Reader -----------------------------------------------------------------------------------------------------

struct TRPTReader::TStyleEntry {
  std::uint8_t Kind = 0;
  std::unique_ptr<TPenStyle> Pen;
  std::unique_ptr<TBrushStyle> Brush;
  std::unique_ptr<TTextStyle> Text;
};

struct TRPTReader::THeader {
  bool Indexed = true;
  TRPoint Scale{1, 1};
  TRPoint Offset{0, 0};
  const TPenStyle* Pen = nullptr;
  const TBrushStyle* Brush = nullptr;
  const TTextStyle* TextStyle = nullptr;
  TRRect Rect;

  TRRect Map(const TRRect& r) const {
    TRRect mapped = r;
    MapRRect(mapped, Scale, Offset);
    return mapped;
  }
};

TRPTReader::TRPTReader() = default;
TRPTReader::~TRPTReader() = default;

std::unique_ptr<TGraphDocument> TRPTReader::ExtractResult() { return std::move(document_); }

bool TRPTReader::ReadFile(const std::filesystem::path& fileName) {
  TBufStream in(fileName, FileOpenMode::Read, kReportBufferSize);
  return ReadStream(in, fileName.string());
}

bool TRPTReader::ReadStream(TBaseStream& stream, const std::string& name) {
  document_.reset();
  try {
    document_ = TGraphDocument::CreateNamed(name);
  } catch (const EFail&) {
    document_.reset();
  }
  stream_ = &stream;
  bool result = false;
  if (stream.IsOK()) {
    try {
      result = ReadHeader() && ReadBody();
    } catch (const EQORException&) {
      result = false;
    }
  }
  if (document_) document_->SelectFirstPage();
  ClearStyles();
  stream_ = nullptr;
  return result && stream.IsOK();
}

void TRPTReader::ClearStyles() {
  sharedStyles_.clear();
  localStyles_.clear();
}

bool TRPTReader::ReadHeader() {
  if (!document_ || !document_->CurrentPageFormat()) return false;
  stream_->ReadStr();
  if (stream_->ReadStr() != kReportTag) return false;
  stream_->ReadWord();
  TPageStruct& format = *document_->CurrentPageFormat();
  format.pageWidth = stream_->ReadSmallInt();
  format.pageHeight = stream_->ReadSmallInt();
  format.marginLeft = stream_->ReadSmallInt();
  format.marginTop = stream_->ReadSmallInt();
  format.marginRight = stream_->ReadSmallInt();
  format.marginBottom = stream_->ReadSmallInt();
  format.orientation = stream_->ReadSmallInt();
  format.sheetWidth = format.pageWidth;
  format.sheetHeight = format.pageHeight;
  return stream_->IsOK();
}

bool TRPTReader::ReadBody() {
  picture_ = document_->CurrentPicture();
  const std::int16_t pages = stream_->ReadSmallInt();
  if (pages < 0 || pages > kMaxDocumentPages) return false;
  for (std::int16_t page = 0; page < pages; ++page) {
    if (!stream_->IsOK() || !picture_) return false;
    const std::int16_t objects = stream_->ReadSmallInt();
    if (objects < 0) return false;
    for (std::int16_t i = 0; i < objects; ++i) {
      std::unique_ptr<TGraphObject> object = ReadObject(0);
      if (!object) return false;
      RefreshMoleculeBonds(*object);
      if (!picture_->Insert(std::move(object))) return false;
    }
    if (page + 1 < pages) {
      if (!document_->AddPage()) return false;
      document_->SelectLastPage();
      picture_ = document_->CurrentPicture();
    }
  }
  return stream_->IsOK();
}

std::unique_ptr<TGraphObject> TRPTReader::ReadObject(int depth) {
  if (depth > kMaxReportGroupDepth || !stream_->IsOK()) return nullptr;
  const std::uint8_t kind = stream_->ReadByte();
  if (!stream_->IsOK()) return nullptr;
  return kind < kFirstPictureKind ? ReadDrawObject(kind, depth) : ReadEmbeddedPicture(kind);
}

const TRPTReader::TStyleEntry* TRPTReader::ReadStyleEntry(std::uint8_t kind, bool indexed) {
  if (indexed) {
    const std::int16_t index = stream_->ReadSmallInt();
    if (index != kNewSharedStyle) {
      if (index < 0 || static_cast<std::size_t>(index) >= sharedStyles_.size()) return nullptr;
      const TStyleEntry* entry = sharedStyles_[static_cast<std::size_t>(index)].get();
      return entry->Kind == kind ? entry : nullptr;
    }
  }
  auto entry = std::make_unique<TStyleEntry>();
  entry->Kind = kind;
  if (kind == kHasPen) entry->Pen = ReadPen(*stream_);
  if (kind == kHasBrush) entry->Brush = ReadBrush(*stream_);
  if (kind == kHasTextStyle) entry->Text = std::make_unique<TTextStyle>(*stream_);
  std::vector<std::unique_ptr<TStyleEntry>>& list = indexed ? sharedStyles_ : localStyles_;
  list.push_back(std::move(entry));
  return list.back().get();
}

bool TRPTReader::ReadObjectHeader(THeader& header) {
  header.Indexed = stream_->ReadByte() < kIndexedStylesBelow;
  const double sx = stream_->ReadReal48();
  const double sy = stream_->ReadReal48();
  const double ox = stream_->ReadReal48();
  const double oy = stream_->ReadReal48();
  header.Scale = {static_cast<float>(sx), static_cast<float>(sy)};
  header.Offset = {static_cast<float>(ox), static_cast<float>(oy)};
  const std::uint8_t flags = stream_->ReadByte();
  if (flags & kHasPen) {
    if (const TStyleEntry* e = ReadStyleEntry(kHasPen, header.Indexed)) header.Pen = e->Pen.get();
  }
  if (flags & kHasBrush) {
    if (const TStyleEntry* e = ReadStyleEntry(kHasBrush, header.Indexed)) header.Brush = e->Brush.get();
  }
  if (flags & kHasTextStyle) {
    if (const TStyleEntry* e = ReadStyleEntry(kHasTextStyle, header.Indexed)) header.TextStyle = e->Text.get();
  }
  header.Rect = header.Map(kReportReferenceRect);
  return stream_->IsOK();
}

std::vector<TRPoint> TRPTReader::ReadPoints(const THeader& header) {
  const std::int16_t count = stream_->ReadSmallInt();
  std::vector<TRPoint> points;
  if (count <= 0 || stream_->Remaining() < 4 * static_cast<std::int64_t>(count)) return points;
  for (std::int16_t i = 0; i < count; ++i) {
    const float x = stream_->ReadSmallInt();
    const float y = stream_->ReadSmallInt();
    points.push_back(MapRPoint({x, y}, header.Scale, header.Offset));
  }
  return points;
}

std::unique_ptr<TGraphObject> TRPTReader::ReadDrawObject(std::uint8_t kind, int depth) {
  if (kind == kGroup) return ReadGroup(depth);
  THeader header;
  if (!ReadObjectHeader(header)) return nullptr;
  TPicture& picture = *picture_;
  const TRRect& r = header.Rect;
  TArrowStyle arrow(TArrowHeads{}, kReportResolution);
  switch (kind) {
    case kLine:
      return std::make_unique<TDrawLine>(&picture, r.Left, r.Top, r.Right, r.Bottom, header.Pen, &arrow);
    case kRectangle:
      return std::make_unique<TDrawRect>(&picture, r.Left, r.Top, r.Right, r.Bottom, header.Pen, header.Brush);
    case kText:
      return ReadText(header);
    case kEllipse:
      return std::make_unique<TDrawEllipse>(&picture, r.Left, r.Top, r.Right, r.Bottom, header.Pen, header.Brush);
    case kArc: {
      const float x1 = stream_->ReadSmallInt();
      const float y1 = stream_->ReadSmallInt();
      const float x2 = stream_->ReadSmallInt();
      const float y2 = stream_->ReadSmallInt();
      if (!stream_->IsOK()) return nullptr;
      const TRPoint p1 = MapRPoint({x1, y1}, header.Scale, header.Offset);
      const TRPoint p2 = MapRPoint({x2, y2}, header.Scale, header.Offset);
      // The arc runs from the first stored point counter-clockwise to the second.
      return std::make_unique<TDrawArc>(&picture, r.Left, r.Top, r.Right, r.Bottom, p1.X, p1.Y, p2.X, p2.Y, header.Pen,
                                        &arrow);
    }
    case kRoundRect:
      return std::make_unique<TDrawRoundRect>(&picture, r.Left, r.Top, r.Right, r.Bottom, kReportRoundness, header.Pen,
                                              header.Brush);
    case kPolygon:
    case kPolyline: {
      const std::vector<TRPoint> points = ReadPoints(header);
      if (points.empty()) return nullptr;
      if (kind == kPolygon) return std::make_unique<TDrawPolygon>(&picture, points, header.Pen, header.Brush);
      return std::make_unique<TDrawPolyline>(&picture, points, header.Pen, &arrow);
    }
    case kArrowLine: {
      const std::uint8_t a = stream_->ReadByte();
      const std::uint8_t b = stream_->ReadByte();
      const std::uint8_t c = stream_->ReadByte();
      const std::int16_t w = stream_->ReadSmallInt();
      const std::int16_t h = stream_->ReadSmallInt();
      if (!stream_->IsOK()) return nullptr;
      TArrowHeads heads;
      heads.Double = a;
      heads.HeadLength = w;
      heads.HeadWidth = h;
      const auto code = [](std::uint8_t nibble) { return kHeadOfNibble[nibble & 0x0F]; };
      // The ends: HEADS0 the end head, HEADS1 the start head, HEADS2 and HEADS3 those of the second line.
      std::uint8_t heads0 = code(b);
      std::uint8_t heads1 = code(b >> 4);
      std::uint8_t heads2 = code(c);
      std::uint8_t heads3 = code(c >> 4);
      if (a != 0) {
        std::swap(heads0, heads1);
        std::swap(heads2, heads3);
      }
      if ((heads0 & kHeadShapeMask) == kSpanningHead) heads1 = 0;
      if ((heads2 & kHeadShapeMask) == kSpanningHead) heads3 = 0;
      if ((heads1 & kHeadShapeMask) == kSpanningHead) {
        heads0 = heads1;
        heads1 = 0;
      }
      if ((heads3 & kHeadShapeMask) == kSpanningHead) {
        heads2 = heads3;
        heads3 = 0;
      }
      heads.EndHead = heads0;
      heads.StartHead = heads1;
      heads.EndHead2 = heads2;
      heads.StartHead2 = heads3;
      const TArrowStyle arrowLine(heads, kReportResolution);
      return std::make_unique<TDrawLine>(&picture, r.Left, r.Top, r.Right, r.Bottom, header.Pen, &arrowLine);
    }
    case kCallout:
      return ReadCallout(header);
    default:
      // 0, 6, 10 to 15 and 19 to 31 are no objects.
      return nullptr;
  }
}

std::unique_ptr<TGraphObject> TRPTReader::ReadGroup(int depth) {
  stream_->ReadBool();
  const std::int16_t count = stream_->ReadSmallInt();
  if (!stream_->IsOK() || count < 0) return nullptr;
  TPicture members(nullptr, picture_->Resolution());
  TPicture* outer = picture_;
  picture_ = &members;
  bool whole = true;
  for (std::int16_t i = 0; i < count && whole; ++i) {
    std::unique_ptr<TGraphObject> member = ReadObject(depth + 1);
    whole = member && members.Insert(std::move(member));
  }
  picture_ = outer;
  if (!whole || members.ObjectCount() == 0) return nullptr;
  if (members.ObjectCount() == 1) return members.Objects().At(0)->Clone(*outer);
  TDrawGroup* group = TDrawGroup::GroupAll(members);
  return group ? group->Clone(*outer) : nullptr;
}

std::unique_ptr<TGraphObject> TRPTReader::ReadText(const THeader& header) {
  const std::string text = stream_->ReadStr();
  if (!stream_->IsOK() || text.empty() || !header.TextStyle || !header.TextStyle->Font || !header.TextStyle->Paragraph)
    return nullptr;
  const TTextStyle& style = *header.TextStyle;
  TFormatText formatted(style.Paragraph.get(), kFormatTextWidth, style.Font.get());
  formatted.Resolution = picture_->Resolution();
  TFontStyle* current = style.Font.get();
  std::string run;
  const auto flush = [&] {
    if (!run.empty()) formatted.InsertText(run, current);
    run.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      // A line ends at CR; the character after it (the LF) goes too.
      flush();
      formatted.InsertParagraphBreak(style.Paragraph.get(), current);
      ++i;
      continue;
    }
    if (c == '~' && i + 1 < text.size()) {
      const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(text[++i])));
      TFontStyle* next = current;
      if (code == 'd' && style.SubscriptFont) next = style.SubscriptFont.get();
      if (code == 'u' && style.SuperscriptFont) next = style.SuperscriptFont.get();
      if (code == 'n') next = style.Font.get();
      if (next != current) {
        flush();
        current = next;
      }
      continue;
    }
    run += c;
  }
  flush();
  std::unique_ptr<TDrawText> object = TDrawText::CreateWithText(*picture_, false, formatted, header.Rect);
  if (object) object->Update();
  return object;
}

std::unique_ptr<TGraphObject> TRPTReader::ReadCallout(const THeader& header) {
  std::unique_ptr<TGraphObject> text = ReadText(header);
  const std::uint8_t form = stream_->ReadByte();
  double values[8];
  for (double& value : values) value = stream_->ReadReal48();
  if (!text || !stream_->IsOK()) return nullptr;
  TRRect r1 = kReportReferenceRect;
  TRRect r2 = kReportReferenceRect;
  MapRRect(r1, {static_cast<float>(values[0]), static_cast<float>(values[1])},
           {static_cast<float>(values[2]), static_cast<float>(values[3])});
  MapRRect(r2, {static_cast<float>(values[4]), static_cast<float>(values[5])},
           {static_cast<float>(values[6]), static_cast<float>(values[7])});
  const std::uint8_t calloutForm = form < std::size(kCalloutForms) ? kCalloutForms[form] : kCalloutForms[0];
  TPicture members(nullptr, picture_->Resolution());
  auto callout = std::make_unique<TDrawCallout>(calloutForm, &members, header.Pen, header.Brush);
  callout->DefiningShape.Clear();
  callout->DefiningShape.AddPoint(r1.Left, r1.Top);
  callout->DefiningShape.AddPoint(r1.Right, r1.Top);
  callout->DefiningShape.AddPoint(r1.Right, r1.Bottom);
  callout->DefiningShape.AddPoint(r2.Left, r2.Top);
  callout->DefiningShape.AddPoint(r2.Right, r2.Bottom);
  callout->RebuildOutline();
  if (!members.Insert(std::move(callout)) || !members.Insert(text->Clone(members))) return nullptr;
  TDrawGroup* group = TDrawGroup::GroupAll(members);
  return group ? group->Clone(*picture_) : nullptr;
}

std::unique_ptr<TGraphObject> TRPTReader::ReadEmbeddedPicture(std::uint8_t kind) {
  const float left = stream_->ReadSmallInt();
  const float top = stream_->ReadSmallInt();
  const float right = stream_->ReadSmallInt();
  const float bottom = stream_->ReadSmallInt();
  stream_->ReadStr();
  const std::uint32_t skipped = stream_->ReadDWord();
  if (!stream_->IsOK()) return nullptr;
  const TRRect frame{left, top, right, bottom};
  if (kind == kStructureKind) return ReadStructure(frame);
  if (stream_->Remaining() < static_cast<std::int64_t>(skipped)) return nullptr;
  stream_->Skip(skipped);
  return ReadMetafilePicture(frame);
}

std::unique_ptr<TGraphObject> TRPTReader::ReadStructure(const TRRect&) {
  THeader header;
  if (!ReadObjectHeader(header)) return nullptr;
  TPicture scratch(nullptr, picture_->Resolution());
  std::unique_ptr<TEdMol> mol = EdMolFromOldRecords(*stream_, scratch);
  TMolInfoStruct info;
  info.BondSize = stream_->ReadSmallInt();
  info.BondColor = static_cast<std::int32_t>(stream_->ReadDWord());
  const std::int16_t bondLength = stream_->ReadSmallInt();
  info.FontSize = stream_->ReadSmallInt();
  info.DisplayFlags = stream_->ReadByte();
  stream_->ReadBool();
  const std::uint8_t nameLength = stream_->ReadByte();
  const std::string name = stream_->ReadBytes(kMolFontField);
  info.FontName = name.substr(0, std::min<std::size_t>(nameLength, name.size()));
  info.FontParameter = static_cast<std::int32_t>(stream_->ReadDWord());
  info.SizeA = stream_->ReadSmallInt();
  info.SizeB = stream_->ReadSmallInt();
  stream_->Skip(kUnusedDisplayTail);
  // The structure's own metafile picture is not used.
  stream_->Skip(kMetafilePictFields + kMetafilePictSkip);
  const std::uint32_t words = stream_->ReadDWord();
  if (!mol || !stream_->IsOK() || stream_->Remaining() < 2 * static_cast<std::int64_t>(words)) return nullptr;
  stream_->Skip(2 * static_cast<std::int64_t>(words));

  float scale = 1;
  TRPoint offset;
  CalcFitMapping(mol->GetBounds(), header.Rect, scale, offset);
  mol->ScalePositions({scale, scale}, offset);
  if (bondLength > 0)
    ScaleEdMolToBondLength(*mol, bondLength / kTenthsPerMM / kMMPerInch * static_cast<float>(kReportResolution));
  ApplyOldMolInfo(mol.get(), info);
  mol->RecalcGeometry();
  mol.release()->InsertIntoPicture(scratch, -1);
  MarkAndSplitFragments(scratch);
  if (scratch.ObjectCount() == 0) return nullptr;
  if (scratch.ObjectCount() == 1) return scratch.Objects().At(0)->Clone(*picture_);
  TDrawGroup* group = TDrawGroup::GroupAll(scratch);
  return group ? group->Clone(*picture_) : nullptr;
}

std::unique_ptr<TGraphObject> TRPTReader::ReadMetafilePicture(const TRRect& frame) {
  TMetafilePict pict;
  pict.MapMode = stream_->ReadSmallInt();
  pict.XExt = stream_->ReadSmallInt();
  pict.YExt = stream_->ReadSmallInt();
  stream_->Skip(kMetafilePictSkip);
  const std::uint32_t words = stream_->ReadDWord();
  if (!stream_->IsOK() || stream_->Remaining() < 2 * static_cast<std::int64_t>(words)) return nullptr;
  const std::string bits = stream_->ReadBytes(2 * static_cast<std::size_t>(words));
  pict.Bits.assign(bits.begin(), bits.end());
  std::unique_ptr<TPicture> read = ImportMetafile(pict, 0);
  if (!read || read->ObjectCount() == 0) return nullptr;
  TDrawGroup::GroupAll(*read);
  if (read->ObjectCount() != 1) return nullptr;
  std::unique_ptr<TGraphObject> object = read->Objects().At(0)->Clone(*picture_);
  TRPoint scale;
  TRPoint offset;
  CalcRRectMapping(object->GetDrawBounds(), frame, scale, offset);
  object->Scale(scale, offset);
  return object;
}

}  // namespace ventrolo
