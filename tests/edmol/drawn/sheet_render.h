// Sheets for eyes: a sketch painted through the raster port at print resolution, and the folder where the
// pictures are kept (VENTROLO_SHEET_DIR when set, else the test's own temporary folder).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "edmol/drawn/sketch.h"
#include "graphics/raster_image.h"
#include "support/sandbox.h"

namespace ventrolo::test {

std::filesystem::path SheetFolder(const TempFolder& fallback);

/// Paints every object of the sketch's picture twice: the first pass records the bonds' outlines, from which
/// the crossings are found. Width and height are page units.
TRasterImage Render(TSketch& s, int width, int height);

/// The number of pixels, every second one each way, that are not white.
int InkedPixels(const TRasterImage& image);

/// Every line and shape edge that a bond of the sketch draws into the glyphs of a label of its own atoms,
/// one text a finding: no bond touches a label. Call after Render, which lays the labels out.
std::vector<std::string> BondsTouchingLabels(TSketch& s);

/// Renders the sketch, fails where a bond touches a label, and keeps the picture under the name in the sheet
/// folder.
void CheckSheet(TSketch& s, int width, int height, const std::string& name);

}  // namespace ventrolo::test
