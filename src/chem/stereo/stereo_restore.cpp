#include "chem/stereo/stereo_restore.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "base/exceptions.h"
#include "base/geometry.h"
#include "base/numbers.h"
#include "chem/formula/element_classes.h"
#include "chem/molecule/graph.h"
#include "chem/molecule/molecule.h"
#include "chem/stereo/conf_keeper.h"
#include "chem/stereo/stereo_engine.h"

namespace ventrolo {
namespace {

constexpr int kRankMarkTag = 3;
constexpr int kDescriptorTag = 4;
constexpr int kMarkClassTag = 5;
/// Mark classes of tag 5: free to carry a wedge, a neighbouring centre, and classes of a centre that
/// must keep its drawing.
constexpr std::int32_t kFreeClass = 0;
constexpr std::int32_t kFreeNeighbourClass = 11;
constexpr std::int32_t kCentreNeighbourClass = 9;
constexpr std::int32_t kFixedClasses[] = {1, 2, 36, 37, 38, 39, 56};
/// A reference ligand makes more than this angle with every other ligand.
constexpr double kWideAngleDeg = 95;
/// Two ligands in a line.
constexpr double kLinearAngleDeg = 175;
constexpr double kFullTurnDeg = 360;
constexpr double kHalfTurnDeg = 180;
constexpr int kLigandCount = 4;
constexpr int kKeyCount = 10;
/// The order in which the keys decide, by index: K1 K2 K3 K4 K5 K6 K8 K7 K9 K10.
constexpr int kKeyOrder[kKeyCount] = {0, 1, 2, 3, 4, 5, 7, 6, 8, 9};

const char* kDescriptorM = "M";
const char* kDescriptorP = "P";

bool IsFreeClass(std::int32_t value) { return value == kFreeClass || value == kFreeNeighbourClass; }

double Cross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

/// Raises the stereo-restore switch for the life of the guard.
class RestoreMode {
 public:
  RestoreMode() : saved_(StereoSwitches().StereoRestoreMode) { StereoSwitches().StereoRestoreMode = true; }
  ~RestoreMode() { StereoSwitches().StereoRestoreMode = saved_; }
  RestoreMode(const RestoreMode&) = delete;
  RestoreMode& operator=(const RestoreMode&) = delete;

 private:
  bool saved_;
};

bool IsSingleChainCode(std::int32_t code) { return code == bond_code::kSingle || code == bond_code::kChainSingle; }

}  // namespace

int StereoDirectionSign(int code) {
  if (code == 1 || code == 31 || code == 37 || code == 39) return 1;
  if (code == 2 || code == 30 || code == 36 || code == 38) return -1;
  return 0;
}

// ---- Geometry -------------------------------------------------------------------------------------------------

int StereoSign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

double BondAngleDeg(const TMolecule& molecule, int a, int b, int c) {
  const TAtom* va = molecule.Atom(a);
  const TAtom* vb = molecule.Atom(b);
  const TAtom* vc = molecule.Atom(c);
  if (!va || !vb || !vc) return 0;
  const float angle = VertexAngle(static_cast<float>(vb->X), static_cast<float>(vb->Y), static_cast<float>(va->X),
                                  static_cast<float>(va->Y), static_cast<float>(vc->X), static_cast<float>(vc->Y));
  return std::fabs(RadToDegSigned(angle));
}

double BondDirectionDeg(const TMolecule& molecule, int a, int b) {
  const TAtom* va = molecule.Atom(a);
  const TAtom* vb = molecule.Atom(b);
  if (!va || !vb) return 0;
  const float x = static_cast<float>(va->X);
  const float y = static_cast<float>(va->Y);
  return VertexAngle(x + 100, y, x, y, static_cast<float>(vb->X), static_cast<float>(vb->Y)) * kHalfTurnDeg /
         std::numbers::pi;
}

void RotateMarkedAtoms(TMolecule& molecule, const std::vector<bool>& marks, int centre, double angleDeg) {
  const TAtom* c = molecule.Atom(centre);
  if (!c) return;
  const double t = angleDeg * std::numbers::pi / kHalfTurnDeg;
  const double cx = c->X;
  const double cy = c->Y;
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    if (static_cast<std::size_t>(atom) >= marks.size() || !marks[static_cast<std::size_t>(atom)]) continue;
    TAtom& record = *molecule.Atom(atom);
    const double dx = record.X - cx;
    const double dy = record.Y - cy;
    record.X = static_cast<std::int32_t>(cx) + TrueRound(dx * std::cos(t) + dy * std::sin(t));
    record.Y = static_cast<std::int32_t>(cy) + TrueRound(dy * std::cos(t) - dx * std::sin(t));
  }
}

