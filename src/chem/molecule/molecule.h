// The molecule of the chemistry core: a collection of atom records in which every bond is written twice,
// once in the neighbour table of each of its atoms. Everything that works out chemistry, every molecule
// file format and the editor's conversion read and write molecules through this object.
//
// Atom numbers are 1-based, item indexes 0-based. A number outside 1..N makes a getter answer 0, false,
// null or the empty text and a setter do nothing. Perception is explicit: editing atoms or bonds does not
// update rings, aromatic flags or fragment numbers; the caller perceives again afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/collection.h"
#include "base/stream.h"
#include "chem/molecule/atom.h"
#include "chem/molecule/bond_code.h"
#include "chem/molecule/data/draw_styles.h"
#include "chem/molecule/data/monomers.h"
#include "chem/molecule/data/special_bonds.h"
#include "chem/molecule/data/spread_charges.h"
#include "chem/molecule/mono_pairs.h"

namespace ventrolo {

class TMolConnectionMatrix;
class TMolSearchOptions;
class TMolecule;
class TRing;
class TRings;
class TRingSystems;

/// How `SetBondCode` treats an existing entry for the same neighbour.
enum class BondWrite {
  Add,      ///< always take a free entry (writing a bond twice gives two entries)
  Replace,  ///< rewrite the entry for the neighbour when there is one
};

/// Old atom number -> new atom number, 0 for an atom that does not survive; entry 0 is unused.
using AtomMap = std::vector<std::int32_t>;

/// How `RecodeBondsByRing` treats bonds that already have a ring or chain kind.
struct RecodeOptions {
  bool aromaticToSingle = false;  ///< aromatic bonds become single bonds that keep their aromatic flag
  bool recheckRingKinds = false;  ///< classify ring kinds again too (they may then become chain kinds)
};

/// Rewrites an atom list of the attached data through the map and removes the atoms that do not survive;
/// true when an element changed.
bool RenumberAtomList(TMolDataAtomsList& list, const AtomMap& map);

/// Points the atom's entries at new numbers; a bond to an atom that maps to 0 is cut (its partner gains the
/// hydrogens or the no-charge mark as the switches say). The table is not compacted.
void RenumberAtomNeighbours(TAtom& atom, const AtomMap& map, bool markCuts);

/// How `Normalize` prepares a molecule for comparison.
struct NormalizeOptions {
  bool force = false;     ///< prepare again even when the molecule is prepared
  bool perceive = false;  ///< perceive this molecule and its companions when they have no ring data
};

/// The valence of an atom from its bonds, hydrogens and charge.
int AtomValence(const TAtom& atom);

/// The stereo-centre test of the stereo perception, which installs it at start-up. Without one no atom is
/// taken for a stereo centre.
using StereoCentreTest = bool (*)(const TMolecule& molecule, int atom);
void SetStereoCentreTest(StereoCentreTest test);

/// The atoms are the items of the collection: item i is atom i + 1, and the collection owns them.
class TMolecule : public TColl<TAtom> {
 public:
  using AtomList = std::vector<std::unique_ptr<TAtom>>;

  TMolecule();
  ~TMolecule() override;
  TMolecule(const TMolecule&) = delete;
  TMolecule& operator=(const TMolecule&) = delete;

  /// A full copy, attached data included.
  static std::unique_ptr<TMolecule> CreateCopy(const TMolecule& source);
  /// A new molecule of the same kind as a copy.
  virtual std::unique_ptr<TMolecule> Clone() const;
  /// Copies atoms, texts and ring data; with attachedData also the attached data and companions.
  void Assign(const TMolecule& source, bool attachedData);
  /// The collection's copy: a molecule copies as a molecule with its attached data, any other collection
  /// of atoms gives its atoms only.
  void Assign(const TColl<TAtom>& source) override;
  /// Copies the attached data and the companion molecules (as clones) of the source.
  virtual bool AssignMolecule(const TMolecule& source);
  /// Frees the atoms and everything derived from them; keeps the stored texts, counts and options.
  void Clear();

