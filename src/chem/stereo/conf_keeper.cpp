#include "chem/stereo/conf_keeper.h"

#include <algorithm>

#include "base/exceptions.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molecule/molecule.h"
#include "chem/stereo/stereo_engine.h"

namespace ventrolo {
namespace {

constexpr double kMarkHeight = 10.0;

double HeightOfMark(int mark) {
  if (mark == 2 || mark == 4 || mark == 5) return kMarkHeight;
  if (mark == 1 || mark == 3 || mark == 6) return -kMarkHeight;
  return 0;
}

}  // namespace

std::int32_t InvertStereoCode(std::int32_t code) {
  if (code <= 0) return code;
  const int mark = BondStereoOfCode(code);
  const int order = BondOrderOfCode(code);
  int turned = mark;
  if (mark >= 1 && mark <= 6) turned = mark % 2 == 1 ? mark + 1 : mark - 1;
  return turned * kMarkFactor + order;
}

TStereoConfKeeper::TStereoConfKeeper(const TMolecule& molecule) {
  if (molecule.Count() == 0) RaiseFail(*this);
  molecule_ = TMolecule::CreateCopy(molecule);
  molecule_->RecodeBondsByRing();
  CollectCentres();
}

TStereoConfKeeper::~TStereoConfKeeper() = default;

void TStereoConfKeeper::CollectCentres() {
  for (int atom = 1; atom <= molecule_->Count(); ++atom) {
    const TAtom& record = *molecule_->Atom(atom);
    // Only the narrow end of a mark makes a centre; the wide end belongs to the atom the mark starts at.
    if (!HasNarrowEndMark(record)) continue;
    if (!molecule_->HasRingBond(record) && !IsRankableCentre(*molecule_, atom)) continue;
    bool carbonDouble = false;
    for (const TNeighbourEntry& entry : record.Neighbours) {
      const int order = BondOrderOfCode(entry.Code);
      carbonDouble |= entry.IsOccupied() && (order == bond_order::kRingDouble || order == bond_order::kChainDouble);
    }
    if (carbonDouble && record.Symbol == atom_symbol::kCarbon) continue;
    const int neighbours = AtomNeighbourCount(record);
    if (neighbours != 3 && neighbours != 4) continue;
    Centre centre;
    centre.Atom = atom;
    for (int k = 0; k < kMaxNeighbours; ++k) {
      const TNeighbourEntry& entry = record.Neighbours[static_cast<std::size_t>(k)];
      const int mark = BondStereoOfCode(entry.Code);
      if (entry.IsOccupied() && !IsWideEndMark(mark)) centre.Heights[static_cast<std::size_t>(k)] = HeightOfMark(mark);
    }
    centre.Chirality = ChiralityOf(centre, *molecule_, nullptr);
    if (centre.Chirality != 0) centres_.push_back(centre);
  }
}

int TStereoConfKeeper::ChiralityOf(const Centre& centre, const TMolecule& positions, const TCleanCoord* coords) const {
  auto point = [&](int atom) {
    if (coords) return TLigandInfo{coords->GetX(atom), coords->GetY(atom), 0};
    const TAtom* record = positions.Atom(atom);
    return record ? TLigandInfo{static_cast<double>(record->X), static_cast<double>(record->Y), 0} : TLigandInfo{};
  };
  TLigandsInfo ligands;
  const TAtom& record = *molecule_->Atom(centre.Atom);
  for (int k = 0; k < kMaxNeighbours; ++k) {
    const TNeighbourEntry& entry = record.Neighbours[static_cast<std::size_t>(k)];
    if (!entry.IsOccupied()) continue;
    TLigandInfo ligand = point(entry.Atom);
    ligand.Z = centre.Heights[static_cast<std::size_t>(k)];
    ligands.push_back(ligand);
  }
  if (ligands.size() == 3) ligands.push_back(point(centre.Atom));
  return ChiralitySign(ligands, false);
}

void TStereoConfKeeper::Check(const TMolecule& positions, const TCleanCoord* coords) {
  pairs_.clear();
  for (Centre& centre : centres_) {
    const int now = ChiralityOf(centre, positions, coords);
    if (now == centre.Chirality) continue;
    const TAtom& record = *molecule_->Atom(centre.Atom);
    for (int k = 0; k < kMaxNeighbours; ++k) {
      const TNeighbourEntry& entry = record.Neighbours[static_cast<std::size_t>(k)];
      double& height = centre.Heights[static_cast<std::size_t>(k)];
      if (!entry.IsOccupied() || height == 0) continue;
      if (now != 0) {
        AddPair(centre.Atom, entry.Atom);
        continue;
      }
      // Undecided now: the first marked bond whose turned mark restores the old sign.
      height = -height;
      const int turned = ChiralityOf(centre, positions, coords);
      height = -height;
      if (turned == centre.Chirality) {
        AddPair(centre.Atom, entry.Atom);
        break;
      }
    }
  }
}

void TStereoConfKeeper::Apply(const TCleanCoord& coords) { Check(*molecule_, &coords); }

void TStereoConfKeeper::CheckMolecule(const TMolecule& molecule) { Check(molecule, nullptr); }

void TStereoConfKeeper::AddPair(int a, int b) {
  const std::pair<int, int> pair{std::min(a, b), std::max(a, b)};
  if (std::find(pairs_.begin(), pairs_.end(), pair) == pairs_.end()) pairs_.push_back(pair);
}

void TStereoConfKeeper::GetPair(int index, int& first, int& second) const {
  if (index < 0 || index >= PairCount()) {
    first = second = -1;
    return;
  }
  first = pairs_[static_cast<std::size_t>(index)].first;
  second = pairs_[static_cast<std::size_t>(index)].second;
}

}  // namespace ventrolo