void MirrorMarkedAtoms(TMolecule& molecule, int centre, int reference, const std::vector<bool>& marks) {
  const double alpha = BondDirectionDeg(molecule, centre, reference);
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    if (atom == centre || static_cast<std::size_t>(atom) >= marks.size() || !marks[static_cast<std::size_t>(atom)]) {
      continue;
    }
    std::vector<bool> one(marks.size(), false);
    one[static_cast<std::size_t>(atom)] = true;
    RotateMarkedAtoms(molecule, one, centre, 2 * (alpha - BondDirectionDeg(molecule, centre, atom)));
  }
  InvertMarkedStereoBonds(molecule, marks);
}

void MarkFragment(const TMolecule& molecule, int start, int exclude, std::vector<bool>& marks) {
  marks.assign(static_cast<std::size_t>(molecule.Count()) + 1, false);
  if (!molecule.IsValidAtom(start)) return;
  marks[static_cast<std::size_t>(start)] = true;
  std::deque<int> frontier;
  for (const TNeighbourEntry& entry : molecule.Atom(start)->Neighbours) {
    if (!entry.IsOccupied() || entry.Atom == exclude || !molecule.IsValidAtom(entry.Atom)) continue;
    if (!marks[static_cast<std::size_t>(entry.Atom)]) {
      marks[static_cast<std::size_t>(entry.Atom)] = true;
      frontier.push_back(entry.Atom);
    }
  }
  while (!frontier.empty()) {
    const int atom = frontier.front();
    frontier.pop_front();
    for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours) {
      if (!entry.IsOccupied() || !molecule.IsValidAtom(entry.Atom) || marks[static_cast<std::size_t>(entry.Atom)]) {
        continue;
      }
      marks[static_cast<std::size_t>(entry.Atom)] = true;
      frontier.push_back(entry.Atom);
    }
  }
}

void InvertMarkedStereoBonds(TMolecule& molecule, const std::vector<bool>& marks) {
  auto marked = [&](int atom) {
    return static_cast<std::size_t>(atom) < marks.size() && marks[static_cast<std::size_t>(atom)];
  };
  for (int i = 1; i <= molecule.Count(); ++i) {
    for (const TNeighbourEntry entry : molecule.Atom(i)->Neighbours) {
      if (!entry.IsOccupied() || entry.Atom <= i || entry.Code == 0 || !(marked(i) || marked(entry.Atom))) continue;
      const std::int32_t turned = InvertStereoCode(entry.Code);
      if (turned != entry.Code) molecule.SetBondCode(i, entry.Atom, BondWrite::Replace, turned);
    }
  }
}

bool IsRingAtom(const TMolecule& molecule, int atom) {
  const TAtom* record = molecule.Atom(atom);
  if (!record) return false;
  return std::any_of(record->Neighbours.begin(), record->Neighbours.end(), [&](const TNeighbourEntry& entry) {
    return entry.IsOccupied() && IsBondInRing(molecule, atom, entry.Atom);
  });
}

// ---- Centres --------------------------------------------------------------------------------------------------

TRSStereoCenter::TRSStereoCenter(TMolecule& molecule, int code, int atom)
    : molecule_(molecule), atom_(atom), code_(code) {
  if (!molecule.IsValidAtom(atom)) RaiseFail(*this);
  engine_ = std::make_unique<TStereoEngine>(molecule);
  centre_ = engine_->BuildStereoRoot(atom, false, true);
  // A sulfoxide or phosphine centre has its lone pair as the fourth ligand, as in the perception.
  if (molecule.GetAtomHCount(atom) == 0 && molecule.NeighbourCount(atom) == 3 && engine_->IsHeteroStereoCentre(atom)) {
    auto lonePair = std::make_unique<TCodeElement>(node_symbol::kLonePair, molecule.Count(), 0, atom);
    lonePair->Expandable = false;
    engine_->AddChild(*centre_, std::move(lonePair));
  }
  engine_->ResolveRootTies(*centre_);
  if (!centre_->Children || centre_->Children->size() != kLigandCount) RaiseFail(*this);
  engine_->ResolveTies(*centre_->Children);
  for (int k = 0; k < kLigandCount; ++k) slots_[k].Atom = (*centre_->Children)[static_cast<std::size_t>(k)]->Atom;
}

