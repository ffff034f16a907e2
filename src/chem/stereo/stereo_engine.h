// Stereo perception of one molecule: the ranking of the ligands of a centre or of a double-bond end by the
// sequence rules, and the descriptors that the ranked ligands and the drawing give.
//
// The ranking unfolds the molecule around the atom into a tree of nodes that is expanded lazily by the
// comparisons: atomic numbers (with duplicates, averaged aromatic duplicates and phantoms), then the
// distance of duplicates from the root, isotopes, and last the descriptors inside the branches (like and
// unlike pairs, then R before S). A centre's chirality sign comes from the positions of its ranked ligands;
// a double bond's configuration from the sides of the highest-ranked ligand of each end.
//
// The engine works on a copy of tags 3 (rank marks) and 4 (descriptor codes) of the molecule and never
// writes the molecule itself; the free functions at the end write tag 4 as the callers expect.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chem/stereo/cip_digraph.h"
#include "chem/stereo/code_element.h"
#include "chem/stereo/stereo_switches.h"

namespace ventrolo {

class TMolecule;
struct TAtom;

/// Descriptor codes of tag 4. The values are stored and exchanged.
namespace stereo_code {
inline constexpr int kNone = 0;
inline constexpr int kCentrePlus = 1;    ///< chirality sign +1: S
inline constexpr int kCentreMinus = 2;   ///< chirality sign -1: R
inline constexpr int kOpposite = 3;      ///< highest-ranked ligands on opposite sides: E
inline constexpr int kSameSide = 4;      ///< highest-ranked ligands on the same side: Z
inline constexpr int kWedgeResultA = 5;  ///< results of the wedge result mode
inline constexpr int kWedgeResultB = 6;
inline constexpr int kRule5Plus = 9;  ///< ligand order decided by R before S: pseudo-asymmetric s
inline constexpr int kRule5Minus = 10;
inline constexpr int kRule4Minus = 11;  ///< ligand order decided by like and unlike pairs
inline constexpr int kRule4Plus = 12;
/// A double bond whose ends' ligands differ only as mirror images: pseudo-asymmetric e and z.
inline constexpr int kPseudoOpposite = 13;
inline constexpr int kPseudoSameSide = 14;
inline constexpr int kUndetermined = 118;
}  // namespace stereo_code

/// Marks whose wide end is at the atom that holds them (seen from the other atom they start there).
bool IsWideEndMark(int mark);
/// The atom carries a stereo mark with its narrow end. Such an atom is defined by its own marks alone: the
/// wide ends of its neighbours' wedges at it belong to those neighbours' centres.
bool HasNarrowEndMark(const TAtom& atom);

/// The descriptor letter of a code: "S", "R", "E", "Z", "s", "r", "e", "z"; empty for codes that name none.
const char* StereoLetterOfCode(int code);

struct TLigandInfo {
  double X = 0, Y = 0, Z = 0;
};
/// Ligands in rank order.
using TLigandsInfo = std::vector<TLigandInfo>;

/// The chirality sign of four ranked ligands: the sign of the determinant in three dimensions, or in two
/// dimensions the signed areas weighted by the heights of the marked ligands; 0 for any other count.
int ChiralitySign(const TLigandsInfo& ligands, bool exactCoords);

/// The switches one ranking reads and sets for the duration of its steps.
struct TRankingState {
  bool UseExactCoords = false;
  bool AllowOpposedMarks = false;
  bool WedgeResultMode = false;
  int ExcludedAtom = 0;  ///< expansion never enters this atom; it is reached only as a duplicate
  bool ExpansionOn = true;
  bool AtomNumberMode = false;  ///< nodes are ordered by atom number instead of chemistry
  bool MarkRuleEarly = false;
  bool MarkRuleLate = false;
  bool MarkRuleDescending = false;
  bool DuplicateLevelRule = true;
  bool DescriptorRulesOn = true;
  bool InDescriptorPass = false;
  bool DecidedByRule4 = false;
  bool DecidedByRule5 = false;
};

class TStereoEngine {
 public:
  /// Reads tags 3 and 4 of the molecule and the process-wide switches.
  explicit TStereoEngine(const TMolecule& molecule, const TStereoOptions& options = DefaultStereoOptions());

