// The hierarchical digraph of the sequence rules and the ranking of ligands on it.
#include "chem/stereo/cip_digraph.h"

#include <algorithm>

#include "chem/elements/element_table.h"
#include "chem/elements/isotope_data.h"
#include "chem/molecule/bond_code.h"
#include "chem/molecule/molecule.h"
#include "chem/stereo/stereo_engine.h"

namespace ventrolo {
namespace {

// Rule levels in the order the comparisons apply them.
constexpr int kRuleAtomicNumber = 1;  // 1a
constexpr int kRuleRootDistance = 2;  // 1b
constexpr int kRuleMass = 3;          // 2
constexpr int kRuleCisTrans = 4;      // 3
constexpr int kRuleStereogenic = 5;   // 4a
constexpr int kRuleLikeUnlike = 6;    // 4b
constexpr int kRulePseudo = 7;        // 4c
constexpr int kRuleMirror = 8;        // 5
// Not a rule of its own: the order that rule 4b gives branches that the earlier rules leave equal, those
// that hold the letter of the reference descriptor first.
constexpr int kRuleLikeReference = 9;
static_assert(kRuleMirror == 8, "CompareDeep's last rule is rule 5");

// Descriptors of centres inside branches.
constexpr int kAuxNone = 0;
constexpr int kAuxS = 1;
constexpr int kAuxR = 2;
constexpr int kAuxPseudoS = 3;
constexpr int kAuxPseudoR = 4;

/// Nodes a ranking may make: generous for any real structure, a bound for cages and dense fused systems
/// whose digraphs grow with the number of paths.
constexpr std::size_t kBaseBudget = 200000;
constexpr std::size_t kBudgetPerAtom = 200;
/// Branch lists one ranking may look at, per node of its budget: walks over nodes already made (the
/// digraph seen from the centres inside branches) are bounded too.
constexpr std::size_t kVisitsPerNode = 20;

/// Higher values rank first: -1 when a's value is the higher.
template <typename T>
int Higher(T a, T b) {
  return a > b ? -1 : a < b ? 1 : 0;
}

/// Sets a flag for the life of the guard and then gives it back its value, also when the work budget ends
/// a ranking by an exception.
class TKeep {
 public:
  TKeep(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~TKeep() { flag_ = saved_; }
  TKeep(const TKeep&) = delete;
  TKeep& operator=(const TKeep&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

/// 2 for a chirality centre, 1 for a pseudo-asymmetric one, 0 for none.
int AuxClass(int aux) { return aux == kAuxS || aux == kAuxR ? 2 : aux == kAuxPseudoS || aux == kAuxPseudoR ? 1 : 0; }
/// 2 for R or r, 1 for S or s.
int AuxLetter(int aux) { return aux == kAuxR || aux == kAuxPseudoR ? 2 : aux == kAuxS || aux == kAuxPseudoS ? 1 : 0; }

}  // namespace

TCipDigraph::TCipDigraph(const TMolecule& molecule, const TCipGeometry& geometry)
    : molecule_(molecule),
      geometry_(geometry),
      budget_(kBaseBudget + kBudgetPerAtom * static_cast<std::size_t>(molecule.Count())),
      elements_(static_cast<std::size_t>(molecule.Count()) + 1, nullptr),
      masses_(static_cast<std::size_t>(molecule.Count()) + 1, 0),
      doubleBondEnds_(static_cast<std::size_t>(molecule.Count()) + 1, false),
      crossConjugated_(static_cast<std::size_t>(molecule.Count()) + 1, false) {
  // The elements are looked up once, so that the ranking compares numbers only.
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    const TAtom& record = *molecule.Atom(atom);
    const TElement* element = FindElement(record.Symbol, false);
    elements_[static_cast<std::size_t>(atom)] = element;
    for (const TNeighbourEntry& entry : record.Neighbours) {
      if (entry.IsOccupied() && geometry.IsDefinedDoubleBond(atom, entry.Atom))
        doubleBondEnds_[static_cast<std::size_t>(atom)] = true;
    }
    crossConjugated_[static_cast<std::size_t>(atom)] = IsCrossConjugated(atom);
    // Rule 2 compares masses: a labelled atom weighs as its isotope, an unlabelled one as the element's
    // natural mixture, so that oxygen-16 ranks below plain oxygen and oxygen-17 above it.
    masses_[static_cast<std::size_t>(atom)] = record.Isotope > 0 ? IsotopeMass(element, record.Isotope)
                                              : element          ? element->Weight
                                                                 : 0;
  }
}

int TCipDigraph::AtomicNumberOfAtom(int atom) const {
  const TElement* element = elements_[static_cast<std::size_t>(atom)];
  return element ? element->AtomicNumber : 0;
}

void TCipDigraph::Reset(int rootAtom) {
  nodes_.clear();
  order_.clear();
  turned_.clear();
  visits_ = 0;
  rankingLigands_ = false;
  reference_ = 0;
  ceiling_ = 0;
  AddNode(rootAtom, -1, false, 0);
}

int TCipDigraph::AddNode(int atom, int parent, bool duplicate, int rootDistance, bool lonePair) {
  if (nodes_.size() >= budget_) throw BudgetExceeded{};
  Node node;
  node.Atom = atom;
  node.Parent = parent;
  node.Depth = parent < 0 ? 0 : nodes_[static_cast<std::size_t>(parent)].Depth + 1;
  node.RootDistance = duplicate ? rootDistance : node.Depth;
  node.Duplicate = duplicate;
  if (atom == 0) {
    node.AtomicNumber = lonePair ? 0 : 1;
    node.Mass = lonePair ? 0 : 1.008;
  } else {
    node.AtomicNumber = AtomicNumberOfAtom(atom);
    node.Mass = masses_[static_cast<std::size_t>(atom)];
  }
  nodes_.push_back(node);
  return static_cast<int>(nodes_.size()) - 1;
}

int TCipDigraph::PathDepth(int node, int atom) const {
  for (int n = node; n >= 0; n = nodes_[static_cast<std::size_t>(n)].Parent) {
    if (nodes_[static_cast<std::size_t>(n)].Atom == atom) return nodes_[static_cast<std::size_t>(n)].Depth;
  }
  return -1;
}

bool TCipDigraph::IsDipolarBond(int a, int b) const {
  // Sulfoxides, sulfones, phosphine oxides and the like count in their charge-separated form X+-O-: the
  // double bond to a chalcogen of a hypervalent atom adds no duplicates.
  auto hypervalent = [this](int atom) {
    const TAtom& record = *molecule_.Atom(atom);
    const int z = AtomicNumberOfAtom(atom);
    int valence = record.HCount;
    for (const TNeighbourEntry& entry : record.Neighbours) {
      if (entry.IsOccupied()) valence += std::min(EntryBondOrder(entry.Code), 3);
    }
    if (z == 16 || z == 34 || z == 52) return valence > 2;
    if (z == 15 || z == 33) return valence > 3;
    return false;
  };
  auto chalcogen = [this](int atom) {
    const int z = AtomicNumberOfAtom(atom);
    return z == 8 || z == 16 || z == 34 || z == 52;
  };
  return (chalcogen(b) && hypervalent(a)) || (chalcogen(a) && hypervalent(b));
}

int TCipDigraph::AromaticDoubleBonds(int atom) const {
  int doubles = 0;
  for (const TNeighbourEntry& entry : molecule_.Atom(atom)->Neighbours) {
    if (entry.IsOccupied() && entry.Aromatic && EntryBondOrder(entry.Code) == 2) ++doubles;
  }
  return doubles;
}

void TCipDigraph::Expand(int node) {
  if (nodes_[static_cast<std::size_t>(node)].Expanded) return;
  const Node self = nodes_[static_cast<std::size_t>(node)];
  std::vector<int> children;
  if (!self.Duplicate && self.Atom != 0) {
    const int parentAtom = self.Parent >= 0 ? nodes_[static_cast<std::size_t>(self.Parent)].Atom : 0;
    bool parentSeen = false;
    double ringPartners = 0;
    double ringPartnerNumbers = 0;
    const TAtom& record = *molecule_.Atom(self.Atom);
    for (const TNeighbourEntry& entry : record.Neighbours) {
      if (!entry.IsOccupied() || !molecule_.IsValidAtom(entry.Atom)) continue;
      int order = EntryBondOrder(entry.Code);
      if (order == 0) continue;
      if (order > 3) order = 1;
      const int neighbour = entry.Atom;
      if (order == 2 && IsDipolarBond(self.Atom, neighbour)) order = 1;
      if (entry.Aromatic) {
        // Inside an aromatic ring the drawn double bonds give way to the one averaged duplicate below.
        order = 1;
        if (AromaticDoubleBonds(neighbour) > 0) {
          ringPartners += 1;
          ringPartnerNumbers += AtomicNumberOfAtom(neighbour);
        }
      }
      if (self.Parent >= 0 && neighbour == parentAtom && !parentSeen) {
        // The bond back to the parent: only the duplicates of its higher order.
        parentSeen = true;
        for (int k = 1; k < order; ++k) children.push_back(AddNode(neighbour, node, true, self.Depth - 1));
        continue;
      }
      if (const int depth = PathDepth(node, neighbour); depth >= 0) {
        // A ring closure: the atom is already on the path and comes back as a duplicate.
        for (int k = 0; k < order; ++k) children.push_back(AddNode(neighbour, node, true, depth));
        continue;
      }
      children.push_back(AddNode(neighbour, node, false, 0));
      for (int k = 1; k < order; ++k) children.push_back(AddNode(neighbour, node, true, self.Depth + 1));
    }
    if (ringPartners > 0 && AromaticDoubleBonds(self.Atom) > 0) {
      const int duplicate = AddNode(self.Atom, node, true, self.Depth + 1);
      nodes_[static_cast<std::size_t>(duplicate)].AtomicNumber = ringPartnerNumbers / ringPartners;
      children.push_back(duplicate);
    }
    for (int k = 0; k < record.HCount; ++k) children.push_back(AddNode(0, node, false, 0));
  }
  Node& expanded = nodes_[static_cast<std::size_t>(node)];
  expanded.Expanded = true;
  expanded.FirstChild = static_cast<int>(order_.size());
  expanded.ChildCount = static_cast<int>(children.size());
  order_.insert(order_.end(), children.begin(), children.end());
}

void TCipDigraph::SortViews(std::vector<View>& views, bool ligands) {
  const int saved = decidedRule_;
  const TKeep keepRanking(rankingLigands_, ligands);
  for (std::size_t i = 1; i < views.size(); ++i) {
    for (std::size_t j = i; j > 0 && CompareDeep(views[j], views[j - 1]) < 0; --j) std::swap(views[j], views[j - 1]);
  }
  decidedRule_ = saved;
}

std::vector<TCipDigraph::View> TCipDigraph::Children(const View& view) {
  if (++visits_ > kVisitsPerNode * budget_) throw BudgetExceeded{};
  const int node = view.Node;
  Expand(node);
  const Node& record = nodes_[static_cast<std::size_t>(node)];
  const int first = record.FirstChild;
  const int count = record.ChildCount;
  std::vector<View> views;
  // Below a node, every centre lies deeper than its children, so while no descriptor above them is held
  // back (see AuxOf) their order is the same for every ranking and is kept in place.
  if (view.From < 0 && record.Depth + 1 > ceiling_) {
    for (int k = 0; k < count; ++k) views.push_back({order_[static_cast<std::size_t>(first + k)], -1, view.Depth + 1});
    if (!record.Sorted) {
      // The comparisons unfold further nodes and grow order_, so the children are sorted in a copy.
      SortViews(views, false);
      for (int k = 0; k < count; ++k)
        order_[static_cast<std::size_t>(first + k)] = views[static_cast<std::size_t>(k)].Node;
      nodes_[static_cast<std::size_t>(node)].Sorted = true;
    }
    return views;
  }
  const TTurnKey key{node, view.From, ceiling_};
  if (auto found = turned_.find(key); found != turned_.end()) {
    views = found->second;
    for (View& child : views) child.Depth = view.Depth + 1;
    return views;
  }
  for (int k = 0; k < count; ++k) {
    const int child = order_[static_cast<std::size_t>(first + k)];
    if (child != view.From) views.push_back({child, -1, view.Depth + 1});
  }
  if (const int parent = record.Parent; view.From >= 0 && parent >= 0) {
    views.push_back({parent, node, view.Depth + 1});
  }
  SortViews(views, false);
  turned_[key] = views;
  return views;
}

bool TCipDigraph::IsCrossConjugated(int atom) const {
  int conjugated = 0;
  for (const TNeighbourEntry& entry : molecule_.Atom(atom)->Neighbours) {
    if (!entry.IsOccupied() || !molecule_.IsValidAtom(entry.Atom) || EntryBondOrder(entry.Code) == 2) continue;
    for (const TNeighbourEntry& next : molecule_.Atom(entry.Atom)->Neighbours) {
      if (next.IsOccupied() && next.Atom != atom && (EntryBondOrder(next.Code) == 2 || next.Aromatic)) {
        ++conjugated;
        break;
      }
    }
  }
  return conjugated >= 2;
}

int TCipDigraph::CisTransOf(int node) {
  Node& record = nodes_[static_cast<std::size_t>(node)];
  if (record.Depth <= ceiling_) return 0;
  if (record.CisTrans >= 0) return record.CisTrans;
  record.CisTrans = 0;
  if (node == 0 || record.Duplicate || record.Atom == 0 || !doubleBondEnds_[static_cast<std::size_t>(record.Atom)])
    return 0;
  const int atom = record.Atom;
  const int parent = record.Parent;
  Expand(node);  // may move the nodes: record is not used below
  const int first = nodes_[static_cast<std::size_t>(node)].FirstChild;
  const int count = nodes_[static_cast<std::size_t>(node)].ChildCount;
  int partner = -1;
  for (int k = 0; k < count && partner < 0; ++k) {
    const int child = order_[static_cast<std::size_t>(first + k)];
    const Node& candidate = nodes_[static_cast<std::size_t>(child)];
    if (!candidate.Duplicate && candidate.Atom != 0 && geometry_.IsDefinedDoubleBond(atom, candidate.Atom))
      partner = child;
  }
  if (partner < 0) return 0;
  const int partnerAtom = nodes_[static_cast<std::size_t>(partner)].Atom;
  // A double bond at an atom between two other double bonds (exocyclic to a quinoid ring, as in the dyes
  // drawn in one of their forms) belongs to a conjugated system that another of its forms moves: inside
  // branches it tells no side from the other.
  if (crossConjugated_[static_cast<std::size_t>(atom)] || crossConjugated_[static_cast<std::size_t>(partnerAtom)])
    return 0;
  // The ligands of each end other than the double bond and its duplicates: at the near end its other
  // children and the branch toward the root, at the far end the partner's children.
  std::vector<View> near;
  for (int k = 0; k < count; ++k) {
    const int child = order_[static_cast<std::size_t>(first + k)];
    const Node& ligand = nodes_[static_cast<std::size_t>(child)];
    if (child != partner && !(ligand.Duplicate && ligand.Atom == partnerAtom)) near.push_back({child, -1, 1});
  }
  near.push_back({parent, node, 1});
  Expand(partner);
  std::vector<View> far;
  const int farFirst = nodes_[static_cast<std::size_t>(partner)].FirstChild;
  const int farCount = nodes_[static_cast<std::size_t>(partner)].ChildCount;
  for (int k = 0; k < farCount; ++k) {
    const int child = order_[static_cast<std::size_t>(farFirst + k)];
    const Node& ligand = nodes_[static_cast<std::size_t>(child)];
    if (!(ligand.Duplicate && ligand.Atom == atom)) far.push_back({child, -1, 1});
  }
  if (far.empty()) return 0;
  const int saved = decidedRule_;
  const int savedCeiling = ceiling_;
  ceiling_ = nodes_[static_cast<std::size_t>(node)].Depth;
  int mirrorEnds = 0;
  auto highest = [this, &mirrorEnds](std::vector<View> ligands) {
    if (ligands.size() == 1) return nodes_[static_cast<std::size_t>(ligands.front().Node)].Atom;
    const TCipRanking ranking = RankViews(std::move(ligands));
    if (ranking.DecidedBy == TCipRule::kUndecided) return 0;
    mirrorEnds += ranking.DecidedBy == TCipRule::kMirrorBranches ? 1 : 0;
    return ranking.Ligands.front();
  };
  const int topNear = highest(std::move(near));
  const int topFar = topNear == 0 ? 0 : highest(std::move(far));
  ceiling_ = savedCeiling;
  decidedRule_ = saved;
  const int side = geometry_.DoubleBondSideOf(atom, partnerAtom, topNear, topFar);
  if (side == 0) return 0;
  Node& result = nodes_[static_cast<std::size_t>(node)];
  if (mirrorEnds == 1) {
    // seqcis counts as R, seqtrans as S.
    result.Aux = static_cast<std::int8_t>(side > 0 ? kAuxR : kAuxS);
    return 0;
  }
  result.CisTrans = static_cast<std::int8_t>(side > 0 ? 2 : 1);
  return result.CisTrans;
}

int TCipDigraph::AuxOf(int node) {
  Node& record = nodes_[static_cast<std::size_t>(node)];
  // Descriptors are found from the leaves toward the root: while a centre is being ranked, the centres
  // no deeper than it count as none, so that each descriptor is the same whichever asked for it first.
  if (record.Depth <= ceiling_) return kAuxNone;
  if (record.Aux >= 0) return record.Aux;
  record.Aux = kAuxNone;  // also what a centre reads of itself while it is being ranked
  if (node == 0 || record.Duplicate || record.Atom == 0) return kAuxNone;
  if (!geometry_.IsDefinedCentre(record.Atom)) {
    // A double bond whose ends are told apart by R before S at one end only has a descriptor that a mirror
    // image turns round, like a centre's: it is found with rule 3's and kept as the node's.
    CisTransOf(node);
    return nodes_[static_cast<std::size_t>(node)].Aux;
  }
  const int atom = record.Atom;
  const int parent = record.Parent;
  std::vector<View> ligands;
  Expand(node);
  const int first = nodes_[static_cast<std::size_t>(node)].FirstChild;
  const int count = nodes_[static_cast<std::size_t>(node)].ChildCount;
  for (int k = 0; k < count; ++k) ligands.push_back({order_[static_cast<std::size_t>(first + k)], -1, 1});
  ligands.push_back({parent, node, 1});
  if (ligands.size() == 3) ligands.push_back({AddNode(0, node, false, 0, true), -1, 1});
  if (ligands.size() != 4) return kAuxNone;
  const int saved = decidedRule_;
  const int savedCeiling = ceiling_;
  ceiling_ = nodes_[static_cast<std::size_t>(node)].Depth;
  const TCipRanking ranking = RankViews(std::move(ligands));
  ceiling_ = savedCeiling;
  decidedRule_ = saved;
  if (ranking.DecidedBy == TCipRule::kUndecided) return kAuxNone;
  const int sign = geometry_.ChiralitySignOf(atom, ranking.Ligands);
  const bool pseudo = ranking.DecidedBy == TCipRule::kMirrorBranches;
  const int aux = sign > 0 ? (pseudo ? kAuxPseudoS : kAuxS) : sign < 0 ? (pseudo ? kAuxPseudoR : kAuxR) : kAuxNone;
  nodes_[static_cast<std::size_t>(node)].Aux = static_cast<std::int8_t>(aux);
  return aux;
}

int TCipDigraph::CompareByRule(const View* a, const View* b, int rule) {
  if (!a && !b) return 0;
  if (!a || !b) {
    // A missing branch counts as a phantom atom: lowest by atomic number, otherwise no difference.
    if (rule != kRuleAtomicNumber) return 0;
    const int present = nodes_[static_cast<std::size_t>((a ? a : b)->Node)].AtomicNumber;
    return present == 0 ? 0 : a ? -1 : 1;
  }
  const Node& x = nodes_[static_cast<std::size_t>(a->Node)];
  const Node& y = nodes_[static_cast<std::size_t>(b->Node)];
  switch (rule) {
    case kRuleAtomicNumber:
      return Higher(x.AtomicNumber, y.AtomicNumber);
    case kRuleRootDistance:
      return Higher(-(x.Duplicate ? x.RootDistance : a->Depth), -(y.Duplicate ? y.RootDistance : b->Depth));
    case kRuleMass:
      return Higher(x.Mass, y.Mass);
    case kRuleCisTrans:
      return Higher(CisTransOf(a->Node), CisTransOf(b->Node));
    case kRuleStereogenic:
      return Higher(AuxClass(AuxOf(a->Node)), AuxClass(AuxOf(b->Node)));
    case kRuleLikeReference: {
      auto like = [this](int node) {
        const int aux = AuxOf(node);
        return AuxClass(aux) == 2 && AuxLetter(aux) == reference_ ? 1 : 0;
      };
      return Higher(like(a->Node), like(b->Node));
    }
    case kRulePseudo:
    case kRuleMirror: {
      const int auxA = AuxOf(a->Node);
      const int auxB = AuxOf(b->Node);
      const int wanted = rule == kRulePseudo ? 1 : 2;
      if (AuxClass(auxA) != wanted || AuxClass(auxB) != wanted) return 0;
      return Higher(AuxLetter(auxA), AuxLetter(auxB));
    }
    default:
      return 0;
  }
}

int TCipDigraph::CompareBranches(const View& a, const View& b, int rule) {
  if (const int c = CompareByRule(&a, &b, rule)) return c;
  if (rule == kRuleLikeUnlike) return CompareLikeUnlike(a, b);
  std::vector<View> first{a};
  std::vector<View> second{b};
  for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) {
    const std::vector<View> childrenA = Children(first[i]);
    const std::vector<View> childrenB = Children(second[i]);
    for (std::size_t k = 0; k < std::max(childrenA.size(), childrenB.size()); ++k) {
      const View* x = k < childrenA.size() ? &childrenA[k] : nullptr;
      const View* y = k < childrenB.size() ? &childrenB[k] : nullptr;
      if (const int c = CompareByRule(x, y, rule)) return c;
    }
    first.insert(first.end(), childrenA.begin(), childrenA.end());
    second.insert(second.end(), childrenB.begin(), childrenB.end());
  }
  return 0;
}

std::vector<int> TCipDigraph::ReferenceLetters(const View& view) {
  // The reference of a branch is the descriptor of its highest-ranked centre: the first met in
  // hierarchical order. Centres of the same sphere that rules 1 to 3 cannot rank below it, all along their
  // paths, are candidates as well, and each of their letters is tried.
  struct Entry {
    View Item;
    int Parent;
  };
  std::vector<Entry> queue{{view, -1}};
  int first = -1;
  std::vector<int> letters;
  auto tied = [&](int x, int y) {
    for (; x != y && x >= 0 && y >= 0;
         x = queue[static_cast<std::size_t>(x)].Parent, y = queue[static_cast<std::size_t>(y)].Parent) {
      if (CompareDeep(queue[static_cast<std::size_t>(x)].Item, queue[static_cast<std::size_t>(y)].Item,
                      kRuleCisTrans) != 0)
        return false;
    }
    return x == y;
  };
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const View item = queue[i].Item;
    if (first >= 0 && item.Depth > queue[static_cast<std::size_t>(first)].Item.Depth) break;
    if (const int aux = AuxOf(item.Node); AuxClass(aux) == 2) {
      const int letter = AuxLetter(aux);
      if (first < 0) {
        first = static_cast<int>(i);
        letters.push_back(letter);
      } else if (std::find(letters.begin(), letters.end(), letter) == letters.end() &&
                 tied(first, static_cast<int>(i))) {
        letters.push_back(letter);
      }
    }
    if (first >= 0) continue;
    for (const View& child : Children(item)) queue.push_back({child, static_cast<int>(i)});
  }
  return letters;
}

std::vector<int> TCipDigraph::Pairing(const View& view, int reference) {
  // Every descriptor of a chirality centre paired with the reference, in hierarchical order; among
  // branches that rules 1 to 3 leave equal, those that hold the reference's letter first.
  const int savedReference = reference_;
  reference_ = reference;
  std::vector<int> pairs;
  std::vector<View> queue{view};
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (const int aux = AuxOf(queue[i].Node); AuxClass(aux) == 2) pairs.push_back(AuxLetter(aux) == reference ? 2 : 1);
    std::vector<View> children = Children(queue[i]);
    for (std::size_t begin = 0; begin < children.size();) {
      std::size_t end = begin + 1;
      while (end < children.size() && CompareDeep(children[end - 1], children[end], kRuleCisTrans) == 0) ++end;
      for (std::size_t k = begin + 1; k < end; ++k) {
        for (std::size_t j = k; j > begin && CompareBranches(children[j], children[j - 1], kRuleLikeReference) < 0; --j)
          std::swap(children[j], children[j - 1]);
      }
      begin = end;
    }
    queue.insert(queue.end(), children.begin(), children.end());
  }
  reference_ = savedReference;
  return pairs;
}

