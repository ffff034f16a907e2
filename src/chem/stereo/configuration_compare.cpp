#include "chem/stereo/configuration_compare.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <tuple>

#include "base/geometry.h"
#include "chem/molecule/molecule.h"
#include "chem/query/search_options.h"
#include "chem/query/substructure_match.h"
#include "chem/stereo/stereo_switches.h"

namespace ventrolo {
namespace {

constexpr double kStraightToleranceDeg = 20;
/// A substituent within this many degrees of the double bond's axis leaves the bond undefined.
constexpr double kAxisToleranceDeg = 5;
constexpr double kDegenerateChirality = 0.2;
constexpr double kDegenerateProjection = 0.1;
constexpr int kMaxHypervalentLigands = 6;

/// Definedness policy bits: a set bit means that combination is no difference.
constexpr unsigned kBothUndefined = 1;
constexpr unsigned kOnlyFirstDefined = 2;
constexpr unsigned kOnlySecondDefined = 4;
constexpr unsigned kBothDefined = 8;
constexpr unsigned kStrictPolicy = kBothUndefined | kBothDefined;
constexpr unsigned kRelaxedPolicy = kBothUndefined | kOnlyFirstDefined | kBothDefined;
constexpr unsigned kLenientPolicy = kBothUndefined | kOnlyFirstDefined | kOnlySecondDefined | kBothDefined;

const std::set<std::string> kNeverHypervalent = {"C ", "O ", "H ", "N "};
const std::set<std::string> kHypervalent = {"U ", "TE", "PT", "W ", "TA", "NB", "TI", "SE", "I ", "BR",
                                            "CL", "S ", "SB", "AS", "BI", "P ", "RE", "OS", "MO"};
const std::set<std::string> kHypervalentAlternative = {"TE", "P ", "SB", "I ", "BR", "CL", "AS", "BI", "S "};

/// The comparison switches of a molecule's options, under the names the comparison gives them.
struct CompareOptions {
  explicit CompareOptions(const TMolecule& molecule) {
    const TMolSearchOptions& o = TMolSearchOptions::Of(molecule.SearchOptions());
    CompareStereo = o.CompareStereo;
    CompareDoubleBonds = o.StereoSwitch2;
    CompareCentres = o.StereoSwitch3;
    AltMarkSet = o.StereoSwitch4;
    CompareAmideBonds = o.StereoSwitch5;
    NitrogenCentres = o.StereoSwitch6;
    MarkedMeansDefined = o.StereoSwitch7;
    CountHydrogens = o.HydrogensAsAtoms;
  }
  bool CompareStereo, CompareDoubleBonds, CompareCentres, AltMarkSet, CompareAmideBonds, NitrogenCentres,
      MarkedMeansDefined, CountHydrogens;
};

bool IsDifference(unsigned policy, bool defined1, bool defined2) {
  const unsigned bit =
      defined1 ? (defined2 ? kBothDefined : kOnlyFirstDefined) : (defined2 ? kOnlySecondDefined : kBothUndefined);
  return (policy & bit) == 0;
}

std::int32_t MapOf(const StereoMap& map, int atom) {
  return atom >= 0 && static_cast<std::size_t>(atom) < map.size() ? map[static_cast<std::size_t>(atom)] : 0;
}

bool HasMarkedBond(const TAtom& atom) {
  return std::any_of(atom.Neighbours.begin(), atom.Neighbours.end(),
                     [](const TNeighbourEntry& e) { return e.IsOccupied() && HasStereoMark(e.Code); });
}

/// One side of a comparison: a molecule, its centre and the map to the other side.
struct Side {
  const TMolecule& Molecule;
  int Centre;
  const StereoMap& Map;
  const CompareOptions& Options;

  const TAtom& Record(int atom) const { return *Molecule.Atom(atom); }
  bool Skipped(int neighbour) const { return !Options.CountHydrogens && Molecule.IsHydrogenAtom(neighbour); }