  const TMolecule& Molecule() const { return molecule_; }
  TRankingState& State() { return state_; }
  bool UsesExactCoords() const { return state_.UseExactCoords; }

  std::int32_t RankMark(int atom) const;
  void SetRankMark(int atom, std::int32_t value);
  /// Tag 3 of every atom becomes its own number.
  void NumberAtomsInMarkTag();
  std::int32_t DescriptorOf(int atom) const;
  void SetDescriptor(int atom, std::int32_t value);
  void ClearDescriptors();
  const std::vector<std::int32_t>& Descriptors() const { return descriptors_; }

  // The ranking tree.
  /// The root of the tree for the atom with its first sphere.
  std::unique_ptr<TCodeElement> BuildStereoRoot(int atom, bool singleOnly, bool withHydrogens);
  bool CanExpand(const TCodeElement& node) const;
  void Expand(TCodeElement& node);
  /// Hangs the child into the node's children at its place in rank order.
  void AddChild(TCodeElement& node, std::unique_ptr<TCodeElement> child);
  /// The order of two nodes by their own properties: -1 when a ranks higher.
  int CompareCodeNodes(const TCodeElement& a, const TCodeElement& b) const;
  /// The full order, expanding both nodes as far as the comparison needs.
  int Compare(TCodeElement& a, TCodeElement& b);
  /// Breaks the ties that the sorted insertion left; false when two ligands stay equal.
  bool ResolveTies(TCodeElements& children);
  /// Reorders equal children of the root by comparing their branches sphere by sphere.
  void ResolveRootTies(TCodeElement& root);
  int CompareLikeUnlike(TCodeElement& a, TCodeElement& b, bool doubleBondLetters);
  /// The descriptor of the stereo element met at the node, computed once.
  int ComputeDescriptor(TCodeElement& node);
  /// A copy of the tree turned so that the node becomes its root; null when that cannot be done.
  std::unique_ptr<TCodeElement> Reroot(TCodeElement& node);

  // Descriptors.
  void AssignCentreDescriptor(int atom);
  /// At least three non-hydrogen neighbours and ligands that can be ranked fully.
  bool IsRankableCentre(int atom);
  /// All bonds single, none with mark 7, at least one with a stereo mark.
  bool IsWedgedCentre(int atom) const;
  bool IsStereoDoubleBond(int a, int b) const;
  void AssignDoubleBondDescriptor(int a, int b);
  /// a-b is a stereo double bond, or a is a centre.
  bool IsStereoElementBond(int a, int b) const;
  /// Whether the marks make the atom a centre, with the point that stands for an implicit ligand.
  bool IsCentreCandidate(int atom, TLigandInfo& implicitPoint);
  bool IsHeteroStereoCentre(int atom) const;
  /// A neutral nitrogen of three single bonds and no hydrogen whose rings keep its lone pair from turning
  /// over (in an aziridine, or at the head of a bridge): a centre with the lone pair as its fourth ligand.
  bool IsRigidNitrogen(int atom) const;
  /// +1 when the two ligand points lie on the same side of the double bond a=b, -1 when on opposite sides,
  /// 0 when the drawing or the coordinates do not tell.
  int DoubleBondSide(int a, int b, const TLigandInfo& topA, const TLigandInfo& topB) const;
  /// One ligand per child of the root in rank order; implicit ligands at the given point.
  TLigandsInfo LigandsFromRoot(const TCodeElement& root, const TLigandInfo& implicitPoint) const;
  /// The points of the given ligand atoms of a centre in that order; 0 stands at the implicit point.
  TLigandsInfo LigandsOfAtoms(int centre, const std::vector<int>& atoms, const TLigandInfo& implicitPoint) const;

