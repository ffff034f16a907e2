#include "edmol/molecule/bond_grid.h"

#include <algorithm>
#include <cstdlib>

#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

/// About two standard bond lengths: a bond meets a few cells, a cell holds a few bonds.
constexpr std::int32_t kCellSize = 160;
/// A bond whose bounds meet more cells than this is kept apart from the cells.
constexpr std::int64_t kMostCellsPerBond = 16;

std::int32_t CellOf(std::int32_t coordinate, std::int32_t cellSize) {
  return coordinate >= 0 ? coordinate / cellSize : (coordinate + 1) / cellSize - 1;
}

bool ByNumber(const TBondGrid::TEntry& a, const TBondGrid::TEntry& b) { return a.Number < b.Number; }

}  // namespace

std::int64_t TBondGrid::TCellRange::Count() const {
  return (static_cast<std::int64_t>(Right) - Left + 1) * (static_cast<std::int64_t>(Bottom) - Top + 1);
}

bool TBondGrid::TCellRange::Meets(const TCellRange& other) const {
  return Left <= other.Right && other.Left <= Right && Top <= other.Bottom && other.Top <= Bottom;
}

bool TBondGrid::TCellRange::Holds(std::int32_t cx, std::int32_t cy) const {
  return cx >= Left && cx <= Right && cy >= Top && cy <= Bottom;
}

TBondGrid::TCellKey TBondGrid::Key(std::int32_t cx, std::int32_t cy) {
  return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
}

std::int32_t TBondGrid::CellXOf(TCellKey key) { return static_cast<std::int32_t>(key >> 32); }

std::int32_t TBondGrid::CellYOf(TCellKey key) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(key & 0xFFFFFFFF));
}

TBondGrid::TCellRange TBondGrid::CellsOf(const TRect& rect) const {
  return {CellOf(std::min(rect.Left, rect.Right), cellSize_), CellOf(std::min(rect.Top, rect.Bottom), cellSize_),
          CellOf(std::max(rect.Left, rect.Right), cellSize_), CellOf(std::max(rect.Top, rect.Bottom), cellSize_)};
}

TRect TBondGrid::WidenedBounds(const TEdBond& bond) const {
  TRect bounds = bond.OutlineBounds();
  InflateRectSigned(bounds, margin_, margin_);
  return bounds;
}

TBondGrid::TBondGrid(const TPicture& picture, std::int32_t margin) : margin_(margin), cellSize_(kCellSize) {
  AddAll(picture, nullptr);
}

TBondGrid::TBondGrid(const TPicture& picture, std::int32_t margin, const TRect& area)
    : margin_(margin), cellSize_(kCellSize) {
  AddAll(picture, &area);
}

void TBondGrid::AddAll(const TPicture& picture, const TRect* area) {
  // A bond's outline stays within a standard cell of the box of its two atoms; a bond whose box misses the
  // area by more than that and the margin cannot come near it.
  TRect reach{};
  if (area != nullptr) {
    reach = *area;
    NormalizeRect(reach);
    InflateRectSigned(reach, kCellSize + margin_, kCellSize + margin_);
  }
  const auto mayReach = [&](const TEdBond* bond) {
    if (area == nullptr) return true;
    const float left = std::min(bond->Atom1->X, bond->Atom2->X);
    const float right = std::max(bond->Atom1->X, bond->Atom2->X);
    const float top = std::min(bond->Atom1->Y, bond->Atom2->Y);
    const float bottom = std::max(bond->Atom1->Y, bond->Atom2->Y);
    return right >= static_cast<float>(reach.Left) && left <= static_cast<float>(reach.Right) &&
           bottom >= static_cast<float>(reach.Top) && top <= static_cast<float>(reach.Bottom);
  };
  std::vector<TEntry> entries;
  std::int32_t number = 0;
  const auto walk = [&](const auto& self, const TColl<TGraphObject>& objects) -> void {
    for (TGraphObject* object : objects) {
      if (object->Kind == kGraphGroup) {
        if (const auto* group = dynamic_cast<const TDrawGroup*>(object)) self(self, group->Members);
      } else if (object->Kind == kGraphEdMol) {
        if (const auto* mol = dynamic_cast<const TEdMol*>(object)) {
          firstNumbers_.emplace(mol, number);
          for (TEdBond* bond : mol->Bonds()) {
            // A bond not drawn yet has no outline to cross.
            if (mayReach(bond) && !bond->OutlinePoints().empty()) entries.push_back({bond, number});
            ++number;
          }
        }
      }
    }
  };
  walk(walk, picture.Objects());
  ChooseCellSize(entries);
  for (const TEntry& entry : entries) Add(entry);
}

void TBondGrid::ChooseCellSize(const std::vector<TEntry>& entries) {
  // The middle bond's longer side: on a page drawn large each bond still meets a few cells only.
  if (entries.empty()) return;
  std::vector<std::int64_t> sides;
  sides.reserve(entries.size());
  for (const TEntry& entry : entries) {
    const TRect bounds = WidenedBounds(*entry.Bond);
    sides.push_back(std::max(std::abs(static_cast<std::int64_t>(bounds.Right) - bounds.Left),
                             std::abs(static_cast<std::int64_t>(bounds.Bottom) - bounds.Top)));
  }
  const auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
  std::nth_element(sides.begin(), middle, sides.end());
  constexpr std::int64_t kLargestCell = std::int64_t{1} << 30;
  cellSize_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(*middle, kCellSize, kLargestCell));
}

void TBondGrid::Add(const TEntry& entry) {
  const TCellRange cells = CellsOf(WidenedBounds(*entry.Bond));
  if (cells.Count() > kMostCellsPerBond) {
    longBonds_.push_back({entry, cells});
    return;
  }
  for (std::int32_t y = cells.Top; y <= cells.Bottom; ++y) {
    for (std::int32_t x = cells.Left; x <= cells.Right; ++x) cells_[Key(x, y)].push_back(entry);
  }
}

std::vector<TBondGrid::TEntry> TBondGrid::Near(const TRect& rect) const {
  std::vector<TEntry> found;
  const TCellRange wanted = CellsOf(rect);
  const auto take = [&found](const std::vector<TEntry>& cell) { found.insert(found.end(), cell.begin(), cell.end()); };
  if (wanted.Count() > static_cast<std::int64_t>(cells_.size())) {
    // A rectangle wider than the grid's filled cells: walking those is the shorter way.
    for (const auto& [key, cell] : cells_) {
      if (wanted.Holds(CellXOf(key), CellYOf(key))) take(cell);
    }
  } else {
    for (std::int32_t y = wanted.Top; y <= wanted.Bottom; ++y) {
      for (std::int32_t x = wanted.Left; x <= wanted.Right; ++x) {
        const auto cell = cells_.find(Key(x, y));
        if (cell != cells_.end()) take(cell->second);
      }
    }
  }
  for (const TLongEntry& wide : longBonds_) {
    if (wide.Cells.Meets(wanted)) found.push_back(wide.Entry);
  }
  std::sort(found.begin(), found.end(), ByNumber);
  found.erase(
      std::unique(found.begin(), found.end(), [](const TEntry& a, const TEntry& b) { return a.Number == b.Number; }),
      found.end());
  return found;
}

std::int32_t TBondGrid::NumberOf(const TEdBond* bond) const {
  if (bond == nullptr) return -1;
  const auto first = firstNumbers_.find(bond->Owner);
  if (first == firstNumbers_.end()) return -1;
  const std::int32_t index = bond->Owner->IndexOfBond(bond);
  return index < 0 ? -1 : first->second + index;
}

}  // namespace ventrolo