  /// The neighbours in ligand order: the mapped ones in table order, then (when allowed) the others.
  std::vector<int> Ligands(bool withUnmapped) const {
    std::vector<int> mapped;
    std::vector<int> rest;
    for (const TNeighbourEntry& entry : Record(Centre).Neighbours) {
      if (!entry.IsOccupied() || !Molecule.IsValidAtom(entry.Atom)) continue;
      if (MapOf(Map, entry.Atom) > 0 && !Skipped(entry.Atom)) {
        mapped.push_back(entry.Atom);
      } else {
        rest.push_back(entry.Atom);
      }
    }
    if (withUnmapped) mapped.insert(mapped.end(), rest.begin(), rest.end());
    return mapped;
  }
};

float MeanBondLength(const TMolecule& molecule) {
  const float mean = MeanBondLengthBetween(molecule, "", "", -1, 0, 0);
  return mean > 0 ? mean : 1.0f;
}

/// The sign of a bond's mark seen from the centre in the chosen convention.
int MarkSign(std::int32_t code, bool alternative) {
  using enum StereoMark;
  const int mark = BondStereoOfCode(code);
  if (alternative) {
    if (IsMarkAmong(mark, {WedgeFrom, HashTo, HashBoth, Wedge2From})) return 1;
    if (IsMarkAmong(mark, {HashFrom, WedgeTo, WedgeBoth, Wedge2Both, Wedge2To})) return -1;
    return 0;
  }
  if (IsMarkAmong(mark, {WedgeFrom, WedgeTo, WedgeBoth, Wedge2From, Wedge2Both, Wedge2To})) return 1;
  if (IsMarkAmong(mark, {HashFrom, HashTo, HashBoth})) return -1;
  return 0;
}

/// The height of a ligand above the drawing, as the centre's bond to it says.
double WedgeHeight(const TMolecule& molecule, int centre, int ligand, bool alternative) {
  const TAtom& record = *molecule.Atom(centre);
  if (molecule.InvertedCopy) {
    double height = 0;
    if (!HasMarkedBond(record) && !StereoSwitches().NoVirtualWedge) {
      int highest = 0;
      for (const TNeighbourEntry& entry : record.Neighbours) {
        if (entry.IsOccupied()) highest = std::max(highest, entry.Atom);
      }
      height = ligand == highest ? 1.0 : 0.0;
    } else {
      height = MarkSign(molecule.GetBondCode(centre, ligand), alternative) * MeanBondLength(molecule);
    }
    return molecule.GetAtomTag(centre, kInvertedCentreTag) != 0 ? -height : height;
  }
  return MarkSign(molecule.GetBondCode(centre, ligand), alternative) * MeanBondLength(molecule);
}

struct Point3 {
  double X, Y, Z;
};

int ChiralitySignOf(const std::vector<Point3>& p) {
  const Point3 a{p[1].X - p[0].X, p[1].Y - p[0].Y, p[1].Z - p[0].Z};
  const Point3 b{p[2].X - p[1].X, p[2].Y - p[1].Y, p[2].Z - p[1].Z};
  const Point3 c{p[3].X - p[2].X, p[3].Y - p[2].Y, p[3].Z - p[2].Z};
  const double det = a.X * (b.Y * c.Z - b.Z * c.Y) - a.Y * (b.X * c.Z - b.Z * c.X) + a.Z * (b.X * c.Y - b.Y * c.X);
  if (std::fabs(det) < kDegenerateChirality) return 0;
  return det > 0 ? 1 : -1;
}

bool ChiralitiesAgree(int first, int second) { return first == 0 || second == 0 || first == second; }

// ---- Tetrahedral centres --------------------------------------------------------------------------------------

bool IsTetrahedralCandidate(const Side& side) {
  const TAtom& atom = side.Record(side.Centre);
  int singles = atom.HCount;
  int doubles = 0;
  bool drawnMark = false;
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (!entry.IsOccupied()) continue;
    const int order = BondOrderOfCode(entry.Code);
    if (order == bond_order::kRingSingle || order == bond_order::kChainSingle) {
      ++singles;
    } else if (order == bond_order::kRingDouble || order == bond_order::kChainDouble) {
      ++doubles;
    } else {
      return false;
    }
    const int mark = BondStereoOfCode(entry.Code);
    drawnMark |= mark == 1 || mark == 2 || mark == 8;
  }
  const std::string& symbol = atom.Symbol;
  bool shape = false;
  if (symbol == "C ") shape = singles == 4 && doubles == 0;
  if (symbol == "N " || symbol == "P ") {
    shape = ((singles == 3 || singles == 4) && doubles == 0) || (singles == 3 && doubles == 1);
  }
  if (symbol == "S ") shape = (singles == 3 && doubles == 0) || (singles == 2 && (doubles == 1 || doubles == 2));
  if (!shape) return false;
  if (!drawnMark) {
    if (StereoSwitches().StrictStereo) {
      if (symbol != "C ") return false;
    } else if (symbol == "N ") {
      const bool pyramidal = singles == 3 && doubles == 0;
      if (!side.Options.NitrogenCentres || pyramidal) return false;
    }
  }
  const int heavy = side.Molecule.HeavyNeighbourCount(side.Centre);
  return (heavy == 3 || heavy == 4) && side.Ligands(false).size() >= 3;
}

/// Four points of a centre: its first ligands in ligand order on this side, each at (x, y, height).
std::vector<Point3> TetrahedralPoints(const Side& side, const std::vector<int>& ligands) {
  std::vector<Point3> points;
  for (int ligand : ligands) {
    const TAtom& record = side.Record(ligand);
    points.push_back({static_cast<double>(record.X), static_cast<double>(record.Y),
                      WedgeHeight(side.Molecule, side.Centre, ligand, side.Options.AltMarkSet)});
  }
  return points;
}

bool TetrahedralAgree(const Side& first, const Side& second) {
  std::vector<int> ligands1 = first.Ligands(false);
  if (ligands1.size() > 4) ligands1.resize(4);
  std::vector<int> ligands2;
  for (int ligand : ligands1) ligands2.push_back(MapOf(first.Map, ligand));
  std::vector<Point3> points1 = TetrahedralPoints(first, ligands1);
  std::vector<Point3> points2 = TetrahedralPoints(second, ligands2);
  // A fourth point that no pair gives: the next unmapped neighbour, else the centre itself.
  auto complete = [](const Side& side, const std::vector<int>& used, std::vector<Point3>& points) {
    for (int ligand : side.Ligands(true)) {
      if (points.size() >= 4) break;
      if (std::find(used.begin(), used.end(), ligand) != used.end()) continue;
      const TAtom& record = side.Record(ligand);
      points.push_back({static_cast<double>(record.X), static_cast<double>(record.Y),
                        WedgeHeight(side.Molecule, side.Centre, ligand, side.Options.AltMarkSet)});
    }
    while (points.size() < 4) {
      const TAtom& centre = side.Record(side.Centre);
      points.push_back({static_cast<double>(centre.X), static_cast<double>(centre.Y), 0});
    }
  };
  complete(first, ligands1, points1);
  complete(second, ligands2, points2);
  return ChiralitiesAgree(ChiralitySignOf(points1), ChiralitySignOf(points2));
}

// ---- Hypervalent centres --------------------------------------------------------------------------------------

bool IsHypervalentShape(const TMolecule& molecule, int atom) {
  const TAtom& record = *molecule.Atom(atom);
  const int neighbours = AtomNeighbourCount(record);
  if (kNeverHypervalent.count(record.Symbol) || neighbours < 5 || neighbours > kMaxHypervalentLigands) return false;
  return kHypervalent.count(record.Symbol) || kHypervalentAlternative.count(record.Symbol);
}

bool IsHypervalentCentre(const Side& side) {
  if (!IsHypervalentShape(side.Molecule, side.Centre)) return false;
  for (const TNeighbourEntry& entry : side.Record(side.Centre).Neighbours) {
    if (entry.IsOccupied() && MapOf(side.Map, entry.Atom) <= 0) return false;
  }
  return true;
}

bool IsUnmarked(const TMolecule& molecule, int centre, int ligand) {
  return !HasStereoMark(molecule.GetBondCode(centre, ligand));
}

/// Two unmarked, nearly straight ligands of the first side whose images are so on the second side too.
bool FindAxialPair(const Side& first, const Side& second, int& axial1, int& axial2) {
  std::vector<int> ligands = first.Ligands(true);
  if (ligands.size() > kMaxHypervalentLigands) ligands.resize(kMaxHypervalentLigands);
  for (std::size_t i = 0; i < ligands.size(); ++i) {
    for (std::size_t j = i + 1; j < ligands.size(); ++j) {
      const int a = ligands[i];
      const int b = ligands[j];
      if (!IsUnmarked(first.Molecule, first.Centre, a) || !IsUnmarked(first.Molecule, first.Centre, b)) continue;
      if (!IsNearStraight(first.Molecule, a, first.Centre, b, kStraightToleranceDeg)) continue;
      const int imageA = MapOf(first.Map, a);
      const int imageB = MapOf(first.Map, b);
      if (!IsUnmarked(second.Molecule, second.Centre, imageA) || !IsUnmarked(second.Molecule, second.Centre, imageB) ||
          !IsNearStraight(second.Molecule, imageA, second.Centre, imageB, kStraightToleranceDeg))
        continue;
      axial1 = a;
      axial2 = b;
      return true;
    }
  }
  return false;
}

/// The angle of an equatorial ligand about the axis: the component across the axis against the height.
double EquatorialAngle(const Side& side, int axial, int ligand) {
  const TAtom& centre = side.Record(side.Centre);
  const TAtom& toward = side.Record(axial);
  const TAtom& other = side.Record(ligand);
  const double ux = toward.X - centre.X, uy = toward.Y - centre.Y;
  const double wx = other.X - centre.X, wy = other.Y - centre.Y;
  const double lengths = std::hypot(ux, uy) * std::hypot(wx, wy);
  double p = lengths > 0 ? (wx * uy - wy * ux) / lengths : 0;
  if (std::fabs(p) < kDegenerateProjection) p = 0;
  const double h = WedgeHeight(side.Molecule, side.Centre, ligand, side.Options.AltMarkSet);
  if (h == 0) return 0;
  return RadToDegSigned(VertexAngle(1, 0, 0, 0, static_cast<float>(p), static_cast<float>(h)));
}

bool HypervalentAgree(const Side& first, const Side& second, int axial1, int axial2) {
  const int image1 = MapOf(first.Map, axial1);
  std::vector<int> equatorial;
  for (int ligand : first.Ligands(true)) {
    if (ligand != axial1 && ligand != axial2) equatorial.push_back(ligand);
  }
  if (equatorial.empty()) return true;
  auto ordered = [](const Side& side, int axial, const std::vector<int>& ligands) {
    const double reference = EquatorialAngle(side, axial, ligands.front());
    std::vector<std::pair<double, int>> keyed;
    for (int ligand : ligands) {
      double angle = EquatorialAngle(side, axial, ligand) - reference;
      if (angle < 0) angle += 360;
      keyed.emplace_back(angle, ligand);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<int> order;
    for (const auto& item : keyed) order.push_back(item.second);
    return order;
  };
  std::vector<int> images;
  for (int ligand : equatorial) images.push_back(MapOf(first.Map, ligand));
  const std::vector<int> order1 = ordered(first, axial1, equatorial);
  const std::vector<int> order2 = ordered(second, image1, images);
  for (std::size_t k = 0; k < order1.size(); ++k) {
    if (MapOf(first.Map, order1[k]) != order2[k]) return false;
  }
  return true;
}

// ---- Double and amide-like bonds ------------------------------------------------------------------------------

/// Neighbours of an atom by bond kind, in table order, mapped ones only, hydrogens as the options say.
std::vector<int> MappedNeighbours(const Side& side, int atom, int kind) {
  std::vector<int> found;
  for (const TNeighbourEntry& entry : side.Record(atom).Neighbours) {
    if (!entry.IsOccupied() || !side.Molecule.IsValidAtom(entry.Atom) || side.Skipped(entry.Atom)) continue;
    if (MapOf(side.Map, entry.Atom) > 0 && EntryBondOrder(entry.Code) == kind) found.push_back(entry.Atom);
  }
  return found;
}

bool DoubleBondQualifies(const Side& side, int x, int y) {
  for (const int end : {x, y}) {
    const std::vector<int> doubles = MappedNeighbours(side, end, 2);
    const std::vector<int> singles = MappedNeighbours(side, end, 1);
    if (doubles.size() != 1 || singles.empty() || singles.size() > 2) return false;
    const int hydrogens = side.Record(end).HCount;
    if ((singles.size() == 2 && hydrogens > 0) || (singles.size() == 1 && hydrogens > 1)) return false;
  }
  return true;
}

bool IsAmideLike(const Side& side, int x, int p) {
  const TAtom& carbonyl = side.Record(x);
  if (carbonyl.Symbol != "C " && carbonyl.Symbol != "N ") return false;
  bool otherMapped = false;
  int doubles = 0;
  int partner = 0;
  int firstSingle = 0;
  for (const TNeighbourEntry& entry : carbonyl.Neighbours) {
    if (!entry.IsOccupied() || !side.Molecule.IsValidAtom(entry.Atom)) continue;
    if (entry.Atom != p && MapOf(side.Map, entry.Atom) > 0) otherMapped = true;
    const int kind = EntryBondOrder(entry.Code);
    if (kind == 2) {
      ++doubles;
      partner = entry.Atom;
    }
    if (kind == 1 && entry.Atom != p && firstSingle == 0) firstSingle = entry.Atom;
  }
  if (!otherMapped || doubles != 1) return false;
  const TAtom& oxygen = side.Record(partner);
  if (AtomNeighbourCount(oxygen) != 1 || (oxygen.Symbol != "O " && oxygen.Symbol != "S ")) return false;
  if (firstSingle != 0) {
    const TAtom& single = side.Record(firstSingle);
    if (AtomNeighbourCount(single) == 1 && single.Charge == -1 && single.Symbol == oxygen.Symbol) return false;
  }
  const TAtom& nitrogen = side.Record(p);
  if (nitrogen.Symbol != "N ") return false;
  for (const TNeighbourEntry& entry : nitrogen.Neighbours) {
    if (entry.IsOccupied() && EntryBondOrder(entry.Code) >= 2) return false;
  }
  return !MappedNeighbours(side, p, 1).empty();
}

/// The substituents of one end of the bond (at most two), other than the partner.
std::vector<int> Substituents(const Side& side, int end, int partner) {
  std::vector<int> found;
  for (const TNeighbourEntry& entry : side.Record(end).Neighbours) {
    if (!entry.IsOccupied() || entry.Atom == partner || !side.Molecule.IsValidAtom(entry.Atom)) continue;
    if (found.size() < 2) found.push_back(entry.Atom);
  }
  return found;
}

bool BondConfigurationDefined(const Side& side, int e1, int e2) {
  if (BondStereoOfCode(side.Molecule.GetBondCode(e1, e2)) == static_cast<int>(StereoMark::Either)) return false;
  for (const auto& [end, partner] : {std::pair{e1, e2}, std::pair{e2, e1}}) {
    const std::vector<int> substituents = Substituents(side, end, partner);
    int below = 0;
    for (int s : substituents) {
      const double angle = AngleAtBond(side.Molecule, partner, end, s);
      if (std::fabs(angle - 180) < kAxisToleranceDeg) return false;
      below += angle < 180 ? 1 : 0;
    }
    if (substituents.size() == 2 && below != 1) return false;
  }
  return true;
}

bool BondConfigurationsDiffer(const Side& first, const Side& second, int e1, int e2) {
  const bool defined1 = BondConfigurationDefined(first, e1, e2);
  const int f1 = MapOf(first.Map, e1);
  const int f2 = MapOf(first.Map, e2);
  if (f1 <= 0 || f2 <= 0) return false;
  const bool defined2 = BondConfigurationDefined(second, f1, f2);
  if (!defined1 || !defined2) {
    return IsDifference(StereoSwitches().StrictStereo ? kStrictPolicy : kLenientPolicy, defined1, defined2);
  }
  int relation = 0;  // +1 same side in both, -1 sides swapped
  for (const auto& [end, partner] : {std::pair{e1, e2}, std::pair{e2, e1}}) {
    const int endImage = MapOf(first.Map, end);
    const int partnerImage = MapOf(first.Map, partner);
    for (int s : Substituents(first, end, partner)) {
      const int image = MapOf(first.Map, s);
      if (image <= 0 || !second.Molecule.IsBonded(endImage, image)) continue;
      const bool below1 = AngleAtBond(first.Molecule, partner, end, s) < 180;
      const bool below2 = AngleAtBond(second.Molecule, partnerImage, endImage, image) < 180;
      const int found = below1 == below2 ? 1 : -1;
      if (relation == 0) relation = found;
      if (found != relation) return true;
    }
  }
  return false;
}

bool TouchesFlaggedAtom(const TMolecule& molecule, int atom) {
  const TAtom& record = *molecule.Atom(atom);
  if (record.NoCoords) return true;
  return std::any_of(record.Neighbours.begin(), record.Neighbours.end(), [&](const TNeighbourEntry& entry) {
    return entry.IsOccupied() && molecule.IsValidAtom(entry.Atom) && molecule.Atom(entry.Atom)->NoCoords;
  });
}

StereoMap MapFromTags(const TMolecule& molecule, const std::vector<bool>& mapped) {
  StereoMap map(static_cast<std::size_t>(molecule.Count()) + 1, 0);
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    if (static_cast<std::size_t>(atom) < mapped.size() && mapped[static_cast<std::size_t>(atom)]) {
      map[static_cast<std::size_t>(atom)] = molecule.GetAtomTag(atom, kAtomMapTag);
    }
  }
  return map;
}

/// Places of the equatorial ligands of a hypervalent centre drawn with an axis; false when two share one.
bool HypervalentPlacesDistinct(const TMolecule& molecule, int atom, bool& hasAxis) {
  hasAxis = false;
  std::vector<int> ligands;
  for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours) {
    if (entry.IsOccupied() && molecule.IsValidAtom(entry.Atom)) ligands.push_back(entry.Atom);
  }
  int axial = 0;
  int opposite = 0;
  for (std::size_t i = 0; i < ligands.size() && !axial; ++i) {
    for (std::size_t j = i + 1; j < ligands.size() && !axial; ++j) {
      if (IsUnmarked(molecule, atom, ligands[i]) && IsUnmarked(molecule, atom, ligands[j]) &&
          IsNearStraight(molecule, ligands[i], atom, ligands[j], kStraightToleranceDeg)) {
        axial = ligands[i];
        opposite = ligands[j];
      }
    }
  }
  if (!axial) return false;
  hasAxis = true;
  std::set<std::pair<bool, int>> places;
  for (int ligand : ligands) {
    if (ligand == axial || ligand == opposite) continue;
    const bool lessThanStraight = AngleAtBond(molecule, axial, atom, ligand) < 180;
    const int sign = MarkSign(molecule.GetBondCode(atom, ligand), true);
    if (!places.insert({lessThanStraight, sign}).second) return false;
  }
  return true;
}