std::vector<int> TCipDigraph::BestPairing(const View& view) {
  std::vector<int> best;
  for (const int reference : ReferenceLetters(view)) {
    std::vector<int> pairs = Pairing(view, reference);
    if (best.empty() || std::lexicographical_compare(best.begin(), best.end(), pairs.begin(), pairs.end())) {
      best = std::move(pairs);
    }
  }
  return best;
}

int TCipDigraph::CompareLikeUnlike(const View& a, const View& b) {
  const std::vector<int> first = BestPairing(a);
  const std::vector<int> second = BestPairing(b);
  if (first.empty() || second.empty()) return 0;
  for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
    if (first[i] != second[i]) return Higher(first[i], second[i]);
  }
  return 0;
}

int TCipDigraph::CompareDeep(const View& a, const View& b, int lastRule) {
  for (int rule = kRuleAtomicNumber; rule <= lastRule; ++rule) {
    // Like and unlike pairs are counted for the ligands of the element being ranked only: deeper, the
    // branches are ordered by the other rules.
    if (rule == kRuleLikeUnlike && !rankingLigands_) continue;
    if (const int c = CompareBranches(a, b, rule)) {
      decidedRule_ = rule;
      return c;
    }
  }
  return 0;
}

TCipRanking TCipDigraph::RankViews(std::vector<View> ligands) {
  TCipRanking ranking;
  SortViews(ligands, true);
  const TKeep keepRanking(rankingLigands_, true);
  int highest = 0;
  int mirrorPairs = 0;
  for (std::size_t i = 1; i < ligands.size(); ++i) {
    decidedRule_ = 0;
    if (CompareDeep(ligands[i - 1], ligands[i]) >= 0) return ranking;
    highest = std::max(highest, decidedRule_);
    mirrorPairs += decidedRule_ == kRuleMirror ? 1 : 0;
  }
  for (const View& view : ligands) ranking.Ligands.push_back(nodes_[static_cast<std::size_t>(view.Node)].Atom);
  // Each pair of neighbouring ligands that only R before S tells apart is a pair of mirror-image branches,
  // which a mirror image of the molecule swaps. An odd number of swaps turns the ranked ligands round as
  // the mirror turns the space round, so the descriptor stays (r or s); an even number leaves the ranking
  // as it was, and the descriptor turns like any other (two pairs: R,R > S,S > R,S > S,R).
  ranking.DecidedBy = highest <= kRuleMass       ? TCipRule::kConstitution
                      : highest == kRuleCisTrans ? TCipRule::kDoubleBonds
                      : mirrorPairs % 2 == 0     ? TCipRule::kStereoBranches
                                                 : TCipRule::kMirrorBranches;
  return ranking;
}

