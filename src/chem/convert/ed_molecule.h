// The molecule as a drawn structure hands it on: the molecule with its coordinate triples and what a
// drawing carries beyond the chemistry: element lists of query atoms, number texts, atom labels
// (abbreviations and R groups with their data) and radicals. It is the form in which a drawn structure
// goes to calculations, filters, the clipboard and storage, with a binary stream form of its own.
//
// Atom indexes of the extras are 0-based positions (atom number minus 1).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chem/molecule/coord_molecule.h"

namespace ventrolo {

/// A number with a text; an empty text is kept as one blank.
struct TNumString {
  TNumString(std::int32_t number, std::string_view text);
  /// 16-bit number, then a short text, kept as read (also when empty).
  static TNumString Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  std::int32_t Number = 0;
  std::string Text;
};

/// An atom label: an abbreviation or an R-group label with the drawn atom's flag and value.
struct TLabelItem : TNumString {
  TLabelItem(std::int32_t number, std::int32_t value, bool flag, std::string_view text);
  static TLabelItem Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  bool Flag = false;
  std::int32_t Value = 0;  ///< kept in 16 bits
};

struct TRadicalItem {
  std::int32_t Atom = 0;
  std::uint8_t Radical = 0;  ///< never 0 in a stored item
};

/// The element list of a query atom; never empty.
struct TQueryStr {
  /// The list parsed from the text (strict form); raises EFail when no element results.
  TQueryStr(std::int32_t atomNumber, std::string_view text);
  TQueryStr(std::int32_t atomIndex, std::vector<std::string> symbols);
  /// Raises EFail for a count below 1 or a list that ends empty.
  static TQueryStr Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  std::int32_t AtomIndex = 0;
  std::vector<std::string> List;  ///< sorted
};

/// An opaque block of bytes; Size counts the bytes and the four of the size field.
struct TBLOB {
  /// Raises EFail for a size below 4 or one beyond the end of the stream, before allocating.
  static TBLOB Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  std::int32_t Size = 4;
  std::vector<std::uint8_t> Data;
};

class TOldEdMolecule : public T3DCoordMolecule {
 public:
  TOldEdMolecule() = default;
  bool AssignMolecule(const TMolecule& source) override;

  /// "A"/"Q" with "+" or "~", "A", "Q" or "AH" alone, or an element list ("not" for a NOT list).
  void SetAtomQueryText(int atom, std::string_view text);
  /// Inserts the list of the atom's query string into target; normalise pads and upper-cases.
  void GetAtomQueryList(int atomIndex, std::vector<std::string>& target, bool normalise) const;
  void SetAtomNumberText(int atomIndex, std::string_view text);
  std::string GetAtomNumberText(int atomIndex) const;

  std::vector<TQueryStr> QueryStrings;
};

class TEdMolecule : public TOldEdMolecule {
 public:
  TEdMolecule() = default;
  static std::unique_ptr<TEdMolecule> CreateFromMolecule(const TMolecule& molecule);
  std::unique_ptr<TMolecule> Clone() const override;
  bool AssignMolecule(const TMolecule& source) override;

  void SetAtomLabelItem(int atomIndex, std::string_view text, std::int32_t value, bool flag);
  void SetAtomRadical(int atomIndex, std::uint8_t radical);
  /// The extras flags: 12, with bit 0 for labels and bit 1 for radicals.
  std::uint8_t GetStoreFlags() const;

  void WriteToStream(TBaseStream& stream) const;
  /// Raises EFail or EBaseStream for a damaged stream; a damaged extras record is skipped.
  static std::unique_ptr<TEdMolecule> CreateFromStream(TBaseStream& stream);

  std::vector<TLabelItem> Labels;      ///< sorted by atom index
  std::vector<TRadicalItem> Radicals;  ///< sorted by atom index
};

}  // namespace ventrolo
