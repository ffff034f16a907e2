// A picture that holds every drawing shape, arrow head, bracket and callout, some rotated and some with
// drop shadows, for the storage tests and for the sheet that is drawn to a picture file.
#pragma once

#include <memory>

#include "document/pages/picture.h"

namespace ventrolo::test {

/// The document's kinds alone.
void RegisterShapeTestKinds();

/// Rows of shapes on a 2400 x 3000 page of 300 units per inch.
std::unique_ptr<TPicture> MakeShapeSheet();

}  // namespace ventrolo::test
