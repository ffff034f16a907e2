#include "filters/pdf/pdf_fonts_port.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/strings.h"
#include "document/pages/info_port.h"
#include "filters/fonts/font_manager.h"
#include "filters/fonts/glyph_names.h"
#include "filters/pdf/pdf_processor.h"
#include "graphics/device_font.h"
#include "system/code_page.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kMeasuringResolution = 300;
/// 1000 points in half-points: the measured widths in points x 0.24 are thousandths of an em.
constexpr std::int32_t kMeasuringSize = 2000;
constexpr std::int32_t kFlagNonsymbolic = 32;
constexpr std::int32_t kMaxCode = 255;
// A typical stem of a regular face; PDF asks for the value and viewers use it only to substitute fonts.
constexpr std::int32_t kStemRegular = 80;
constexpr std::int32_t kStemBold = 140;
constexpr std::string_view kDelimiters = "()<>[]{}/%#";
constexpr char kFirstNameChar = 33;

constexpr char kLastNameChar = 126;

bool IsNameChar(char c) {
  return c >= kFirstNameChar && c <= kLastNameChar && kDelimiters.find(c) == std::string_view::npos;
}

std::int32_t FontUnitsToMeasuring(std::int32_t value, std::uint16_t unitsPerEm) {
  return static_cast<std::int32_t>(std::lround(value * kMeasuringEmUnits / unitsPerEm));
}

}  // namespace

std::string PDFFontKey(const TGrFontInfo& font) {
  std::string key = font.Name;
  const bool bold = (font.Style & kFontBold) != 0;
  const bool italic = (font.Style & kFontItalic) != 0;
  if (bold || italic) key += " ,";
  if (bold) key += "Bold";
  if (italic) key += "Italic";
  return key;
}

std::string PDFNameText(std::string_view text) {
  std::string name;
  for (const char c : text) {
    if (IsNameChar(c)) {
      name += c;
    } else {
      name += fmt::format("#{:02X}", static_cast<unsigned char>(c));
    }
  }
  return name;
}

std::string GlyphNameForChar(unsigned char code, bool symbolFace) {
  const char32_t unicode = symbolFace ? UnicodeOfSymbol(code) : sys::Cp1252ToUnicode(static_cast<char>(code));
  if (unicode == 0) return {};
  return GlyphNameOf(unicode);
}

TPDFFontItem::TPDFFontItem(const TGrFontInfo& font, std::int32_t index)
    : Key(PDFFontKey(font)),
      Face(font.Name),
      Bold((font.Style & kFontBold) != 0),
      Italic((font.Style & kFontItalic) != 0),
      Symbol(IsSymbolFace(font.Name)),
      Index(index),
      Flags(kFlagNonsymbolic) {
  // The tag of the subset font's own name, without the face's PostScript name.
  SubsetTag = SubsetFontName(index, {});
  FontManager().SelectLogicalFont(Face, Bold, Italic);
  LogicalFont = FontManager().CurrentFont();
  MeasureFont(font);
  ReadOutlineMetrics();
}

void TPDFFontItem::MeasureFont(const TGrFontInfo& font) {
  TGraphInfoPort measuring(kMeasuringResolution);
  measuring.Font().Define(font.Name, kMeasuringSize, font.Style & (kFontBold | kFontItalic), font.Color);
  for (std::size_t code = 0; code < Widths.size(); ++code) {
    const std::int32_t width = measuring.Font().CharWidth(static_cast<unsigned char>(code));
    Widths[code] = RoundHalfEven(width * kPdfUnitScale);
  }
  Ascent = RoundHalfEven(measuring.Font().Ascent() * kPdfUnitScale);
  Descent = -RoundHalfEven(measuring.Font().Descent() * kPdfUnitScale);
}

