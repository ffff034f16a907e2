#include "program/d2_style_dialog.h"

#include <array>

#include "platform/ui/spectrum_style_dialogs.h"
#include "spectra/twod_view/d2_spectrum_bitmap.h"

namespace ventrolo {
namespace {

using Fields = ui::D2SpectrumStyleFields;

/// The bits of the shared display mask that the dialog's label switches set, in the dialog's order.
constexpr std::array<int, Fields::kLabelCount> kLabelSwitchBits{9, 10, 5, 6, 4, 24, 14, 23};

TTriState& LabelSwitch(TD2GraphSpectrumStyleInfo& style, int bit) {
  const auto& bits = TD2GraphSpectrumStyleInfo::kLabelBits;
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] == bit) return style.LabelBits[i];
  }
  return style.LabelBits.front();
}

ui::SharedSwitch SwitchOf(const TTriState& state) {
  if (!state.IsSet()) return std::nullopt;
  return state.Over(false);
}

void Take(const ui::SharedSwitch& shown, TTriState& state) {
  if (shown) state.Choose(*shown);
}

}  // namespace

bool EditD2SpectrumStyle(QWidget* owner, TD2GraphSpectrumStyleInfo& style) {
  const auto colourMap = static_cast<std::int32_t>(D2PlotStyle::ColourMap);
  const auto contours = static_cast<std::int32_t>(D2PlotStyle::Contours);
  Fields fields{.lowResolution = SwitchOf(style.LowResolution),
                .f1Trace = SwitchOf(style.ShowF1Trace),
                .f2Trace = SwitchOf(style.ShowF2Trace),
                .rulerGrid = SwitchOf(style.GridShown)};
  if (style.PlotStyle.IsSet()) {
    const std::int32_t plot = style.PlotStyle.Over(0);
    if (plot == colourMap) fields.plot = ui::D2PlotChoice::ColourMap;
    if (plot == contours) fields.plot = ui::D2PlotChoice::Contours;
  }
  if (style.Contours.IsSet()) fields.contourLevels = style.Contours.Over(0);
  for (std::size_t i = 0; i < kLabelSwitchBits.size(); ++i) {
    fields.labels[i] = SwitchOf(LabelSwitch(style, kLabelSwitchBits[i]));
  }
  const std::optional<Fields> set = ui::RunD2SpectrumStyleDialog(owner, fields);
  if (!set) return false;
  Take(set->lowResolution, style.LowResolution);
  Take(set->f1Trace, style.ShowF1Trace);
  Take(set->f2Trace, style.ShowF2Trace);
  Take(set->rulerGrid, style.GridShown);
  for (std::size_t i = 0; i < kLabelSwitchBits.size(); ++i)
    Take(set->labels[i], LabelSwitch(style, kLabelSwitchBits[i]));
  if (set->plot) style.PlotStyle.Choose(*set->plot == ui::D2PlotChoice::Contours ? contours : colourMap);
  if (set->contourLevels && *set->contourLevels >= 1 && *set->contourLevels <= Fields::kMaxContours) {
    style.Contours.Choose(*set->contourLevels);
  }
  return true;
}

}  // namespace ventrolo