bool StereoPairAgrees(const TMolecule& target, const TMolecule& pattern, const std::vector<std::int32_t>& mapT, int p,
                      int t, const std::vector<std::int32_t>& mapP) {
  return CompareCentreConfigs(target, pattern, mapT, false, p, t, mapP) &&
         CompareDoubleBondConfigs(target, pattern, mapT, p, t, mapP);
}

bool CentreIsStereogenic(const TMolecule& molecule, int atom) {
  return IsStereogenicAtom(molecule, atom, molecule.SearchOptions());
}

}  // namespace

// ---- Geometry -------------------------------------------------------------------------------------------------

double AngleAtBond(const TMolecule& molecule, int a, int b, int c) {
  const TAtom* ra = molecule.Atom(a);
  const TAtom* rb = molecule.Atom(b);
  const TAtom* rc = molecule.Atom(c);
  if (!ra || !rb || !rc) return 0;
  const float bx = static_cast<float>(rb->X), by = static_cast<float>(rb->Y);
  const double toA =
      RadToDegSigned(VertexAngle(bx + 100, by, bx, by, static_cast<float>(ra->X), static_cast<float>(ra->Y)));
  const double toC =
      RadToDegSigned(VertexAngle(bx + 100, by, bx, by, static_cast<float>(rc->X), static_cast<float>(rc->Y)));
  double angle = toA - toC;
  if (angle < 0) angle += 360;
  return angle;
}

