// The stereo question of a molecule comparison: for one pair of matched atoms, do the centres, and do the
// double bonds (and amide-like bonds) at them, have the same configuration? The answer comes from the
// drawing itself: wedge and hash marks and the angles of the bonds. Tetrahedral centres, trigonal
// bipyramids and octahedra are handled; options and switches say what a mark on one side only means.
//
// Maps are indexed by atom number (entry 0 unused): map1 takes atoms of m1 to m2, map2 the reverse, and 0
// means unmatched. Tag 5 of an atom marks a centre to be compared as if inverted.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ventrolo {

class TMolecule;
class TMolSearchOptions;

/// The atom tag that marks a centre compared with its configuration inverted.
inline constexpr int kInvertedCentreTag = 5;
/// The atom tag that holds the matched atom of the other molecule.
inline constexpr int kAtomMapTag = 6;

using StereoMap = std::vector<std::int32_t>;

/// True when the centres at a1 of m1 and a2 of m2 agree, or nothing is to be compared. Without strict
/// stereo a centre defined on one side only is no difference, except with relaxed set, where one defined
/// only in m2 is.
bool CompareCentreConfigs(const TMolecule& m1, const TMolecule& m2, const StereoMap& map1, bool relaxed, int a2, int a1,
                          const StereoMap& map2);
/// True when the double bonds and amide-like bonds at the two atoms agree.
bool CompareDoubleBondConfigs(const TMolecule& m1, const TMolecule& m2, const StereoMap& map1, int a2, int a1,
                              const StereoMap& map2);
/// The same with the maps read from tag 6 for the atoms that mapped1 and mapped2 mark.
bool CompareAtomCentre(const TMolecule& m1, const TMolecule& m2, const std::vector<bool>& mapped1, bool relaxed, int a2,
                       int a1, const std::vector<bool>& mapped2);
bool CompareAtomDoubleBonds(const TMolecule& m1, const TMolecule& m2, const std::vector<bool>& mapped1, int a2, int a1,
                            const std::vector<bool>& mapped2);

/// Whether inverting the atom's configuration gives a different molecule.
bool IsStereogenicAtom(const TMolecule& molecule, int atom, const TMolSearchOptions* options);

/// Both molecules get the same options: m1's, or m2's when m1 has none.
void ShareStereoOptions(TMolecule& m1, TMolecule& m2);

/// The angle at b from the arm toward a to the arm toward c, in degrees from 0 up to below 360.
double AngleAtBond(const TMolecule& molecule, int a, int b, int c);
/// The angle at b lies strictly within tolerance of 180 degrees.
bool IsNearStraight(const TMolecule& molecule, int a, int b, int c, double toleranceDeg);
/// The mean length of the bonds between the two symbols (empty: any) of the plain order (0: any), at most
/// maxCount of them (-1: all); floating coordinates for atoms whose exact-coordinates flag has a bit of
/// floatMask. -1 when no bond counts.
float MeanBondLengthBetween(const TMolecule& molecule, std::string_view symbol1, std::string_view symbol2, int maxCount,
                            int order, unsigned floatMask);

/// Plugs the comparisons into the molecule's matching and its stereo-centre test.
void RegisterStereoTests();

}  // namespace ventrolo
