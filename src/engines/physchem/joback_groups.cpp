#include "engines/physchem/joback_groups.h"

#include <GraphMol/ROMol.h>
#include <GraphMol/RingInfo.h>

#include <vector>

namespace ventrolo::physchem_engine {
namespace {

// The contributions ΔTb in kelvin.
namespace tb {
constexpr double kMethyl = 23.58, kMethylene = 22.88, kMethine = 21.74, kQuaternary = 18.25;
constexpr double kTerminalVinyl = 18.18, kVinylCH = 24.96, kVinylC = 24.14, kAllene = 26.15;
constexpr double kAlkyneCH = 9.20, kAlkyneC = 27.38;
constexpr double kRingCH2 = 27.15, kRingCH = 21.78, kRingC = 21.32, kRingDoubleCH = 26.73, kRingDoubleC = 31.01;
constexpr double kFluorine = -0.03, kChlorine = 38.13, kBromine = 66.86, kIodine = 93.84;
constexpr double kAlcohol = 92.88, kPhenol = 76.34, kEther = 22.42, kRingEther = 31.22;
constexpr double kKetone = 76.75, kRingKetone = 94.97, kAldehyde = 72.24, kAcid = 169.09, kEster = 81.10;
constexpr double kOtherOxo = -10.50;
constexpr double kAmine = 73.23, kImine = 50.17, kRingImine = 52.82, kTertiaryAmine = 11.74;
constexpr double kAzaChain = 74.60, kAzaRing = 57.55, kIminoNH = 83.08, kNitrile = 125.66, kNitro = 152.54;
constexpr double kThiol = 63.56, kSulfide = 68.78, kRingSulfide = 52.10;
}  // namespace tb

using RDKit::Atom;
using RDKit::Bond;

int DoubleBondsTo(const RDKit::ROMol& m, const Atom& atom, int element) {
  int count = 0;
  for (const Bond* bond : m.atomBonds(&atom)) {
    if (bond->getBondType() == Bond::DOUBLE && bond->getOtherAtom(&atom)->getAtomicNum() == element) ++count;
  }
  return count;
}

bool HasBondOfOrder(const RDKit::ROMol& m, const Atom& atom, Bond::BondType type) {
  for (const Bond* bond : m.atomBonds(&atom)) {
    if (bond->getBondType() == type) return true;
  }
  return false;
}

/// The carbon's contribution, taking with it the oxygens and nitrogens of its carbonyl, acid, ester or
/// nitrile group.
std::optional<double> CarbonGroup(const RDKit::ROMol& m, const Atom& carbon, std::vector<bool>& taken) {
  const bool inRing = m.getRingInfo()->numAtomRings(carbon.getIdx()) > 0;
  const int hydrogens = static_cast<int>(carbon.getTotalNumHs());
  const Atom* oxo = nullptr;
  const Atom* singleOxygen = nullptr;
  for (const Bond* bond : m.atomBonds(&carbon)) {
    const Atom* other = bond->getOtherAtom(&carbon);
    if (other->getAtomicNum() == 7 && bond->getBondType() == Bond::TRIPLE) {
      taken[other->getIdx()] = true;
      return tb::kNitrile;
    }
    if (other->getAtomicNum() != 8) continue;
    if (bond->getBondType() == Bond::DOUBLE)
      oxo = other;
    else if (bond->getBondType() == Bond::SINGLE && !singleOxygen)
      singleOxygen = other;
  }
  if (oxo && !carbon.getIsAromatic()) {
    taken[oxo->getIdx()] = true;
    if (singleOxygen && !inRing) {
      taken[singleOxygen->getIdx()] = true;
      return singleOxygen->getTotalNumHs() > 0 ? tb::kAcid : tb::kEster;
    }
    if (hydrogens > 0) return tb::kAldehyde;
    return inRing ? tb::kRingKetone : tb::kKetone;
  }
  const int heavy = static_cast<int>(carbon.getDegree());
  if (carbon.getIsAromatic()) return hydrogens > 0 ? tb::kRingDoubleCH : tb::kRingDoubleC;
  const bool doubleBond = HasBondOfOrder(m, carbon, Bond::DOUBLE);
  const bool tripleBond = HasBondOfOrder(m, carbon, Bond::TRIPLE);
  if (inRing) {
    if (doubleBond) return hydrogens > 0 ? tb::kRingDoubleCH : tb::kRingDoubleC;
    if (hydrogens >= 2) return tb::kRingCH2;
    return hydrogens == 1 ? tb::kRingCH : tb::kRingC;
  }
  if (tripleBond) return hydrogens > 0 ? tb::kAlkyneCH : tb::kAlkyneC;
  if (DoubleBondsTo(m, carbon, 6) + DoubleBondsTo(m, carbon, 7) + DoubleBondsTo(m, carbon, 16) >= 2) {
    return tb::kAllene;
  }
  if (doubleBond) {
    if (hydrogens >= 2) return tb::kTerminalVinyl;
    return hydrogens == 1 ? tb::kVinylCH : tb::kVinylC;
  }
  if (heavy == 0 || hydrogens >= 3) return tb::kMethyl;
  if (hydrogens == 2) return tb::kMethylene;
  return hydrogens == 1 ? tb::kMethine : tb::kQuaternary;
}

bool BoundToAromatic(const RDKit::ROMol& m, const Atom& atom) {
  for (const Atom* other : m.atomNeighbors(&atom)) {
    if (other->getIsAromatic()) return true;
  }
  return false;
}

std::optional<double> NitrogenGroup(const RDKit::ROMol& m, const Atom& nitrogen, std::vector<bool>& taken) {
  const bool inRing = m.getRingInfo()->numAtomRings(nitrogen.getIdx()) > 0;
  const int hydrogens = static_cast<int>(nitrogen.getTotalNumHs());
  int oxygens = 0;
  for (const Atom* other : m.atomNeighbors(&nitrogen)) {
    if (other->getAtomicNum() == 8 && other->getDegree() == 1) ++oxygens;
  }
  if (oxygens == 2) {
    for (const Atom* other : m.atomNeighbors(&nitrogen)) {
      if (other->getAtomicNum() == 8) taken[other->getIdx()] = true;
    }
    return tb::kNitro;
  }
  if (nitrogen.getIsAromatic() || HasBondOfOrder(m, nitrogen, Bond::DOUBLE)) {
    if (hydrogens > 0 && !inRing) return tb::kIminoNH;
    return inRing ? tb::kAzaRing : tb::kAzaChain;
  }
  if (hydrogens >= 2) return tb::kAmine;
  if (hydrogens == 1) return inRing ? tb::kRingImine : tb::kImine;
  return tb::kTertiaryAmine;
}

std::optional<double> AtomGroup(const RDKit::ROMol& m, const Atom& atom, std::vector<bool>& taken) {
  const bool inRing = m.getRingInfo()->numAtomRings(atom.getIdx()) > 0;
  if (atom.getFormalCharge() != 0 && atom.getAtomicNum() != 7 && atom.getAtomicNum() != 8) return std::nullopt;
  switch (atom.getAtomicNum()) {
    case 6:
      return CarbonGroup(m, atom, taken);
    case 7:
      return NitrogenGroup(m, atom, taken);
    case 8:
      if (atom.getDegree() == 1 && HasBondOfOrder(m, atom, Bond::DOUBLE)) return tb::kOtherOxo;
      if (atom.getTotalNumHs() > 0) return BoundToAromatic(m, atom) ? tb::kPhenol : tb::kAlcohol;
      return inRing ? tb::kRingEther : tb::kEther;
    case 9:
      return tb::kFluorine;
    case 16:
      if (atom.getTotalNumHs() > 0) return tb::kThiol;
      return inRing ? tb::kRingSulfide : tb::kSulfide;
    case 17:
      return tb::kChlorine;
    case 35:
      return tb::kBromine;
    case 53:
      return tb::kIodine;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<double> JobackBoilingPoint(const RDKit::ROMol& molecule) {
  std::vector<bool> taken(molecule.getNumAtoms(), false);
  double sum = 0;
  // Carbons first, so that the heteroatoms of their groups are taken before they are looked at alone.
  for (const int pass : {0, 1}) {
    for (const Atom* atom : molecule.atoms()) {
      if (atom->getAtomicNum() == 1 || taken[atom->getIdx()] || (atom->getAtomicNum() == 6) != (pass == 0)) {
        continue;
      }
      taken[atom->getIdx()] = true;
      const auto contribution = AtomGroup(molecule, *atom, taken);
      if (!contribution) return std::nullopt;
      sum += *contribution;
    }
  }
  return kJobackBase + sum;
}

}  // namespace ventrolo::physchem_engine
