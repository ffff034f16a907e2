#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/brackets.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/geom_shape.h"
#include "document/shapes/poly_shapes.h"
#include "document/shapes/shape_styles.h"
#include "document/styles/arrow_style.h"
#include "document/styles/font_style.h"
#include "document/styles/par_format.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "editor/graphic/tool_styles.h"
#include "edmol/bridge/picture_molecules.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/cdx/cdx_processor.h"
#include "filters/framework/import_text.h"
#include "filters/framework/reported_io.h"
#include "filters/framework/run_faces.h"
#include "filters/framework/shaded_brush.h"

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
/// The colour table: a word of count, then a word for each of red, green and blue.
constexpr std::int64_t kColorCountBytes = 2;
constexpr std::int64_t kColorEntryBytes = 6;

bool HoldsStructure(TPicture& picture) {
  for (std::int32_t i = 0; i < picture.ObjectCount(); ++i)
    if (dynamic_cast<const TEdMol*>(picture.Objects().At(i)) != nullptr) return true;
  return false;
}

[[noreturn]] void Damaged(std::string_view what) { throw EFail(std::string("Damaged CDX file: ") + std::string(what)); }

/// The properties whose values have one size in every file: 2D points, rectangles, object ids, the z-order,
/// and the 16-bit element, node type, bond order, bond displays and bond spacing (integers of other properties,
/// colours and charges among them, come in more than one width). Once the items are misaligned a stray byte
/// often reads as one of these tags with a length that skips the damage and realigns the rest, so that objects
/// vanish without a word; and a word read from a longer or shorter property leaves the rest misread. A wrong
/// length there is damage.
std::optional<std::int64_t> FixedPropertySize(std::uint16_t tag) {
  constexpr std::int64_t kPointSize = 8;
  constexpr std::int64_t kRectSize = 16;
  constexpr std::int64_t kIdSize = 4;
  constexpr std::int64_t kWordSize = 2;
  switch (tag) {
    case cdx::kZOrder:
    case cdx::kElement:
    case cdx::kNodeType:
    case cdx::kBondOrder:
    case cdx::kBondDisplay:
    case cdx::kBondDisplay2:
    case cdx::kBondSpacing:
      return kWordSize;
    case cdx::kPosition:
      return kPointSize;
    case cdx::kBoundingBox:
    case cdx::kMargins:
      return kRectSize;
    case cdx::kBondBegin:
    case cdx::kBondEnd:
      return kIdSize;
    default:
      return std::nullopt;
  }
}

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
    ++objectsMet_;
    if (++depth_ > cdx::kMaxNestingDepth) Damaged("objects nested too deeply");
  } else if (item.Tag != 0) {
    item.Length = s.ReadWord();
    if (item.Length == cdx::kLongLength) item.Length = s.ReadDWord();
  }
  if (s.Status() != 0) return false;
  item.DataPos = s.GetPos();
  if (item.Length > size_ - item.DataPos) Damaged("a property runs past the end");
  if (const std::optional<std::int64_t> fixed = FixedPropertySize(item.Tag); fixed && item.Length != *fixed)
    Damaged("a property of fixed size with another length");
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
    // A node is read whole here, for the expansion that its nickname may store.
    if (item.Tag == cdx::kNode) {
      RememberNickname(*ReadNode(item.Id));
      continue;
    }
    if (item.Tag == cdx::kBracketedGroup) {
      repeats_.push_back(ReadBracketedGroup());
      continue;
    }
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
  if (kColorCountBytes + count * kColorEntryBytes > item.Length) Damaged("colour table");
  // Each channel is a word; its high byte is the 8-bit value.
  const auto channel = [this] { return static_cast<std::uint8_t>(stream_->ReadWord() >> 8); };
  for (std::int64_t i = 0; i < count; ++i) {
    const std::uint8_t r = channel();
    const std::uint8_t g = channel();
    const std::uint8_t b = channel();
    table.Colors.push_back(RGBColor(r, g, b));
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
    // Each step numbers its own pairs; a node of two steps keeps the number of the later one.
    mapOfNode_.insert_or_assign(first, number);
    mapOfNode_.insert_or_assign(second, number);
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

std::vector<std::int32_t> TCDXProcessor::ReadIds(const TItem& item) {
  std::vector<std::int32_t> ids(static_cast<std::size_t>(item.Length / 4));
  for (std::int32_t& id : ids) id = stream_->ReadLong();
  return ids;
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
  // A formula run sets neither script bit: only its digits become subscripts.
  font.Style |= FontStyleOfFace(run.Face);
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
  // Every drawing holds a page; a file whose items hold no object at all had its objects swallowed by a
  // damaged length that made them one property.
  if (objectsMet_ == 0) Damaged("no page or other object");
  std::unique_ptr<TPicture> picture = ReadObject(true);
  if (!picture) Damaged("stream error");
  // Once the items are misaligned a stray zero reads as the document's end: data after it means the
  // reader stopped early, and what it read is not the drawing that the file holds. Zero padding is harmless.
  const std::int64_t rest = size_ - stream.GetPos();
  if (rest > 0) {
    const std::string tail = stream.ReadBytes(static_cast<std::size_t>(rest));
    if (stream.Status() != 0 || tail.find_first_not_of('\0') != std::string::npos)
      Damaged("data after the document's end");
  }
  SplitMoleculesIntoFragments(*picture);
  return picture;
}

std::unique_ptr<TPicture> TCDXProcessor::ReadObject(bool isTop) {
  auto picture = std::make_unique<TPicture>(nullptr, cdx::kPictureResolution);
  const int loopDepth = isTop ? 0 : depth_;
  bool closed = false;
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
    if (FinishItem(item, loopDepth)) {
      closed = true;
      break;
    }
  }
  if (stream_->Status() != 0) return nullptr;
  // A file cut off before the end tag of its page or document is damaged.
  if (!closed) Damaged("cut off");
  if (isTop && (margins_.Left != 0 || margins_.Top != 0)) {
    for (std::int32_t i = 0; i < picture->ObjectCount(); ++i)
      picture->Objects().At(i)->Move(margins_.Left, margins_.Top);
  }
  return picture;
}