bool IsNearStraight(const TMolecule& molecule, int a, int b, int c, double toleranceDeg) {
  const double angle = AngleAtBond(molecule, a, b, c);
  return angle > 180 - toleranceDeg && angle < 180 + toleranceDeg;
}

float MeanBondLengthBetween(const TMolecule& molecule, std::string_view symbol1, std::string_view symbol2, int maxCount,
                            int order, unsigned floatMask) {
  double sum = 0;
  int counted = 0;
  auto position = [&](const TAtom& atom) {
    if ((static_cast<unsigned>(atom.HasExactCoords) & floatMask) != 0) {
      return Point3{atom.ExactX, atom.ExactY, atom.ExactZ};
    }
    return Point3{static_cast<double>(atom.X), static_cast<double>(atom.Y), 0};
  };
  for (int a = 1; a <= molecule.Count(); ++a) {
    const TAtom& first = *molecule.Atom(a);
    for (const TNeighbourEntry& entry : first.Neighbours) {
      if (!entry.IsOccupied() || entry.Atom <= a || !molecule.IsValidAtom(entry.Atom)) continue;
      if (maxCount >= 0 && counted >= maxCount) break;
      const TAtom& second = *molecule.Atom(entry.Atom);
      if (!symbol1.empty() || !symbol2.empty()) {
        const bool symbols = (first.Symbol == symbol1 && second.Symbol == symbol2) ||
                             (first.Symbol == symbol2 && second.Symbol == symbol1);
        if (!symbols) continue;
      }
      if (order > 0 && BondPlainOrder(entry.Code) != order) continue;
      const Point3 p = position(first);
      const Point3 q = position(second);
      sum += std::sqrt((p.X - q.X) * (p.X - q.X) + (p.Y - q.Y) * (p.Y - q.Y) + (p.Z - q.Z) * (p.Z - q.Z));
      ++counted;
    }
  }
  return counted == 0 ? -1.0f : static_cast<float>(sum / counted);
}

