// How many hydrogens an atom carries implicitly, which valence it is drawn with, whether that valence is
// acceptable and, when asked, which charge it must carry; and whether the variable attachments of a
// molecule (bonds to sets of atoms) find enough free positions on their atoms. Failures are answers:
// the atom is always left with a usable hydrogen count (0 to 8) and charge (-8 to 8).
#pragma once

#include <cstdint>

#include "chem/molecule/data/atoms_list.h"

namespace ventrolo {

struct TAtom;
class TMolecule;

inline constexpr int kMaxImplicitHydrogens = 8;
inline constexpr int kMaxDerivedCharge = 8;

/// How the hydrogens of an element with valence rules follow from valence V, bond valence B and charge C.
enum class HydrogenMode { Carbon = 1, Cationic = 2, Anionic = 3 };  // V-B-|C|, V-B-C, V-B+C

/// The standard valence of an element with valence rules, for the sum of its bond valences and the charge
/// it counts with (0 when the charge is to be derived). MaxNeighbours 0: the element has no rule.
struct ValenceRule {
  int Valence = 0;
  HydrogenMode Mode = HydrogenMode::Carbon;
  int MaxNeighbours = 0;
  bool LargeCharges = false;  ///< charges beyond one unit are allowed
  bool Uncharged = false;     ///< the valence holds only without a derived charge (nitrogen at five)
};

/// The one table of standard valences: the molecule and the drawn atom both take theirs from here.
ValenceRule ValenceRuleOf(int atomicNumber, int bondSum, int charge);
/// The hydrogens that the mode leaves to valence, bonds and charge; negative when the bonds are too many.
int HydrogensOf(HydrogenMode mode, int valence, int bonds, int charge);
/// The charge that lets the bonds fit the valence without hydrogens.
int DerivedChargeOf(HydrogenMode mode, int valence, int bonds);

/// The valence the atom's bonds give, special bonds to this atom alone and the radical included.
int AtomBondValence(const TAtom& atom, const TMolecule* molecule, bool withRadical);
/// The uncharged atom lies in a delocalised set (a centre end of a special bond, else a spread charge)
/// and has no double or aromatic bond inside that set.
bool IsDelocalisedWithoutInnerDouble(const TAtom& atom, const TMolecule* molecule);

/// How CheckAtomValence treats the atom's charge and its stored hydrogens.
struct ValenceCheck {
  bool KeepCharge = true;             ///< else the charge is derived and written
  bool CountStoredHydrogens = false;  ///< the present hydrogens count towards the valence and neighbours
};

/// Computes the atom's hydrogen count (and charge, unless kept) from its element, bonds and explicit
/// valence; False when no acceptable valence fits.
bool CheckAtomValence(TAtom& atom, int& valence, ValenceCheck check, const TMolecule* molecule);
bool AtomImplicitHydrogens(TAtom& atom, const TMolecule* molecule, int* valence = nullptr);
bool AtomValenceAndCharge(TAtom& atom, const TMolecule* molecule, int* valence = nullptr);
/// The stored hydrogens are the ones the valence asks for; the atom is left as it was.
bool AtomHydrogensConsistent(TAtom& atom, const TMolecule* molecule, int* valence = nullptr);
/// A tin or lead atom with a bond valence and charge of at most 2 is given explicit valence 2.
void TinLeadValence(TAtom& atom, const TMolecule* molecule);
/// The highest order (0 to 4, or 8 for an atom that stands for several) of one more bond that atom
/// takes without changing its valence.
int AvailableBondOrder(TMolecule& molecule, int atom);
/// Some set of atoms that special bonds attach to has fewer free positions than those bonds need.
bool MarkushEndsOverloaded(TMolecule& molecule);

/// An element of free valence: a metal, a noble gas or an element beyond the valence rules.
bool ElementHasFreeValence(int atomicNumber);
bool AtomHasFreeValence(const TAtom& atom);

/// One end set of a special bond with the valence of the bond leading to it.
struct TMarkushItem {
  TMolDataAtomsList Atoms;
  std::int32_t Value = 0;
};

}  // namespace ventrolo
