#include "program/spectrum_style_dialog.h"

#include <array>
#include <utility>

#include "owl/button_wrappers.h"
#include "owl/dialog_items.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kStyleTemplate = 2541;
constexpr std::int32_t kVerticalAxisBox = 101, kHorizontalAxisBox = 102, kGridBox = 103, kIntegralsBox = 111,
                       kWidthMarksBox = 112, kLabelsBox = 121, kTurnedBox = 122;
/// The radio buttons of the labels' levels, in the order of the style's placement codes 0, 1 and 2.
constexpr std::array<std::int32_t, 3> kLevelButtons{124, 125, 126};
/// The three states of a box that may be left grey.
constexpr std::uint16_t kBoxOff = 0, kBoxOn = 1, kBoxGrey = 2;

}  // namespace

TSpectrumStyleDialog::TSpectrumStyleDialog(ui::WindowHandle parent, TGraphSpectrumStyleInfo& style)
    : TDLLDialog(parent, kStyleTemplate), style_(style) {}

const MessageClass& TSpectrumStyleDialog::StaticClass() {
  static const MessageClass kClass("TSpectrumStyleDialog", &TDLLDialog::StaticClass());
  return kClass;
}

std::size_t TSpectrumStyleDialog::TransferData(std::uint16_t direction) {
  const auto box = [this](std::int32_t id) { return dynamic_cast<TOWLCheckBox*>(DialogChildById(this, id)); };
  const auto radio = [this](std::int32_t id) { return dynamic_cast<TOWLRadioButton*>(DialogChildById(this, id)); };
  // Each box and the switch it shows: 0 and 1 clear and tick it, not gathered or mixed leave it grey.
  const std::array<std::pair<std::int32_t, std::uint8_t*>, 7> switches{{{kVerticalAxisBox, &style_.RullerSwitch1},
                                                                        {kHorizontalAxisBox, &style_.RullerSwitch2},
                                                                        {kGridBox, &style_.RullerSwitch3},
                                                                        {kIntegralsBox, &style_.IntegralSwitch},
                                                                        {kWidthMarksBox, &style_.FWHHSwitch},
                                                                        {kLabelsBox, &style_.LabelSwitch},
                                                                        {kTurnedBox, &style_.LabelMode}}};
  if (direction == kTransferSetData) {
    for (const auto& [id, value] : switches) {
      if (TOWLCheckBox* b = box(id)) b->SetCheck(*value == 1 ? kBoxOn : *value == 0 ? kBoxOff : kBoxGrey);
    }
    if (style_.LabelPlacement < kLevelButtons.size()) {
      if (TOWLRadioButton* r = radio(kLevelButtons[style_.LabelPlacement])) r->SetChecked(true);
    }
  } else if (direction == kTransferGetData) {
    for (const auto& [id, value] : switches) {
      const TOWLCheckBox* b = box(id);
      if (b && b->GetCheck() != kBoxGrey) *value = b->GetCheck() == kBoxOn ? 1 : 0;
    }
    for (std::size_t level = 0; level < kLevelButtons.size(); ++level) {
      if (const TOWLRadioButton* r = radio(kLevelButtons[level]); r && r->GetChecked()) {
        style_.LabelPlacement = static_cast<std::uint8_t>(level);
      }
    }
  }
  return 0;
}

}  // namespace ventrolo