// ---- Comparisons ----------------------------------------------------------------------------------------------

bool CompareCentreConfigs(const TMolecule& m1, const TMolecule& m2, const StereoMap& map1, bool relaxed, int a2, int a1,
                          const StereoMap& map2) {
  const CompareOptions options(m1);
  if (!options.CompareStereo || !options.CompareCentres || !m1.IsValidAtom(a1) || !m2.IsValidAtom(a2)) return true;
  const bool inverted = m1.InvertedCopy;
  const bool strict = StereoSwitches().StrictStereo;
  bool defined1 = HasMarkedBond(*m1.Atom(a1));
  bool defined2 = HasMarkedBond(*m2.Atom(a2));
  if (!inverted && !options.MarkedMeansDefined) {
    defined1 = defined1 && IsStereogenicAtom(m1, a1, m1.SearchOptions());
    if (!strict) defined2 = defined2 && IsStereogenicAtom(m2, a2, m2.SearchOptions());
  }
  if (!defined1 && !defined2 && !inverted) return true;
  const unsigned policy = strict ? kStrictPolicy : relaxed ? kRelaxedPolicy : kLenientPolicy;
  const bool different = IsDifference(policy, defined1, defined2);
  if (!different && !(defined1 && defined2) && !inverted) return true;

  const Side first{m1, a1, map1, options};
  const Side second{m2, a2, map2, options};
  if (IsTetrahedralCandidate(first) && IsTetrahedralCandidate(second)) {
    return !different && TetrahedralAgree(first, second);
  }
  if (IsHypervalentCentre(first) && IsHypervalentCentre(second)) {
    int axial1 = 0;
    int axial2 = 0;
    if (!different && FindAxialPair(first, second, axial1, axial2)) {
      return HypervalentAgree(first, second, axial1, axial2);
    }
    return false;
  }
  return true;
}