void TCDXProcessor::ReadGroup(TPicture& picture) {
  std::unique_ptr<TPicture> members = ReadObject(false);
  if (!members) Damaged("stream error");
  // Structures stay structures of the page, where every chemistry and export finds them: a group that
  // holds one gives its members to the page one by one.
  if (HoldsStructure(*members) || members->ObjectCount() == 1) {
    for (std::int32_t i = 0; i < members->ObjectCount(); ++i) picture.Insert(members->Objects().At(i)->Clone(picture));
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
      case cdx::kLineHeight:
        text->LineHeight = stream_->ReadWord();
        break;
      case cdx::kLineStarts: {
        const std::int64_t count = stream_->ReadWord();
        if (2 + count * 2 > item.Length) Damaged("line starts");
        for (std::int64_t i = 0; i < count; ++i) text->LineStarts.push_back(stream_->ReadWord());
        break;
      }
      case cdx::kRotationAngle:
        text->Rotation = -(stream_->ReadLong() / cdx::kAngleUnitsPerDegree) * std::numbers::pi / 180.0;
        break;
      case cdx::kPosition:
        text->Position = ReadPoint();
        text->HasPosition = true;
        break;
      case cdx::kBoundingBox:
        text->Bounds = ReadRect();
        break;
      default:
        SkipObject(item);
        break;
    }
    if (FinishItem(item, loopDepth)) break;
  }
  return text;
}

