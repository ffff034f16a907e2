// The style of the selected 1D spectra, as a dialog: what the spectra share is shown, what they differ on is
// left grey, and only what the user sets is applied to each of them.
#pragma once

#include "spectra/oned/style_info.h"

class QWidget;

namespace ventrolo {

/// Shows the gathered style and takes back what the user set; false after Cancel, with the style unchanged.
bool EditSpectrumStyle(QWidget* owner, TGraphSpectrumStyleInfo& style);

}  // namespace ventrolo
