#include "controls/panel/mixed_font_controls.h"

#include <fmt/format.h>

#include "base/resources.h"
#include "base/strings.h"
#include "controls/panel/font_values.h"
#include "controls/panel/panel_strings.h"

namespace ventrolo::mixed_font {

namespace {

/// The word as the buttons show it: the mixed word checks the mixed button's bit, the unset word the unset
/// button's.
constexpr std::uint16_t kShownMixedBit = 0x40;
constexpr std::uint16_t kShownUnsetBit = 0x10;

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

// ---- Names ----------------------------------------------------------------------------------------------------

TFontNameCombo::TFontNameCombo(const std::vector<std::string>& faces) {
  for (const std::string& face : faces) items_.push_back({face, false});
}

void TFontNameCombo::SwitchItem(bool mixed, bool on) {
  const TFontNameItem special{mixed ? std::string() : std::string(kUnsetFaceName), mixed};
  // The list is filled anew: nothing stays chosen.
  if (ApplySpecialChange(items_, Switch(mixed, on), special)) selected_ = -1;
}

void TFontNameCombo::SetMixedItem(bool on) { SwitchItem(true, on); }
void TFontNameCombo::SetUnsetItem(bool on) { SwitchItem(false, on); }

std::vector<std::string> TFontNameCombo::EntryTexts() const {
  std::vector<std::string> texts;
  for (const TFontNameItem& item : items_) {
    if (item.mixed) {
      texts.push_back(LoadResStr(kIdsMixedValue));
    } else if (item.name == kUnsetFaceName) {
      texts.push_back(LoadResStr(kIdsUnsetValue));
    } else {
      texts.push_back(item.name);
    }
  }
  return texts;
}

void TFontNameCombo::SelectName(std::string_view name) {
  const std::string_view wanted = WithoutTrailingBlanks(name);
  selected_ = -1;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (SameText(WithoutTrailingBlanks(items_[i].name), wanted)) {
      selected_ = static_cast<int>(i);
      return;
    }
  }
}

std::string TFontNameCombo::GetSelectedName() const {
  return selected_ >= 0 ? items_[static_cast<std::size_t>(selected_)].name : std::string();
}

bool TFontNameCombo::GetNameIfSet(std::string& name) const {
  if (HasUnsetItem() && selected_ == 0) return false;
  name = GetSelectedName();
  return true;
}

// ---- Sizes ----------------------------------------------------------------------------------------------------

TFontSizeCombo::TFontSizeCombo() {
  for (std::int32_t points = 1; points <= kLargestListed; ++points) {
    entries_.push_back({fmt::format("{:>3}", points), points});
  }
}

void TFontSizeCombo::SwitchItem(bool mixed, bool on) {
  const TFontSizeEntry special{LoadResStr(mixed ? kIdsMixedValue : kIdsUnsetValue), mixed ? kMixedSize : kUnsetSize};
  if (ApplySpecialChange(entries_, Switch(mixed, on), special)) selected_ = -1;
}

void TFontSizeCombo::SetMixedItem(bool on) { SwitchItem(true, on); }
void TFontSizeCombo::SetUnsetItem(bool on) { SwitchItem(false, on); }

std::vector<std::string> TFontSizeCombo::EntryTexts() const {
  std::vector<std::string> texts;
  for (const TFontSizeEntry& entry : entries_) texts.push_back(entry.text);
  return texts;
}

void TFontSizeCombo::SetSize(std::int32_t halfPoints) {
  const bool special = halfPoints == kMixedSize || halfPoints == kUnsetSize;
  const std::int32_t wanted = special ? halfPoints : halfPoints / 2;
  selected_ = -1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].value == wanted) {
      selected_ = static_cast<int>(i);
      text_ = entries_[i].text;
      return;
    }
  }
  text_ = halfPoints == kMixedSize   ? LoadResStr(kIdsMixedValue)
          : halfPoints == kUnsetSize ? LoadResStr(kIdsUnsetValue)
                                     : std::to_string(wanted);
}

std::int32_t TFontSizeCombo::GetSize(std::string_view typed) const {
  if (const std::optional<std::int32_t> size = ReadFontSize(typed)) return *size;
  return HasUnsetItem() ? kUnsetSize : kMixedSize;
}

bool TFontSizeCombo::ApplySize(std::string_view typed, std::int32_t& halfPoints) {
  const std::int32_t size = GetSize(typed);
  if (size == kUnsetSize) {
    SetSize(kUnsetSize);
    return false;
  }
  if (size != kMixedSize || HasMixedItem()) halfPoints = size;
  SetSize(halfPoints);
  return true;
}

// ---- Style ----------------------------------------------------------------------------------------------------

bool TFontStyleControl::GetStyleIfSet(std::uint16_t& style) const {
  if (style_ == kFontWordUnset) return false;
  style = style_;
  return true;
}

void TFontStyleControl::SetMixedButton(bool on) { buttons_.SetMixed(on); }
void TFontStyleControl::SetUnsetButton(bool on) { buttons_.SetUnset(on); }

std::vector<TStyleButton> TFontStyleControl::Buttons() const {
  std::vector<TStyleButton> buttons{TStyleButton::Bold, TStyleButton::Italic};
  if (buttons_.Mixed()) buttons.push_back(TStyleButton::Mixed);
  if (buttons_.Unset()) buttons.push_back(TStyleButton::Unset);
  return buttons;
}

bool TFontStyleControl::Command(std::uint16_t command) {
  const bool release = command > kButtonReleaseOffset;
  switch (static_cast<TStyleButton>(release ? command - kButtonReleaseOffset : command)) {
    case TStyleButton::Bold:
      style_ =
          release ? static_cast<std::uint16_t>(style_ & ~kFontWordBold) : SwitchFontWord(style_, kFontWordBold, true);
      return true;
    case TStyleButton::Italic:
      style_ = release ? static_cast<std::uint16_t>(style_ & ~kFontWordItalic)
                       : SwitchFontWord(style_, kFontWordItalic, true);
      return true;
    case TStyleButton::Mixed:
      style_ = release ? 0 : kFontWordMixed;
      return true;
    case TStyleButton::Unset:
      style_ = release ? 0 : kFontWordUnset;
      return true;
  }
  return false;
}

bool TFontStyleControl::Checked(TStyleButton button) const {
  const std::uint16_t shown = style_ == kFontWordMixed   ? kShownMixedBit
                              : style_ == kFontWordUnset ? kShownUnsetBit
                                                         : style_;
  switch (button) {
    case TStyleButton::Bold:
      return (shown & kFontWordBold) != 0;
    case TStyleButton::Italic:
      return (shown & kFontWordItalic) != 0;
    case TStyleButton::Mixed:
      return (shown & kShownMixedBit) != 0;
    case TStyleButton::Unset:
      return (shown & kShownUnsetBit) != 0;
  }
  return false;
}

}  // namespace ventrolo::mixed_font
