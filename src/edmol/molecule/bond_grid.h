// The bonds of a page in a grid of square cells by their outline bounds, so that the bonds near one bond
// are found without a walk over every bond of the page. Each bond carries its number in page order (molecule
// by molecule in the picture's list, bond by bond), which settles ties between crossing bonds.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

class TEdBond;
class TEdMol;
class TPicture;

class TBondGrid {
 public:
  struct TEntry {
    TEdBond* Bond;
    std::int32_t Number;
  };

  /// Every bond of the picture's molecules (also inside groups), by its outline bounds widened by margin.
  TBondGrid(const TPicture& picture, std::int32_t margin);
  /// Only the bonds that may lie near the area go into cells; every bond still has its number. Near then
  /// answers for rectangles inside the area only.
  TBondGrid(const TPicture& picture, std::int32_t margin, const TRect& area);

  /// The bonds whose widened bounds meet the rectangle, each once, in page order.
  std::vector<TEntry> Near(const TRect& rect) const;
  /// The bond's page number; -1 for a bond not in the grid.
  std::int32_t NumberOf(const TEdBond* bond) const;

 private:
  using TCellKey = std::int64_t;
  static TCellKey Key(std::int32_t cx, std::int32_t cy);
  void AddAll(const TPicture& picture, const TRect* area);
  void Add(TEdBond* bond, std::int32_t number);

  std::int32_t margin_;
  std::unordered_map<TCellKey, std::vector<TEntry>> cells_;
  /// The number of each molecule's first bond; a bond's number is that plus its index in its molecule.
  std::unordered_map<const TEdMol*, std::int32_t> firstNumbers_;
};

}  // namespace ventrolo
