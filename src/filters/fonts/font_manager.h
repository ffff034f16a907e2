// The fonts that the PDF writer measures and embeds. The manager registers each installed style that it is
// asked for as a physical font under its PostScript name and groups the styles into families; it hands out
// logical fonts (a face with a bold and italic request, served by the best style the family has), measures
// characters in thousandths of an em, keeps the codes that each logical font used, and cuts them into
// subsets of at most 255 codes, each built as a TrueType file.
//
// Every physical font is the very face that the drawing layer draws and measures for the same request, so
// the widths, the layout of the page and the embedded glyphs all come from one font. Families are read when
// a face is first asked for, which gives the same fonts as reading every installed family at the start.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/base_object.h"
#include "filters/fonts/sfnt_bytes.h"
#include "filters/fonts/sorted_int_map.h"
#include "filters/fonts/truetype_subset.h"

namespace ventrolo {

class TDeviceFont;

/// Bit 0 bold, bit 1 italic.
inline constexpr std::int32_t kStyleBold = 1;
inline constexpr std::int32_t kStyleItalic = 2;
inline constexpr std::int32_t kStyleCount = 4;
/// The em of the fonts that measure characters, in their units.
inline constexpr std::int32_t kMeasuringEm = 10000;

constexpr std::int32_t StyleIndexOf(bool bold, bool italic) {
  return (bold ? kStyleBold : 0) | (italic ? kStyleItalic : 0);
}

/// One installed font style.
class TPhysicalFont : public TBaseObject, public TSfntSource {
 public:
  TPhysicalFont(std::shared_ptr<const TDeviceFont> font, std::string faceName, std::int32_t styleIndex);

  const TFontBytes& Table(std::uint32_t tag) const override;
  std::optional<TFontBytes> TableRange(std::uint32_t tag, std::uint32_t offset, std::uint32_t length) const override;

  const std::string& FaceName() const { return faceName_; }
  const std::string& PostScriptName() const { return postScriptName_; }
  const THashInt& CharMap() const { return charMap_; }
  THashInt& CharMap() { return charMap_; }
  std::int32_t StyleIndex() const { return styleIndex_; }
  std::int32_t Descent() const { return descent_; }
  /// The advance of a glyph at an em of kMeasuringEm; nothing when the font has no metric for it.
  std::optional<std::int32_t> GlyphAdvance(std::uint32_t glyph) const;

  /// The PostScript name (name 6) from the "name" table; empty when there is none.
  std::string ReadNameTable() const;
  /// The platform-3 format-4 character map; false when the font has none.
  bool ReadCmap();

 private:
  std::shared_ptr<const TDeviceFont> font_;
  std::string faceName_;
  std::string postScriptName_;
  THashInt charMap_;
  std::int32_t styleIndex_;
  std::int32_t descent_ = 0;
  mutable std::map<std::uint32_t, TFontBytes> tables_;
};

/// A face and its installed styles; empty slots are null. The manager owns the fonts.
struct TPhysicalFamily {
  std::string FaceName;
  std::array<TPhysicalFont*, kStyleCount> Styles{};
};

/// What the PDF writer draws with.
class TLogicalFont : public TBaseObject {
 public:
  TLogicalFont(std::string name, std::int32_t styleIndex, TPhysicalFont* physical, TLogicalFont* parent);

  std::string Name;
  std::int32_t StyleIndex;
  TPhysicalFont* Physical;
  /// The base logical font of the physical style; a base font is its own parent.
  TLogicalFont* Parent;
  /// Character code to its width in thousandths of an em.
  THashInt UsedCodes;
  std::int32_t SubsetStart = 0;
  std::int32_t SubsetCount = 0;
  std::int32_t Number = 0;
  std::string ResourceName;
  bool InUse = false;

  bool IsBase() const { return Parent == this; }
};

class TFontManager : public TBaseObject {
 public:
  TFontManager();
  ~TFontManager() override;

  /// Makes the logical font of the face and style current, creating it when needed. A face that is not
  /// installed falls back to "Arial", then to the first installed family.
  void SelectLogicalFont(std::string_view faceName, bool bold, bool italic);
  void SetCurrentFont(TLogicalFont* font);
  TLogicalFont* CurrentFont() const { return current_; }

  /// The width of a Unicode character in the current font, in thousandths of an em; records it as used.
  std::int32_t CharWidth(std::int32_t code);
  std::int32_t TextWidth(std::u16string_view text);
  /// The 8-bit text read as the face that was selected last reads its bytes ("Symbol" has its own table).
  std::int32_t TextWidthA(std::string_view text);

  /// The number of subsets that the used codes need.
  std::int32_t PrepareSubsets();
  /// The logical font of subset index (0-based over all fonts), set to that subset; null beyond the last.
  TLogicalFont* GetSubsetFont(std::int32_t index);
  /// The TrueType file of the font's current subset; empty for a font that is not in use or cannot be cut.
  TFontBytes GetSubsetFontFile(TLogicalFont* font);
  /// The TrueType file of the codes (ascending) in the face that serves the font, named as subset number n
  /// of it; empty when it cannot be cut. Faces shared by several fonts of a page may need more codes than
  /// one subset holds: each font embeds the glyphs of its own codes.
  TFontBytes GetFontFileForCodes(TLogicalFont* font, std::span<const std::int32_t> codes, std::int32_t n);
  /// Forgets every logical font and selects "Arial" again.
  void ClearLogicalFonts();

 private:
  TPhysicalFamily* FamilyForFace(std::string_view faceName, bool bold, bool italic);
  TPhysicalFamily* EnsureFamily(const std::string& drawnFace);
  void AddFont(TPhysicalFamily& family, std::int32_t requestedStyle);
  TLogicalFont* AddLogicalFont(const std::string& key, std::unique_ptr<TLogicalFont> font);

  std::map<std::string, std::unique_ptr<TPhysicalFont>> physicalFonts_;
  /// Key: the face without blanks.
  std::map<std::string, TPhysicalFamily> families_;
  /// Requested faces (lower case) and the drawn family that serves them.
  std::map<std::string, std::string> faceFamilies_;
  /// Key: the family's face name, "_" and the style index.
  std::map<std::string, std::unique_ptr<TLogicalFont>> logicalFonts_;
  TLogicalFont* current_ = nullptr;
  bool symbolCodes_ = false;
};

/// The character that a byte of text stands for in a face ("Symbol" reads its bytes by its own table); the
/// blank for a byte that stands for none.
std::int32_t CodeOfByte(char byte, bool symbolFace);

/// The program's one font manager, made on first use.
TFontManager& FontManager();

}  // namespace ventrolo