// The box, slant, underline and strikeout of the face that draws the font, from its own tables.
void TPDFFontItem::ReadOutlineMetrics() {
  if (!LogicalFont || !LogicalFont->Physical) return;
  const TPhysicalFont& font = *LogicalFont->Physical;
  const TFontBytes& head = font.Table(kTagHead);
  const std::uint16_t unitsPerEm = ReadU16BE(head, kHeadUnitsPerEm);
  if (unitsPerEm == 0) return;
  // TrueType outlines come with the glyph index; it is small, where the glyph table itself is never loaded.
  TrueType = !font.Table(kTagLoca).empty();
  FontBox = {FontUnitsToMeasuring(ReadS16BE(head, kHeadBox), unitsPerEm),
             FontUnitsToMeasuring(ReadS16BE(head, kHeadBox + 2), unitsPerEm),
             FontUnitsToMeasuring(ReadS16BE(head, kHeadBox + 4), unitsPerEm),
             FontUnitsToMeasuring(ReadS16BE(head, kHeadBox + 6), unitsPerEm)};
  const TFontBytes& post = font.Table(kTagPost);
  ItalicAngle = static_cast<std::int16_t>(ReadU16BE(post, kPostItalicAngle));
  UnderscorePosition = FontUnitsToMeasuring(ReadS16BE(post, kPostUnderlinePosition), unitsPerEm);
  UnderscoreSize = FontUnitsToMeasuring(ReadS16BE(post, kPostUnderlineThickness), unitsPerEm);
  const TFontBytes& os2 = font.Table(kTagOs2);
  StrikeoutSize = FontUnitsToMeasuring(ReadS16BE(os2, kOs2StrikeoutSize), unitsPerEm);
  StrikeoutPosition = FontUnitsToMeasuring(ReadS16BE(os2, kOs2StrikeoutPosition), unitsPerEm);
}

void TPDFFontItem::AddText(std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code == 0) break;
    const std::string name = GlyphNameForChar(code, Symbol);
    if (!name.empty()) Glyphs.insert(fmt::format("{} /{}", code, name));
    Codes.insert(CodeOfByte(c, Symbol));
  }
  FontManager().SelectLogicalFont(Face, Bold, Italic);
  FontManager().TextWidthA(text.substr(0, text.find('\0')));
}

std::string TPDFFontItem::BaseFontName() const {
  std::string name = "/";
  if (TrueType && !FontData.empty()) name += SubsetTag;
  name += PDFNameText(RemoveChars(Key, " "));
  name += ' ';
  return name;
}

TFontBytes TPDFFontItem::SubsetFile() const {
  const std::vector<std::int32_t> codes(Codes.begin(), Codes.end());
  return FontManager().GetFontFileForCodes(LogicalFont, codes, Index);
}

void TPDFFontItem::Write(TPDFProcessor& processor) {
  std::int32_t fontFile = -1;
  std::int32_t encoding = -1;
  FontData = SubsetFile();
  if (!FontData.empty()) {
    fontFile = processor.BeginStream(true, true, true);
    processor.Output().Write(FontData.data(), FontData.size());
    processor.EndStream();
  }
  if (!Glyphs.empty()) {
    encoding = processor.BeginDict(kKeyEncoding, 0);
    processor.WriteKeyLine(kKeyDifferences);
    processor.WriteLine("[ ");
    // Entries sorted as text put "10 /x" before "9 /y"; each names its code, so the order does not matter.
    for (const std::string& entry : Glyphs) processor.WriteLine(entry);
    processor.WriteLine(" ]");
    processor.EndDict();
  }
  ObjectNumber = processor.BeginDict(kKeyFont, 0);
  processor.WriteKey(kKeySubtype);
  if (TrueType) {
    processor.WriteKeyLine(kKeyTrueType);
    ResourceName = fmt::format("/TT{}", ObjectNumber);
  } else {
    processor.WriteKeyLine(kKeyType1);
    ResourceName = fmt::format("/F{}", ObjectNumber);
  }
  processor.WriteIntEntry(0, kKeyFirstChar);
  processor.WriteIntEntry(kMaxCode, kKeyLastChar);
  processor.WriteIntArray(Widths, kKeyWidths);
  processor.WriteKey(kKeyBaseFont);
  processor.WriteLine(BaseFontName());
  processor.WriteKey(kKeyFontDescriptor);
  processor.WriteRefLine(ObjectNumber + 1);
  if (encoding >= 0) {
    processor.WriteKey(kKeyEncoding);
    processor.WriteRefLine(encoding);
  }
  processor.EndDict();

  processor.BeginDict(kKeyFontDescriptor, 0);
  processor.WriteIntEntry(Ascent, kKeyAscent);
  processor.WriteIntEntry(CapHeight, kKeyCapHeight);
  processor.WriteIntEntry(Descent, kKeyDescent);
  processor.WriteIntEntry(Flags, kKeyFlags);
  processor.WriteLine(fmt::format("/ItalicAngle {}", ItalicAngle));
  processor.WriteLine(fmt::format("/StemV {}", Bold ? kStemBold : kStemRegular));
  if (FontBox.Right > FontBox.Left) processor.WriteRectEntry(FontBox, kKeyFontBBox, 0);
  processor.WriteKey(kKeyFontName);
  processor.WriteLine(BaseFontName());
  if (fontFile >= 0) {
    processor.WriteKey(kKeyFontFile2);
    processor.WriteRefLine(fontFile);
  }
  processor.EndDict();
}