namespace {

/// The digits of a formula run that count what stands before them, a symbol or a closing bracket, are
/// subscripts; a number at the run's start, after a space, a sign or a separator is a coefficient or a plain
/// number (2H2O: 2H, 2, O; "+11 °F" keeps its 11).
std::vector<std::pair<std::size_t, bool>> FormulaPieces(std::string_view chars, std::size_t from, std::size_t to) {
  const auto isDigit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(chars[i])) != 0; };
  const auto counts = [&](std::size_t i) {
    const char before = chars[i - 1];
    return std::isalpha(static_cast<unsigned char>(before)) != 0 || before == ')' || before == ']' || before == '}';
  };
  std::vector<std::pair<std::size_t, bool>> starts{{from, false}};
  for (std::size_t i = from + 1; i < to; ++i) {
    const bool subscript = isDigit(i) && (starts.back().second ? true : counts(i));
    if (subscript != starts.back().second) starts.emplace_back(i, subscript);
  }
  return starts;
}

}  // namespace

std::unique_ptr<TDrawText> TCDXProcessor::BuildText(TPicture& picture, const TCDXText& text, int depth,
                                                    const TParFormat& paragraph) const {
  constexpr std::int32_t kTextWidth = 20000;
  try {
    TParStyle parStyle(paragraph);
    TFontStyle defaultFont(DefaultFontInfo(), cdx::kPictureResolution);
    TFormatText formatted(&parStyle, kTextWidth, &defaultFont);
    formatted.Resolution = cdx::kPictureResolution;
    std::vector<std::size_t> lineStarts;
    for (const std::uint16_t start : text.LineStarts)
      if (start > 0 && start < text.Chars.size()) lineStarts.push_back(start);
    std::sort(lineStarts.begin(), lineStarts.end());
    const std::vector<std::size_t>* starts = text.LineStarts.empty() ? nullptr : &lineStarts;
    std::vector<std::unique_ptr<TFontStyle>> fonts;
    const auto insert = [&](std::size_t from, std::size_t to, const TGrFontInfo& info) {
      if (from >= to) return;
      fonts.push_back(std::make_unique<TFontStyle>(info, cdx::kPictureResolution));
      InsertTextRange(formatted, text.Chars, from, to - 1, fonts.back().get(), starts);
    };
    if (text.Runs.empty()) insert(0, text.Chars.size(), DefaultFontInfo());
    for (std::size_t r = 0; r < text.Runs.size(); ++r) {
      const TCDXStyleRun& run = text.Runs[r];
      const std::size_t from = std::min<std::size_t>(run.First, text.Chars.size());
      const std::size_t to = r + 1 < text.Runs.size() ? std::min<std::size_t>(text.Runs[r + 1].First, text.Chars.size())
                                                      : text.Chars.size();
      const TGrFontInfo font = RunFont(run, depth);
      if (!IsFormulaFace(run.Face)) {
        insert(from, to, font);
        continue;
      }
      TGrFontInfo subscript = font;
      subscript.Style |= kFontSubscript;
      const auto pieces = FormulaPieces(text.Chars, from, to);
      for (std::size_t p = 0; p < pieces.size(); ++p)
        insert(pieces[p].first, p + 1 < pieces.size() ? pieces[p + 1].first : to, pieces[p].second ? subscript : font);
    }
    std::unique_ptr<TDrawText> object =
        TDrawText::CreateWithText(picture, false, formatted, TRRect{0, 0, kTextWidth, kTextWidth / 2});
    object->Update();
    return object;
  } catch (const EFail&) {
    return nullptr;
  }
}