  // Atoms. Count, At, Insert, AtInsert, AtDelete and the other collection operations come with the
  // collection; each insertion and removal drops the connection matrix.
  bool IsValidAtom(int atom) const { return atom >= 1 && atom <= Count(); }
  /// The record at a 0-based index; null outside 0..N-1.
  TAtom* GetAtom(int index) {
    return index >= 0 && index < Count() ? Slots()[static_cast<std::size_t>(index)].get() : nullptr;
  }
  const TAtom* GetAtom(int index) const {
    return index >= 0 && index < Count() ? Slots()[static_cast<std::size_t>(index)].get() : nullptr;
  }
  /// The record of a 1-based atom number; null outside 1..N.
  TAtom* Atom(int atom) { return GetAtom(atom - 1); }
  const TAtom* Atom(int atom) const { return GetAtom(atom - 1); }
  std::span<const std::unique_ptr<TAtom>> Items() const { return TColl<TAtom>::Items(); }
  /// A new atom numbered N + 1, with the symbol upper-cased and padded.
  TAtom& AddAtom(std::string_view symbol);
  /// The atom's record into the caller's; a zeroed record outside 1..N.
  void CopyAtomRecord(int atom, TAtom& record) const;

  std::string GetAtomSymbol(int atom) const;
  /// Stores the text as it stands (not padded).
  void SetAtomSymbol(int atom, std::string_view symbol);
  int GetAtomHCount(int atom) const;
  /// Counts outside 0..kMaxHCount are ignored.
  void SetAtomHCount(int atom, int count);
  int GetAtomCharge(int atom) const;
  void SetAtomCharge(int atom, int charge);
  int GetAtomFragment(int atom) const;
  int GetAtomX(int atom) const;
  int GetAtomY(int atom) const;
  int GetAtomIsotope(int atom) const;
  void SetAtomIsotope(int atom, int massNumber);
  int GetExplicitValence(int atom) const;
  std::string GetAtomLabel(int atom) const;
  /// Stores a changed label and drops the expanded molecule.
  void SetAtomLabel(int atom, std::string_view label);
  std::string GetExtraLabel(int atom) const;
  void SetExtraLabel(int atom, std::string_view text);
  int GetAtomRadical(int atom) const;
  /// The atom's symbol equals the text exactly; outside 1..N the empty text is compared.
  virtual bool AtomSymbolIs(int atom, std::string_view text) const;

  int FindAtomOfFragment(int fragment) const;
  int CountFragmentAtoms(int fragment, bool withHydrogens) const;

  // Neighbours.
  int FirstNeighbour(int atom) const;
  int FirstBondCode(int atom) const;
  int NeighbourCount(int atom) const;
  /// With special bonds, also every special bond one of whose ends is this atom alone.
  int NeighbourCount(int atom, bool withSpecialBonds) const;
  int HeavyNeighbourCount(int atom) const;
  /// Implicit hydrogens plus hydrogen neighbours.
  int TotalHydrogens(int atom) const;
  bool IsHydrogenAtom(int atom) const;

  // Bonds. Codes are read as seen from the first atom.
  /// The code in a's entry for b, 0 when none; tag, when given, receives a's tag numbered as that entry.
  std::int32_t GetBondCode(int a, int b, std::int32_t* tag = nullptr) const;
  std::int32_t BondCodeBetween(int a, int b) const;
  int GetBondOrder(int a, int b) const;
  bool IsBonded(int a, int b) const;
  /// Writes the bond in both tables (b's side gets the opposite-end form); code 0 deletes it. A bond that
  /// finds no entry in one of its atoms is written in neither. True when the bond was written (or, for code
  /// 0, deleted); false for an atom outside 1..N, a bond of an atom to itself and a table without room.
  bool SetBondCode(int a, int b, BondWrite mode, std::int32_t code);
  /// `SetBondCode` with Replace; with check and a non-zero code, true only when both sides were written.
  bool SetBondCodeChecked(int a, int b, bool check, std::int32_t code);
  void DeleteBond(int a, int b);
  bool GetBondAromatic(int a, int b) const;
  void SetBondAromatic(int a, int b, bool value = true);

  /// Rewrites order digits by ring membership: chain kinds on a ring become ring kinds, and (when asked)
  /// the reverse. Each entry keeps its own mark. Always true.
  bool RecodeBondsByRing(RecodeOptions options = {});