bool CompareDoubleBondConfigs(const TMolecule& m1, const TMolecule& m2, const StereoMap& map1, int a2, int a1,
                              const StereoMap& map2) {
  const CompareOptions options(m1);
  if (!options.CompareStereo || !m1.IsValidAtom(a1) || !m2.IsValidAtom(a2)) return true;
  if (m1.IsAromaticAtom(*m1.Atom(a1)) || m2.IsAromaticAtom(*m2.Atom(a2))) return true;
  if (TouchesFlaggedAtom(m1, a1) || TouchesFlaggedAtom(m2, a2)) return true;
  const Side first{m1, a1, map1, options};
  const Side second{m2, a2, map2, options};
  if (options.CompareDoubleBonds) {
    const std::vector<int> doubles = MappedNeighbours(first, a1, 2);
    if (!doubles.empty()) {
      const int n1 = doubles.front();
      const int n2 = MapOf(map1, n1);
      if (n2 > 0 && DoubleBondQualifies(first, a1, n1) && DoubleBondQualifies(second, a2, n2) &&
          BondConfigurationsDiffer(first, second, a1, n1)) {
        return false;
      }
    }
  }
  if (options.CompareAmideBonds) {
    std::vector<int> singles = MappedNeighbours(first, a1, 1);
    if (singles.size() > 3) singles.resize(3);
    for (int s1 : singles) {
      const int s2 = MapOf(map1, s1);
      if (s2 <= 0) continue;
      for (const auto& [x1, p1, x2, p2] : {std::tuple{a1, s1, a2, s2}, std::tuple{s1, a1, s2, a2}}) {
        if (IsAmideLike(first, x1, p1) && IsAmideLike(second, x2, p2) &&
            BondConfigurationsDiffer(first, second, x1, p1)) {
          return false;
        }
      }
    }
  }
  return true;
}

