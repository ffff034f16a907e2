#include "chem/molfile/molecule_data_records.h"

#include <limits>
#include <memory>

#include "base/numbers.h"
#include "chem/molecule/data/monomers.h"
#include "chem/molecule/data/special_bonds.h"
#include "chem/molecule/data/spread_charges.h"
#include "chem/molecule/molecule.h"

namespace ventrolo {

namespace {

/// The molecule's bracket types for the Sgroup bracket styles 1 and 2, and for any other.
constexpr std::uint8_t kSquareBrackets = 2;
constexpr std::uint8_t kRoundBrackets = 3;
constexpr std::uint8_t kPlainBrackets = 1;

struct Point3 {
  float x = 0;
  float y = 0;
  float z = 0;
};

Point3 AtomPosition(const TMolecule& molecule, int atom, bool flat) {
  const TAtom* record = molecule.Atom(atom);
  if (!record) return {};
  if (flat) return {static_cast<float>(record->X), static_cast<float>(record->Y), 0};
  return {record->ExactX, record->ExactY, record->ExactZ};
}

/// The atoms of the list that are atoms of the molecule; others are left out.
void CopyAtomsInRange(const TMolecule& molecule, const std::vector<std::int32_t>& atoms, TMolDataAtomsList& list) {
  for (std::int32_t atom : atoms) {
    if (molecule.IsValidAtom(atom)) list.AddAtom(static_cast<std::uint16_t>(atom));
  }
}

}  // namespace

void PolymerToMonomer(TMolecule& molecule, const TSDFPolymer& polymer, const TableFrame& frame) {
  if (polymer.Atoms.empty() || polymer.BracketCoords.size() < kBracketValues || !polymer.IsPolymer()) return;
  auto unit = std::make_unique<TMolDataMonomer>();
  CopyAtomsInRange(molecule, polymer.Atoms, *unit);
  if (unit->GetCount() == 0) return;
  unit->BottomLabel = polymer.GetLabel();
  unit->TopLabel = polymer.ConnectivityLabel();
  unit->BracketType = polymer.BracketStyle == 1   ? kSquareBrackets
                      : polymer.BracketStyle == 2 ? kRoundBrackets
                                                  : kPlainBrackets;
  const auto convert = [&](float x, float y, float& cx, float& cy) {
    if (frame.Flat) {
      cx = static_cast<float>(TrueRound((x - frame.MinX) * frame.Scale));
      cy = static_cast<float>(-TrueRound((y - frame.MinY) * frame.Scale));
    } else {
      cx = x;
      cy = -y;
    }
  };
  const std::vector<float>& values = polymer.BracketCoords;
  float greatestX = std::numeric_limits<float>::lowest();
  for (std::size_t k = 0; k + kBracketValues <= values.size(); k += kBracketValues) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    convert(values[k], values[k + 1], x1, y1);
    convert(values[k + 2], values[k + 3], x2, y2);
    unit->AddBracket(x1, y1, x2, y2);
    for (float x : {x1, x2}) {
      if (x > greatestX) {
        greatestX = x;
        unit->LabelBracket = static_cast<std::int32_t>(k / kBracketValues);
      }
    }
  }
  molecule.GetMonomers().Insert(std::move(unit));
}

void EndSetToSpecialBonds(TMolecule& molecule, const TSDFMarkush& record, const TSDFMarkushEtcColl& markush,
                          const TSDFMarkushEtcColl& deloc, bool flat) {
  const int pseudo = record.PseudoAtom;
  if (record.Atoms.empty() || !molecule.IsValidAtom(pseudo)) return;
  const TSDFMarkushEtcColl& sameKind = record.IsDeloc() ? deloc : markush;
  const TSDFMarkushEtcColl& otherKind = record.IsDeloc() ? markush : deloc;
  bool madeBond = false;
  const TNeighbourTable neighbours = molecule.Atom(pseudo)->Neighbours;
  for (const TNeighbourEntry& entry : neighbours) {
    if (!entry.IsOccupied() || !molecule.IsValidAtom(entry.Atom)) continue;
    const int neighbour = entry.Atom;
    // A pair of pseudo atoms is made once, from the lower-numbered one; it is this set's bond all the same,
    // so that a delocalised end joined to another end set spreads no charge of its own for want of one.
    const TSDFMarkush* other = sameKind.FindByAtom(neighbour);
    if (!other) other = otherKind.FindByAtom(neighbour);
    if (other && neighbour < pseudo) {
      madeBond = madeBond || !other->Atoms.empty();
      continue;
    }
    auto bond = std::make_unique<TMolDataSpecialBond>(molecule.GetBondCode(pseudo, neighbour));
    const Point3 end1 = AtomPosition(molecule, pseudo, flat);
    bond->End1X = end1.x;
    bond->End1Y = end1.y;
    bond->End1Z = end1.z;
    CopyAtomsInRange(molecule, record.Atoms, bond->End1);
    if (record.IsDeloc()) bond->SetEnd1Centre(true);
    const Point3 end2 = AtomPosition(molecule, neighbour, flat);
    bond->End2X = end2.x;
    bond->End2Y = end2.y;
    bond->End2Z = end2.z;
    if (other) {
      CopyAtomsInRange(molecule, other->Atoms, bond->End2);
      if (other->IsDeloc()) bond->SetEnd2Centre(true);
    } else {
      bond->End2.AddAtom(static_cast<std::uint16_t>(neighbour));
    }
    molecule.GetSpecialBonds().Insert(std::move(bond));
    madeBond = true;
  }
  if (!record.IsDeloc()) return;
  const TAtom& atom = *molecule.Atom(pseudo);
  const bool solid = static_cast<const TSDFDeloc&>(record).Solid;
  if (atom.Charge == 0 && atom.Radical == 0 && madeBond && !solid) return;
  auto charge = std::make_unique<TMolDataDistrCharge>(atom.Charge, atom.Radical);
  CopyAtomsInRange(molecule, record.Atoms, *charge);
  if (charge->GetCount() < 2) return;
  const Point3 label = AtomPosition(molecule, pseudo, flat);
  charge->LabelX = label.x;
  charge->LabelY = label.y;
  charge->LabelZ = label.z;
  charge->Solid = solid;
  molecule.GetDistrCharges().Insert(std::move(charge));
}

void RemovePseudoAtoms(TMolecule& molecule, TSDFMarkushEtcColl& markush, TSDFMarkushEtcColl& deloc,
                       const std::function<void(int)>& dropped) {
  while (true) {
    const TSDFMarkush* highMarkush = markush.HighestAtom();
    const TSDFMarkush* highDeloc = deloc.HighestAtom();
    if (!highMarkush && !highDeloc) return;
    int atom = highMarkush ? highMarkush->PseudoAtom : highDeloc->PseudoAtom;
    if (highDeloc) atom = std::max(atom, highDeloc->PseudoAtom);
    if (molecule.IsValidAtom(atom)) molecule.DeleteAtom(atom, false);
    dropped(atom);
    markush.RemoveByAtom(atom);
    deloc.RemoveByAtom(atom);
  }
}

}  // namespace ventrolo