void TCDXProcessor::PlaceText(TPicture& picture, const TCDXText& text, int depth) {
  if (text.Chars.empty()) return;
  TParFormat paragraph = DefaultParRecord();
  if (text.Justification == cdx::kTextRight) paragraph.Justification = kJustifyRight;
  if (text.Justification == cdx::kTextCentre) paragraph.Justification = kJustifyCentre;
  if (text.Justification == cdx::kTextFull) paragraph.Justification = kJustifyBoth;
  if (text.LineHeight > 1) {
    paragraph.LineSpacingMode = kSpacingExactly;
    paragraph.LineSpacingAt = TrueRound((text.LineHeight / 20) * cdx::kPictureResolution / 72.0);
  }
  std::unique_ptr<TDrawText> object = BuildText(picture, text, depth, paragraph);
  if (!object) return;
  auto* placed = static_cast<TDrawText*>(picture.Insert(std::move(object)));
  float frameWidth = 0;
  float frameHeight = 0;
  placed->FrameSize(frameWidth, frameHeight);
  const float width = static_cast<float>(placed->Text->MaxLineWidth() + 1);
  // The text is laid out again at the frame's width, so that a right or centred line stands in the frame.
  placed->SetFrameSize(width, frameHeight);
  placed->Update();
  // The first line's baseline starts at the position.
  float ascent = 0;
  if (placed->Text->Count() > 0 && placed->Text->At(0)->Count() > 0) {
    const TFormatLine& first = *placed->Text->At(0)->At(0);
    ascent = static_cast<float>(first.GetMaxHeight() - first.MaxDescent());
  }
  const TRRect bounds = placed->GetBounds();
  float left = text.Position.X;
  if (paragraph.Justification == kJustifyRight) left -= width;
  if (paragraph.Justification == kJustifyCentre || paragraph.Justification == kJustifyBoth) left -= width / 2;
  placed->Move(left - bounds.Left, text.Position.Y - ascent - bounds.Top);
  if (text.Rotation != 0)
    placed->Rotate(text.Position, static_cast<float>(std::sin(text.Rotation)),
                   static_cast<float>(std::cos(text.Rotation)));
}

// --- Graphics and curves ----------------------------------------------------------------------------------------