  // Stream form: the atom collection in compact records, the stored and key texts, then (when asked and
  // needed) the attached-data block "MAD" with what the compact records cannot hold.
  void StoreToStream(TBaseStream& stream, bool withAttachedData) const;
  /// Replaces the molecule by the one in the stream; false (with the stream's error status) when the
  /// stream is damaged, leaving a molecule whose atoms and bonds are all in range.
  bool LoadFromStream(TBaseStream& stream);
  /// A new molecule read from the stream; raises EBaseStream when the stream is damaged.
  static std::unique_ptr<TMolecule> CreateFromStream(TBaseStream& stream);
  /// The atom collection alone.
  void StoreCollection(TBaseStream& stream) const { TColl<TAtom>::Store(stream); }
  /// Writes the attached-data block when the molecule needs one, else nothing.
  void StoreAttachedData(TBaseStream& stream) const;
  /// Reads an attached-data block when one follows; otherwise leaves the position as it was and answers false.
  bool LoadAttachedData(TBaseStream& stream);
  bool NeedsAttachedData() const;
  /// One of the attached-data collections holds an item.
  bool HasAttachedData() const;
  bool AtomNeedsExtension(const TAtom& atom) const;

  // Appending, fragments, renumbering and deletion. They keep atom numbers equal to positions and both
  // sides of every bond; ring data and fragment numbers are not updated, the caller perceives again.
  /// Appends a copy of the source behind the own atoms; map (when given) receives old -> new numbers.
  /// False for an empty source.
  virtual bool AppendMolecule(const TMolecule& source, AtomMap* map = nullptr);
  /// The atoms of the source whose mark (indexed by atom number) equals value, renumbered 1, 2, ... in
  /// order, with the attached data that lies wholly among them. Bonds to atoms left out are cut as
  /// `DeleteMarkedAtoms` cuts them. Raises EFail when no atom is marked.
  static std::unique_ptr<TMolecule> CreateFragment(const TMolecule& source, bool markCuts, std::int32_t value,
                                                   std::span<const std::int32_t> marks);
  /// Deletes one atom, cutting its bonds; with markCuts the cut partners may carry the no-charge mark.
  void DeleteAtom(int atom, bool markCuts);
  /// Deletes every atom whose number is 0, cutting their bonds.
  void DeleteMarkedAtoms(bool markCuts);
  /// Deletes every atom whose number is 0 without cutting: entries naming them simply become empty.
  void PackDeletedAtoms(bool fitHydrogens);
  /// Joins the two neighbours of every blank atom by one bond with the code the first held for it, then
  /// removes the blank atoms (with force also those with fewer than two neighbours). True when one was found.
  bool RemoveBlankAtoms(bool force);
  /// Renumbers the atom lists of the attached data, dropping items that lose their atoms.
  virtual void RenumberAttachedData(const AtomMap& map);
  virtual void RenumberForPack(const AtomMap& map);

  // Valence rules and feature tests: what a target format or calculation asks before it takes a structure.
  /// Sets every atom's implicit hydrogens from its element and bonds (`FitAtomHydrogens`).
  void FitAllHydrogens();
  /// The atom's element is a metal; false for a symbol not in the element table.
  bool ElementIsMetal(const TAtom& atom) const;
  /// "H " atoms of isotope 2 and 3 become "D " and "T "; every "H " atom loses its isotope.
  void HydrogenIsotopesToSymbols();
  /// Gives every undirected stereo mark a start atom: the stereo centre when one end is one, else the other
  /// end. True when a mark changed.
  bool OrientStereoMarks();
  /// The stereo-centre test, answered from `StereoCentreFlags` when they are set.
  bool IsStereoCentreCached(int atom) const;
  /// Every bond along the ring, closing bond included, is flagged aromatic in its first atom's entry;
  /// false for no ring.
  bool RingBondsAromatic(const TRing* ring) const;
  bool HasFloatCoords() const;
  void SetFloatCoordsFlag(bool value);
  bool HasIsotopes() const;
  bool HasRadicals() const;
  bool HasSecondHashMarks() const;  ///< marks 8, 10 or 11
  bool HasZeroOrderMarks() const;   ///< marks 12 to 17
  bool HasAromaticBonds() const;    ///< order 4
  bool HasMark19() const;
  bool HasBlankAtom() const;
  /// Some atom's explicit valence is not allowed by its element or differs from its valence.
  bool HasBadExplicitValence() const;
  /// Some atom has no coordinates, or two atoms lie at the origin.
  bool NeedsLayout() const;

