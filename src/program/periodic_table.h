// The periodic table from which Structure > Choose Element takes any element: the 18 groups in their
// columns, the periods in rows, lanthanum and actinium in group 3, and the lanthanides from cerium and the
// actinides from thorium in two rows of their own below, set apart by a gap. The blocks have light tints of
// their own.
#pragma once

#include <vector>

#include "platform/ui/grid_choice_dialog.h"

class QWidget;

namespace ventrolo {

struct TElement;
class TElementCollection;

/// The elements of atomic numbers 1 upwards as cells of the table; the cell of index i is the element of
/// atomic number i + 1.
std::vector<ui::GridCell> PeriodicTableCells(const TElementCollection& table);
/// The row of the gap above the lanthanides.
inline constexpr int kPeriodicGapRow = 7;

/// Shows the table with the focus on the current element; the element chosen, null when cancelled.
const TElement* ChooseElementFromTable(QWidget* owner, const TElement* current);

}  // namespace ventrolo
