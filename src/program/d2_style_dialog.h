// The style of the selected 2D spectra, as a dialog: what the spectra share is shown, what they differ on
// is left grey, and only what the user sets is applied to each of them.
#pragma once

#include "owl/base_dialogs.h"
#include "spectra/twod_view/d2_style_info.h"

namespace ventrolo {

class TD2StyleDialog : public TDLLDialog {
 public:
  /// The most contour levels offered on each side of zero.
  static constexpr std::int32_t kMaxContours = 50;

  TD2StyleDialog(ui::WindowHandle parent, TD2GraphSpectrumStyleInfo& style);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  /// The gathered style into the controls, or what the user set back into the style.
  std::size_t TransferData(std::uint16_t direction) override;

 private:
  TD2GraphSpectrumStyleInfo& style_;
};

}  // namespace ventrolo
