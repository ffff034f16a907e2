// The font controls that edit a font record as it stands, with the record's own mixed state: a list of the
// installed faces, a list of sizes, a bar of style switches (bold, italic, underline, strikeout, superscript,
// subscript) and a preview that writes the face's name in that face. Each switch of the style word is a pair
// of bits, on and mixed; the sizes are half-points and show as points.
//
// The controls of mixed_font_controls.h bear the same names: those work on the bare style word and size of a
// panel with mixed and unset entries; these work on the whole font record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ports/port/attribute_records.h"

namespace ventrolo::record_font {

/// The name list: the mixed entry (a blank, then the mixed text) when allowed, then the faces as given.
class TFontNameCombo {
 public:
  TFontNameCombo(bool allowMixed, std::vector<std::string> faces);

  bool AllowMixed() const { return allowMixed_; }
  const std::vector<std::string>& Entries() const { return entries_; }
  /// What the list shows for the record: its name; for an empty name the mixed entry's text, or "Unknown"
  /// when the list has no mixed entry.
  std::string NameText(const TGrFontInfo& font) const;
  /// A typed or chosen text is taken when it is not empty, an empty one only with the mixed entry.
  bool CheckText(std::string_view text) const;
  /// Writes only the name: mixed when the mixed entry is chosen, else the text as it stands.
  void GetFontName(int selected, std::string_view text, TGrFontInfo& font) const;

 private:
  bool allowMixed_;
  std::vector<std::string> entries_;
};

/// The size list: the mixed text first when allowed, then 1 to 72 points. At most 4 characters are typed.
class TFontSizeCombo {
 public:
  static constexpr std::size_t kTextLimit = 4;
  static constexpr std::int32_t kLargestListed = 72;
  /// A typed size may go up to twice the largest listed one.
  static constexpr std::int32_t kLargestTyped = 2 * kLargestListed;

  explicit TFontSizeCombo(bool allowMixed);

  const std::vector<std::string>& Entries() const { return entries_; }
  std::int32_t Size() const { return size_; }
  /// Takes the record's size and answers the text to show: the mixed text, or the points rounded half away
  /// from zero.
  std::string SetFontSize(const TGrFontInfo& font);
  /// The mixed entry chosen, or a whole number of points above 0 up to 144: then the size is taken. Any
  /// other text is refused and leaves the size alone.
  bool CheckText(int selected, std::string_view text);

 private:
  bool allowMixed_;
  std::int32_t size_;
  std::vector<std::string> entries_;
};

/// The switches of the style bar, with the commands their buttons send when pressed; letting go of a
/// pressed button sends the command plus `kReleaseOffset`.
enum class TStyleSwitch : std::uint16_t {
  Bold = 200,
  Italic = 201,
  Underline = 202,
  StrikeOut = 203,
  Superscript = 204,
  Subscript = 205,
};
inline constexpr std::uint16_t kReleaseOffset = 10000;

struct TStyleSwitchInfo {
  TStyleSwitch command;
  /// The button's caption and tool tip.
  std::string_view caption;
  std::string_view hint;
  /// The bit pair of the switch, and the bits that mean on and mixed.
  std::uint16_t mask;
  std::uint16_t on;
  std::uint16_t mixed;
};
extern const std::array<TStyleSwitchInfo, 6> kStyleSwitches;

class TFontStyleControl {
 public:
  std::uint16_t Style() const { return style_; }
  void SetFontStyle(const TGrFontInfo& font) { style_ = font.Style; }
  void GetFontStyle(TGrFontInfo& font) const { font.Style = style_; }
  /// A button pressed or let go; false for a command of no switch. From the wholly mixed word the switch
  /// alone stays (every other pair off); else only its pair changes.
  bool Command(std::uint16_t command);
  /// A button is down exactly when its pair is on; a mixed pair shows up.
  bool Checked(TStyleSwitch command) const;

 private:
  std::uint16_t style_ = MixedFontInfo.Style;
};

}  // namespace ventrolo::record_font
