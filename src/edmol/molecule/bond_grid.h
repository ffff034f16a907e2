// The bonds of a page in a grid of square cells by their outline bounds, so that the bonds near one bond
// are found without a walk over every bond of the page. Each bond carries its number in page order (molecule
// by molecule in the picture's list, bond by bond), which settles ties between crossing bonds. The cells grow
// with the page's bonds, so that a page scaled up keeps a few cells per bond; the odd bond that still spans
// many cells is kept once, with its cell range, rather than in each of them.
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
  /// The cells a rectangle meets, both ends included.
  struct TCellRange {
    std::int32_t Left, Top, Right, Bottom;
    std::int64_t Count() const;
    bool Meets(const TCellRange& other) const;
    bool Holds(std::int32_t cx, std::int32_t cy) const;
  };
  struct TLongEntry {
    TEntry Entry;
    TCellRange Cells;
  };

  static TCellKey Key(std::int32_t cx, std::int32_t cy);
  static std::int32_t CellXOf(TCellKey key);
  static std::int32_t CellYOf(TCellKey key);
  TCellRange CellsOf(const TRect& rect) const;
  TRect WidenedBounds(const TEdBond& bond) const;
  void AddAll(const TPicture& picture, const TRect* area);
  void ChooseCellSize(const std::vector<TEntry>& entries);
  void Add(const TEntry& entry);

  std::int32_t margin_;
  std::int32_t cellSize_;
  std::unordered_map<TCellKey, std::vector<TEntry>> cells_;
  std::vector<TLongEntry> longBonds_;
  /// The number of each molecule's first bond; a bond's number is that plus its index in its molecule.
  std::unordered_map<const TEdMol*, std::int32_t> firstNumbers_;
};

}  // namespace ventrolo
