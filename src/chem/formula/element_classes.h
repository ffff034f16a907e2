// Rules about elements and atom valences that the aromatic conversion, the stereo descriptors and the
// structure-from-text reader share: which elements count as organic or as metals, bond valence sums,
// the valence of an atom's neutral form, default and allowed valences, and missing hydrogens.
#pragma once

#include <string_view>

namespace ventrolo {

struct TAtom;
class TMolecule;

/// H, B, C, N, O, F, Si, P, S, Cl, As, Se, Br, Te, I, D and T.
bool IsOrganicElement(std::string_view symbol);
/// A known element outside the organic set, other than Ge, Sn, Pb, Sb and Bi.
bool IsMetalElement(std::string_view symbol);
/// An element whose missing hydrogens are filled in: the organic set and Ge, Sn and Pb.
bool IsHydrogenFillingElement(std::string_view symbol);
/// The radical's valence: a triplet (3) counts 2.
int RadicalValence(int radical);
/// 2 for double, 3 for triple, 0 for zero-order and 1 for every other occupied entry.
int AtomBondOrderSum(const TAtom& atom);
int AtomTotalValence(const TAtom& atom);
/// The valence of the atom's neutral equivalent with that charge: an ammonium nitrogen gives 3, an
/// alkoxide oxygen 2. With organicOnly an element outside the organic set keeps valence plus charge.
int NeutralValence(const TAtom& atom, int charge, bool organicOnly);
int AtomNeutralValence(const TAtom& atom, bool organicOnly);
/// Hydrogens the atom lacks to reach its next allowed valence; 0 outside H, B, C, N, O, F, Si, P, S,
/// Cl, Ge, As, Se, Br, Sn, Te, I, Pb, D and T.
int MissingHydrogens(const TAtom& atom);
/// The first allowed valence of the element; 0 when none.
int ElementDefaultValence(std::string_view symbol);
/// 4 for Ge, Sn and Pb, 2 for Hg, 1 for Y when the switch says so; else the element's default.
int DefaultValence(std::string_view symbol);
bool IsAllowedValence(std::string_view symbol, int valence);
/// Bond valence of a code by its order digit: 0 for 0, 8 and 9; 2 for 2 and 6; 3 for 3 and 7; else 1.
int BondValenceByOrderDigit(int code);
/// The atom's bond valence, one more when it has an aromatic bond; 0 outside the molecule.
int BondValenceSum(const TMolecule& molecule, int atom);
bool IsValenceAcceptable(const TMolecule& molecule, int atom);

}  // namespace ventrolo
