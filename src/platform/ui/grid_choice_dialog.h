// A dialog that offers its choices as buttons laid out in rows and columns, such as the elements of a
// periodic table. The arrow keys move between the buttons, typing the start of a label goes to that
// button, Return or Space chooses the one with the focus, Escape cancels; a line below the buttons tells
// what the button under the mouse or with the focus stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphics/colors.h"

class QWidget;

namespace ventrolo::ui {

struct GridCell {
  int row = 0;
  int column = 0;
  /// Code page 1252, as every text.
  std::string label;
  /// What the line below the buttons shows for the cell.
  std::string description;
  TColor colour = RGBColor(255, 255, 255);
};

struct GridChoice {
  std::string title;
  std::vector<GridCell> cells;
  /// The cell with the focus when the dialog opens; none for an index outside the cells.
  int current = -1;
  /// Rows left empty, drawn as a narrow gap that sets a part of the grid apart.
  std::vector<int> gapRows;
};

/// Runs the dialog modally over the owner; the index of the chosen cell, or nothing when the user cancelled.
/// While dialogs are not allowed it shows nothing and answers nothing.
std::optional<int> RunGridChoiceDialog(QWidget* owner, const GridChoice& choice);

}  // namespace ventrolo::ui
