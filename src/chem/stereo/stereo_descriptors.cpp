// Centres and double bonds of the stereo engine: which atoms and bonds are stereo elements, and their
// descriptors from the ranked ligands and the drawing.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>

#include "base/geometry.h"
#include "chem/elements/element_table.h"
#include "chem/molecule/molecule.h"
#include "chem/perception/ring_search.h"
#include "chem/stereo/cip_digraph.h"
#include "chem/stereo/stereo_engine.h"

namespace ventrolo {
namespace {

constexpr int kRankMarkTag = 3;
constexpr int kDescriptorTag = 4;
/// Coordinates whose depth spans less than this are a flat drawing, whatever the file says.
constexpr float kFlatDepth = 0.01F;
/// Four ligands in space whose volume is at most this share of the product of its edges lie in one plane (a
/// flat drawing turned in space) and give their centre no configuration: rounding alone would choose one.
constexpr double kFlatCentre = 0.01;
/// Rankings with the descriptors inside branches repeat until these settle, at most this often.
constexpr int kMaxRankingPasses = 5;
/// A ligand whose mark says "either" makes its atom no centre.
constexpr int kEitherMark = static_cast<int>(StereoMark::Either);
/// Areas below this share of the others count as a degenerate triangle.
constexpr double kDegenerateAreaShare = 0.05;
/// The highest-ranked ligand must make an angle of 80 to 170 degrees with the double bond.
constexpr double kMinLigandAngleDeg = 80;
constexpr double kMaxLigandAngleDeg = 170;
/// The side value of an end in three dimensions, where only the final product decides.
constexpr double kExactSide = 1.117;
/// Rings of up to this many atoms hold no stereo double bond.
constexpr int kSmallRingDepth = 7;
/// Beyond the small-ring depth a ring still counts as small with this many double or aromatic bonds.
constexpr int kConjugatedRingCount = 2;
/// Steps the search for an alternating ring may take before it gives up and takes the bond as fixed.
constexpr int kAlternatingRingSteps = 20000;
constexpr double kSideTolerance = 0.001;
/// Rings of a bridged system share a bridge: more atoms than the two of a fused bond.
constexpr std::size_t kBridgedSharedAtoms = 3;
constexpr int kNitrogen = 7;
/// A double bond's end and the ligands in its plane: the partner and two more.
constexpr int kDoubleBondEndPlaces = 3;
/// The ring size of an aziridine.
constexpr std::size_t kAziridineRingSize = 3;
/// A rank mark above this marks the ligand toward the old root in the wedge result.
constexpr std::int32_t kParentMarkLimit = 100;

bool IsPositiveMark(int mark, bool alternative) {
  using enum StereoMark;
  if (alternative) return IsMarkAmong(mark, {WedgeFrom, HashTo, WedgeBoth, Wedge2From, Wedge2Both});
  return IsMarkAmong(mark, {WedgeFrom, WedgeTo, WedgeBoth, Wedge2From, Wedge2Both, Wedge2To});
}

bool IsNegativeMark(int mark, bool alternative) {
  using enum StereoMark;
  if (alternative) return IsMarkAmong(mark, {HashFrom, WedgeTo, HashBoth, Wedge2To});
  return IsMarkAmong(mark, {HashFrom, HashTo, HashBoth});
}

int AtomBondOrderSum(const TAtom& atom) {
  int sum = 0;
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (!entry.IsOccupied()) continue;
    const int order = BondOrderOfCode(entry.Code);
    sum += (order == 2 || order == 6) ? 2 : (order == 3 || order == 7) ? 3 : 1;
  }
  return sum;
}

double Area(const TLigandInfo& p, const TLigandInfo& q, const TLigandInfo& r) {
  return (p.X - r.X) * (q.Y - r.Y) - (p.Y - r.Y) * (q.X - r.X);
}

double Determinant(const TLigandInfo& a, const TLigandInfo& b, const TLigandInfo& c) {
  return a.X * (b.Y * c.Z - b.Z * c.Y) - a.Y * (b.X * c.Z - b.Z * c.X) + a.Z * (b.X * c.Y - b.Y * c.X);
}

TLigandInfo Difference(const TLigandInfo& a, const TLigandInfo& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }

TLigandInfo CrossProduct(const TLigandInfo& a, const TLigandInfo& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

double Dot(const TLigandInfo& a, const TLigandInfo& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

int Sign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

}  // namespace

bool IsWideEndMark(int mark) {
  return mark == static_cast<int>(StereoMark::HashTo) || mark == static_cast<int>(StereoMark::WedgeTo) ||
         mark == static_cast<int>(StereoMark::Wedge2To);
}

bool HasNarrowEndMark(const TAtom& atom) {
  return std::any_of(atom.Neighbours.begin(), atom.Neighbours.end(), [](const TNeighbourEntry& entry) {
    return entry.IsOccupied() && HasStereoMark(entry.Code) && !IsWideEndMark(BondStereoOfCode(entry.Code));
  });
}

const char* StereoLetterOfCode(int code) {
  switch (code) {
    case stereo_code::kCentrePlus:
      return "S";
    case stereo_code::kCentreMinus:
      return "R";
    case stereo_code::kOpposite:
      return "E";
    case stereo_code::kSameSide:
      return "Z";
    case stereo_code::kRule5Plus:
      return "s";
    case stereo_code::kRule5Minus:
      return "r";
    case stereo_code::kRule4Plus:
      return "S";
    case stereo_code::kRule4Minus:
      return "R";
    case stereo_code::kPseudoOpposite:
      return "e";
    case stereo_code::kPseudoSameSide:
      return "z";
    default:
      return "";
  }
}

int ChiralitySign(const TLigandsInfo& ligands, bool exactCoords) {
  if (ligands.size() != 4) return 0;
  const TLigandInfo& l0 = ligands[0];
  const TLigandInfo& l1 = ligands[1];
  const TLigandInfo& l2 = ligands[2];
  const TLigandInfo& l3 = ligands[3];
  if (exactCoords) {
    const TLigandInfo a = Difference(l1, l0);
    const TLigandInfo b = Difference(l2, l1);
    const TLigandInfo c = Difference(l3, l2);
    const double volume = Determinant(a, b, c);
    // Against the lengths of its edges the volume tells how far the four points stand out of one plane.
    const double edges = std::sqrt(Dot(a, a) * Dot(b, b) * Dot(c, c));
    return std::fabs(volume) <= kFlatCentre * edges ? 0 : Sign(volume);
  }

  double areas[4] = {Area(l1, l2, l3), Area(l0, l2, l3), Area(l0, l1, l3), Area(l0, l1, l2)};
  // A nearly degenerate triangle does not count; only one area is ever dropped.
  int smallest = 0;
  for (int k = 1; k < 4; ++k) {
    if (std::fabs(areas[k]) < std::fabs(areas[smallest])) smallest = k;
  }
  double othersMin = INFINITY;
  for (int k = 0; k < 4; ++k) {
    if (k != smallest) othersMin = std::min(othersMin, std::fabs(areas[k]));
  }
  if (kDegenerateAreaShare * othersMin > std::fabs(areas[smallest])) areas[smallest] = 0;

  const double weights[4] = {l0.Z * areas[0], -l1.Z * areas[1], l2.Z * areas[2], -l3.Z * areas[3]};
  const bool allZero = std::all_of(std::begin(weights), std::end(weights), [](double w) { return w == 0; });
  if (allZero) return 0;
  if (std::all_of(std::begin(weights), std::end(weights), [](double w) { return w >= 0; })) return -1;
  if (std::all_of(std::begin(weights), std::end(weights), [](double w) { return w <= 0; })) return 1;
  return 0;
}

// ---- The engine's copy of the tags --------------------------------------------------------------------------

TStereoEngine::TStereoEngine(const TMolecule& molecule, const TStereoOptions& options)
    : molecule_(molecule), options_(options) {
  const TStereoSwitches& switches = StereoSwitches();
  state_.UseExactCoords = switches.UseExactCoords;
  state_.AllowOpposedMarks = switches.AllowOpposedMarks;
  state_.WedgeResultMode = switches.WedgeResultMode;
  // Rebuilding drawn stereo ranks ligands by their rank marks, which the caller has set.
  state_.MarkRuleEarly = switches.StereoRestoreMode;
  if (switches.ForceAltStereoCodes) options_.AltStereoCodes = true;
  molecule.TagToDynArray(kRankMarkTag, rankMarks_);
  molecule.TagToDynArray(kDescriptorTag, descriptors_);
}

std::int32_t TStereoEngine::RankMark(int atom) const { return molecule_.IsValidAtom(atom) ? rankMarks_[atom] : 0; }

void TStereoEngine::SetRankMark(int atom, std::int32_t value) {
  if (molecule_.IsValidAtom(atom)) rankMarks_[atom] = value;
}

void TStereoEngine::NumberAtomsInMarkTag() {
  for (int atom = 1; atom <= molecule_.Count(); ++atom) rankMarks_[atom] = atom;
}

std::int32_t TStereoEngine::DescriptorOf(int atom) const {
  return molecule_.IsValidAtom(atom) ? descriptors_[atom] : 0;
}

void TStereoEngine::SetDescriptor(int atom, std::int32_t value) {
  if (molecule_.IsValidAtom(atom)) descriptors_[atom] = value;
}

void TStereoEngine::ClearDescriptors() { std::fill(descriptors_.begin(), descriptors_.end(), 0); }

const TAtom& TStereoEngine::AtomRecord(int atom) const { return *molecule_.Atom(atom); }

int TStereoEngine::MarkHeight(int atom, int neighbour) const {
  const int mark = BondStereoOfCode(molecule_.GetBondCode(atom, neighbour));
  if (IsWideEndMark(mark) && HasNarrowEndMark(AtomRecord(atom))) return 0;
  if (IsPositiveMark(mark, options_.AltStereoCodes)) return 1;
  if (IsNegativeMark(mark, options_.AltStereoCodes)) return -1;
  return 0;
}

// ---- Centres --------------------------------------------------------------------------------------------------

bool TStereoEngine::IsHeteroStereoCentre(int atom) const {
  if (!molecule_.IsValidAtom(atom)) return false;
  const TAtom& record = AtomRecord(atom);
  const bool chalcogen = record.Symbol == "S " || record.Symbol == "SE" || record.Symbol == "TE";
  if (!chalcogen && record.Symbol != "P " && record.Symbol != "AS") return false;
  int singles = 0;
  int doubles = 0;
  for (const TNeighbourEntry& entry : record.Neighbours) {
    if (!entry.IsOccupied() || !molecule_.IsValidAtom(entry.Atom)) continue;
    const int kind = EntryBondOrder(entry.Code);
    if (kind == 1) {
      ++singles;
      continue;
    }
    // The double bond goes to a terminal chalcogen (oxides, sulfides) or to a nitrogen (sulfoximines,
    // sulfilimines, phosphine imides): either keeps the atom's four places fixed.
    const TAtom& neighbour = AtomRecord(entry.Atom);
    const bool terminalChalcogen =
        AtomNeighbourCount(neighbour) == 1 &&
        (neighbour.Symbol == "O " || neighbour.Symbol == "S " || neighbour.Symbol == "SE" || neighbour.Symbol == "TE");
    if (kind != 2 || (!terminalChalcogen && neighbour.Symbol != "N ")) return false;
    ++doubles;
  }
  // Implicit hydrogens are single-bonded ligands too: a phosphinic acid's P-H is a centre.
  singles += record.HCount;
  if (!chalcogen) return singles == 3;
  // A chalcogen cation of three single bonds (a sulfonium or selenonium ion, a sulfoxide drawn as S+-O-)
  // is a centre with its lone pair as fourth ligand.
  if (record.Charge == 1) return singles == 3 && doubles == 0;
  // A neutral one of two single bonds is a centre with one double bond and its lone pair (a sulfoxide, a
  // sulfilimine), or with two to different atoms (a thionosulfonate, an isotopically labelled sulfone, a
  // sulfoximine): the ranking tells whether the two differ.
  return record.Charge == 0 && singles == 2 && (doubles == 1 || doubles == 2);
}

bool TStereoEngine::IsRigidNitrogen(int atom) const {
  if (!molecule_.IsValidAtom(atom)) return false;
  const TAtom& record = AtomRecord(atom);
  if (AtomicNumberOf(record.Symbol, false) != kNitrogen || record.Charge != 0 || record.HCount != 0) return false;
  std::vector<int> neighbours;
  std::vector<int> ringNeighbours;
  for (const TNeighbourEntry& entry : record.Neighbours) {
    if (!entry.IsOccupied()) continue;
    if (EntryBondOrder(entry.Code) != 1 || entry.Aromatic) return false;
    neighbours.push_back(entry.Atom);
    if (IsRingBondOrder(BondOrderOfCode(entry.Code))) ringNeighbours.push_back(entry.Atom);
  }
  if (neighbours.size() != 3 || ringNeighbours.size() < 2) return false;
  std::vector<std::vector<int>> rings;
  for (const int neighbour : ringNeighbours) {
    std::vector<int> ring = SmallestRingThroughBond(molecule_, atom, neighbour);
    if (ring.empty()) return false;
    // The strain of a three-membered ring holds an aziridine's nitrogen from turning over.
    if (ring.size() == kAziridineRingSize) return true;
    std::sort(ring.begin(), ring.end());
    rings.push_back(std::move(ring));
  }
  if (ringNeighbours.size() != neighbours.size()) return false;
  // The smallest rings through two of its bonds, when they differ, share only that bond's two atoms at a
  // fused junction and a whole bridge at a bridgehead.
  for (std::size_t i = 0; i < rings.size(); ++i) {
    for (std::size_t k = i + 1; k < rings.size(); ++k) {
      if (rings[i] == rings[k]) continue;
      std::vector<int> shared;
      std::set_intersection(rings[i].begin(), rings[i].end(), rings[k].begin(), rings[k].end(),
                            std::back_inserter(shared));
      if (shared.size() >= kBridgedSharedAtoms) return true;
    }
  }
  return false;
}

bool TStereoEngine::IsCentreCandidate(int atom, TLigandInfo& implicitPoint) {
  implicitPoint = {};
  if (!molecule_.IsValidAtom(atom)) return false;
  const TAtom& record = AtomRecord(atom);
  const bool hetero = IsHeteroStereoCentre(atom);
  const bool ownMarksOnly = HasNarrowEndMark(record);
  int plain = 0;
  int up = 0;
  int down = 0;
  for (const TNeighbourEntry& entry : record.Neighbours) {
    if (!entry.IsOccupied()) continue;
    const int mark = BondStereoOfCode(entry.Code);
    // A wavy single bond leaves the centre open; a crossed double bond to a hetero centre (a phosphine
    // imide's P=N) leaves only that bond's own geometry open.
    if (mark == kEitherMark && EntryBondOrder(entry.Code) == 1) return false;
    if (ownMarksOnly && IsWideEndMark(mark)) {
      ++plain;
    } else if (IsPositiveMark(mark, options_.AltStereoCodes)) {
      ++up;
    } else if (IsNegativeMark(mark, options_.AltStereoCodes)) {
      ++down;
    } else if (EntryBondOrder(entry.Code) == 1) {
      const int order = BondOrderOfCode(entry.Code);
      if (order != bond_order::kRingZero && order != bond_order::kChainZero) ++plain;
    } else if (hetero) {
      ++plain;
    } else {
      return false;
    }
  }
  const int counted = plain + up + down;
  if (counted + record.HCount != 4 && !hetero && !IsRigidNitrogen(atom)) return false;
  auto undetermined = [&] {
    if (options_.MarkUndetermined) SetDescriptor(atom, stereo_code::kUndetermined);
    return false;
  };
  if (up == 4 || down == 4) return undetermined();
  if (counted == 4) return true;
  if (counted != 3) return false;
  if (state_.UseExactCoords) {
    implicitPoint = {record.ExactX, record.ExactY, record.ExactZ};
    return true;
  }
  implicitPoint = {static_cast<double>(record.X), static_cast<double>(record.Y), 0};
  if (up == 3 || down == 3) return true;
  if ((up == 2 && down == 1) || (up == 1 && down == 2)) return undetermined();
  if (plain == 1 && up == 1 && down == 1) return state_.AllowOpposedMarks ? true : undetermined();
  return plain < 3;
}

TLigandsInfo TStereoEngine::LigandsFromRoot(const TCodeElement& root, const TLigandInfo& implicitPoint) const {
  if (!root.Children || !molecule_.IsValidAtom(root.Atom)) return {};
  const TAtom& centre = AtomRecord(root.Atom);
  std::vector<int> atoms;
  for (const auto& child : *root.Children) {
    if (child->IsImplicitLigand()) {
      atoms.push_back(0);
      continue;
    }
    int atom = child->Atom;
    if (atom == 0) {
      for (const TNeighbourEntry& entry : centre.Neighbours) {
        if (!entry.IsOccupied()) continue;
        const bool taken = std::any_of(root.Children->begin(), root.Children->end(),
                                       [&](const auto& other) { return other->Atom == entry.Atom; });
        if (!taken) {
          atom = entry.Atom;
          break;
        }
      }
      if (atom == 0 || !molecule_.IsValidAtom(atom)) return {};
    }
    atoms.push_back(atom);
  }
  return LigandsOfAtoms(root.Atom, atoms, implicitPoint);
}

TLigandsInfo TStereoEngine::LigandsOfAtoms(int centreAtom, const std::vector<int>& atoms,
                                           const TLigandInfo& implicitPoint) const {
  TLigandsInfo ligands;
  if (state_.UseExactCoords) {
    for (const int atom : atoms) {
      if (atom == 0) {
        ligands.push_back(implicitPoint);
        continue;
      }
      const TAtom& ligand = AtomRecord(atom);
      ligands.push_back({ligand.ExactX, ligand.ExactY, ligand.ExactZ});
    }
    return ligands;
  }
  // A drawing tells the configuration by the order of its bonds round the centre and their marks, not by
  // their lengths: every ligand is placed at the same distance along its bond, so that a short or crowded
  // bond cannot turn a triangle round.
  const TAtom& centre = AtomRecord(centreAtom);
  double farthest = 0;
  for (const int atom : atoms) {
    if (atom == 0) continue;
    const TAtom& ligand = AtomRecord(atom);
    farthest = std::max(farthest, std::hypot(static_cast<double>(ligand.X - centre.X), ligand.Y - centre.Y));
  }
  for (const int atom : atoms) {
    if (atom == 0) {
      ligands.push_back(implicitPoint);
      continue;
    }
    const TAtom& ligand = AtomRecord(atom);
    const double dx = static_cast<double>(ligand.X - centre.X);
    const double dy = static_cast<double>(ligand.Y - centre.Y);
    const double length = std::hypot(dx, dy);
    const double scale = length > 0 ? farthest / length : 0;
    const int height = MarkHeight(centreAtom, atom);
    ligands.push_back({centre.X + dx * scale, centre.Y + dy * scale, static_cast<double>(height) * farthest});
  }
  return ligands;
}

int TStereoEngine::WedgeResult(const TCodeElement& root, const TLigandsInfo& ligands) const {
  const TCodeElements& children = *root.Children;
  const int n = static_cast<int>(std::min(children.size(), ligands.size()));
  if (n < 2) return 0;
  const bool anyMarked =
      std::any_of(children.begin(), children.end(), [&](const auto& child) { return RankMark(child->Atom) > 0; });
  int start = n - 1;
  for (int k = 0; k + 1 < n; ++k) {
    const TCodeElement& child = *children[k];
    const int order = child.Atom ? BondOrderOfCode(molecule_.GetBondCode(root.Atom, child.Atom)) : 0;
    const bool chainBond =
        order == bond_order::kChainSingle || order == bond_order::kChainDouble || order == bond_order::kChainTriple;
    if (chainBond || RankMark(child.Atom) > kParentMarkLimit || (anyMarked && RankMark(child.Atom) <= 0)) {
      start = k;
      break;
    }
  }
  const double lastZ = ligands[n - 1].Z;
  int differing = -1;
  for (int k = 0; k + 1 < n; ++k) {
    if (ligands[k].Z != lastZ) {
      differing = k;
      break;
    }
  }
  if (differing < 0) return 0;
  const bool lastHigher = lastZ > ligands[differing].Z;
  const bool startIsLast = start == n - 1;
  return lastHigher != startIsLast ? stereo_code::kWedgeResultA : stereo_code::kWedgeResultB;
}

void TStereoEngine::AssignCentreDescriptor(int atom) {
  TLigandInfo implicitPoint;
  if (!IsCentreCandidate(atom, implicitPoint)) return;
  std::unique_ptr<TCodeElement> root = BuildStereoRoot(atom, false, true);
  const TAtom& record = AtomRecord(atom);
  if (record.HCount == 0 && AtomNeighbourCount(record) == 3 && IsHeteroStereoCentre(atom)) {
    auto lonePair = std::make_unique<TCodeElement>(node_symbol::kLonePair, molecule_.Count(), 0, atom);
    lonePair->Expandable = false;
    AddChild(*root, std::move(lonePair));
  }
  ResolveRootTies(*root);
  if (!root->Children || !ResolveTies(*root->Children)) return;
  const TLigandsInfo ligands = LigandsFromRoot(*root, implicitPoint);
  if (state_.WedgeResultMode) {
    SetDescriptor(atom, WedgeResult(*root, ligands));
    return;
  }
  const int sign = ChiralitySign(ligands, state_.UseExactCoords);
  if (state_.DecidedByRule5) {
    if (sign != 0) SetDescriptor(atom, sign > 0 ? stereo_code::kRule5Plus : stereo_code::kRule5Minus);
  } else if (state_.DecidedByRule4) {
    if (sign != 0) SetDescriptor(atom, sign > 0 ? stereo_code::kRule4Plus : stereo_code::kRule4Minus);
  } else if (sign != 0) {
    SetDescriptor(atom, sign > 0 ? stereo_code::kCentrePlus : stereo_code::kCentreMinus);
  } else {
    SetDescriptor(atom, options_.MarkUndetermined ? stereo_code::kUndetermined : stereo_code::kNone);
  }
}

bool TStereoEngine::IsRankableCentre(int atom) {
  if (!molecule_.IsValidAtom(atom) || molecule_.HeavyNeighbourCount(atom) < 3) return false;
  std::unique_ptr<TCodeElement> root = BuildStereoRoot(atom, false, true);
  if (!root->Children) return false;
  const std::size_t ligands = root->Children->size();
  if (ligands != 4 && !(ligands >= 3 && IsHeteroStereoCentre(atom))) return false;
  return ResolveTies(*root->Children);
}

bool TStereoEngine::IsWedgedCentre(int atom) const {
  if (!molecule_.IsValidAtom(atom)) return false;
  bool marked = false;
  for (const TNeighbourEntry& entry : AtomRecord(atom).Neighbours) {
    if (!entry.IsOccupied()) continue;
    if (EntryBondOrder(entry.Code) != 1 || BondStereoOfCode(entry.Code) == kEitherMark) return false;
    marked |= HasStereoMark(entry.Code);
  }
  return marked;
}

bool TStereoEngine::IsStereoElementBond(int a, int b) const {
  if (a == 0 || b == 0) return false;
  if (IsStereoDoubleBond(a, b)) return true;
  if (state_.UseExactCoords) {
    if (!molecule_.IsValidAtom(a)) return false;
    const TAtom& record = AtomRecord(a);
    return molecule_.HeavyNeighbourCount(a) >= 3 && AtomNeighbourCount(record) == AtomBondOrderSum(record);
  }
  return IsWedgedCentre(a);
}

// ---- Double bonds ---------------------------------------------------------------------------------------------

bool TStereoEngine::InLargeRing(int a, int b) const {
  // Walks ring bonds from one end toward the other, the bond itself left out, and reports a small ring.
  auto smallRingFrom = [this](int from, int to) {
    auto walk = [&](auto& self, int current, int previous, int depth, int count) -> bool {
      for (const TNeighbourEntry& entry : AtomRecord(current).Neighbours) {
        if (!entry.IsOccupied() || !IsRingBondOrder(BondOrderOfCode(entry.Code))) continue;
        const int next = entry.Atom;
        if (next == previous || next == from || !molecule_.IsValidAtom(next)) continue;
        if (current == from && next == to) continue;
        const int nextCount = count + ((entry.Code == bond_code::kDouble || entry.Aromatic) ? 1 : 0);
        if (next == to) {
          if (depth + 1 <= kSmallRingDepth || nextCount > kConjugatedRingCount) return true;
          continue;
        }
        if (depth + 1 <= kSmallRingDepth && self(self, next, current, depth + 1, nextCount)) return true;
      }
      return false;
    };
    return walk(walk, from, 0, 1, 1);
  };
  return !smallRingFrom(a, b) || !smallRingFrom(b, a);
}

bool TStereoEngine::InAlternatingRing(int a, int b) const {
  // A simple path from b back to a over ring bonds, single and double in turn, that leaves b by a single
  // bond and comes into a by a single bond closes an alternating ring with the bond a=b.
  std::vector<char> onPath(static_cast<std::size_t>(molecule_.Count()) + 1, 0);
  onPath[static_cast<std::size_t>(a)] = onPath[static_cast<std::size_t>(b)] = 1;
  int steps = 0;
  auto walk = [&](auto& self, int current, int wantedOrder) -> bool {
    if (++steps > kAlternatingRingSteps) return false;
    for (const TNeighbourEntry& entry : AtomRecord(current).Neighbours) {
      if (!entry.IsOccupied() || !IsRingBondOrder(BondOrderOfCode(entry.Code))) continue;
      const int next = entry.Atom;
      if (!molecule_.IsValidAtom(next) || EntryBondOrder(entry.Code) != wantedOrder) continue;
      if (next == a && current != b && wantedOrder == 1) return true;
      if (onPath[static_cast<std::size_t>(next)]) continue;
      onPath[static_cast<std::size_t>(next)] = 1;
      if (self(self, next, wantedOrder == 1 ? 2 : 1)) return true;
      onPath[static_cast<std::size_t>(next)] = 0;
    }
    return false;
  };
  return walk(walk, b, 1);
}

bool TStereoEngine::SubstituentsOnBothSides(int a, int b) const {
  for (const auto& [end, partner] : {std::pair{a, b}, std::pair{b, a}}) {
    const TAtom& record = AtomRecord(end);
    if (AtomNeighbourCount(record) < 3) continue;
    const TAtom& across = AtomRecord(partner);
    float angles[2] = {0, 0};
    int found = 0;
    for (const TNeighbourEntry& entry : record.Neighbours) {
      if (!entry.IsOccupied() || entry.Atom == partner || !molecule_.IsValidAtom(entry.Atom)) continue;
      const TAtom& substituent = AtomRecord(entry.Atom);
      const float angle = VertexAngle(static_cast<float>(record.X), static_cast<float>(record.Y),
                                      static_cast<float>(across.X), static_cast<float>(across.Y),
                                      static_cast<float>(substituent.X), static_cast<float>(substituent.Y));
      angles[found == 0 ? 0 : 1] = angle;
      ++found;
    }
    if (found < 2) continue;
    const double pi = std::numbers::pi;
    const bool bothBelow = angles[0] < pi + kSideTolerance && angles[1] < pi + kSideTolerance;
    const bool bothAbove = angles[0] > pi - kSideTolerance && angles[1] > pi - kSideTolerance;
    if (bothBelow || bothAbove) return false;
  }
  return true;
}

bool TStereoEngine::IsStereoDoubleBond(int a, int b) const {
  if (!molecule_.IsValidAtom(a) || !molecule_.IsValidAtom(b)) return false;
  const std::int32_t code = molecule_.GetBondCode(a, b);
  if (code != bond_code::kChainDouble && !(code == bond_code::kDouble && InLargeRing(a, b) && !InAlternatingRing(a, b)))
    return false;
  int doubles = 0;
  for (const int end : {a, b}) {
    // An end holds its double bond and at most two ligands in one plane: a phosphorus or sulfur of four
    // ligands is a centre, not the end of a stereo double bond.
    if (AtomNeighbourCount(AtomRecord(end)) + AtomRecord(end).HCount > kDoubleBondEndPlaces) return false;
    bool single = false;
    for (const TNeighbourEntry& entry : AtomRecord(end).Neighbours) {
      if (!entry.IsOccupied()) continue;
      const int kind = EntryBondOrder(entry.Code);
      if (kind == 2) ++doubles;
      if (kind == 1 && entry.Code != bond_order::kRingZero && entry.Code != bond_order::kChainZero) single = true;
    }
    if (!single) return false;
  }
  if (doubles != 2) return false;
  return state_.UseExactCoords || SubstituentsOnBothSides(a, b);
}

void TStereoEngine::AssignDoubleBondDescriptor(int a, int b) {
  if (!molecule_.IsValidAtom(a) || !molecule_.IsValidAtom(b)) return;
  TLigandInfo first[2];
  for (int k = 0; k < 2; ++k) {
    std::unique_ptr<TCodeElement> root = BuildStereoRoot(k == 0 ? a : b, true, true);
    if (!root->Children || !ResolveTies(*root->Children)) return;
    ResolveRootTies(*root);
    const TLigandsInfo ligands = LigandsFromRoot(*root, TLigandInfo{});
    if (ligands.empty()) return;
    first[k] = ligands.front();
  }
  AssignDoubleBondSides(a, b, first[0], first[1]);
}

int TStereoEngine::DoubleBondSide(int a, int b, const TLigandInfo& topA, const TLigandInfo& topB) const {
  const TLigandInfo first[2] = {topA, topB};
  auto position = [this](int atom) {
    const TAtom& record = AtomRecord(atom);
    return state_.UseExactCoords ? TLigandInfo{record.ExactX, record.ExactY, record.ExactZ}
                                 : TLigandInfo{static_cast<double>(record.X), static_cast<double>(record.Y), 0};
  };
  const TLigandInfo pa = position(a);
  const TLigandInfo pb = position(b);
  const TLigandInfo la = state_.UseExactCoords ? first[0] : TLigandInfo{first[0].X, first[0].Y, 0};
  const TLigandInfo lb = state_.UseExactCoords ? first[1] : TLigandInfo{first[1].X, first[1].Y, 0};

  // The side of an end's highest-ranked ligand, 0 when its angle with the bond is out of range.
  auto side = [this](const TLigandInfo& end, const TLigandInfo& other, const TLigandInfo& ligand, bool atA) {
    const TLigandInfo axis = Difference(other, end);
    const TLigandInfo arm = Difference(ligand, end);
    const double lengths = std::sqrt(Dot(axis, axis)) * std::sqrt(Dot(arm, arm));
    const bool coincide = (axis.X == 0 && axis.Y == 0 && axis.Z == 0) || (arm.X == 0 && arm.Y == 0);
    const double cosine = coincide || lengths == 0 ? 1.0 : Dot(axis, arm) / lengths;
    const double degree = std::numbers::pi / 180;
    if (cosine < std::cos(kMaxLigandAngleDeg * degree) || cosine > std::cos(kMinLigandAngleDeg * degree)) return 0.0;
    if (state_.UseExactCoords) return kExactSide;
    if (atA) return (end.X - ligand.X) * (other.Y - end.Y) - (end.Y - ligand.Y) * (other.X - end.X);
    return (end.X - other.X) * (ligand.Y - end.Y) - (end.Y - other.Y) * (ligand.X - end.X);
  };
  double sideA = side(pa, pb, la, true);
  double sideB = side(pb, pa, lb, false);
  if (state_.UseExactCoords && sideA != 0 && sideB != 0) {
    const TLigandInfo u = Difference(pa, la);
    const TLigandInfo v = Difference(pb, pa);
    const TLigandInfo w = Difference(lb, pb);
    sideA = Dot(CrossProduct(u, v), CrossProduct(v, w));
    sideB = 1;
  }
  if ((sideA > 0 && sideB > 0) || (sideA < 0 && sideB < 0)) return 1;
  if ((sideA > 0 && sideB < 0) || (sideA < 0 && sideB > 0)) return -1;
  return 0;
}

void TStereoEngine::AssignDoubleBondSides(int a, int b, const TLigandInfo& topA, const TLigandInfo& topB, bool pseudo) {
  const int side = DoubleBondSide(a, b, topA, topB);
  if (side == 0) return;
  const int code = side > 0 ? (pseudo ? stereo_code::kPseudoSameSide : stereo_code::kSameSide)
                            : (pseudo ? stereo_code::kPseudoOpposite : stereo_code::kOpposite);
  SetDescriptor(a, code);
  SetDescriptor(b, code);
}

// ---- The perception pass --------------------------------------------------------------------------------------

namespace {

bool HasSpatialCoords(const TMolecule& molecule) {
  bool seen = false;
  float low = 0;
  float high = 0;
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    const TAtom& record = *molecule.Atom(atom);
    if (!record.HasExactCoords) return false;
    low = seen ? std::min(low, record.ExactZ) : record.ExactZ;
    high = seen ? std::max(high, record.ExactZ) : record.ExactZ;
    seen = true;
  }
  return seen && high - low > kFlatDepth;
}

}  // namespace

bool TStereoEngine::AssignRankedCentre(int atom, const TLigandInfo& implicitPoint, const TCipRanking& ranking) {
  if (ranking.DecidedBy == TCipRule::kUndecided || ranking.Ligands.size() != 4) return false;
  const int sign = ChiralitySign(LigandsOfAtoms(atom, ranking.Ligands, implicitPoint), state_.UseExactCoords);
  if (sign == 0) return false;
  int code = sign > 0 ? stereo_code::kCentrePlus : stereo_code::kCentreMinus;
  if (ranking.DecidedBy == TCipRule::kMirrorBranches) {
    code = sign > 0 ? stereo_code::kRule5Plus : stereo_code::kRule5Minus;
  } else if (ranking.DecidedBy == TCipRule::kStereoBranches) {
    code = sign > 0 ? stereo_code::kRule4Plus : stereo_code::kRule4Minus;
  }
  SetDescriptor(atom, code);
  return true;
}

void TStereoEngine::AssignRankedDoubleBond(int a, int b, const TCipRanking& atA, const TCipRanking& atB) {
  if (atA.DecidedBy == TCipRule::kUndecided || atB.DecidedBy == TCipRule::kUndecided) return;
  if (atA.Ligands.empty() || atB.Ligands.empty() || atA.Ligands[0] == 0 || atB.Ligands[0] == 0) return;
  // A mirror image turns round the order at an end told apart by R before S; at both ends the turns cancel.
  const bool pseudo = (atA.DecidedBy == TCipRule::kMirrorBranches) != (atB.DecidedBy == TCipRule::kMirrorBranches);
  AssignDoubleBondSides(a, b, LigandsOfAtoms(a, {atA.Ligands[0]}, {}).front(),
                        LigandsOfAtoms(b, {atB.Ligands[0]}, {}).front(), pseudo);
}

namespace {

/// The centres of one perception as the digraph sees them inside branches.
class TEngineGeometry final : public TCipGeometry {
 public:
  TEngineGeometry(const TStereoEngine& engine, int atomCount) : engine_(engine), points_(atomCount + 1) {}
  void AddCentre(int atom, const TLigandInfo& implicitPoint) {
    points_[static_cast<std::size_t>(atom)] = implicitPoint;
  }
  bool IsDefinedCentre(int atom) const override {
    return atom >= 1 && static_cast<std::size_t>(atom) < points_.size() && points_[static_cast<std::size_t>(atom)];
  }
  int ChiralitySignOf(int atom, const std::vector<int>& ranked) const override {
    if (!IsDefinedCentre(atom)) return 0;
    const TLigandsInfo ligands = engine_.LigandsOfAtoms(atom, ranked, *points_[static_cast<std::size_t>(atom)]);
    return ChiralitySign(ligands, engine_.UsesExactCoords());
  }
  void AddDoubleBond(int a, int b) { doubleBonds_.insert({std::min(a, b), std::max(a, b)}); }
  bool IsDefinedDoubleBond(int a, int b) const override {
    return doubleBonds_.contains({std::min(a, b), std::max(a, b)});
  }
  int DoubleBondSideOf(int a, int b, int ligandA, int ligandB) const override {
    if (ligandA == 0 || ligandB == 0 || !IsDefinedDoubleBond(a, b)) return 0;
    return engine_.DoubleBondSide(a, b, engine_.LigandsOfAtoms(a, {ligandA}, {}).front(),
                                  engine_.LigandsOfAtoms(b, {ligandB}, {}).front());
  }

