// Fonts as the drawing layer sees them. Every measure is unhinted and taken from the face's design metrics at
// the requested size in the caller's units, so a text measures alike on the screen, a printer and in memory.
// "Arial", "Times New Roman" and "Courier New" are drawn with the metric-compatible Liberation faces; "Symbol"
// maps its bytes to Unicode letters drawn with a face that has Greek letters.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFontWeightBold = 700;

/// What a caller asks of a font. Heights and widths are in the units that the text is drawn in.
struct TFontRequest {
  /// Below 0 the em (character) height, above 0 the cell height (ascent + descent), 0 a default of 12.
  int Height = 0;
  /// The average character width; 0 keeps the face's own proportions, another value condenses or widens.
  int Width = 0;
  /// The angle of the text's baseline, in tenths of a degree counter-clockwise.
  int Escapement = 0;
  int Weight = kFontWeightNormal;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  /// Ask for an outline face; every face that this layer gives is one, so this only travels with the request.
  bool TrueTypeOnly = true;
  std::string Face;  // Windows-1252

  friend bool operator==(const TFontRequest&, const TFontRequest&) = default;
};

struct TTextMetrics {
  int Height = 0;  // Ascent + Descent
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;  // Height less the em height
  int ExternalLeading = 0;
  int AveCharWidth = 0;
  int MaxCharWidth = 0;
  int Weight = kFontWeightNormal;
  bool Italic = false;
  bool Underlined = false;
  bool StruckOut = false;
  bool Scalable = false;  // an outline face, drawn at any size and angle
};

/// An immutable realised font, shared by everyone who asks for the same request.
class TDeviceFont {
 public:
  static std::shared_ptr<const TDeviceFont> Create(const TFontRequest& request);

  virtual ~TDeviceFont() = default;

  const TFontRequest& Request() const { return request_; }
  const TTextMetrics& Metrics() const { return metrics_; }
  /// The rounded advance of each byte of the face's code page.
  const std::array<int, 256>& CharWidths() const { return widths_; }
  int TextWidth(std::string_view text) const;
  /// The family that draws the text (a Liberation or DejaVu face for the usual requests).
  virtual std::string FamilyName() const = 0;
  /// The Unicode character that a byte of text stands for in this face.
  char32_t UnicodeOf(unsigned char code) const;
  /// A table of the face's font file ("glyf", "head", ...), as export formats embed it; empty when missing.
  virtual std::vector<std::uint8_t> FontTable(std::string_view tag) const = 0;
  /// The length bytes of a table from offset, read from the font file without the rest of the table;
  /// nothing when they do not lie wholly inside the table.
  virtual std::optional<std::vector<std::uint8_t>> FontTableRange(std::string_view tag, std::uint32_t offset,
                                                                  std::uint32_t length) const = 0;
  /// The font file that the ranges are read from; empty when the face is held in memory alone.
  virtual std::string FontFilePath() const = 0;
  /// The glyph that draws a byte of text, 0 when the face has none.
  virtual std::uint32_t GlyphIndex(unsigned char code) const = 0;

 protected:
  TFontRequest request_;
  TTextMetrics metrics_;
  std::array<int, 256> widths_{};
  bool symbol_ = false;
};

/// The face that stands in for a requested one ("Arial" gives "Liberation Sans"); other names pass unchanged.
std::string FaceForRequest(std::string_view face);

/// True for the "Symbol" face, whose bytes are letters of its own table.
bool IsSymbolFace(std::string_view face);

/// The Unicode character of a byte of "Symbol" text; 0 for a byte that the face leaves unassigned.
char32_t UnicodeOfSymbol(unsigned char code);

/// The names that documents commonly use and that a stand-in face draws ("Arial", "Times New Roman").
std::span<const std::string_view> StandInFaceNames();

/// The names of the installed outline faces with the standard names that those stand in for, sorted, for font
/// choosers.
std::vector<std::string> OutlineFontFamilies();

}  // namespace ventrolo
