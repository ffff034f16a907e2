#include "program/d2_style_dialog.h"

#include <array>
#include <utility>

#include "base/numbers.h"
#include "owl/button_wrappers.h"
#include "owl/dialog_items.h"
#include "spectra/twod_view/d2_spectrum_bitmap.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kStyleTemplate = 2540;
constexpr std::int32_t kColourMapButton = 101, kContoursButton = 102, kLevelsEdit = 104, kLowResolutionBox = 105;
constexpr std::int32_t kF1TraceBox = 111, kF2TraceBox = 112, kRulerGridBox = 130;
/// The three states of a box that may be left grey.
constexpr std::uint16_t kBoxOff = 0, kBoxOn = 1, kBoxGrey = 2;

/// The label boxes and the bits of the shared display mask that they set.
constexpr std::array<std::pair<std::int32_t, int>, 8> kLabelBoxes{
    {{121, 9}, {122, 10}, {123, 5}, {124, 6}, {125, 4}, {126, 24}, {127, 14}, {128, 23}}};

TTriState& LabelSwitch(TD2GraphSpectrumStyleInfo& style, int bit) {
  const auto& bits = TD2GraphSpectrumStyleInfo::kLabelBits;
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] == bit) return style.LabelBits[i];
  }
  return style.LabelBits.front();
}

}  // namespace

TD2StyleDialog::TD2StyleDialog(ui::WindowHandle parent, TD2GraphSpectrumStyleInfo& style)
    : TDLLDialog(parent, kStyleTemplate), style_(style) {}

const MessageClass& TD2StyleDialog::StaticClass() {
  static const MessageClass kClass("TD2StyleDialog", &TDLLDialog::StaticClass());
  return kClass;
}

std::size_t TD2StyleDialog::TransferData(std::uint16_t direction) {
  const auto box = [this](std::int32_t id) { return dynamic_cast<TOWLCheckBox*>(DialogChildById(this, id)); };
  const auto radio = [this](std::int32_t id) { return dynamic_cast<TOWLRadioButton*>(DialogChildById(this, id)); };
  std::vector<std::pair<std::int32_t, TTriState*>> switches{{kLowResolutionBox, &style_.LowResolution},
                                                            {kF1TraceBox, &style_.ShowF1Trace},
                                                            {kF2TraceBox, &style_.ShowF2Trace},
                                                            {kRulerGridBox, &style_.GridShown}};
  for (const auto& [id, bit] : kLabelBoxes) switches.emplace_back(id, &LabelSwitch(style_, bit));
  const auto colourMap = static_cast<std::int32_t>(D2PlotStyle::ColourMap);
  const auto contours = static_cast<std::int32_t>(D2PlotStyle::Contours);
  ui::Control* levels = DialogChildById(this, kLevelsEdit);
  if (direction == kTransferSetData) {
    for (const auto& [id, state] : switches) {
      if (TOWLCheckBox* b = box(id)) b->SetCheck(state->IsSet() ? (state->Over(false) ? kBoxOn : kBoxOff) : kBoxGrey);
    }
    if (style_.PlotStyle.IsSet()) {
      const std::int32_t plot = style_.PlotStyle.Over(0);
      if (TOWLRadioButton* r = radio(plot == contours ? kContoursButton : kColourMapButton);
          r && (plot == contours || plot == colourMap))
        r->SetChecked(true);
    }
    if (levels && style_.Contours.IsSet()) levels->SetText(IntToText(style_.Contours.Over(0)));
  } else if (direction == kTransferGetData) {
    for (const auto& [id, state] : switches) {
      const TOWLCheckBox* b = box(id);
      if (b && b->GetCheck() != kBoxGrey) state->Choose(b->GetCheck() == kBoxOn);
    }
    if (const TOWLRadioButton* r = radio(kColourMapButton); r && r->GetChecked()) style_.PlotStyle.Choose(colourMap);
    if (const TOWLRadioButton* r = radio(kContoursButton); r && r->GetChecked()) style_.PlotStyle.Choose(contours);
    std::int32_t count = 0;
    if (levels && TextToInt(levels->Text(), count) && count >= 1 && count <= kMaxContours)
      style_.Contours.Choose(count);
  }
  return 0;
}

}  // namespace ventrolo