 private:
  const TStereoEngine& engine_;
  std::vector<std::optional<TLigandInfo>> points_;
  std::set<std::pair<int, int>> doubleBonds_;
};

}  // namespace

void TStereoEngine::PerceiveAll() {
  const std::vector<std::int32_t> savedMarks = rankMarks_;
  const bool savedExact = state_.UseExactCoords;
  ClearDescriptors();
  NumberAtomsInMarkTag();
  // A structure with depth is judged by its geometry: every centre and double bond that the rules can rank.
  const bool spatial = state_.UseExactCoords || HasSpatialCoords(molecule_);
  state_.UseExactCoords = spatial;
  struct Centre {
    int Atom;
    TLigandInfo ImplicitPoint;
    bool LonePair;
  };
  std::vector<Centre> centres;
  TEngineGeometry geometry(*this, molecule_.Count());
  for (int atom = 1; atom <= molecule_.Count(); ++atom) {
    TLigandInfo implicitPoint;
    // A wedge or hash defines the atom at its narrow end; its wide end at a neighbour defines nothing there.
    // Sulfur and phosphorus centres keep their double bond to oxygen or a chalcogen.
    const bool drawnCentre = (IsWedgedCentre(atom) || IsHeteroStereoCentre(atom)) && HasNarrowEndMark(AtomRecord(atom));
    if ((spatial || drawnCentre) && IsCentreCandidate(atom, implicitPoint)) {
      const TAtom& record = AtomRecord(atom);
      const bool lonePair =
          AtomNeighbourCount(record) + record.HCount == 3 && (IsHeteroStereoCentre(atom) || IsRigidNitrogen(atom));
      centres.push_back({atom, implicitPoint, lonePair});
      geometry.AddCentre(atom, implicitPoint);
    }
  }
  std::vector<std::pair<int, int>> bonds;
  for (int a = 1; a <= molecule_.Count(); ++a) {
    for (const TNeighbourEntry& entry : AtomRecord(a).Neighbours) {
      if (entry.IsOccupied() && entry.Atom > a && IsStereoDoubleBond(a, entry.Atom)) {
        bonds.emplace_back(a, entry.Atom);
        geometry.AddDoubleBond(a, entry.Atom);
      }
    }
  }

  TCipDigraph digraph(molecule_, geometry);
  for (const Centre& centre : centres) {
    SetDescriptor(centre.Atom, stereo_code::kNone);
    AssignRankedCentre(centre.Atom, centre.ImplicitPoint, digraph.RankCentre(centre.Atom, centre.LonePair));
  }
  for (const auto& [a, b] : bonds) {
    SetDescriptor(a, stereo_code::kNone);
    SetDescriptor(b, stereo_code::kNone);
    AssignRankedDoubleBond(a, b, digraph.RankDoubleBondEnd(a, b), digraph.RankDoubleBondEnd(b, a));
  }
  state_.UseExactCoords = savedExact;
  rankMarks_ = savedMarks;
}

std::vector<std::int32_t> PerceiveStereoDescriptors(const TMolecule& molecule, const TStereoOptions& options) {
  TStereoEngine engine(molecule, options);
  engine.PerceiveAll();
  return engine.Descriptors();
}

void AssignCentreDescriptor(TMolecule& molecule, int atom) {
  TStereoEngine engine(molecule);
  engine.AssignCentreDescriptor(atom);
  molecule.SetAtomTag(atom, kDescriptorTag, engine.DescriptorOf(atom));
}

void AssignDoubleBondDescriptor(TMolecule& molecule, int a, int b) {
  TStereoEngine engine(molecule);
  engine.AssignDoubleBondDescriptor(a, b);
  molecule.SetAtomTag(a, kDescriptorTag, engine.DescriptorOf(a));
  molecule.SetAtomTag(b, kDescriptorTag, engine.DescriptorOf(b));
}

bool IsRankableCentre(const TMolecule& molecule, int atom) { return TStereoEngine(molecule).IsRankableCentre(atom); }

bool IsWedgedCentre(const TMolecule& molecule, int atom) { return TStereoEngine(molecule).IsWedgedCentre(atom); }

bool IsStereoDoubleBond(const TMolecule& molecule, int a, int b) {
  return TStereoEngine(molecule).IsStereoDoubleBond(a, b);
}

void NumberAtomsInMarkTag(TMolecule& molecule) {
  for (int atom = 1; atom <= molecule.Count(); ++atom) molecule.SetAtomTag(atom, kRankMarkTag, atom);
}

}  // namespace ventrolo
