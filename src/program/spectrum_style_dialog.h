// The style of the selected 1D spectra, as a dialog: what the spectra share is shown, what they differ on is
// left grey, and only what the user sets is applied to each of them.
#pragma once

#include "owl/base_dialogs.h"
#include "spectra/oned/style_info.h"

namespace ventrolo {

class TSpectrumStyleDialog : public TDLLDialog {
 public:
  TSpectrumStyleDialog(ui::WindowHandle parent, TGraphSpectrumStyleInfo& style);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  /// The gathered switches into the controls, or what the user set back into the style.
  std::size_t TransferData(std::uint16_t direction) override;

 private:
  TGraphSpectrumStyleInfo& style_;
};

}  // namespace ventrolo
