// The style of the selected 2D spectra, as a dialog: what the spectra share is shown, what they differ on
// is left grey, and only what the user sets is applied to each of them.
#pragma once

#include "spectra/twod_view/d2_style_info.h"

class QWidget;

namespace ventrolo {

/// Shows the gathered style and takes back what the user set; false after Cancel, with the style unchanged.
bool EditD2SpectrumStyle(QWidget* owner, TD2GraphSpectrumStyleInfo& style);

}  // namespace ventrolo
