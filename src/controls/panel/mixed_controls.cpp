#include "controls/panel/mixed_controls.h"

#include <algorithm>

#include "base/strings.h"
#include "controls/panel/panel_strings.h"

namespace ventrolo {

void TMixedCheckBox::Click() {
  switch (state_) {
    case Unchecked:
      state_ = Checked;
      break;
    case Checked:
      state_ = allowMixed_ ? Grayed : Unchecked;
      break;
    case Grayed:
      state_ = Unchecked;
      break;
  }
}

void TMixedCheckBox::SetValue(std::uint8_t value) {
  if (value == kMixedCheckValue) {
    state_ = Grayed;
  } else {
    state_ = value == 0 ? Unchecked : Checked;
  }
}

bool TMixedColorButton::GetColorIfSet(TColor& colour) const {
  if (colour_ != kUnsetColor) colour = colour_;
  return true;
}

TMixedChoice TMixedChoice::FourWay() { return TMixedChoice(kIdsRadicalFirst, {0, 2, 1, 3}); }
TMixedChoice TMixedChoice::FiveWay() { return TMixedChoice(kIdsHydrogenSideFirst, {0, 1, 2, 3, 4}); }

std::vector<std::string> TMixedChoice::Entries(bool allowMixed) const {
  std::vector<std::string> entries;
  if (allowMixed) entries.push_back(LoadResStr(kIdsMixedValue));
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    entries.push_back(LoadResStr(ResId{static_cast<std::uint16_t>(first_.id + i)}));
  }
  return entries;
}

int TMixedChoice::IndexOf(std::uint8_t code, bool allowMixed) const {
  const auto found = std::find(codes_.begin(), codes_.end(), code);
  if (found == codes_.end()) return 0;
  return static_cast<int>(found - codes_.begin()) + (allowMixed ? 1 : 0);
}

void TMixedChoice::Apply(int selected, bool allowMixed, std::uint8_t& code) const {
  const int entry = selected - (allowMixed ? 1 : 0) + 1;
  if (entry == 0) {
    code = MixedCode();
  } else if (entry >= 1 && entry <= static_cast<int>(codes_.size())) {
    code = codes_[static_cast<std::size_t>(entry - 1)];
  }
}

TColor TEditLabelState::Colour() const {
  switch (state & 0xFF) {
    case 2:
      return 0x800000;
    case 3:
      return 0x000080;
    case 4:
      return 0xFF0000;
    default:
      return 0x000000;
  }
}

std::vector<int> AllowedValences(std::string_view symbol, std::span<const int> listed) {
  const std::string trimmed = TrimStr(symbol);
  if (trimmed.empty()) return {};
  if (trimmed == "N" || trimmed == "B") return {3};
  return {listed.begin(), listed.end()};
}

std::array<TEditLabelState, kMaxListedValence + 1> ValenceLabels(std::span<const int> allowed) {
  std::array<TEditLabelState, kMaxListedValence + 1> labels{};
  for (int v = 0; v <= kMaxListedValence; ++v) {
    const bool ok = std::find(allowed.begin(), allowed.end(), v) != allowed.end();
    labels[static_cast<std::size_t>(v)] = ok ? kAllowedValenceLabel : kOtherValenceLabel;
  }
  return labels;
}

}  // namespace ventrolo
