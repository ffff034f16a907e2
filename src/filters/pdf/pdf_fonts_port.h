// The first pass over a PDF page: a port that draws nothing and records the fonts, characters and hatches
// that the page uses. Each font becomes a font item: the widths of its 256 codes, an encoding that names
// the glyph of every code used, and an embedded TrueType subset of the face that the drawing layer draws it
// with. "Symbol" text is named and embedded like any other text, through the face that has its letters, so
// that every viewer shows it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/base_object.h"
#include "filters/fonts/sfnt_bytes.h"
#include "filters/framework/export_port.h"
#include "filters/pdf/pdf_patterns.h"

namespace ventrolo {

class TLogicalFont;
class TPDFProcessor;

/// The em of the 1000-point font that font items are measured in, in device units of 1/300 inch; their
/// sizes and positions scale from it.
/// The resource name of the fallback font.
inline constexpr std::string_view kFallbackFontName = "/F1";

inline constexpr double kMeasuringEmUnits = 1000.0 * 300 / 72.0;

/// The face name, and " ," with "Bold", "Italic" or both when the style has them.
std::string PDFFontKey(const TGrFontInfo& font);
/// A PDF name of the text: delimiters, "#" and bytes outside 33 to 126 as "#" and two hexadecimal digits.
std::string PDFNameText(std::string_view text);
/// The glyph name of a byte of text in the face ("Symbol" reads its bytes by its own table); empty for a
/// byte that stands for no character.
std::string GlyphNameForChar(unsigned char code, bool symbolFace);

class TPDFFontItem : public TBaseObject {
 public:
  TPDFFontItem(const TGrFontInfo& font, std::int32_t index);

  /// Notes the glyph names of the text's codes and marks its characters used in the font manager.
  void AddText(std::string_view text);
  /// The font's file, encoding, dictionary and descriptor objects.
  void Write(TPDFProcessor& processor);
  std::string BaseFontName() const;
  /// The embedded TrueType file: the glyphs of the font's own codes.
  TFontBytes SubsetFile() const;

  std::string Key;
  std::string Face;
  bool Bold = false;
  bool Italic = false;
  bool Symbol = false;
  bool TrueType = false;
  std::array<std::int32_t, 256> Widths{};
  /// "code /name" entries in ascending order of their text.
  std::set<std::string> Glyphs;
  /// The characters of the font's bytes on the page, which its embedded file holds.
  std::set<std::int32_t> Codes;
  std::int32_t Index = 0;
  TLogicalFont* LogicalFont = nullptr;
  std::int32_t Ascent = 0;
  std::int32_t CapHeight = 0;
  std::int32_t Descent = 0;
  std::int32_t Flags = 0;
  std::int32_t ItalicAngle = 0;
  /// Left, bottom, right, top in device units of the 1000-point font.
  TRect FontBox;
  std::int32_t ObjectNumber = 0;
  std::string ResourceName;
  std::int32_t UnderscoreSize = 0;
  std::int32_t UnderscorePosition = 0;
  std::int32_t StrikeoutSize = 0;
  std::int32_t StrikeoutPosition = 0;
  TFontBytes FontData;
  std::string SubsetTag;

 private:
  void MeasureFont(const TGrFontInfo& font);
  void ReadOutlineMetrics();
};

/// The fonts of a page, each key once (keys compare without regard to case), in key order.
class TPDFFontsColl : public TBaseObject {
 public:
  TPDFFontItem* FindFont(const TGrFontInfo& font) const;
  void AddText(const TGrFontInfo& font, std::string_view text);
  const std::vector<std::unique_ptr<TPDFFontItem>>& Items() const { return items_; }

 private:
  std::vector<std::unique_ptr<TPDFFontItem>> items_;
};

class TPDFFontsPort : public TBaseExportPort {
 public:
  explicit TPDFFontsPort(TPDFProcessor& processor);

  /// Empty collections for a new page; the font manager forgets the codes of the page before.
  void Reset();
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void Polygon(std::span<const TPoint> points) override;
  void DeviceTextOut(TDeviceContext& dc, std::int32_t x, std::int32_t y, std::string_view text,
                     std::span<const std::int32_t> advances) override;
  /// Bitmaps need no font and no pattern.
  void StretchDib(const TRect& rect, const TPackedImage& image) override;

  void WriteObjects();
  /// The standard font that stands in for a text whose font the first pass did not collect; written only
  /// when the page's content needed it, so that every other font of the file is an embedded one.
  void WriteFallbackFont();
  void WriteResourceEntries();

  TPDFFontsColl& Fonts() { return *fonts_; }
  TPDFPatternsColl& Patterns() { return *patterns_; }

 private:
  TPDFProcessor& processor_;
  std::unique_ptr<TPDFFontsColl> fonts_;
  std::unique_ptr<TPDFPatternsColl> patterns_;
  std::int32_t fallbackFont_ = 0;
};

}  // namespace ventrolo