  // Atom tags, numbered 1..kAtomTagCount; other numbers are ignored.
  void SetAtomTag(int atom, int tag, std::int32_t value);
  std::int32_t GetAtomTag(int atom, int tag) const;
  void ClearAtomTags(int atom);
  void ClearAllAtomTags();
  void ClearTag(int tag);
  int FindAtomByTag(int tag, std::int32_t value) const;
  /// values[atom number] := tag for every atom; values must hold N + 1 entries.
  void TagToArray(int tag, std::span<std::int32_t> values) const;
  /// values becomes N + 1 entries long, entry 0 zero.
  void TagToDynArray(int tag, std::vector<std::int32_t>& values) const;
  void TagFromArray(int tag, std::span<const std::int32_t> values);

  // Atom tests; each reads only the record's own neighbour table unless it says so.
  virtual bool IsQuery() const { return false; }
  virtual bool HasNegativeBondCodes() const;
  /// Bit 0 of the answer set: the atom matches any target atom.
  virtual int AtomMatchesAnything(const TAtom& atom) const;
  /// "C " with a double bond to another "C " and no aromatic entry (reads the neighbour's symbol).
  virtual bool IsAlkeneCarbon(const TAtom& atom) const;
  virtual bool IsAromaticAtom(const TAtom& atom) const;
  virtual bool HasRingBond(const TAtom& atom) const;
  virtual bool AllBondsInRing(const TAtom& atom) const;
  virtual bool IsChainAtom(const TAtom& atom) const;
  virtual bool IsRingJunction(const TAtom& atom) const;
  virtual bool IsAromaticJunction(const TAtom& atom) const;
  virtual bool AllBondsAromatic(const TAtom& atom) const;
  virtual bool IsSaturatedCarbon(const TAtom& atom) const;
  virtual bool IsRingSubstitutionAtom(const TAtom& atom) const;
  virtual bool IsCarbon(const TAtom& atom) const;
  /// Not "H ", and at most one neighbour that is not "H " and is bonded by an order other than 8 or 9.
  virtual bool IsTerminalAtom(int atom) const;
  /// Whether the compact item form keeps only byte-sized codes / only six neighbour entries.
  virtual bool KeepsByteBondCodes() const { return false; }
  virtual bool KeepsSixNeighbours() const { return true; }

  // Rings, aromaticity and the full perception.
  /// Completes the ring list of a bridged system with the smallest ring through every bond of its largest
  /// rings.
  virtual void FindRings();
  /// The ring search; always true.
  virtual bool PerceiveRings();
  virtual bool HasRingData() const;
  /// Frees the ring list and the ring systems built from it.
  virtual void FreeRingData();
  /// Bond count, fragments, rings, aromatic marks and ring systems; answers the ring search's result.
  virtual bool Perceive();
  virtual bool IsAromaticRing(const TRing& ring) const;
  /// The ring systems of the ring list, built anew.
  void BuildRingSystems();
  /// Perceives when the molecule has no ring data.
  void EnsurePerceived();

  /// The preparation that comparison runs first: fragment numbers and sizes, the texts of polymer units
  /// and spread charges on their atoms, and (when asked) perception.
  virtual void Normalize(NormalizeOptions options);

  // Comparison and substructure matching, with the pattern as argument so that a query molecule can take
  // over the atom and bond tests. Maps are indexed by atom number (entry 0 unused), 0 = unmapped.
  /// Extends a partial mapping of the pattern onto this molecule from the pair (p, t) by backtracking.
  bool MatchFrom(const TMolecule& pattern, std::vector<std::int32_t>& mapT, int p, int t,
                 std::vector<std::int32_t>& mapP) const;
  /// MatchFrom for callers that keep their maps in fixed arrays: the maps are sized to the larger molecule for
  /// the match (two empty molecules get kFixedMapSize entries), and at most kFixedMapSize entries go each way, so
  /// a molecule of more atoms than the arrays hold cannot be matched through them.
  static constexpr std::size_t kFixedMapSize = 256;
  using FixedAtomMap = std::array<std::int32_t, kFixedMapSize>;
  bool MatchFromArrays(const TMolecule& pattern, FixedAtomMap& mapT, int p, int t, FixedAtomMap& mapP) const;
  virtual bool AtomMatches(const TMolecule& pattern, const TAtom& target, const TAtom& patternAtom) const;
  /// Entries are 0-based indexes into the two records' tables.
  virtual bool BondMatches(const TMolecule& pattern, const TAtom& target, int patternEntry, int targetEntry,
                           const TAtom& patternAtom) const;
  /// A hook of the pattern for the pair (p, t); true for a plain molecule.
  virtual bool AcceptAtomPair(const TMolecule& target, const std::vector<std::int32_t>& mapT, int p, int t,
                              const std::vector<std::int32_t>& mapP) const;
  bool AtomMatchRules(const TMolecule& pattern, const TAtom& target, bool anyElement, const TAtom& patternAtom) const;
  /// Whether the pattern's polymer units at p are met by this molecule's at t (pattern atoms without a
  /// polymer-unit text always are); a query molecule may take the test over.
  virtual bool MonomersMatch(const TMolecule& pattern, const TAtom& target, const TAtom& patternAtom) const;
  /// The polymer-unit comparisons of the current search with this molecule as target, created on first use
  /// and dropped by Normalize, renumbering and clearing.
  TMolQueryMonoPairs& GetMonoPairs() const;
  /// A number that no other molecule of this run has, so that caches can tell patterns apart.
  std::uint64_t Serial() const { return serial_; }
  /// The same molecule in the same numbering. Both molecules are prepared first (Normalize), so that the
  /// texts of their polymer units and spread charges stand on their atoms and take part.
  virtual bool IsEqualTo(TMolecule& other, bool withStereo);
  /// Every centre and double bond has the same configuration in both molecules, atom numbers taken as the
  /// correspondence, compared with all kinds of configuration on whatever search options they carry.
  bool SameStereo(TMolecule& other);
  virtual bool AtomRecordsEqual(const TAtom& a, const TAtom& b, bool fullCodes) const;

