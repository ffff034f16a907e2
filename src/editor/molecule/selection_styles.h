// The look of what is selected on a page, gathered into one record and changed from one: the selected
// graphic objects give their pen, fill, font, arrow heads and cells, the selected bonds their pen, the
// selected atoms their label font and their element, charge, radical, isotope and valence. Gathering only
// reads; applying changes only the fields of the record that are not mixed.
#pragma once

#include <span>

#include "base/geometry.h"
#include "document/styles/selection_style.h"

namespace ventrolo {

class TGraphObject;
class TPicture;

/// The selected atoms and bonds of the page's molecules and the given graphic objects, merged.
TSelectionStyle GatherSelectionStyle(const TPicture& page, std::span<TGraphObject* const> graphics);

/// Gives the selection the change; answers whether anything was there to change. The atoms' and bonds'
/// old and new areas are reported for repaint (ReportRepaint), the graphic objects' added to `area`.
bool ApplySelectionStyle(TPicture& page, std::span<TGraphObject* const> graphics, const TSelectionStyle& change,
                         TRect& area);

}  // namespace ventrolo
