// The atom record of a molecule: element, charge, coordinates, labels and the neighbour table that holds
// every bond of the atom. A bond between atoms a and b is written in both tables, each entry holding the
// code as seen from its own atom. Tables are not kept compact: an empty entry may stand before an occupied
// one, so every scan covers all entries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ventrolo {

inline constexpr int kMaxNeighbours = 12;
inline constexpr int kAtomTagCount = 12;
/// Entry numbers of a neighbour table run 1..kMaxNeighbours; this one means "no entry".
inline constexpr int kNoEntry = 0;
/// The largest implicit hydrogen count an atom can hold; larger ones are refused.
inline constexpr int kMaxHCount = 254;

/// Symbols with a meaning of their own.
namespace atom_symbol {
inline constexpr std::string_view kHydrogen = "H ";
inline constexpr std::string_view kDeuterium = "D ";
inline constexpr std::string_view kTritium = "T ";
inline constexpr std::string_view kCarbon = "C ";
inline constexpr std::string_view kAttachment = "R ";  ///< where a label group is attached
}  // namespace atom_symbol

struct TNeighbourEntry {
  std::int32_t Atom = 0;  ///< neighbour number; 0 or less is an empty entry, whatever code or flag it holds
  std::int32_t Code = 0;  ///< bond code as seen from the atom that holds the entry
  bool Aromatic = false;  ///< set by the aromaticity perception on bonds of aromatic rings

  bool IsOccupied() const { return Atom >= 1; }
  bool operator==(const TNeighbourEntry&) const = default;
};

using TNeighbourTable = std::array<TNeighbourEntry, kMaxNeighbours>;

/// One atom. A plain value: copying it copies its texts.
struct TAtom {
  std::int32_t AtomNo = 0;  ///< 1-based; equals position + 1 after every renumbering; 0 marks an atom to delete
  std::int32_t Charge = 0;
  std::int32_t FragmentNo = 0;
  std::int32_t X = 0;  ///< drawing coordinates, y grows downwards
  std::int32_t Y = 0;
  std::int32_t AuxValue = 0;
  std::uint8_t HCount = 0;  ///< implicit hydrogens
  std::string Symbol;       ///< two characters, upper case, blank-padded; empty or blank is a blank atom
  TNeighbourTable Neighbours{};
  std::array<std::int32_t, kAtomTagCount> Tags{};  ///< scratch values of algorithms, tag k at Tags[k - 1]
  std::int32_t Isotope = 0;                        ///< mass number, 0 = natural abundance
  bool HasExactCoords = false;
  float ExactX = 0;
  float ExactY = 0;
  float ExactZ = 0;
  std::int32_t ExplicitValence = 0;  ///< the valence the user gave plus one; 0 = none
  std::string Label;                 ///< abbreviation, R-group or atom-list text; empty for a plain atom
  std::string ExtraLabel;
  /// The text a file gave an element atom to show in its place (an atom name such as "CA"); the element
  /// stays the atom's chemistry. Written back as the atom's alias, never read as a formula.
  std::string Alias;
  std::int32_t AuxValue2 = 0;
  std::int32_t Radical = 0;
  std::int32_t AuxValue3 = 0;
  bool AuxFlag1 = false;
  bool AuxFlag2 = false;
  std::string MonomerLabel;  ///< written by the preparation before comparison
  std::string ChargeText;    ///< written by the preparation before comparison
  bool NoCoords = false;
  std::int32_t RingSystemNo = 0;  ///< written by the ring-system builder; 0 outside ring systems

  bool operator==(const TAtom&) const = default;

  /// Atoms come from their record pool, so that a molecule's atoms lie together and a copy takes a few
  /// chunks instead of one heap block an atom.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  /// Entry k of the table, k in 1..kMaxNeighbours.
  TNeighbourEntry& Entry(int entryNo) { return Neighbours[entryNo - 1]; }
  const TNeighbourEntry& Entry(int entryNo) const { return Neighbours[entryNo - 1]; }
};

/// A record with the number and the symbol upper-cased and padded to two characters.
TAtom NewAtomRecord(std::int32_t atomNo, std::string_view symbol);
/// Upper case, padded with blanks to two characters (longer texts are kept whole).
std::string NormalAtomSymbol(std::string_view symbol);
/// An element symbol as files and texts write it: trimmed, the first letter upper case and the rest lower ("Cl").
std::string MixedCaseAtomSymbol(std::string_view symbol);

/// Occupied entries (neighbour >= 1).
int AtomNeighbourCount(const TAtom& atom);
/// First entry with neighbour 0 / with the given neighbour; kNoEntry when none.
int FindFreeEntry(const TAtom& atom);
int FindNeighbourEntry(const TAtom& atom, std::int32_t neighbour);
/// Code or flag of the entry that names the other atom; 0 or false when none.
std::int32_t EntryCode(const TAtom& atom, const TAtom& neighbour);
bool EntryAromatic(const TAtom& atom, const TAtom& neighbour);
/// Rank of an entry's neighbour among the occupied entries in ascending neighbour order (1 = smallest),
/// 0 for an empty or invalid entry; and the entry of a rank.
int NeighbourRank(const TAtom& atom, int entryNo);
int EntryOfRank(const TAtom& atom, int rank);
/// Moves every entry whose neighbour is not the atom and whose code is not 0 to the front in order, and
/// clears neighbour and code of the entries behind them (their flags stay).
void RemoveNeighbour(TAtom& atom, std::int32_t neighbour);
/// Moves the occupied entries to the front in order, clears every vacated entry whole; answers their count.
int CompactNeighbours(TAtom& atom);
/// Symbol "H " with isotope 0 or 1.
bool IsHydrogenRecord(const TAtom& atom);
/// The symbol with its blanks trimmed is empty.
bool IsBlankAtom(const TAtom& atom);

}  // namespace ventrolo