  // Search options: borrowed, never freed by the molecule; null means the global defaults.
  TMolSearchOptions* SearchOptions() const { return searchOptions_; }
  virtual void SetSearchOptions(TMolSearchOptions* options);
  void PushSearchOptions(TMolSearchOptions* options);
  TMolSearchOptions* PopSearchOptions();

  /// The connection matrix of the current bonds, built on first use and dropped by every change.
  const TMolConnectionMatrix& GetConnMatrix();
  /// Gives the connection matrix back to the pool.
  void ReleaseConnMatrix();

  // Attached data: each collection is created empty on first use of its getter.
  TMolDataMonomers& GetMonomers();
  TMolDataBondDrawStyles& GetBondDrawStyles();
  TMolDataDrawStyles& GetDrawStyles();
  TMolDataSpecialBonds& GetSpecialBonds();
  TMolDataDistrCharges& GetDistrCharges();
  /// The collections as they are, null when never created.
  const TMolDataMonomers* Monomers() const { return monomers_.get(); }
  const TMolDataBondDrawStyles* BondDrawStyles() const { return bondDrawStyles_.get(); }
  const TMolDataDrawStyles* DrawStyles() const { return drawStyles_.get(); }
  const TMolDataSpecialBonds* SpecialBonds() const { return specialBonds_.get(); }
  const TMolDataDistrCharges* DistrCharges() const { return distrCharges_.get(); }
  bool HasMonomers() const { return monomers_ && !monomers_->IsEmpty(); }
  bool HasAnySpecialBond() const { return specialBonds_ && !specialBonds_->IsEmpty(); }
  /// Some special bond has an end of several atoms that is no centre.
  bool HasMultiAtomSpecialBonds() const;
  /// Spread charges, or special bonds to the centre of a set of atoms. Reads both collections through their
  /// getters, so that they exist afterwards.
  bool HasDistributedFeatures();
  bool HasChargedDistributions() const;

  /// Molecules that travel with this one (query and SD text exchange), created on first use.
  TColl<TMolecule>& GetCompanions();
  const TColl<TMolecule>* Companions() const { return companions_.get(); }
  /// The molecule with its abbreviation labels expanded; dropped when a label changes.
  TMolecule* ExpandedMolecule() const { return expandedMolecule_.get(); }
  void SetExpandedMolecule(std::unique_ptr<TMolecule> molecule);

  /// For a molecule derived from another: entry a is the source atom that atom a stands for. Grows the
  /// array to N + 1 entries, new ones 0.
  std::vector<std::int32_t>& GetSourceAtoms();