namespace {

constexpr std::uint8_t kHeadHalfLeft = 0x11;
constexpr std::uint8_t kHeadHalfRight = 0x13;
constexpr std::uint8_t kHeadEquilibrium = 4;
constexpr float kRoundCorner = 0.2f;
constexpr float kShadowPerWidth = 4.0f;

TGrPenInfo ShapePen(const TCDXShape& shape, float documentWidth, TColor color) {
  TGrPenInfo pen;
  pen.Width = std::max(kMinPenWidth, TrueRound(shape.LineWidth.value_or(documentWidth)));
  pen.Color = color;
  if (shape.LineType == cdx::kLineDashed) pen.Style = kPenDash;
  if (shape.LineType == cdx::kLineBold) pen.Width *= 2;
  return pen;
}

TArrowHeads ShapeArrow(std::uint8_t arrowType, std::int16_t headSize, std::int32_t penWidth) {
  TArrowHeads heads;
  if (arrowType == 0) return heads;
  const float lw = static_cast<float>(penWidth) * 72.0f / cdx::kPictureResolution;
  const float h = std::max(1.0f, static_cast<float>(std::abs(headSize)) * lw / 100.0f);
  const bool equilibrium = arrowType == 0x10 || arrowType == 0x20;
  heads.HeadLength = TrueRound(equilibrium ? h : 0.8f * h);
  heads.HeadWidth = std::max(1, TrueRound(equilibrium ? h / 2 : 0.16f * h));
  // The arrow head of CDX sits at the second point of the line, which is the start head here.
  if (arrowType == 1) heads.StartHead = headSize < 0 ? kHeadHalfLeft : kHeadHalfRight;
  if (arrowType == 2) heads.StartHead = kArrowFullHead;
  if (arrowType == 4) heads.EndHead = heads.StartHead = kArrowFullHead;
  if (arrowType == 8) {
    heads.StartHead2 = kHeadHalfRight;
    heads.EndHead = kHeadHalfLeft;
    heads.Double = std::max(1, TrueRound(3 * lw));
  }
  if (equilibrium) {
    heads.StartHead = kHeadEquilibrium;
    heads.Double = heads.HeadLength;
  }
  return heads;
}

/// Half heads of an arc point the other way round: 1 and 3 in the low nibble change places.
std::uint8_t MirrorHalfHead(std::uint8_t head) {
  const std::uint8_t low = head & 0x0F;
  if (low == 1) return static_cast<std::uint8_t>((head & 0xF0) | 3);
  if (low == 3) return static_cast<std::uint8_t>((head & 0xF0) | 1);
  return head;
}

TRPoint RotateAbout(TRPoint p, TRPoint centre, double radians) {
  // Counter-clockwise on the page, whose y grows downwards.
  const double dx = p.X - centre.X;
  const double dy = p.Y - centre.Y;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return {static_cast<float>(centre.X + dx * c + dy * s), static_cast<float>(centre.Y - dx * s + dy * c)};
}

TRRect Normalised(TRPoint a, TRPoint b) {
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

/// Control, anchor, control for every anchor: the Bezier outline from the first anchor to the last.
TGeomShape CurveOutline(const std::vector<TRPoint>& p, bool closed) {
  TGeomShape outline;
  outline.AddPoint(p[1].X, p[1].Y);
  const std::size_t count = p.size();
  for (std::size_t i = 0; i + 5 < count; i += 3)
    outline.AddBezierPoint(p[i + 4].X, p[i + 4].Y, p[i + 2].X - p[i + 1].X, p[i + 2].Y - p[i + 1].Y,
                           p[i + 4].X - p[i + 3].X, p[i + 4].Y - p[i + 3].Y);
  if (closed) {
    // The segment back: from the last anchor over its following control and the first control.
    const std::size_t last = ((count - 2) / 3) * 3 + 1;
    const TRPoint out = last + 1 < count ? p[last + 1] : p[last];
    outline.CloseBezier(out.X - p[last].X, out.Y - p[last].Y, p[1].X - p[0].X, p[1].Y - p[0].Y);
  }
  return outline;
}

}  // namespace

void TCDXProcessor::ReadShapeProperty(const TItem& item, TCDXShape& shape) {
  switch (item.Tag) {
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
}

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
      case cdx::kBracketType:
        shape.BracketType = stream_->ReadSmallInt();
        break;
      case cdx::kArcSize:
        shape.ArcSize = stream_->ReadSmallInt();
        break;
      default:
        ReadShapeProperty(item, shape);
        break;
    }
    if (FinishItem(item, depth)) break;
  }
  ConvertGraphic(picture, shape, depth);
}

namespace {

/// Inserts the object made with the shared styles; a shape that cannot be made is left out.
template <typename Make>
TGraphObject* InsertMade(TPicture& picture, Make&& make) {
  try {
    return picture.Insert(make());
  } catch (const EFail&) {
    return nullptr;
  }
}

}  // namespace

