// Query atoms of a search pattern: an atom that stands for any atom but hydrogen, any atom, a heteroatom,
// one of an element list, or none of one. Kept per pattern in a list sorted by atom number.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/string_colls.h"

namespace ventrolo {

class TBaseStream;
class TMolecule;
class TOldEdMolecule;

/// The kinds of a query atom; the values are stored.
enum class QueryAtomKind : std::int32_t {
  AnyButHydrogen = 1,  ///< "A"
  Hetero = 2,          ///< "Q": any atom but carbon and hydrogen
  List = 4,            ///< "L"
  NotList = 5,         ///< "NL"
  Any = 6,             ///< "AH"
};

class TQueryAtom {
 public:
  /// Lists of kinds List and NotList take copies of the symbols (each once); other kinds have none.
  TQueryAtom(std::int32_t atomNo, const std::vector<std::string>& symbols, QueryAtomKind kind);
  /// The query atom a drawn atom's symbol names ("A ", "AH", "Q ", "L ", "NL"), lists from the drawn
  /// structure's molecule through tag 6; raises EFail for any other symbol.
  static std::unique_ptr<TQueryAtom> CreateFromAtom(std::int32_t atomNo, const TMolecule& molecule,
                                                    const TOldEdMolecule& editor);
  /// The text form "5,L,[C,N,O]"; raises EFail when the number or the kind word cannot be read.
  static std::unique_ptr<TQueryAtom> CreateFromText(std::string_view text);
  /// Raises EFail for a damaged stream.
  static std::unique_ptr<TQueryAtom> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  std::string AsText() const;
  /// "[" and the symbols joined by "," and "]"; empty without a list. With mixedCase "CL" is "Cl".
  std::string ListText(bool mixedCase) const;
  /// Whether a target atom of the symbol (two characters, upper case) is one this atom stands for.
  bool Matches(std::string_view symbol) const;
  /// Equal kinds, and every symbol of this list in the other's.
  bool IsSameAs(const TQueryAtom& other) const;
  /// Equal numbers, kinds and lists.
  bool Equals(const TQueryAtom& other) const;

  std::int32_t AtomNo = 0;
  QueryAtomKind Kind = QueryAtomKind::AnyButHydrogen;
  /// The element list of kinds List and NotList, sorted, symbols padded to two characters.
  std::optional<TStringColl> Elements;
};

/// The query atoms of a pattern, kept sorted by atom number, at most one per atom.
class TQueryAtoms {
 public:
  TQueryAtoms() = default;
  TQueryAtoms(const TQueryAtoms& source);
  TQueryAtoms& operator=(const TQueryAtoms& source);

  /// False (and the atom stays with the caller) when its atom has one already.
  bool Insert(std::unique_ptr<TQueryAtom>& atom);
  const TQueryAtom* Find(std::int32_t atomNo) const;
  int Count() const { return static_cast<int>(items_.size()); }
  const TQueryAtom& At(int index) const { return *items_[static_cast<std::size_t>(index)]; }
  void Clear() { items_.clear(); }
  /// Atom numbers through the map (entry a: the new number of atom a, 0 for a deleted atom).
  void Renumber(const std::vector<std::int32_t>& map);

  void Store(TBaseStream& stream) const;
  void Load(TBaseStream& stream);

 private:
  std::vector<std::unique_ptr<TQueryAtom>> items_;
};

}  // namespace ventrolo