TRSStereoCenter::~TRSStereoCenter() = default;

std::vector<int> TRSStereoCenter::LigandAtoms() const {
  std::vector<int> atoms;
  for (const Slot& slot : slots_) atoms.push_back(slot.Atom);
  return atoms;
}

int TRSStereoCenter::CurrentSign() {
  const TAtom& centre = *molecule_.Atom(atom_);
  const TLigandInfo own{static_cast<double>(centre.X), static_cast<double>(centre.Y), 0};
  return ChiralitySign(engine_->LigandsFromRoot(*centre_, own), false);
}

void TRSStereoCenter::RankLigands() {
  const TAtom& centre = *molecule_.Atom(atom_);
  auto vector = [&](int atom) {
    const TAtom& record = *molecule_.Atom(atom);
    return std::pair<double, double>{static_cast<double>(record.X - centre.X),
                                     static_cast<double>(record.Y - centre.Y)};
  };
  const bool allAtoms = std::all_of(std::begin(slots_), std::end(slots_), [](const Slot& s) { return s.Atom != 0; });

  // The reference ligand: the first neighbour far from every other one.
  int reference = 0;
  for (const TNeighbourEntry& entry : centre.Neighbours) {
    if (!entry.IsOccupied()) continue;
    bool wide = true;
    for (const TNeighbourEntry& other : centre.Neighbours) {
      if (other.IsOccupied() && other.Atom != entry.Atom &&
          BondAngleDeg(molecule_, atom_, entry.Atom, other.Atom) <= kWideAngleDeg) {
        wide = false;
      }
    }
    if (wide) {
      reference = entry.Atom;
      break;
    }
  }
  // The middle ligand: one with other ligands on both of its sides.
  int middle = 0;
  for (const Slot& candidate : slots_) {
    if (candidate.Atom == 0 || candidate.Atom == reference || middle) continue;
    bool left = false;
    bool right = false;
    for (const Slot& other : slots_) {
      if (other.Atom == 0 || other.Atom == reference || other.Atom == candidate.Atom) continue;
      const auto [ux, uy] = vector(candidate.Atom);
      const auto [vx, vy] = vector(other.Atom);
      (Cross(ux, uy, vx, vy) > 0 ? left : right) = true;
    }
    if (left && right) middle = candidate.Atom;
  }

  for (int i = 0; i < kLigandCount; ++i) {
    Slot& slot = slots_[i];
    std::fill(std::begin(slot.Keys), std::end(slot.Keys), 0);
    if (slot.Atom == 0) continue;
    const std::int32_t code = molecule_.GetBondCode(atom_, slot.Atom);
    const TAtom& ligand = *molecule_.Atom(slot.Atom);
    slot.Keys[0] = IsSingleChainCode(code) ? 1 : 0;
    slot.Keys[1] = IsFreeClass(molecule_.GetAtomTag(slot.Atom, kMarkClassTag)) ? 1 : 0;
    if (allAtoms && reference && middle) slot.Keys[2] = slot.Atom == reference ? 0 : slot.Atom == middle ? 2 : 1;
    slot.Keys[5] = IsBondInRing(molecule_, atom_, slot.Atom) ? 0 : 1;
    const bool onlySingle = std::none_of(
        ligand.Neighbours.begin(), ligand.Neighbours.end(),
        [](const TNeighbourEntry& e) { return e.IsOccupied() && e.Code >= 2 && e.Code != bond_code::kChainSingle; });
    slot.Keys[6] = onlySingle ? 1 : 0;
    slot.Keys[7] = ligand.Symbol == atom_symbol::kHydrogen ? 1 : 0;
    slot.Keys[8] = AtomNeighbourCount(ligand) == 1 ? 1 : 0;
    slot.Keys[9] = i;
  }
  // Straight pairs: two ligands in a line, with the others on one side or on both.
  for (int i = 0; i < kLigandCount; ++i) {
    if (slots_[i].Atom == 0) continue;
    int partner = -1;
    for (int j = 0; j < kLigandCount && partner < 0; ++j) {
      if (j != i && slots_[j].Atom != 0 &&
          BondAngleDeg(molecule_, atom_, slots_[i].Atom, slots_[j].Atom) > kLinearAngleDeg) {
        partner = j;
      }
    }
    if (partner < 0) continue;
    bool above = false;
    bool below = false;
    for (int m = 0; m < kLigandCount; ++m) {
      if (m == i || m == partner || slots_[m].Atom == 0) continue;
      const auto [mx, my] = vector(slots_[m].Atom);
      const auto [ix, iy] = vector(slots_[i].Atom);
      (Cross(mx, my, ix, iy) > 0 ? above : below) = true;
    }
    slots_[i].Keys[3] = slots_[partner].Keys[3] = above && below ? 1 : -1;
  }
  auto lower = [](const Slot& left, const Slot& right) {
    for (const int key : kKeyOrder) {
      if (left.Keys[key] != right.Keys[key]) return left.Keys[key] < right.Keys[key];
    }
    return false;
  };
  for (int pass = kLigandCount - 1; pass >= 1; --pass) {
    for (int k = 0; k < pass; ++k) {
      if (lower(slots_[k], slots_[k + 1])) std::swap(slots_[k], slots_[k + 1]);
    }
  }
}

