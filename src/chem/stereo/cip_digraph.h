// Ranking of the ligands of a stereo element by the sequence rules on the hierarchical digraph of the
// molecule rooted at the element's atom. Ring closures and multiple bonds add duplicated atoms; the digraph
// is unfolded lazily and compared sphere by sphere, each node's branches in their own rank order, so the
// search goes only as deep as the ligands need and never deeper than the molecule allows.
//
// An aromatic ring atom gets one duplicate whatever Kekulé form was drawn, with the mean atomic number of the
// ring neighbours that could carry its double bond, so that both forms of a ring rank alike.
//
// The rules in order: 1a atomic number, 1b root distance of duplicated atoms, 2 mass (a labelled atom's
// isotope against the natural mixture), 3 seqcis before seqtrans, 4a stereogenic before not, 4b like before
// unlike pairs, each branch against its own reference descriptor, 4c r before s, 5 R before S. A centre met
// inside a branch gets its descriptor from the same digraph turned to hang from that centre, so that the
// branch toward the root is one of its ligands; a double bond inside a branch is seqcis or seqtrans by the
// digraph's own ranking at its two ends. Those descriptors are found from the leaves toward the root: a
// centre being ranked sees those no deeper than itself as none, so that no descriptor depends on which
// comparison asked for it first. A ranking that needs more nodes, or more visits of them, than its budget
// gives up, and its element gets no descriptor.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ventrolo {

class TMolecule;
struct TElement;

/// The rule that decided a ranking; kUndecided when two ligands stay equal or the work budget ran out.
enum class TCipRule {
  kConstitution,    ///< rules 1a, 1b and 2
  kDoubleBonds,     ///< rule 3
  kStereoBranches,  ///< rule 4, or rule 5 for an even number of mirror-image pairs of ligands
  kMirrorBranches,  ///< rule 5 for an odd number of such pairs: the centre is pseudo-asymmetric
  kUndecided
};

struct TCipRanking {
  /// Ligand atoms from the highest-ranked on; 0 stands for an implicit hydrogen or a lone pair.
  std::vector<int> Ligands;
  /// The highest rule that two neighbouring ligands needed.
  TCipRule DecidedBy = TCipRule::kUndecided;
};

/// What the digraph asks of the drawing about centres met inside branches.
class TCipGeometry {
 public:
  virtual ~TCipGeometry() = default;
  /// The atom is a centre whose configuration the drawing or the coordinates define.
  virtual bool IsDefinedCentre(int atom) const = 0;
  /// The chirality sign of the centre with its ligand atoms in rank order (0 for its implicit ligand):
  /// +1 for S, -1 for R, 0 when the geometry says nothing.
  virtual int ChiralitySignOf(int atom, const std::vector<int>& ranked) const = 0;
  /// a=b is a double bond whose configuration the drawing or the coordinates define.
  virtual bool IsDefinedDoubleBond(int a, int b) const = 0;
  /// +1 when ligand atom la of a and lb of b lie on the same side of the double bond a=b, -1 when on
  /// opposite sides, 0 when the geometry says nothing.
  virtual int DoubleBondSideOf(int a, int b, int la, int lb) const = 0;
};

class TCipDigraph {
 public:
  TCipDigraph(const TMolecule& molecule, const TCipGeometry& geometry);

  /// The ligands of a centre, with a lone pair for a three-ligand sulfur or phosphorus when asked.
  TCipRanking RankCentre(int atom, bool lonePair);
  /// The ligands of one end of a double bond other than the partner.
  TCipRanking RankDoubleBondEnd(int end, int partner);

 private:
  struct Node {
    int Atom = 0;             ///< 0 for an implicit hydrogen or a lone pair
    int Parent = -1;          ///< node index
    int Depth = 0;            ///< distance from the root
    int RootDistance = 0;     ///< for a duplicate, the depth of the atom it stands for
    double AtomicNumber = 0;  ///< averaged for the duplicate of an aromatic ring atom
    bool Duplicate = false;
    bool Expanded = false;
    bool Sorted = false;
    std::int8_t Aux = -1;  ///< descriptor of a centre inside a branch: 0 none, else kAux...; -1 not yet known
    /// A double bond from this node to a child: 2 seqcis, 1 seqtrans, 0 none; -1 not yet known.
    std::int8_t CisTrans = -1;
    double Mass = 0;
    int FirstChild = 0;  ///< into order_
    int ChildCount = 0;
  };
  /// A node seen from one of its neighbours in the tree: from its parent it shows its children; from a
  /// child it shows its other children and its parent. Depth counts from where the view began.
  struct View {
    int Node = 0;
    int From = -1;  ///< the neighbour it is seen from; -1 for the parent (or none at the root)
    int Depth = 0;
  };
  struct BudgetExceeded {};
  static constexpr int kLastRule = 8;

