#include "edmol/molecule/intersect_style.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <vector>

#include "base/stream.h"
#include "document/objects/kind_registry.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/crossing_gap.h"
#include "edmol/settings/mol_pref.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kIntersectVersion = 0;

bool BondOf(const TEdBond* bond, const TEdMol* mol) { return bond != nullptr && bond->Owner == mol; }

void AddGapBounds(const TIntersection& crossing) {
  if (crossing.Points.empty()) return;
  ReportRepaintBounds(crossing.GapBounds());
  // The gap may have joined another across a short stretch of the lower bond, which is drawn again.
  if (crossing.Second != nullptr && !crossing.Second->OutlinePoints().empty()) {
    ReportRepaintBounds(crossing.Second->OutlineBounds());
  }
}

}  // namespace

TRect TIntersection::GapBounds() const {
  TRect bounds;
  ResetBounds(bounds);
  PointsBounds(Points, bounds);
  return bounds;
}

void TIntersection::MoveBy(std::int32_t dx, std::int32_t dy) { OffsetPoints(Points, dx, dy); }

void TIntersection::Paint(TGraphPort& port, std::span<const std::vector<TPoint>> joins) const {
  if (Points.size() < 3) return;
  SetCrossingGapBrush(*this, port);
  const TGrPenInfo oldPen = port.Pen().Info();
  port.Pen().SetInfo({0, kPenNone, 0});
  port.Polygon(Points);
  for (const std::vector<TPoint>& join : joins) port.Polygon(join);
  port.Pen().SetInfo(oldPen);
}

TIntersectStyle::TIntersectStyle() : TGraphStyle(kStyleKind) {
  const TMolPref& pref = GetMolPref();
  ShowCrossings = pref.ShowCrossings;
  Gap = pref.CrossingGap;
}

TIntersectStyle::TIntersectStyle(const TIntersectStyle& source)
    : TGraphStyle(source), ShowCrossings(source.ShowCrossings), Gap(source.Gap) {}

TIntersectStyle::TIntersectStyle(TBaseStream& stream) : TGraphStyle(stream) {
  Kind = kStyleKind;
  stream.ReadByte();
  ShowCrossings = stream.ReadBool();
  Gap = stream.ReadSmallInt();
}

std::unique_ptr<TGraphStyle> TIntersectStyle::LoadStyle(TBaseStream& stream) {
  auto style = std::make_unique<TIntersectStyle>(stream);
  if (stream.Status() != 0) return nullptr;
  return style;
}

void TIntersectStyle::Store(TBaseStream& stream) const {
  stream.WriteByte(0);
  stream.WriteByte(kIntersectVersion);
  stream.WriteBool(ShowCrossings);
  stream.WriteSmallInt(static_cast<std::int16_t>(Gap));
}

std::unique_ptr<TGraphStyle> TIntersectStyle::Clone() const { return std::make_unique<TIntersectStyle>(*this); }

void TIntersectStyle::MoveBy(std::int32_t dx, std::int32_t dy) {
  for (TIntersection* crossing : Crossings) crossing->MoveBy(dx, dy);
}

bool TIntersectStyle::MayHaveCrossings(const TEdBond* bond) const { return crossingsOfBond_.contains(bond); }

bool TIntersectStyle::MayHaveCrossingsOf(const TEdMol& mol) const {
  return mol.Bonds().FirstThat([this](const TEdBond* bond) { return MayHaveCrossings(bond); }) != nullptr;
}

void TIntersectStyle::Count(const TIntersection& crossing, std::int32_t change) {
  for (const TEdBond* bond : {crossing.First, crossing.Second}) {
    const auto counted = crossingsOfBond_.try_emplace(bond, 0).first;
    counted->second += change;
    if (counted->second <= 0) crossingsOfBond_.erase(counted);
  }
}

void TIntersectStyle::FreeCrossingsThat(const std::function<bool(const TIntersection&)>& doomed) {
  for (auto& crossing : Crossings.DeleteAll()) {
    if (!doomed(*crossing)) {
      Crossings.Insert(std::move(crossing));
      continue;
    }
    AddGapBounds(*crossing);
    Count(*crossing, -1);
  }
}

void TIntersectStyle::UpdateCrossings(const TEdMol* mol) {
  if (mol == nullptr) return;
  for (TEdBond* bond : mol->Bonds()) bond->OutlineState = kOutlineNone;
  if (!MayHaveCrossingsOf(*mol)) return;
  FreeCrossingsThat(
      [mol](const TIntersection& crossing) { return BondOf(crossing.First, mol) || BondOf(crossing.Second, mol); });
}

void TIntersectStyle::RemoveCrossingsOfBond(TEdBond& bond) {
  bond.OutlineState = kOutlineNone;
  if (!MayHaveCrossings(&bond)) return;
  FreeCrossingsThat(
      [&bond](const TIntersection& crossing) { return crossing.First == &bond || crossing.Second == &bond; });
}

void TIntersectStyle::DrawCrossingsOfBond(TGraphPort& port, const TEdBond& bond) const {
  if (!ShowCrossings || !MayHaveCrossings(&bond)) return;
  for (const TIntersection* crossing : Crossings) {
    if (crossing->First == &bond) crossing->Paint(port, crossing->Second->GapJoins(*this));
  }
}