void TRSStereoCenter::WriteMark(int target, std::int32_t mark) {
  const std::int32_t old = molecule_.GetBondCode(atom_, target);
  int order = BondOrderOfCode(old);
  if (order != bond_order::kRingSingle) order = bond_order::kChainSingle;
  molecule_.SetBondCode(atom_, target, BondWrite::Replace, mark * kMarkFactor + order);
}

bool TRSStereoCenter::Apply(int requestedSign, int preferredAtom) {
  RankLigands();
  const TAtom& centre = *molecule_.Atom(atom_);
  bool hasWedge = false;
  bool usable = false;
  int target = preferredAtom;
  for (const TNeighbourEntry& entry : centre.Neighbours) {
    if (!entry.IsOccupied() || !HasStereoMark(entry.Code)) continue;
    hasWedge = true;
    if (IsFreeClass(molecule_.GetAtomTag(entry.Atom, kMarkClassTag))) {
      usable = true;
      target = entry.Atom;
      break;
    }
  }
  if (target == 0) target = slots_[0].Atom != 0 ? slots_[0].Atom : slots_[1].Atom;
  if (target == 0) return false;
  if (code_ == restore_code::kUndefinedCentre && (!hasWedge || usable)) {
    WriteMark(target, static_cast<std::int32_t>(StereoMark::Either));
    return true;
  }
  if (hasWedge) {
    const int sign = CurrentSign();
    if (sign != 0 && sign == requestedSign) return true;
  }
  const std::int32_t centreClass = molecule_.GetAtomTag(atom_, kMarkClassTag);
  if (std::find(std::begin(kFixedClasses), std::end(kFixedClasses), centreClass) != std::end(kFixedClasses))
    return false;
  if (hasWedge && !usable && HasStereoMark(molecule_.GetBondCode(atom_, target))) return false;
  WriteMark(target, static_cast<std::int32_t>(StereoMark::WedgeFrom));
  int sign = CurrentSign();
  if (sign != 0 && sign == requestedSign) return true;
  WriteMark(target, static_cast<std::int32_t>(StereoMark::HashFrom));
  sign = CurrentSign();
  return sign != 0 && sign == requestedSign;
}

void MarkStereoNeighbourhood(TMolecule& molecule, int atom) {
  if (!molecule.IsValidAtom(atom)) return;
  std::vector<int> atoms{atom};
  for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours) {
    if (entry.IsOccupied() && molecule.IsValidAtom(entry.Atom)) atoms.push_back(entry.Atom);
  }
  for (const int a : atoms) {
    if (molecule.GetAtomTag(a, kMarkClassTag) != 0) continue;
    molecule.SetAtomTag(a, kMarkClassTag,
                        molecule.IsStereoCentreCached(a) ? kCentreNeighbourClass : kFreeNeighbourClass);
  }
}

// ---- Double bonds ---------------------------------------------------------------------------------------------

