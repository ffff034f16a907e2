// A molecule drawn as a search pattern. Beyond its atoms and bonds it carries query atoms (any atom, a
// heteroatom, element lists), query bonds (negative codes: any, chain, ring, aromatic, single or double,
// single or aromatic, double or aromatic), hydrogen-count queries in tag 5 (-1 any, 0 none, n at least n) and atom
// marks (a marked atom matches only atoms with at most two aromatic bonds). The substructure match hands its atom and
// bond tests to the pattern when the pattern is a query.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chem/molecule/molecule.h"
#include "chem/query/query_atom.h"

namespace ventrolo {

class TSDFMolecule;
class TOldEdMolecule;
class TEdMolecule;

/// Query bond codes; the values are stored.
namespace query_bond {
inline constexpr std::int32_t kAny = -1;
inline constexpr std::int32_t kChain = -2;
inline constexpr std::int32_t kRing = -3;
inline constexpr std::int32_t kAromatic = -4;
inline constexpr std::int32_t kSingleOrDouble = -5;
inline constexpr std::int32_t kDoubleNotAromatic = -6;
inline constexpr std::int32_t kSingle = -7;
inline constexpr std::int32_t kSingleOrAromatic = bond_code::kQuerySingleOrAromatic;
inline constexpr std::int32_t kDoubleOrAromatic = bond_code::kQueryDoubleOrAromatic;
}  // namespace query_bond

/// The atom tag of the hydrogen-count query, and its values.
inline constexpr int kHCountQueryTag = 5;
inline constexpr std::int32_t kAnyHydrogens = -1;
inline constexpr std::int32_t kNoHydrogens = 0;
/// The atom tag that holds the number of the atom in the molecule the query was built from.
inline constexpr int kSourceAtomTag = 6;

class TQueryMolecule : public TMolecule {
 public:
  TQueryMolecule();
  ~TQueryMolecule() override;

  /// A copy with the query features; a null source gives an empty query.
  static std::unique_ptr<TQueryMolecule> CreateCopy(const TQueryMolecule* source);
  /// A query of any molecule: no query atoms, every hydrogen count free; then the explicit hydrogens
  /// folded and the stereo bonds scanned as asked.
  static std::unique_ptr<TQueryMolecule> CreateFromMolecule(const TMolecule& source, bool scanStereo, bool foldH);
  // Exchange with SD records: the standard query features of the molfile (A, AH, Q and L atoms, atom
  // lists, aliases, no-hydrogen fields) and the program's own data items, which carry every feature.
  /// The query of an SD molecule; with foldH its explicit hydrogens are folded unless counts were read.
  static std::unique_ptr<TQueryMolecule> CreateFromSDF(const TSDFMolecule& molecule, bool foldH);
  /// The same with aromatic bonds written out as alternating single and double bonds.
  static std::unique_ptr<TQueryMolecule> CreateFromSDFKekule(const TSDFMolecule& molecule, bool foldH);
  void ReadQueryFromSDF(const TSDFMolecule& molecule, bool foldH);
  /// Rebuilds the molecule's record (keeping its data items) and writes the query features into it: in the
  /// molfile's own terms (mdlForm) or as the program's data items.
  void WriteQueryToSDF(TSDFMolecule& molecule, bool mdlForm) const;

  // Exchange with the drawn structure's molecule: query texts ("H0", "nH>" + n) and element lists.
  static std::unique_ptr<TQueryMolecule> CreateFromEdMolecule(const TEdMolecule& editor, bool foldH);
  void ExportToEdMolecule(TEdMolecule* editor, bool skipHCounts) const;

  /// The stream form; raises EFail or EBaseStream for a damaged stream.
  static std::unique_ptr<TQueryMolecule> CreateFromStream(TBaseStream& stream);
  void StoreQuery(TBaseStream& stream, bool extended) const;

  // Query features.
  const TQueryAtom* GetQueryAtom(int atom) const { return QueryAtoms.Find(atom); }
  std::int32_t GetHCountQuery(int atom) const { return GetAtomTag(atom, kHCountQueryTag); }
  std::uint8_t GetAtomMark(int atom) const;
  void SetAtomMark(int atom, std::uint8_t value);
  bool HasAtomMarks() const { return !AtomMarks.empty(); }
  /// Explicit hydrogen atoms become hydrogen-count queries of their neighbours; at most once.
  void FoldExplicitHydrogens();
  void ScanStereoBonds();
  /// Whether the atom could still take a hydrogen; true outside the molecule and for query atoms.
  bool CanTakeHydrogen(int atom, bool countHQuery) const;
  virtual bool CanFoldHydrogen(int atom) const;
  /// Called before atoms are deleted, with the map old to new number.
  virtual void AtomsRenumbered(const AtomMap& map);

  // The tests the substructure match hands to a query pattern (this molecule).
  bool MatchAtom(const TMolecule& target, const TAtom& targetAtom, const TAtom& patternAtom) const;
  bool MatchBond(const TMolecule& target, const TAtom& targetAtom, int targetEntry, int patternEntry,
                 const TAtom& patternAtom) const;
  /// Tag 5 and marks equal, and query atoms alike; against a plain molecule the plain test.
  bool QueryAtomsEquivalent(const TAtom& atom, const TAtom& other, const TMolecule& otherMolecule) const;

  // The molecule's operations with the query features.
  bool AtomSymbolIs(int atom, std::string_view text) const override;
  std::unique_ptr<TMolecule> Clone() const override;
  bool AppendMolecule(const TMolecule& source, AtomMap* map = nullptr) override;
  void RenumberForPack(const AtomMap& map) override;
  bool IsEqualTo(TMolecule& other, bool withStereo) override;
  bool IsQuery() const override { return true; }
  bool HasNegativeBondCodes() const override;
  bool IsTerminalAtom(int atom) const override;
  void Normalize(NormalizeOptions options) override;

  std::vector<std::uint8_t> AtomMarks;
  TQueryAtoms QueryAtoms;
  bool HasStereoBonds = false;
  bool StreamFlag = false;
  bool HasH0 = false;
  bool HFolded = false;

 private:
  void RebuildCache() const;
  /// The atom an explicit hydrogen folds into: its only neighbour, when the bond carries no stereo mark
  /// and the neighbour is no metal; 0 when it stays an atom. A hydrogen that bridges two atoms belongs
  /// to neither and stays, so that the pattern keeps its bonds.
  int FoldTarget(int hydrogen) const;

  mutable std::vector<std::int32_t> hCountCache_;
  mutable bool cacheValid_ = false;
  mutable bool hasMarks_ = false;
};

/// The query's view of a target atom's hydrogens: implicit ones and hydrogen neighbours.
int TargetHydrogens(const TMolecule& target, const TAtom& atom);

}  // namespace ventrolo