void TIntersectStyle::RedrawUpperBonds(TGraphPort& port, const TEdBond& bond) const {
  if (!ShowCrossings || redrawingUpper_) return;
  // Every bond that lies above this one, directly or above such a bond, is drawn again once, the lower
  // levels first, so each ends up over the bonds it crosses.
  std::vector<TEdBond*> upper;
  std::unordered_set<const TEdBond*> seen{&bond};
  for (std::size_t next = 0, count = 1; next < count; ++next) {
    const TEdBond* lower = next == 0 ? &bond : upper[next - 1];
    for (const TIntersection* crossing : Crossings) {
      TEdBond* above = crossing->First;
      if (crossing->Second != lower || above->CrossingLevel <= lower->CrossingLevel || above->IsHidden()) continue;
      if (seen.insert(above).second) upper.push_back(above);
    }
    count = upper.size() + 1;
  }
  std::stable_sort(upper.begin(), upper.end(),
                   [](const TEdBond* a, const TEdBond* b) { return a->CrossingLevel < b->CrossingLevel; });
  redrawingUpper_ = true;
  for (TEdBond* above : upper) above->ComputeBondLines(port, false, false);
  redrawingUpper_ = false;
}

TIntersection* TIntersectStyle::FindCrossing(const TEdBond* a, const TEdBond* b) const {
  if (!MayHaveCrossings(a) || !MayHaveCrossings(b)) return nullptr;
  return Crossings.FirstThat([a, b](const TIntersection* crossing) {
    return (crossing->First == a && crossing->Second == b) || (crossing->First == b && crossing->Second == a);
  });
}

bool TIntersectStyle::HasCrossingBelow(const TEdBond* bond) const {
  if (!MayHaveCrossings(bond)) return false;
  return Crossings.FirstThat([bond](const TIntersection* crossing) { return crossing->Second == bond; }) != nullptr;
}

TRect TIntersectStyle::CrossingBoundsOfMol(const TEdMol* mol) const {
  TRect bounds;
  ResetBounds(bounds);
  if (!ShowCrossings) return bounds;
  for (const TIntersection* crossing : Crossings) {
    if (BondOf(crossing->First, mol) || BondOf(crossing->Second, mol)) UnionRectangles(bounds, crossing->GapBounds());
  }
  return bounds;
}

TRect TIntersectStyle::CrossingBoundsOfFragment(const TEdMol* mol, std::int32_t fragmentNo) const {
  TRect bounds;
  ResetBounds(bounds);
  if (!ShowCrossings) return bounds;
  const auto inFragment = [&](const TEdBond* bond) {
    return BondOf(bond, mol) && bond->Atom1->Mark(kMarkFragment) == fragmentNo &&
           bond->Atom2->Mark(kMarkFragment) == fragmentNo;
  };
  for (const TIntersection* crossing : Crossings) {
    if (inFragment(crossing->First) || inFragment(crossing->Second)) UnionRectangles(bounds, crossing->GapBounds());
  }
  return bounds;
}

void TIntersectStyle::ClearCopyLinks() {
  for (TIntersection* crossing : Crossings) {
    crossing->CopyLink = nullptr;
    crossing->CopyTarget = nullptr;
  }
}

void TIntersectStyle::BeginTransfer() {
  transferOpen_ = true;
  ClearCopyLinks();
}

void TIntersectStyle::EndTransfer() {
  transferOpen_ = false;
  ClearCopyLinks();
}

void TIntersectStyle::AddCrossing(std::unique_ptr<TIntersection> crossing) {
  Count(*crossing, 1);
  Crossings.Insert(std::move(crossing));
}

void TIntersectStyle::CopyCrossingsFrom(TIntersectStyle& source,
                                        const std::function<TEdBond*(const TEdBond*)>& newBondOf) {
  constexpr std::uint8_t kFirstSide = 1;
  constexpr std::uint8_t kSecondSide = 0;
  // Outside a transfer no later copy completes a crossing, and a link left behind would outlive its bond.
  if (!source.transferOpen_) source.ClearCopyLinks();
  std::vector<TEdBond*> lostCrossing;
  const auto join = [this](TEdBond* first, TEdBond* second, const TIntersection& from) {
    first->OutlineState = from.First->OutlineState;
    second->OutlineState = from.Second->OutlineState;
    AddCrossing(std::make_unique<TIntersection>(first, second, from.Points));
  };
  const auto waitOrDrop = [&](TIntersection& crossing, TEdBond* copied, std::uint8_t side) {
    if (source.transferOpen_) {
      crossing.CopyLink = copied;
      crossing.CopyTarget = this;
      crossing.CopySide = side;
    }
    lostCrossing.push_back(copied);
  };
  const auto linked = [this](const TIntersection& crossing, std::uint8_t side) {
    return crossing.CopyLink != nullptr && crossing.CopyTarget == this && crossing.CopySide == side;
  };
  for (std::int32_t i = source.Crossings.Count(); i-- > 0;) {
    TIntersection* crossing = source.Crossings.At(i);
    TEdBond* first = newBondOf(crossing->First);
    TEdBond* second = newBondOf(crossing->Second);
    if (first != nullptr && second != nullptr) {
      join(first, second, *crossing);
    } else if (first != nullptr) {
      if (linked(*crossing, kSecondSide)) {
        join(first, crossing->CopyLink, *crossing);
      } else {
        waitOrDrop(*crossing, first, kFirstSide);
      }
    } else if (second != nullptr) {
      if (linked(*crossing, kFirstSide)) {
        join(crossing->CopyLink, second, *crossing);
      } else {
        waitOrDrop(*crossing, second, kSecondSide);
      }
    }
  }
  for (TEdBond* bond : lostCrossing) bond->OutlineState = std::min<std::uint8_t>(bond->OutlineState, kOutlineWidened);
}

const TIntersectStyle& DefaultIntersectStyle() {
  static const TIntersectStyle style;
  return style;
}

}  // namespace ventrolo
