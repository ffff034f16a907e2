// The molecule of the chemistry core: a collection of atom records in which every bond is written twice,
// once in the neighbour table of each of its atoms. Everything that works out chemistry, every molecule
// file format and the editor's conversion read and write molecules through this object.
//
// Atom numbers are 1-based, item indexes 0-based. A number outside 1..N makes a getter answer 0, false,
// null or the empty text and a setter do nothing. Perception is explicit: editing atoms or bonds does not
// update rings, aromatic flags or fragment numbers; the caller perceives again afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chem/molecule/atom.h"
#include "chem/molecule/bond_code.h"

namespace ventrolo {

class TMolConnectionMatrix;
class TMolSearchOptions;

/// How `SetBondCode` treats an existing entry for the same neighbour.
enum class BondWrite {
  Add,      ///< always take a free entry (writing a bond twice gives two entries)
  Replace,  ///< rewrite the entry for the neighbour when there is one
};

/// The valence of an atom from its bonds, hydrogens and charge.
int AtomValence(const TAtom& atom);

class TMolecule {
 public:
  using AtomList = std::vector<std::unique_ptr<TAtom>>;

  TMolecule();
  virtual ~TMolecule();
  TMolecule(const TMolecule&) = delete;
  TMolecule& operator=(const TMolecule&) = delete;

  /// A full copy, attached data included.
  static std::unique_ptr<TMolecule> CreateCopy(const TMolecule& source);
  /// A new molecule of the same kind as a copy.
  virtual std::unique_ptr<TMolecule> Clone() const;
  /// Copies atoms, texts and ring data; with attachedData also the attached data and companions.
  void Assign(const TMolecule& source, bool attachedData);
  /// Frees the atoms and everything derived from them; keeps the stored texts, counts and options.
  void Clear();

  // Atoms.
  int Count() const { return static_cast<int>(atoms_.size()); }
  bool IsValidAtom(int atom) const { return atom >= 1 && atom <= Count(); }
  /// The record at a 0-based index; null outside 0..N-1.
  TAtom* GetAtom(int index);
  const TAtom* GetAtom(int index) const;
  /// The record of a 1-based atom number; null outside 1..N.
  TAtom* Atom(int atom) { return GetAtom(atom - 1); }
  const TAtom* Atom(int atom) const { return GetAtom(atom - 1); }
  std::span<const std::unique_ptr<TAtom>> Items() const { return atoms_; }
  virtual void Insert(std::unique_ptr<TAtom> atom);
  void AtInsert(int index, std::unique_ptr<TAtom> atom);
  /// Takes the record out of the collection (the caller renumbers what follows).
  std::unique_ptr<TAtom> AtRemove(int index);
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
  /// finds no entry in one of its atoms is written in neither.
  void SetBondCode(int a, int b, BondWrite mode, std::int32_t code);
  /// `SetBondCode` with Replace; with check and a non-zero code, true only when both sides were written.
  bool SetBondCodeChecked(int a, int b, bool check, std::int32_t code);
  void DeleteBond(int a, int b);
  bool GetBondAromatic(int a, int b) const;
  void SetBondAromatic(int a, int b, bool value = true);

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

  // Search options: borrowed, never freed by the molecule; null means the global defaults.
  TMolSearchOptions* SearchOptions() const { return searchOptions_; }
  virtual void SetSearchOptions(TMolSearchOptions* options);
  void PushSearchOptions(TMolSearchOptions* options);
  TMolSearchOptions* PopSearchOptions();

  /// The connection matrix of the current bonds, built on first use and dropped by every change.
  const TMolConnectionMatrix& GetConnMatrix();
  /// Gives the connection matrix back to the pool.
  void ReleaseConnMatrix();

  /// For a molecule derived from another: entry a is the source atom that atom a stands for. Grows the
  /// array to N + 1 entries, new ones 0.
  std::vector<std::int32_t>& GetSourceAtoms();

  std::int32_t FragmentCount = 0;
  std::int32_t BondCount = 0;
  std::int32_t SpareValues[3] = {0, 0, 0};  ///< kept and copied; not read by the chemistry core
  bool InvertedCopy = false;                ///< kept and copied; not read by the chemistry core
  std::optional<std::string> AuxText;       ///< copied; neither stored nor cleared
  std::optional<std::string> StoredText;    ///< copied and stored
  std::optional<std::string> KeyText;       ///< the last formula or molecular key; stored
  bool KeyStereoMarks = false;              ///< the two options of the last molecular key
  bool KeySwapMarks = false;
  bool Prepared = false;  ///< the preparation before comparison has run since the attached data changed
  bool SingleMonomerLink = false;
  std::vector<std::int32_t> FragmentSizes;  ///< entry f - 1: atoms of fragment f that are not "H "
  std::vector<std::int32_t> SourceAtoms;
  /// Answers the stereo-centre test by atom number when set; not owned.
  const std::vector<std::uint8_t>* StereoCentreFlags = nullptr;
  std::int32_t AuxNumber = 0;

 protected:
  /// Drops what rests on the atoms and bonds after a change of them.
  void AtomsChanged();

 private:
  TAtom* AtomForWrite(int atom) { return Atom(atom); }
  /// The entry of an atom that a bond to the neighbour takes: the entry for it when replacing, else a free
  /// one; kNoEntry when the table has none.
  static int EntryForBond(const TAtom& atom, int neighbour, BondWrite mode);
  static void WriteBondEntry(TAtom& atom, int entryNo, int neighbour, std::int32_t code);

  AtomList atoms_;
  TMolSearchOptions* searchOptions_ = nullptr;
  std::vector<TMolSearchOptions*> optionsStack_;
  std::unique_ptr<TMolConnectionMatrix> connMatrix_;
};

}  // namespace ventrolo
