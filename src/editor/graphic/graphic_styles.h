// The look of selected graphic objects as one record of pen, fill, font, arrow heads and cells: gathered
// from each object's own styles, mixed where they differ, and changed from a record in which only the
// fields to change are not mixed.
#pragma once

#include <span>

#include "base/geometry.h"
#include "document/styles/selection_style.h"

namespace ventrolo {

class TGraphObject;

/// The objects' styles of every kind, merged; each kind some object has is added to the parts.
void GatherGraphicStyles(std::span<const TGraphObject* const> graphics, TSelectionStyle& style);

/// The arrow record that an object takes for a change of its heads: where the change sets a head or the
/// body, the object's own heads with the change, laid as the body draws them; else the change as it is.
TArrowHeads ArrowChangeFor(const TGraphObject& object, const TArrowHeads& change);

/// The objects take the change's parts; their old and new areas are added to `area`.
void ApplyGraphicStyles(std::span<TGraphObject* const> graphics, const TSelectionStyle& change, TRect& area);

}  // namespace ventrolo
