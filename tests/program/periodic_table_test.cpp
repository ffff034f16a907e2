// The periodic table of Structure > Choose Element: every element once, each in its usual place.
#include "program/periodic_table.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "chem/elements/element_table.h"

namespace ventrolo {
namespace {

TEST(PeriodicTable, EveryElementStandsOnceInItsGroupAndPeriod) {
  const std::vector<ui::GridCell> cells = PeriodicTableCells(ElementTable());
  ASSERT_EQ(cells.size(), 118u);
  std::set<std::pair<int, int>> places;
  for (const ui::GridCell& cell : cells) {
    EXPECT_TRUE(places.insert({cell.row, cell.column}).second) << cell.label << " shares its place";
    EXPECT_GE(cell.column, 0) << cell.label;
    EXPECT_LT(cell.column, 18) << cell.label;
    EXPECT_NE(cell.row, kPeriodicGapRow) << cell.label << " stands in the gap";
  }
  struct Place {
    int number;
    const char* label;
    int row;
    int column;
  };
  // Lanthanum and actinium in group 3; cerium to lutetium and thorium to lawrencium in the rows below.
  for (const Place& place :
       {Place{1, "H", 0, 0}, Place{2, "He", 0, 17}, Place{6, "C", 1, 13}, Place{26, "Fe", 3, 7}, Place{57, "La", 5, 2},
        Place{58, "Ce", 8, 3}, Place{71, "Lu", 8, 16}, Place{72, "Hf", 5, 3}, Place{89, "Ac", 6, 2},
        Place{90, "Th", 9, 3}, Place{103, "Lr", 9, 16}, Place{118, "Og", 6, 17}}) {
    const ui::GridCell& cell = cells[static_cast<std::size_t>(place.number - 1)];
    EXPECT_EQ(cell.label, place.label);
    EXPECT_EQ(std::make_pair(cell.row, cell.column), std::make_pair(place.row, place.column)) << place.label;
  }
  EXPECT_EQ(cells[34].description, "Bromine (Br), atomic number 35, atomic weight 79.904");
}

}  // namespace
}  // namespace ventrolo