void TCDXProcessor::ConvertGraphic(TPicture& picture, const TCDXShape& shape, int depth) {
  const TColor color = ColorFromIndex(depth, shape.Color);
  const TGrPenInfo penInfo = ShapePen(shape, lineWidth_, color);
  TToolStyle<TPenStyle> pen(picture, TPenStyle(penInfo));
  const TRPoint a{shape.Box.Left, shape.Box.Top};
  const TRPoint b{shape.Box.Right, shape.Box.Bottom};
  TGrBrushInfo brushInfo;
  brushInfo.Color = color;
  TArrowHeads heads = ShapeArrow(shape.ArrowType, shape.HeadSize, penInfo.Width);
  switch (shape.Type) {
    case cdx::kGraphicLine: {
      TToolStyle<TArrowStyle> arrow(picture, TArrowStyle(heads, cdx::kPictureResolution));
      InsertMade(picture,
                 [&] { return std::make_unique<TDrawLine>(&picture, a.X, a.Y, b.X, b.Y, pen.Get(), arrow.Get()); });
      break;
    }
    case cdx::kGraphicArc: {
      if (shape.ArcSize < 0) std::swap(heads.EndHead, heads.StartHead);
      heads.EndHead = MirrorHalfHead(heads.EndHead);
      heads.StartHead = MirrorHalfHead(heads.StartHead);
      const bool headed = heads.EndHead != kHeadNone || heads.StartHead != kHeadNone || heads.EndHead2 != kHeadNone ||
                          heads.StartHead2 != kHeadNone;
      const int sweep = headed ? -shape.ArcSize : std::abs(shape.ArcSize);
      const float r = std::hypot(a.X - b.X, a.Y - b.Y);
      if (r < 1e-3f || shape.ArcSize == 0) break;
      const TRPoint end = RotateAbout(a, b, sweep * std::numbers::pi / 1800.0);
      const bool forward = shape.ArcSize >= 0 && headed;
      const TRPoint from = forward ? a : end;
      const TRPoint to = forward ? end : a;
      TToolStyle<TArrowStyle> arrow(picture, TArrowStyle(heads, cdx::kPictureResolution));
      InsertMade(picture, [&] {
        return std::make_unique<TDrawArc>(&picture, b.X - r, b.Y - r, b.X + r, b.Y + r, from.X, from.Y, to.X, to.Y,
                                          pen.Get(), arrow.Get());
      });
      break;
    }
    case cdx::kGraphicRectangle: {
      const int fill = shape.RectType & ~cdx::kRectRoundEdge;
      if (fill == cdx::kRectPlain) brushInfo.Kind = kBrushNone;
      if (fill == cdx::kRectShadow) brushInfo.Color = kWhite;
      if (fill == cdx::kRectShaded) MakeShadedBrush(brushInfo);
      TToolStyle<TBrushStyle> brush(picture, TBrushStyle(brushInfo));
      const TRRect r = Normalised(a, b);
      TGraphObject* made = InsertMade(picture, [&]() -> std::unique_ptr<TGraphObject> {
        if (shape.RectType & cdx::kRectRoundEdge)
          return std::make_unique<TDrawRoundRect>(&picture, r.Left, r.Top, r.Right, r.Bottom, kRoundCorner, pen.Get(),
                                                  brush.Get());
        return std::make_unique<TDrawRect>(&picture, r.Left, r.Top, r.Right, r.Bottom, pen.Get(), brush.Get());
      });
      if (auto* drawn = dynamic_cast<TBaseDrawObject*>(made); drawn && (shape.RectType & cdx::kRectShadow)) {
        const std::int32_t offset = TrueRound(kShadowPerWidth * penInfo.Width);
        drawn->SetShadow(TShadowInfo{kShadowOn, color, offset, offset});
      }
      break;
    }
    case cdx::kGraphicOval: {
      const float r = std::hypot(a.X - b.X, a.Y - b.Y);
      if ((shape.OvalType & ~cdx::kOvalCircle) == 0) brushInfo.Kind = kBrushNone;
      if ((shape.OvalType & ~cdx::kOvalCircle) == cdx::kOvalShaded) MakeShadedBrush(brushInfo);
      TToolStyle<TBrushStyle> brush(picture, TBrushStyle(brushInfo));
      const float minor = (shape.OvalType & cdx::kOvalCircle) ? r : r / 2;
      TGraphObject* oval = InsertMade(picture, [&] {
        return std::make_unique<TDrawEllipse>(&picture, b.X - r, b.Y - minor, b.X + r, b.Y + minor, pen.Get(),
                                              brush.Get());
      });
      if (oval && !(shape.OvalType & cdx::kOvalCircle)) {
        const double dx = a.X - b.X;
        const double angle = std::abs(dx) < 1e-6 ? -std::numbers::pi / 2 : -std::atan((a.Y - b.Y) / dx);
        oval->Rotate(b, static_cast<float>(std::sin(angle)), static_cast<float>(std::cos(angle)));
      }
      break;
    }
    case cdx::kGraphicBracket: {
      std::uint8_t form = kBracketNone;
      if (shape.BracketType == 0) form = kBracketRound;
      if (shape.BracketType == 1) form = kBracketSquare;
      if (shape.BracketType == 2) form = kBracketCurly;
      if (form == kBracketNone) break;
      TToolStyle<TBrushStyle> brush(picture, TBrushStyle(brushInfo));
      auto* brackets = static_cast<TDrawBrackets*>(
          InsertMade(picture, [&] { return std::make_unique<TDrawBrackets>(form, &picture, pen.Get(), brush.Get()); }));
      if (brackets) brackets->SetFrameRect(Normalised(a, b));
      break;
    }
    default:
      break;
  }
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
      case cdx::kCurvePoints: {
        const std::int64_t count = stream_->ReadWord();
        if (2 + count * 8 > item.Length) Damaged("curve points");
        for (std::int64_t i = 0; i < count; ++i) shape.Points.push_back(ReadPoint());
        break;
      }
      default:
        ReadShapeProperty(item, shape);
        break;
    }
    if (FinishItem(item, depth)) break;
  }
  ConvertCurve(picture, shape, depth);
}