  std::int32_t FragmentCount = 0;
  std::int32_t BondCount = 0;
  std::int32_t SpareValues[3] = {0, 0, 0};  ///< kept and copied; not read by the chemistry core
  /// Kept and copied; set on the copies that the stereo-centre test compares, whose configuration
  /// comparison then gives an unmarked centre a height of its own.
  bool InvertedCopy = false;
  std::optional<std::string> AuxText;     ///< copied; neither stored nor cleared
  std::optional<std::string> StoredText;  ///< copied and stored
  std::optional<std::string> KeyText;     ///< the last formula or molecular key; stored
  bool KeyStereoMarks = false;            ///< the two options of the last molecular key
  bool KeySwapMarks = false;
  bool Prepared = false;  ///< the preparation before comparison has run since the attached data changed
  bool SingleMonomerLink = false;
  std::vector<std::int32_t> FragmentSizes;  ///< entry f - 1: atoms of fragment f that are not "H "
  std::vector<std::int32_t> SourceAtoms;
  /// Answers the stereo-centre test by atom number when set; not owned.
  const std::vector<std::uint8_t>* StereoCentreFlags = nullptr;
  std::int32_t AuxNumber = 0;
  /// Further molecules that belong to this one; they share its search options, and the preparation before
  /// comparison perceives the second list.
  TColl<TMolecule> AuxMolecules1{0, 0};
  TColl<TMolecule> AuxMolecules2{0, 0};
  /// An object that travels with the molecule and is freed with it; not used by the chemistry core.
  std::unique_ptr<TBaseObject> AuxObject;
  std::unique_ptr<TRings> Rings;              ///< null when no ring data exists
  std::unique_ptr<TRingSystems> RingSystems;  ///< built from Rings; valid only as long as they are

 protected:
  void Notify(CollNotify action, int index) override;
  Slot DuplicateItem(const TAtom& atom) override { return std::make_unique<TAtom>(atom); }
  /// The compact atom record.
  Slot GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TAtom* atom) const override;
  /// The flags of an atom's extension: B (isotope, tags, extension word) and the extension word W.
  void AtomExtensionFlags(const TAtom& atom, std::uint8_t& b, std::uint16_t& w) const;
  void StoreAtomExtension(TBaseStream& stream, const TAtom& atom) const;
  /// Reads one extension into the atom; with no atom the extension is skipped.
  void LoadAtomExtension(TBaseStream& stream, TAtom* atom) const;
  AtomList& Slots() { return TColl<TAtom>::Items(); }
  const AtomList& Slots() const { return TColl<TAtom>::Items(); }
  /// Drops what rests on the atoms and bonds after a change of them.
  void AtomsChanged();
  /// Drops, besides, what rests on the set of atoms (ring data) after atoms were deleted.
  void AtomCountChanged();

 private:
  TAtom* AtomForWrite(int atom) { return Atom(atom); }
  /// The entry of an atom that a bond to the neighbour takes: the entry for it when replacing, else a free
  /// one; kNoEntry when the table has none.
  static int EntryForBond(const TAtom& atom, int neighbour, BondWrite mode);
  static void WriteBondEntry(TAtom& atom, int entryNo, int neighbour, std::int32_t code);
  void RenumberAttachedLists(const AtomMap& map);
  /// The presence bits of the attached-data block for the collections that hold items.
  std::uint8_t AttachedDataMask() const;
  void StoreAttachedCollections(TBaseStream& stream, std::uint8_t mask) const;
  void LoadAttachedCollections(TBaseStream& stream, std::uint8_t mask);
  void AssignAttachedData(const TMolecule& source);
  /// Writes the polymer-unit and spread-charge texts onto the atoms; with perceive also the
  /// single-link test of the polymer units.
  void ApplyAttachedTexts(bool perceive);
  /// Appends copies of the source's attached items to this molecule's collections.
  void AppendAttachedData(const TMolecule& source);
  void ClearAttachedData();
  /// After reading: numbers equal positions, and no entry names an atom outside 1..N or the atom itself.
  void RepairLoadedAtoms();

  std::unique_ptr<TMolDataMonomers> monomers_;
  std::unique_ptr<TMolDataBondDrawStyles> bondDrawStyles_;
  std::unique_ptr<TMolDataDrawStyles> drawStyles_;
  std::unique_ptr<TMolDataSpecialBonds> specialBonds_;
  std::unique_ptr<TMolDataDistrCharges> distrCharges_;
  std::unique_ptr<TColl<TMolecule>> companions_;
  std::unique_ptr<TMolecule> expandedMolecule_;
  TMolSearchOptions* searchOptions_ = nullptr;
  std::vector<TMolSearchOptions*> optionsStack_;
  std::unique_ptr<TMolConnectionMatrix> connMatrix_;
  mutable std::unique_ptr<TMolQueryMonoPairs> monoPairs_;
  const std::uint64_t serial_;
};

}  // namespace ventrolo
