// The font controls of the panels that edit several objects at once: besides real values each may offer a
// mixed entry (the objects differ) and an unset entry (each object keeps its own). The two exclude each
// other: switching one on takes the other away. Sizes are half-points and show as points; the style word
// has bold in bit 0 and italic in bit 2, 0xFFFF when mixed and 0x7FFF when unset (font_values.h).
//
// The controls of record_font_controls.h bear the same names but work on a whole font record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/panel/special_states.h"

namespace ventrolo::mixed_font {

/// The name that the unset entry of a name list carries.
inline constexpr std::string_view kUnsetFaceName = "~";
/// The size values of the special entries.
inline constexpr std::int32_t kMixedSize = -32767;
inline constexpr std::int32_t kUnsetSize = 32767;

/// The special entries of a list, at its top when present.
class TSpecialEntries {
 public:
  bool HasMixedItem() const { return states_.Mixed(); }
  bool HasUnsetItem() const { return states_.Unset(); }
  /// How many entries stand before the real ones.
  int Offset() const { return HasMixedItem() || HasUnsetItem() ? 1 : 0; }

 protected:
  TSpecialStates::TChange Switch(bool mixed, bool on) { return mixed ? states_.SetMixed(on) : states_.SetUnset(on); }

 private:
  TSpecialStates states_;
};

struct TFontNameItem {
  /// Empty for the mixed entry, "~" for the unset entry.
  std::string name;
  bool mixed = false;
};

class TFontNameCombo : public TSpecialEntries {
 public:
  explicit TFontNameCombo(const std::vector<std::string>& faces);

  void SetMixedItem(bool on);
  void SetUnsetItem(bool on);
  const std::vector<TFontNameItem>& Items() const { return items_; }
  /// What each entry shows: the mixed or unset text, else the face name.
  std::vector<std::string> EntryTexts() const;

  /// The first entry of the name, ignoring case and trailing blanks and control characters; nothing
  /// selected when none matches.
  void SelectName(std::string_view name);
  void Select(int index) { selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1; }
  int Selected() const { return selected_; }
  /// The chosen entry's name; empty for the mixed entry and when nothing is chosen.
  std::string GetSelectedName() const;
  /// False for the unset entry (the name stays); else the chosen name.
  bool GetNameIfSet(std::string& name) const;

 private:
  void SwitchItem(bool mixed, bool on);
  std::vector<TFontNameItem> items_;
  int selected_ = -1;
};

struct TFontSizeEntry {
  std::string text;
  /// Points, or the sentinel of a special entry.
  std::int32_t value = 0;
};

class TFontSizeCombo : public TSpecialEntries {
 public:
  static constexpr std::int32_t kLargestListed = 72;

  TFontSizeCombo();

  void SetMixedItem(bool on);
  void SetUnsetItem(bool on);
  const std::vector<TFontSizeEntry>& Entries() const { return entries_; }
  std::vector<std::string> EntryTexts() const;

  /// Shows half-points or a sentinel: the entry of its points (rounded toward zero) or of the sentinel
  /// when the list has one, else the text.
  void SetSize(std::int32_t halfPoints);
  int Selected() const { return selected_; }
  const std::string& Text() const { return text_; }
  /// The typed text as half-points; an unreadable text or a size outside 1..1000 points gives the
  /// sentinel of the special entry present, the mixed one when there is none.
  std::int32_t GetSize(std::string_view typed) const;
  /// Takes the typed size into the variable; false, and the unset state shown again, for unset. A mixed
  /// size is taken only when the list has the mixed entry. The variable is shown again either way.
  bool ApplySize(std::string_view typed, std::int32_t& halfPoints);

 private:
  void SwitchItem(bool mixed, bool on);
  std::vector<TFontSizeEntry> entries_;
  int selected_ = -1;
  std::string text_;
};

/// The commands of the style bar; letting go of a pressed button sends the command plus 10000.
enum class TStyleButton : std::uint16_t { Bold = 3001, Italic = 3002, Mixed = 3003, Unset = 3004 };
inline constexpr std::uint16_t kButtonReleaseOffset = 10000;

class TFontStyleControl {
 public:
  std::uint16_t GetStyle() const { return style_; }
  void SetStyle(std::uint16_t style) { style_ = style; }
  /// False for the unset word; the variable stays then.
  bool GetStyleIfSet(std::uint16_t& style) const;

  bool HasMixedButton() const { return buttons_.Mixed(); }
  bool HasUnsetButton() const { return buttons_.Unset(); }
  void SetMixedButton(bool on);
  void SetUnsetButton(bool on);
  /// The buttons of the bar in order.
  std::vector<TStyleButton> Buttons() const;

  /// A button pressed or let go; false for a command the bar does not know.
  bool Command(std::uint16_t command);
  /// The mixed word checks only the mixed button, the unset word only the unset button.
  bool Checked(TStyleButton button) const;

 private:
  std::uint16_t style_ = 0;
  /// The bar starts with its mixed button.
  TSpecialStates buttons_ = MixedButtonOnly();
  static TSpecialStates MixedButtonOnly() {
    TSpecialStates states;
    states.SetMixed(true);
    return states;
  }
};

}  // namespace ventrolo::mixed_font