void TCDXProcessor::ConvertCurve(TPicture& picture, TCDXShape& shape, int depth) {
  constexpr std::size_t kMinCurvePoints = 6;
  if (shape.Points.size() < kMinCurvePoints) return;
  const std::int16_t type = shape.CurveType;
  if (type & cdx::kCurveDashed) shape.LineType = cdx::kLineDashed;
  if (type & cdx::kCurveBold) shape.LineType = cdx::kLineBold;
  const TColor color = ColorFromIndex(depth, shape.Color);
  const TGrPenInfo penInfo = ShapePen(shape, lineWidth_, color);
  TArrowHeads heads;
  if (type & cdx::kCurveArrows) {
    const std::int32_t width = penInfo.Width;
    heads.HeadLength = (type & cdx::kCurveBold) ? 5 * width : 2 * width;
    heads.HeadWidth = (type & cdx::kCurveBold) ? width : std::max(1, width / 2);
  }
  if (type & cdx::kCurveArrowAtEnd) heads.EndHead = kArrowFullHead;
  if (type & cdx::kCurveArrowAtStart) heads.StartHead = kArrowFullHead;
  if (type & cdx::kCurveHalfArrowAtEnd) heads.EndHead = kHeadHalfLeft;
  if (type & cdx::kCurveHalfArrowAtStart) heads.StartHead = kHeadHalfRight;
  const bool closed = (type & cdx::kCurveClosed) != 0;
  TGeomShape outline = CurveOutline(shape.Points, closed);
  TToolStyle<TPenStyle> pen(picture, TPenStyle(penInfo));
  if (type & (cdx::kCurveClosed | cdx::kCurveFilled | cdx::kCurveShaded)) {
    if (!outline.IsClosed()) outline.Close();
    TGrBrushInfo brushInfo;
    brushInfo.Color = color;
    if (!(type & cdx::kCurveFilled)) {
      if (type & cdx::kCurveShaded)
        MakeShadedBrush(brushInfo);
      else
        brushInfo.Kind = kBrushNone;
    }
    TToolStyle<TBrushStyle> brush(picture, TBrushStyle(brushInfo));
    InsertMade(picture, [&] { return std::make_unique<TDrawPolygon>(&picture, outline, pen.Get(), brush.Get()); });
  } else {
    TToolStyle<TArrowStyle> arrow(picture, TArrowStyle(heads, cdx::kPictureResolution));
    InsertMade(picture, [&] { return std::make_unique<TDrawPolyline>(&picture, outline, pen.Get(), arrow.Get()); });
  }
}

// --- Entry ------------------------------------------------------------------------------------------------------

std::unique_ptr<TPicture> ImportCDX(TBaseStream& stream, const std::string& fileName, bool showErrors) {
  return ReadReporting(
      [&] {
        TCDXProcessor processor;
        return processor.ReadDocument(stream);
      },
      fileName, showErrors);
}

}  // namespace ventrolo
