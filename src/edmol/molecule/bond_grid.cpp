#include "edmol/molecule/bond_grid.h"

#include <algorithm>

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
/// Cells a rectangle may span before it is clamped; a bond longer than this many cells is rare.
constexpr std::int64_t kMaxCellSpan = 4096;

std::int32_t CellOf(std::int32_t coordinate) {
  return static_cast<std::int32_t>(coordinate >= 0 ? coordinate / kCellSize : (coordinate + 1) / kCellSize - 1);
}

template <typename Visit>
void ForEachCell(const TRect& rect, Visit&& visit) {
  const std::int32_t x0 = CellOf(std::min(rect.Left, rect.Right));
  const std::int32_t y0 = CellOf(std::min(rect.Top, rect.Bottom));
  const std::int32_t x1 =
      static_cast<std::int32_t>(std::min<std::int64_t>(CellOf(std::max(rect.Left, rect.Right)), x0 + kMaxCellSpan));
  const std::int32_t y1 =
      static_cast<std::int32_t>(std::min<std::int64_t>(CellOf(std::max(rect.Top, rect.Bottom)), y0 + kMaxCellSpan));
  for (std::int32_t y = y0; y <= y1; ++y) {
    for (std::int32_t x = x0; x <= x1; ++x) visit(x, y);
  }
}

}  // namespace

TBondGrid::TCellKey TBondGrid::Key(std::int32_t cx, std::int32_t cy) {
  return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
}

TBondGrid::TBondGrid(const TPicture& picture, std::int32_t margin) : margin_(margin) { AddAll(picture, nullptr); }

TBondGrid::TBondGrid(const TPicture& picture, std::int32_t margin, const TRect& area) : margin_(margin) {
  AddAll(picture, &area);
}

void TBondGrid::AddAll(const TPicture& picture, const TRect* area) {
  // A bond's outline stays within a cell of the box of its two atoms; a bond whose box misses the area by
  // more than that and the margin cannot come near it.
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
  std::int32_t number = 0;
  const auto walk = [&](const auto& self, const TColl<TGraphObject>& objects) -> void {
    for (TGraphObject* object : objects) {
      if (object->Kind == kGraphGroup) {
        if (const auto* group = dynamic_cast<const TDrawGroup*>(object)) self(self, group->Members);
      } else if (object->Kind == kGraphEdMol) {
        if (const auto* mol = dynamic_cast<const TEdMol*>(object)) {
          firstNumbers_.emplace(mol, number);
          for (TEdBond* bond : mol->Bonds()) {
            if (mayReach(bond)) Add(bond, number);
            ++number;
          }
        }
      }
    }
  };
  walk(walk, picture.Objects());
}

void TBondGrid::Add(TEdBond* bond, std::int32_t number) {
  // A bond not drawn yet has no outline to cross.
  if (bond->OutlinePoints().empty()) return;
  TRect bounds = bond->OutlineBounds();
  InflateRectSigned(bounds, margin_, margin_);
  ForEachCell(bounds, [&](std::int32_t x, std::int32_t y) { cells_[Key(x, y)].push_back({bond, number}); });
}

std::vector<TBondGrid::TEntry> TBondGrid::Near(const TRect& rect) const {
  std::vector<TEntry> found;
  ForEachCell(rect, [&](std::int32_t x, std::int32_t y) {
    const auto cell = cells_.find(Key(x, y));
    if (cell != cells_.end()) found.insert(found.end(), cell->second.begin(), cell->second.end());
  });
  std::sort(found.begin(), found.end(), [](const TEntry& a, const TEntry& b) { return a.Number < b.Number; });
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
