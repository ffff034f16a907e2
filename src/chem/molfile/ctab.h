// The connection table of the molfile family: counts line, atom and bond lines, the two rarely used raw
// blocks (old atom lists and stext), the property lines and, for a V3000 table, its V3000 body. A table
// is read from a file, copied, built from a molecule or filled by a caller, and written any number of
// times; writing brings the counts up to date and makes the property block end with "M  END".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chem/molfile/ctab_lines.h"
#include "chem/molfile/properties_block.h"

namespace ventrolo {

class TCTab3000;
class TMolecule;
class T3DCoordMolecule;

class TCTab {
 public:
  TCTab();
  /// A deep copy of every part.
  TCTab(const TCTab& source);
  TCTab& operator=(const TCTab&) = delete;
  ~TCTab();

  /// Reads a table from the counts line on (with bareTable, a bare V3000 body without counts line).
  /// EFail when a line is missing or an atom line is too short; a V3000 body that does not parse leaves
  /// the table without its V3000 part.
  static std::unique_ptr<TCTab> Read(TTextFile& file, TCTFLineReader& reader, bool bareTable);
  /// The conversion of a molecule into a table (see ctab_from_molecule.cpp).
  static std::unique_ptr<TCTab> CreateFromMolecule(const TMolecule& molecule);

  /// Writes the table. EFail, before any line is written, for more than 999 atom or bond lines and for a
  /// coordinate that does not fit its columns.
  void Write(TTextFile& file, bool bareTable);

  /// All atoms in one plane (z within 0.001) and no data that needs exact coordinates.
  bool IsFlat() const;
  /// The coordinates of the atom lines that are not dropped, y negated, into the molecule's triples in
  /// order, up to its atom count. Nothing for no molecule.
  void CopyCoordsTo(T3DCoordMolecule* molecule) const;
  /// The molecule's triples, y negated, into the atom lines that are not dropped, in order.
  void CopyCoordsFrom(const T3DCoordMolecule* molecule);
  /// The atom line's valence field: false outside 1..atom count or when it is 0; 15 gives 0.
  bool GetValence(std::int32_t atom, std::int32_t& valence) const;
  bool IsV3000() const { return Counts.IsV3000(); }
  /// The property block holds a charge or radical line. The format lets such lines supersede every charge
  /// code of the atom lines, so that an atom they do not name is neutral and no radical.
  bool HasPropertyCharges() const;
  /// Atom count of the form the table is held in (V3000 entries or V2000 lines).
  int AtomCount() const;

  // Property operations; each creates the block when there is none.
  TPropertiesBlock& EnsureProperties();
  void AddPropertyValue(std::string_view key, std::int32_t number, std::int32_t value);
  void AddAtomText(std::string_view key, std::int32_t number, std::string_view text);
  void AddNumberText(std::string_view key, std::int32_t number, std::string_view text);
  void AddIndexedInt(std::string_view key, std::int32_t number, std::int32_t value);
  void AddIndexedReal(std::string_view key, std::int32_t number, double value);
  void AddIsotope(std::int32_t atom, std::int32_t mass) { AddPropertyValue(property_key::kIsotope, atom, mass); }
  void SetAlias(std::int32_t atom, std::string_view text) { EnsureProperties().SetAlias(atom, text); }
  void RemoveAlias(std::int32_t atom);
  void RemoveAtomList(std::int32_t atom);
  void SetAtomList(std::int32_t atom, const std::vector<std::string>& symbols, bool exclude) {
    EnsureProperties().SetAtomList(atom, symbols, exclude);
  }

  TCountsLine Counts;
  std::vector<TAtomLine> Atoms;
  std::vector<TBondLine> Bonds;
  std::vector<std::string> AtomListBlock;
  std::vector<std::string> STextBlock;
  std::unique_ptr<TPropertiesBlock> Properties;
  std::unique_ptr<TCTab3000> V3000;
  /// Why a table that says V3000 has no V3000 part; empty when it has one.
  std::string V3000Failure;

 private:
  /// Drops the aliases when every atom is labelled with its own symbol and number.
  void RemoveNumberAliases();
  /// Gives the bonds that an "M  ZBO" line names order zero, as their bond lines cannot.
  void TakeZeroOrderBonds();
  void BuildV3000();
  /// Makes the property block end with one "M  END" (a V3000 body writes its own).
  void NormaliseEndLine();
  void UpdateCounts();
};

}  // namespace ventrolo