TSGStereoBond::TSGStereoBond(TMolecule& molecule, int code, int atom) : molecule_(molecule), code_(code), atom1_(atom) {
  if (!molecule.IsValidAtom(atom)) RaiseFail(*this);
  for (const TNeighbourEntry& entry : molecule.Atom(atom)->Neighbours) {
    if (!entry.IsOccupied() || (entry.Code != bond_code::kDouble && entry.Code != bond_code::kChainDouble)) continue;
    if (atom2_ != 0) RaiseFail(*this);
    atom2_ = entry.Atom;
  }
  if (!molecule.IsValidAtom(atom2_)) RaiseFail(*this);
  for (const int end : {atom1_, atom2_}) {
    const int neighbours = molecule.NeighbourCount(end);
    const int valence = BondValenceSum(molecule, end) + molecule.GetAtomHCount(end);
    if (neighbours < 2 || neighbours > 3 || valence < 3 || valence > 4) RaiseFail(*this);
  }
  auto hasChainSubstituent = [&](int end, int other) {
    for (const TNeighbourEntry& entry : molecule.Atom(end)->Neighbours) {
      if (entry.IsOccupied() && entry.Atom != other && !IsBondInRing(molecule, end, entry.Atom)) return true;
    }
    return false;
  };
  if (hasChainSubstituent(atom1_, atom2_) && !hasChainSubstituent(atom2_, atom1_)) std::swap(atom1_, atom2_);
  engine_ = std::make_unique<TStereoEngine>(molecule);
  end1_ = engine_->BuildStereoRoot(atom1_, true, true);
  end2_ = engine_->BuildStereoRoot(atom2_, true, true);
  for (TCodeElement* end : {end1_.get(), end2_.get()}) {
    engine_->ResolveRootTies(*end);
    if (!end->Children || !engine_->ResolveTies(*end->Children)) RaiseFail(*this);
  }
}

TSGStereoBond::~TSGStereoBond() = default;

bool TSGStereoBond::Apply() {
  const TLigandsInfo first = engine_->LigandsFromRoot(*end1_, TLigandInfo{});
  const TLigandsInfo second = engine_->LigandsFromRoot(*end2_, TLigandInfo{});
  if (first.empty() || second.empty()) return false;
  const TLigandInfo& p = first.front();
  const TLigandInfo& q = second.front();
  const TAtom& a1 = *molecule_.Atom(atom1_);
  const TAtom& a2 = *molecule_.Atom(atom2_);
  const int s1 = StereoSign((a1.X - p.X) * (a2.Y - a1.Y) - (a1.Y - p.Y) * (a2.X - a1.X));
  const int s2 = StereoSign((q.Y - a2.Y) * (a2.X - a1.X) - (q.X - a2.X) * (a2.Y - a1.Y));
  if (s1 == 0 || s2 == 0) return false;
  const bool sameWanted = code_ == restore_code::kSameSide || code_ == restore_code::kSameSideAlternative;
  if (sameWanted == (s1 == s2)) return true;

  auto ligandAtom = [&](std::size_t k) { return k < end2_->Children->size() ? (*end2_->Children)[k]->Atom : 0; };
  int a = ligandAtom(0);
  int b = ligandAtom(1);
  std::vector<bool> marks;
  // Ring bonds by the graph, so that a drawing whose codes were never sorted by ring answers alike.
  const bool ringDouble = IsBondInRing(molecule_, atom1_, atom2_);
  if (ringDouble) {
    if (a == 0 || !IsBondInRing(molecule_, atom2_, a)) std::swap(a, b);
    if (b != 0 && IsBondInRing(molecule_, atom2_, b)) return false;
    if (b != 0) {
      MarkFragment(molecule_, b, atom2_, marks);
    } else {
      marks.assign(static_cast<std::size_t>(molecule_.Count()) + 1, false);
    }
    marks[static_cast<std::size_t>(atom2_)] = true;
    MirrorMarkedAtoms(molecule_, atom1_, a, marks);
    return true;
  }
  if (IsRingAtom(molecule_, atom2_)) {
    MarkFragment(molecule_, atom2_, atom1_, marks);
    MirrorMarkedAtoms(molecule_, atom1_, atom2_, marks);
    return true;
  }
  for (const auto& [ligand, direction] : {std::pair{a, s2}, std::pair{b, -s2}}) {
    if (ligand == 0) continue;
    const double turn = 2 * (kHalfTurnDeg - BondAngleDeg(molecule_, atom2_, atom1_, ligand));
    MarkFragment(molecule_, ligand, atom2_, marks);
    RotateMarkedAtoms(molecule_, marks, atom2_, direction * turn);
  }
  return true;
}