  void Reset(int rootAtom);
  /// 0 for an atom whose symbol is no element.
  int AtomicNumberOfAtom(int atom) const;
  int AddNode(int atom, int parent, bool duplicate, int rootDistance, bool lonePair = false);
  void Expand(int node);
  /// The double bonds that the drawn Kekulé form gives an atom inside its aromatic rings.
  int AromaticDoubleBonds(int atom) const;
  /// A double bond between a hypervalent sulfur or phosphorus and a chalcogen.
  bool IsDipolarBond(int a, int b) const;
  /// The depth of the node on the path from the root to the node that stands for the atom; -1 when none.
  int PathDepth(int node, int atom) const;
  /// The branches of a view in rank order.
  std::vector<View> Children(const View& view);
  /// ligands: the views are the ligands of the element being ranked, for which rule 4b counts pairs.
  void SortViews(std::vector<View>& views, bool ligands);

  int CompareByRule(const View* a, const View* b, int rule);
  int CompareBranches(const View& a, const View& b, int rule);
  /// The rules from 1a to the last in turn; records the rule that decided in decidedRule_.
  int CompareDeep(const View& a, const View& b, int lastRule = kLastRule);
  /// Rule 4b: the like and unlike pairs of both branches, each against its own reference descriptor.
  int CompareLikeUnlike(const View& a, const View& b);
  /// The letters that may serve as the branch's reference descriptor: 2 for R, 1 for S.
  std::vector<int> ReferenceLetters(const View& view);
  /// 2 for each descriptor like the reference, 1 for each unlike one, in hierarchical order.
  std::vector<int> Pairing(const View& view, int reference);
  /// The pairing of the reference that gives the most like pairs first.
  std::vector<int> BestPairing(const View& view);
  TCipRanking RankViews(std::vector<View> ligands);

  /// The descriptor of the centre at a node, ranked in the digraph as seen from that node.
  int AuxOf(int node);
  /// Rule 3 at a node: whether the highest-ranked ligands of a double bond from the node to one of its
  /// children, ranked in the digraph as seen from its two atoms, lie on the same side (2) or not (1).
  int CisTransOf(int node);
  /// Two single-bonded neighbours of the atom carry a double bond each.
  bool IsCrossConjugated(int atom) const;

  const TMolecule& molecule_;
  const TCipGeometry& geometry_;
  std::vector<Node> nodes_;
  std::vector<int> order_;
  /// A node's branches in rank order as seen from a neighbour (-1 for its parent), for one ceiling.
  struct TTurnKey {
    int Node = 0;
    int From = 0;
    int Ceiling = 0;
    bool operator==(const TTurnKey&) const = default;
  };
  struct TTurnKeyHash {
    std::size_t operator()(const TTurnKey& key) const {
      return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.Node)) << 32) ^
                                        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.From)) << 8) ^
                                        static_cast<std::uint32_t>(key.Ceiling));
    }
  };
  std::unordered_map<TTurnKey, std::vector<View>, TTurnKeyHash> turned_;
  /// While a centre inside a branch is ranked, its depth: descriptors of nodes no deeper count as none.
  int ceiling_ = 0;
  int decidedRule_ = 0;
  /// Rule 4b is being applied to the ligands of the element ranked, not to branches deeper down.
  bool rankingLigands_ = false;
  /// The letter that kRuleLikeReference puts first.
  int reference_ = 0;
  std::size_t budget_ = 0;
  std::size_t visits_ = 0;
  /// The element of each atom (entry 0 unused); null where the symbol is none.
  std::vector<const TElement*> elements_;
  /// The mass of each atom by rule 2 (entry 0 unused).
  std::vector<double> masses_;
  /// The atom is an end of a double bond whose configuration is defined (entry 0 unused).
  std::vector<bool> doubleBondEnds_;
  /// The atom lies between two other double bonds by single bonds (entry 0 unused).
  std::vector<bool> crossConjugated_;
};

}  // namespace ventrolo
