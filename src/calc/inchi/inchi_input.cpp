#include "calc/inchi/inchi_input.h"

#include <cctype>
#include <memory>

#include "chem/molecule/molecule.h"
#include "chem/perception/kekule_assignment.h"

namespace ventrolo {
namespace {

constexpr int kAtomNumberTag = 3;
constexpr int kDeuteriumMass = 2;
constexpr int kTritiumMass = 3;

}  // namespace

int InchiBondType(std::int32_t code) {
  switch (BondOrderOfCode(code)) {
    case bond_order::kNone:
      return INCHI_BOND_TYPE_NONE;
    case bond_order::kRingDouble:
    case bond_order::kChainDouble:
      return INCHI_BOND_TYPE_DOUBLE;
    case bond_order::kRingTriple:
    case bond_order::kChainTriple:
      return INCHI_BOND_TYPE_TRIPLE;
    default:
      return INCHI_BOND_TYPE_SINGLE;
  }
}

int InchiBondStereo(std::int32_t code, bool first) {
  const int mark = BondStereoOfCode(code);
  const int order = BondOrderOfCode(code);
  switch (static_cast<StereoMark>(mark)) {
    case StereoMark::HashFrom:
      return INCHI_BOND_STEREO_SINGLE_1UP;
    case StereoMark::WedgeFrom:
    case StereoMark::Wedge2From:
      return INCHI_BOND_STEREO_SINGLE_1DOWN;
    case StereoMark::HashTo:
      return INCHI_BOND_STEREO_SINGLE_2UP;
    case StereoMark::WedgeTo:
    case StereoMark::Wedge2To:
      return INCHI_BOND_STEREO_SINGLE_2DOWN;
    case StereoMark::Either:
      if (order == bond_order::kChainSingle) {
        return first ? INCHI_BOND_STEREO_SINGLE_1EITHER : INCHI_BOND_STEREO_SINGLE_2EITHER;
      }
      return order == bond_order::kChainDouble ? INCHI_BOND_STEREO_DOUBLE_EITHER : INCHI_BOND_STEREO_NONE;
    default:
      return INCHI_BOND_STEREO_NONE;
  }
}

int InchiRadicalOf(int radical) {
  switch (radical) {
    case 0:
      return INCHI_RADICAL_NONE;
    case 1:
      return INCHI_RADICAL_DOUBLET;
    case 2:
      return INCHI_RADICAL_SINGLET;
    case 3:
      return INCHI_RADICAL_TRIPLET;
    default:
      return INCHI_RADICAL_SINGLET;
  }
}

int RadicalOfInchi(int radical) {
  switch (radical) {
    case INCHI_RADICAL_NONE:
      return 0;
    case INCHI_RADICAL_SINGLET:
      return 2;
    case INCHI_RADICAL_DOUBLET:
      return 1;
    case INCHI_RADICAL_TRIPLET:
      return 3;
    default:
      return 1;
  }
}

TInchiInput::TInchiInput(const TMolecule& molecule, const std::array<std::string, kInchiOptionSlots>& optionWords) {
  FillAtoms(molecule);
  for (const std::string& word : optionWords) {
    optionText_ += ' ';
    optionText_ += word;
  }
  input_.atom = atoms_.empty() ? nullptr : atoms_.data();
  input_.stereo0D = nullptr;
  input_.szOptions = optionText_.data();
  input_.num_atoms = static_cast<AT_NUM>(atoms_.size());
  input_.num_stereo0D = 0;
}

void TInchiInput::FillAtoms(const TMolecule& molecule) {
  std::unique_ptr<TMolecule> copy = TMolecule::CreateCopy(molecule);
  // Aromatic bonds sent as single bonds would name another compound.
  if (copy->HasAromaticBonds()) KekulizeAromaticBonds(*copy, true);
  copy->OrientStereoMarks();
  for (int atom = 1; atom <= copy->Count(); ++atom) copy->SetAtomTag(atom, kAtomNumberTag, atom);

  const bool exact = copy->HasFloatCoords();
  atoms_.assign(static_cast<std::size_t>(copy->Count()), inchi_Atom{});
  for (int atom = 1; atom <= copy->Count(); ++atom) {
    const TAtom& record = *copy->Atom(atom);
    inchi_Atom& out = atoms_[static_cast<std::size_t>(atom - 1)];
    // The drawing's y grows downward, and the marks are sent up for down: the same handedness. Real
    // coordinates hold the file's y turned down too, so their z turns round with it: turned about the x
    // axis, a structure in space keeps its handedness, where turning y alone would mirror it.
    if (exact) {
      out.x = record.ExactX;
      out.y = record.ExactY;
      out.z = -record.ExactZ;
    } else {
      out.x = record.X;
      out.y = record.Y;
      out.z = 0;
    }
    std::string element;
    if (!record.Symbol.empty())
      element += static_cast<char>(std::toupper(static_cast<unsigned char>(record.Symbol[0])));
    if (record.Symbol.size() > 1 && record.Symbol[1] > ' ') {
      element += static_cast<char>(std::tolower(static_cast<unsigned char>(record.Symbol[1])));
    }
    if (record.Symbol == atom_symbol::kDeuterium || record.Symbol == atom_symbol::kTritium) {
      out.isotopic_mass = static_cast<AT_NUM>(record.Symbol == atom_symbol::kDeuterium ? kDeuteriumMass : kTritiumMass);
      element = "H";
    } else if (record.Isotope != 0) {
      out.isotopic_mass = static_cast<AT_NUM>(record.Isotope);
    }
    element.copy(out.elname, ATOM_EL_LEN - 1);
    out.radical = static_cast<S_CHAR>(InchiRadicalOf(record.Radical));
    out.charge = static_cast<S_CHAR>(record.Charge);
    out.num_iso_H[0] = static_cast<S_CHAR>(record.HCount);
    for (const TNeighbourEntry& entry : record.Neighbours) {
      if (!entry.IsOccupied() || !copy->IsValidAtom(entry.Atom) || out.num_bonds >= MAXVAL) continue;
      const int k = out.num_bonds++;
      out.neighbor[k] = static_cast<AT_NUM>(entry.Atom - 1);
      out.bond_type[k] = static_cast<S_CHAR>(InchiBondType(entry.Code));
      out.bond_stereo[k] = static_cast<S_CHAR>(InchiBondStereo(entry.Code, entry.Atom > atom));
    }
  }
}

}  // namespace ventrolo