  /// The perception pass: descriptors of every wedged centre and stereo double bond, written into the
  /// engine's tag-4 copy, which is cleared first; in a structure with depth every centre and double bond
  /// that its geometry defines. The ligands are ranked by the sequence rules on the molecule's digraph
  /// (cip_digraph.h); an element they leave undecided gets no descriptor. Tag 3 holds the atom numbers
  /// meanwhile.
  void PerceiveAll();

 private:
  /// A working list of nodes of one sphere, with the phantoms it made.
  struct Sphere {
    std::vector<TCodeElement*> Nodes;
    std::vector<std::unique_ptr<TCodeElement>> Phantoms;
  };
  enum class ListKind { Nodes, Full, Isotopes };

  /// The heavier isotope ranks higher; 0 when a stands for no atom.
  int CompareIsotopes(const TCodeElement& a, const TCodeElement& b) const;
  /// Pairwise from the first item; when all pairs tie, the longer list ranks higher.
  bool ListPrecedes(const std::vector<TCodeElement*>& first, const std::vector<TCodeElement*>& second, ListKind kind);
  int CompareLists(const std::vector<TCodeElement*>& first, const std::vector<TCodeElement*>& second, ListKind kind);
  int CompareChildLists(TCodeElement& a, TCodeElement& b);
  /// The children of the nodes in order; a duplicate contributes phantoms for its parent's other bonds.
  void NextSphere(const std::vector<TCodeElement*>& nodes, Sphere& next) const;
  /// Sphere by sphere without the duplicate-level rule; only when all spheres tie, with it.
  int CompareBranchSets(const std::vector<TCodeElement*>& first, const std::vector<TCodeElement*>& second);
  int CompareSpheresByIsotope(TCodeElement& a, TCodeElement& b);
  bool ContainsStereoElement(const TCodeElement& node) const;
  void ComputeBranchDescriptors(TCodeElement& node);

  const TAtom& AtomRecord(int atom) const;
  /// +1, -1 or 0 for the mark that the atom's entry for the neighbour carries.
  int MarkHeight(int atom, int neighbour) const;
  int WedgeResult(const TCodeElement& root, const TLigandsInfo& ligands) const;
  bool InLargeRing(int a, int b) const;
  /// The double bond lies on a ring of alternating single and double bonds, so that another Kekulé form
  /// moves it (the macrocycle of a porphyrin, an annulene): it fixes no configuration of its own.
  bool InAlternatingRing(int a, int b) const;
  /// The side test of a double bond from the points of the highest-ranked ligand of each end.
  /// pseudo: an end's ligands were told apart only by R before S, so the letter is e or z.
  void AssignDoubleBondSides(int a, int b, const TLigandInfo& topA, const TLigandInfo& topB, bool pseudo = false);
  /// Descriptors from a ranking of the sequence rules; false when the ranking or the geometry decides nothing.
  bool AssignRankedCentre(int atom, const TLigandInfo& implicitPoint, const TCipRanking& ranking);
  void AssignRankedDoubleBond(int a, int b, const TCipRanking& atA, const TCipRanking& atB);
  bool SubstituentsOnBothSides(int a, int b) const;

  const TMolecule& molecule_;
  TStereoOptions options_;
  TRankingState state_;
  std::vector<std::int32_t> rankMarks_;
  std::vector<std::int32_t> descriptors_;
};

/// Descriptor codes of every atom (entry a for atom a; entry 0 unused) by the perception pass.
std::vector<std::int32_t> PerceiveStereoDescriptors(const TMolecule& molecule,
                                                    const TStereoOptions& options = DefaultStereoOptions());

// The operations as the molecule's callers use them: they write tag 4 of the molecule.
void AssignCentreDescriptor(TMolecule& molecule, int atom);
void AssignDoubleBondDescriptor(TMolecule& molecule, int a, int b);
bool IsRankableCentre(const TMolecule& molecule, int atom);
bool IsWedgedCentre(const TMolecule& molecule, int atom);
bool IsStereoDoubleBond(const TMolecule& molecule, int a, int b);
/// Tag 3 of every atom becomes its own number.
void NumberAtomsInMarkTag(TMolecule& molecule);

}  // namespace ventrolo
