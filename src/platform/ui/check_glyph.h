// The size of one check-box glyph, for check lists that draw their own boxes. Measured from the
// widget style on first use and fixed for the rest of the run.
#pragma once

namespace ventrolo::ui {

int CheckBoxGlyphWidth();
int CheckBoxGlyphHeight();

}  // namespace ventrolo::ui