TPDFFontItem* TPDFFontsColl::FindFont(const TGrFontInfo& font) const {
  const std::string key = PDFFontKey(font);
  for (const auto& item : items_) {
    if (SameText(item->Key, key)) return item.get();
  }
  return nullptr;
}

void TPDFFontsColl::AddText(const TGrFontInfo& font, std::string_view text) {
  TPDFFontItem* item = FindFont(font);
  if (!item) {
    auto created = std::make_unique<TPDFFontItem>(font, static_cast<std::int32_t>(items_.size()));
    const auto place = std::lower_bound(
        items_.begin(), items_.end(), created->Key,
        [](const auto& existing, const std::string& key) { return CompareText3(existing->Key, key) == 0; });
    item = items_.insert(place, std::move(created))->get();
  }
  item->AddText(text);
}

TPDFFontsPort::TPDFFontsPort(TPDFProcessor& processor)
    : processor_(processor),
      fonts_(std::make_unique<TPDFFontsColl>()),
      patterns_(std::make_unique<TPDFPatternsColl>()) {}

void TPDFFontsPort::Reset() {
  fallbackFont_ = 0;
  fonts_ = std::make_unique<TPDFFontsColl>();
  patterns_ = std::make_unique<TPDFPatternsColl>();
  FontManager().ClearLogicalFonts();
}

void TPDFFontsPort::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (PortIsInvisible(*this)) return;
  const TPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  Polygon(corners);
}

void TPDFFontsPort::Polygon(std::span<const TPoint> points) {
  if (PortIsInvisible(*this) || points.size() < 2) return;
  if (Brush().Info().Kind == kBrushHatched) patterns_->AddPattern(Brush().Info());
}

void TPDFFontsPort::DeviceTextOut(TDeviceContext&, std::int32_t, std::int32_t, std::string_view text,
                                  std::span<const std::int32_t>) {
  if (!text.empty()) fonts_->AddText(Font().Info(), text);
}

void TPDFFontsPort::StretchDib(const TRect&, const TPackedImage&) {}

void TPDFFontsPort::WriteObjects() {
  const std::int32_t subsets = FontManager().PrepareSubsets();
  for (std::int32_t i = 0; i < subsets; ++i) FontManager().GetSubsetFont(i);
  for (const auto& item : fonts_->Items()) item->Write(processor_);
  for (const auto& pattern : patterns_->Items()) pattern->Write(processor_);
}

void TPDFFontsPort::WriteFallbackFont() {
  fallbackFont_ = processor_.BeginDict(kKeyFont, 0);
  processor_.WriteKey(kKeySubtype);
  processor_.WriteKeyLine(kKeyType1);
  processor_.WriteKey(kKeyBaseFont);
  processor_.WriteLine("/Helvetica");
  processor_.EndDict();
}

void TPDFFontsPort::WriteResourceEntries() {
  if (!fonts_->Items().empty() || fallbackFont_ != 0) {
    processor_.WriteText("/Font <<");
    if (fallbackFont_ != 0) processor_.WriteLine(fmt::format("{} {} 0 R", kFallbackFontName, fallbackFont_));
    for (const auto& item : fonts_->Items()) {
      processor_.WriteLine(fmt::format("{} {} 0 R", item->ResourceName, item->ObjectNumber));
    }
    processor_.WriteLine(">>");
  }
  if (!patterns_->Items().empty()) {
    processor_.WriteText("/Pattern <<");
    for (const auto& pattern : patterns_->Items()) {
      processor_.WriteLine(fmt::format("{} {} 0 R", pattern->Name, pattern->ObjectNumber));
    }
    processor_.WriteLine(">>");
    processor_.WriteLine("/ColorSpace << /CS1 [/Pattern /DeviceRGB] >>");
  }
}

}  // namespace ventrolo
