#include "controls/panel/record_font_controls.h"

#include <cmath>

#include "base/numbers.h"
#include "base/resources.h"
#include "controls/panel/panel_strings.h"

namespace ventrolo::record_font {

namespace {

constexpr std::string_view kUnknownFace = "Unknown";

const TStyleSwitchInfo* SwitchOf(std::uint16_t command) {
  for (const TStyleSwitchInfo& info : kStyleSwitches) {
    if (static_cast<std::uint16_t>(info.command) == command) return &info;
  }
  return nullptr;
}

bool IsPlainDecimal(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

const std::array<TStyleSwitchInfo, 6> kStyleSwitches{{
    {TStyleSwitch::Bold, "B", "Bold", kFontBold | kFontBoldMixed, kFontBold, kFontBoldMixed},
    {TStyleSwitch::Italic, "I", "Italic", kFontItalic | kFontItalicMixed, kFontItalic, kFontItalicMixed},
    {TStyleSwitch::Underline, "U", "Underline", kFontUnderline | kFontUnderlineMixed, kFontUnderline,
     kFontUnderlineMixed},
    {TStyleSwitch::StrikeOut, "S", "Strikeout", kFontStrikeOut | kFontStrikeOutMixed, kFontStrikeOut,
     kFontStrikeOutMixed},
    {TStyleSwitch::Superscript, "Sup", "Superscript", kFontScriptMixed, kFontSuperscript, kFontScriptMixed},
    {TStyleSwitch::Subscript, "Sub", "Subscript", kFontScriptMixed, kFontSubscript, kFontScriptMixed},
}};

TFontNameCombo::TFontNameCombo(bool allowMixed, std::vector<std::string> faces) : allowMixed_(allowMixed) {
  if (allowMixed_) entries_.push_back(" " + LoadResStr(kIdsMixedValue));
  entries_.insert(entries_.end(), faces.begin(), faces.end());
}

std::string TFontNameCombo::NameText(const TGrFontInfo& font) const {
  if (!font.Name.empty()) return font.Name;
  return allowMixed_ ? entries_.front() : std::string(kUnknownFace);
}

bool TFontNameCombo::CheckText(std::string_view text) const { return !text.empty() || allowMixed_; }

void TFontNameCombo::GetFontName(int selected, std::string_view text, TGrFontInfo& font) const {
  font.Name = allowMixed_ && selected == 0 ? MixedFontInfo.Name : std::string(text);
}

TFontSizeCombo::TFontSizeCombo(bool allowMixed) : allowMixed_(allowMixed), size_(MixedFontInfo.Size) {
  if (allowMixed_) entries_.push_back(LoadResStr(kIdsMixedValue));
  for (std::int32_t points = 1; points <= kLargestListed; ++points) entries_.push_back(std::to_string(points));
}

std::string TFontSizeCombo::SetFontSize(const TGrFontInfo& font) {
  size_ = font.Size;
  if (size_ == MixedFontInfo.Size) return LoadResStr(kIdsMixedValue);
  return std::to_string(static_cast<std::int32_t>(std::lround(size_ / 2.0)));
}

bool TFontSizeCombo::CheckText(int selected, std::string_view text) {
  if (allowMixed_ && selected == 0) {
    size_ = MixedFontInfo.Size;
    return true;
  }
  std::int32_t points = 0;
  if (text.size() > kTextLimit || !IsPlainDecimal(text) || !TextToInt(text, points)) return false;
  if (points <= 0 || points > kLargestTyped) return false;
  size_ = 2 * points;
  return true;
}

bool TFontStyleControl::Command(std::uint16_t command) {
  const bool release = command >= kReleaseOffset;
  const TStyleSwitchInfo* info = SwitchOf(release ? static_cast<std::uint16_t>(command - kReleaseOffset) : command);
  if (info == nullptr) return false;
  const std::uint16_t value = release ? 0 : info->on;
  if (style_ == MixedFontInfo.Style) {
    style_ = value;
  } else {
    style_ = static_cast<std::uint16_t>((style_ & ~info->mask) | value);
  }
  return true;
}

bool TFontStyleControl::Checked(TStyleSwitch command) const {
  const TStyleSwitchInfo* info = SwitchOf(static_cast<std::uint16_t>(command));
  return info != nullptr && (style_ & info->mask) == info->on;
}

}  // namespace ventrolo::record_font