// ---- Capture and restore --------------------------------------------------------------------------------------

bool CaptureStereoConfig(const TMolecule* molecule, TStereoCenterInfos& centres, TStereoPairInfos& pairs) {
  centres.clear();
  pairs.clear();
  if (!molecule) return false;
  RestoreMode mode;
  TStereoEngine engine(*molecule);
  engine.ClearDescriptors();
  engine.NumberAtomsInMarkTag();
  for (int atom = 1; atom <= molecule->Count(); ++atom) {
    // A sulfoxide or phosphine oxide keeps its double bond to the chalcogen and is a centre all the same.
    const bool wedged =
        engine.IsWedgedCentre(atom) || (engine.IsHeteroStereoCentre(atom) && HasNarrowEndMark(*molecule->Atom(atom)));
    if (wedged && engine.IsRankableCentre(atom)) engine.AssignCentreDescriptor(atom);
  }
  for (int a = 1; a <= molecule->Count(); ++a) {
    for (const TNeighbourEntry& entry : molecule->Atom(a)->Neighbours) {
      if (entry.IsOccupied() && entry.Atom > a && engine.IsStereoDoubleBond(a, entry.Atom)) {
        engine.AssignDoubleBondDescriptor(a, entry.Atom);
      }
    }
  }
  for (int a = 1; a <= molecule->Count(); ++a) {
    const int code = engine.DescriptorOf(a);
    if (code == stereo_code::kCentrePlus || code == stereo_code::kCentreMinus) {
      centres.push_back({a, code == stereo_code::kCentrePlus ? kDescriptorM : kDescriptorP});
    }
    if (code != stereo_code::kOpposite && code != stereo_code::kSameSide) continue;
    for (const TNeighbourEntry& entry : molecule->Atom(a)->Neighbours) {
      if (entry.IsOccupied() && entry.Atom > a && engine.DescriptorOf(entry.Atom) == code) {
        pairs.push_back({a, entry.Atom, code == stereo_code::kOpposite ? kDescriptorM : kDescriptorP});
        break;
      }
    }
  }
  return true;
}

bool RestoreStereoConfig(TMolecule* molecule, const TStereoCenterInfos& centres, const TStereoPairInfos& pairs) {
  if (!molecule) return false;
  bool result = true;
  std::vector<std::int32_t> savedClasses;
  std::vector<std::int32_t> savedMarks;
  molecule->TagToDynArray(kMarkClassTag, savedClasses);
  molecule->TagToDynArray(kRankMarkTag, savedMarks);
  molecule->ClearTag(kMarkClassTag);
  for (int atom = 1; atom <= molecule->Count(); ++atom) molecule->SetAtomTag(atom, kRankMarkTag, atom);
  {
    RestoreMode mode;
    for (const TJCAMPStereoCenterInfo& info : centres) {
      int code = info.Descriptor == kDescriptorP   ? restore_code::kCentreMinus
                 : info.Descriptor == kDescriptorM ? restore_code::kCentrePlus
                                                   : 0;
      if (code == 0) result = false;
      try {
        TRSStereoCenter centre(*molecule, code, info.Atom);
        if (!centre.Apply(StereoDirectionSign(code), 0)) result = false;
      } catch (const EFail&) {
        result = false;
      }
    }
    for (const TJCAMPStereoPairInfo& info : pairs) {
      int code = info.Descriptor == kDescriptorP   ? restore_code::kSameSide
                 : info.Descriptor == kDescriptorM ? restore_code::kOpposite
                                                   : 0;
      if (code == 0) result = false;
      try {
        TSGStereoBond bond(*molecule, code, info.Atom1);
        if (!bond.Apply()) result = false;
      } catch (const EFail&) {
        result = false;
      }
    }
  }
  for (int atom = 1; atom <= molecule->Count(); ++atom) {
    TAtom& record = *molecule->Atom(atom);
    record.HasExactCoords = false;
    record.ExactX = static_cast<float>(record.X);
    record.ExactY = static_cast<float>(record.Y);
    record.ExactZ = 0;
  }
  molecule->TagFromArray(kMarkClassTag, savedClasses);
  molecule->TagFromArray(kRankMarkTag, savedMarks);
  return result;
}

}  // namespace ventrolo