TCipRanking TCipDigraph::RankCentre(int atom, bool lonePair) {
  if (!molecule_.IsValidAtom(atom)) return {};
  try {
    Reset(atom);
    Expand(0);
    // The duplicates that a multiple bond hangs at the root belong to that bond, not among the ligands.
    std::vector<View> ligands;
    for (int k = 0; k < nodes_[0].ChildCount; ++k) {
      const int child = order_[static_cast<std::size_t>(k)];
      if (!nodes_[static_cast<std::size_t>(child)].Duplicate) ligands.push_back({child, -1, 1});
    }
    if (lonePair) ligands.push_back({AddNode(0, 0, false, 0, true), -1, 1});
    return RankViews(std::move(ligands));
  } catch (const BudgetExceeded&) {
    return {};
  }
}

TCipRanking TCipDigraph::RankDoubleBondEnd(int end, int partner) {
  if (!molecule_.IsValidAtom(end)) return {};
  try {
    Reset(end);
    Expand(0);
    std::vector<View> ligands;
    for (int k = 0; k < nodes_[0].ChildCount; ++k) {
      const int child = order_[static_cast<std::size_t>(k)];
      if (nodes_[static_cast<std::size_t>(child)].Atom != partner) ligands.push_back({child, -1, 1});
    }
    return RankViews(std::move(ligands));
  } catch (const BudgetExceeded&) {
    return {};
  }
}

}  // namespace ventrolo
