// What a control's window shows beside its frame: the form of its kind (a check box or a radio button among
// the buttons, a drop-down list among the combo boxes) and the options of that kind. A window carries one
// set; the part of its kind is the one that counts.
#pragma once

#include <cstdint>

namespace ventrolo::ui {

enum class CharCase : std::uint8_t { Normal, Upper, Lower };
enum class TextAlignment : std::uint8_t { Left, Right, Centre };
enum class ListStyle : std::uint8_t { Standard, OwnerDrawFixed, OwnerDrawVariable };
enum class ComboStyle : std::uint8_t { DropDown, Simple, DropDownList, OwnerDrawFixed, OwnerDrawVariable };
enum class OwnerDraw : std::uint8_t { None, Fixed, Variable };
enum class ScrollBarOrientation : std::uint8_t { Horizontal, Vertical };

/// The forms of a button window. The automatic forms check themselves when clicked.
enum class ButtonType : std::uint8_t {
  Push,
  DefaultPush,
  CheckBox,
  AutoCheckBox,
  ThreeState,
  AutoThreeState,
  Radio,
  AutoRadio,
  GroupBox,
};

constexpr bool IsPushType(ButtonType type) { return type == ButtonType::Push || type == ButtonType::DefaultPush; }
constexpr bool IsCheckType(ButtonType type) {
  return type == ButtonType::CheckBox || type == ButtonType::AutoCheckBox || type == ButtonType::ThreeState ||
         type == ButtonType::AutoThreeState;
}
constexpr bool IsThreeStateType(ButtonType type) {
  return type == ButtonType::ThreeState || type == ButtonType::AutoThreeState;
}
constexpr bool IsRadioType(ButtonType type) { return type == ButtonType::Radio || type == ButtonType::AutoRadio; }
constexpr bool IsAutomaticType(ButtonType type) {
  return type == ButtonType::AutoCheckBox || type == ButtonType::AutoThreeState || type == ButtonType::AutoRadio;
}

/// Single-line edits and memos.
struct EditOptions {
  bool multiLine = false;
  CharCase charCase = CharCase::Normal;
  bool password = false;
  /// Scrolls sideways as the text grows; in a memo, lines are not wrapped.
  bool autoHScroll = false;
  bool autoVScroll = false;
  /// Shows the selection while the edit lacks the focus.
  bool keepSelection = false;
  bool oemConvert = false;
  bool readOnly = false;
  /// Return breaks the line instead of pressing the dialog's default button.
  bool wantReturn = false;
  bool operator==(const EditOptions&) const = default;
};

struct ListOptions {
  bool sorted = false;
  bool multipleSelection = false;
  /// With multiple selection: a click selects alone, and Shift and Ctrl extend.
  bool extendedSelection = false;
  bool tabStops = false;
  /// The height is a whole number of rows.
  bool integralHeight = true;
  bool multiColumn = false;
  ListStyle drawStyle = ListStyle::Standard;
  bool operator==(const ListOptions&) const = default;
};

struct ComboOptions {
  ComboStyle form = ComboStyle::DropDown;
  bool sorted = false;
  CharCase charCase = CharCase::Normal;
  bool operator==(const ComboOptions&) const = default;
};

/// A static window shows a text or a rectangle filled with one of three colours.
enum class StaticFill : std::uint8_t { None, Black, Grey, White };

struct StaticOptions {
  TextAlignment alignment = TextAlignment::Left;
  StaticFill fill = StaticFill::None;
  /// An ampersand is shown as it is instead of underlining the next letter.
  bool noPrefix = false;
  bool operator==(const StaticOptions&) const = default;
};

struct ControlOptions {
  ButtonType button = ButtonType::Push;
  EditOptions edit;
  ListOptions list;
  ComboOptions combo;
  StaticOptions text;
  ScrollBarOrientation bar = ScrollBarOrientation::Horizontal;
  bool operator==(const ControlOptions&) const = default;
};

}  // namespace ventrolo::ui
