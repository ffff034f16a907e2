#include "program/spectrum_style_dialog.h"

#include <array>

#include "platform/ui/spectrum_style_dialogs.h"

namespace ventrolo {
namespace {

/// 0 and 1 clear and tick a box; not gathered or mixed leave it grey.
ui::SharedSwitch SwitchOf(std::uint8_t value) {
  if (value > 1) return std::nullopt;
  return value == 1;
}

void Take(const ui::SharedSwitch& shown, std::uint8_t& value) {
  if (shown) value = *shown ? 1 : 0;
}

constexpr std::uint8_t kLevelCount = 3;

}  // namespace

bool EditSpectrumStyle(QWidget* owner, TGraphSpectrumStyleInfo& style) {
  ui::SpectrumStyleFields fields{.verticalAxis = SwitchOf(style.RullerSwitch1),
                                 .horizontalAxis = SwitchOf(style.RullerSwitch2),
                                 .grid = SwitchOf(style.RullerSwitch3),
                                 .integrals = SwitchOf(style.IntegralSwitch),
                                 .widthMarks = SwitchOf(style.FWHHSwitch),
                                 .labels = SwitchOf(style.LabelSwitch),
                                 .turnedTexts = SwitchOf(style.LabelMode)};
  // The levels are in the order of the style's placement codes.
  if (style.LabelPlacement < kLevelCount) fields.labelLevel = static_cast<ui::PeakLabelLevel>(style.LabelPlacement);
  const std::optional<ui::SpectrumStyleFields> set = ui::RunSpectrumStyleDialog(owner, fields);
  if (!set) return false;
  Take(set->verticalAxis, style.RullerSwitch1);
  Take(set->horizontalAxis, style.RullerSwitch2);
  Take(set->grid, style.RullerSwitch3);
  Take(set->integrals, style.IntegralSwitch);
  Take(set->widthMarks, style.FWHHSwitch);
  Take(set->labels, style.LabelSwitch);
  Take(set->turnedTexts, style.LabelMode);
  if (set->labelLevel) style.LabelPlacement = static_cast<std::uint8_t>(*set->labelLevel);
  return true;
}

}  // namespace ventrolo