bool CompareAtomCentre(const TMolecule& m1, const TMolecule& m2, const std::vector<bool>& mapped1, bool relaxed, int a2,
                       int a1, const std::vector<bool>& mapped2) {
  return CompareCentreConfigs(m1, m2, MapFromTags(m1, mapped1), relaxed, a2, a1, MapFromTags(m2, mapped2));
}

bool CompareAtomDoubleBonds(const TMolecule& m1, const TMolecule& m2, const std::vector<bool>& mapped1, int a2, int a1,
                            const std::vector<bool>& mapped2) {
  return CompareDoubleBondConfigs(m1, m2, MapFromTags(m1, mapped1), a2, a1, MapFromTags(m2, mapped2));
}

bool IsStereogenicAtom(const TMolecule& molecule, int atom, const TMolSearchOptions* options) {
  if (!molecule.IsValidAtom(atom)) return false;
  if (IsHypervalentShape(molecule, atom)) {
    bool hasAxis = false;
    const bool distinct = HypervalentPlacesDistinct(molecule, atom, hasAxis);
    if (hasAxis) return distinct;
  }
  std::unique_ptr<TMolSearchOptions> own = TMolSearchOptions::CreateCopy(options);
  own->CompareStereo = true;
  own->StereoSwitch2 = true;   // double bonds
  own->StereoSwitch3 = true;   // centres
  own->StereoSwitch4 = false;  // the normal mark set
  own->StereoSwitch5 = true;   // amide-like bonds
  std::unique_ptr<TMolecule> plain = TMolecule::CreateCopy(molecule);
  std::unique_ptr<TMolecule> inverted = TMolecule::CreateCopy(molecule);
  for (TMolecule* copy : {plain.get(), inverted.get()}) {
    copy->SetSearchOptions(own.get());
    copy->InvertedCopy = true;
    copy->ClearTag(kInvertedCentreTag);
  }
  inverted->SetAtomTag(atom, kInvertedCentreTag, 1);
  const std::size_t size = static_cast<std::size_t>(molecule.Count()) + 1;
  std::vector<std::int32_t> mapT(size, 0);
  std::vector<std::int32_t> mapP(size, 0);
  const bool same = plain->MatchFrom(*inverted, mapT, atom, atom, mapP);
  plain->SetSearchOptions(nullptr);
  inverted->SetSearchOptions(nullptr);
  return !same;
}

void ShareStereoOptions(TMolecule& m1, TMolecule& m2) {
  TMolSearchOptions* options = m1.SearchOptions() ? m1.SearchOptions() : m2.SearchOptions();
  m1.SetSearchOptions(options);
  m2.SetSearchOptions(options);
}

void RegisterStereoTests() {
  SetStereoPairTest(StereoPairAgrees);
  SetStereoCentreTest(CentreIsStereogenic);
}

}  // namespace ventrolo
