// The molecule of the molfile family: a molecule that keeps the SD file record it was read from or
// written to, so that a structure read from an SD file carries its data items along. Reading ends here:
// the connection table of the record, V2000 or V3000, becomes atoms, bonds and attached data. Writing goes
// through the record, which is built from the molecule when it is first needed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chem/molecule/molecule.h"
#include "chem/molfile/ctab.h"

namespace ventrolo {

class T3DCoordMolecule;
class TMolFile;
class TSDFRecord;
struct TAtomLine;

/// Expands the abbreviation label of an atom into its structure; false when the atom has none that can
/// be expanded. The stereo perception, which owns the expansion, installs it at start-up; without one,
/// nothing is expanded.
using AbbreviationExpander = bool (*)(TMolecule& molecule, int atom);
void SetAbbreviationExpander(AbbreviationExpander expander);

class TSDFMolecule : public TMolecule {
 public:
  TSDFMolecule();
  ~TSDFMolecule() override;

  /// A copy of any molecule, without record.
  static std::unique_ptr<TSDFMolecule> CreateCopy(const TMolecule& molecule);
  /// The molecule of a copy of the molfile; EFail when the table does not convert.
  static std::unique_ptr<TSDFMolecule> CreateFromMolfile(const TMolFile& molfile);
  /// A copy of the molecule with a copy of its record.
  static std::unique_ptr<TSDFMolecule> CreateCopyWithRecord(const TSDFMolecule& source);
  /// A copy of the molecule whose record takes its coordinate triples.
  static std::unique_ptr<TSDFMolecule> CreateWithCoords(const T3DCoordMolecule& molecule);
  /// The next record of the file and its molecule; EFail when there is none or it does not convert.
  static std::unique_ptr<TSDFMolecule> ReadRecord(TTextFile& file, bool expandAbbreviations);
  /// The molecule of a record that the caller has read; EFail when it does not convert.
  static std::unique_ptr<TSDFMolecule> FromRecord(std::unique_ptr<TSDFRecord> record, bool expandAbbreviations);

  std::unique_ptr<TMolecule> Clone() const override;
  bool HasNegativeBondCodes() const override;

  /// Writes the record as it stands (built from the molecule when there is none).
  void WriteRecord(TTextFile& file, bool withEndMark);
  std::string GetData(std::string_view name, bool caseSensitive) const;
  void SetData(std::string_view name, std::string_view text);
  void SetName(std::string_view text);
  void SetComment(std::string_view text);

  /// Builds the record from the molecule when there is none.
  void BuildRecord();
  void EnsureRecord();
  /// A new record from the molecule as it is now, with the old record's data items, name and comment.
  void RebuildRecord();
  void SetCoordsFrom(const T3DCoordMolecule& molecule);
  void GetCoordsTo(T3DCoordMolecule& molecule);
  void SetAlias(int atom, std::string_view text);
  void RemoveAlias(int atom);
  void SetAtomList(int atom, const std::vector<std::string>& symbols, bool negated);
  /// Removes the atom's alias line and its atom-list line, where it has them.
  void RemoveAtomProperties(int atom);
  /// Writes the hydrogen-count field (count plus one, 0 none) and the H0 designator of an atom line.
  void SetAtomLineHydrogens(int atom, std::int32_t hCountField, std::int32_t h0Field);
  /// Writes the symbol of an atom line (trimmed, as the lines hold it); the molecule's atom keeps its own.
  void SetAtomLineSymbol(int atom, std::string_view symbol);

  /// The n-th atom line that is not dropped (n from 1); null when there are fewer.
  const TAtomLine* TableAtomLine(int n) const;
  /// The molecule's number of table atom n: the atom lines among the first n that are not dropped.
  int MoleculeAtomNumber(int n) const;
  /// The table's property at index (0-based), advancing it; false at the end.
  bool NextProperty(int& index, const TMolProperty*& property) const;
  /// An "M  ALS" property as the molecule's atom and its symbols.
  bool ReadAtomList(const TMolProperty* property, int& atom, bool& exclude, std::vector<std::string>& symbols,
                    bool upperCase) const;
  /// The conversion of the record's table; true also when there is nothing to convert.
  bool ReadCTab(bool expandAbbreviations);
  /// Expands every abbreviation label that the installed expander knows, removing its alias from the
  /// table; true when the molecule changed.
  bool ExpandAbbreviations();
  /// Some alias of the table is more than a spelling of its atom.
  bool HasRealAliases(bool genericIsReal, bool checkAbbreviations) const;

  TSDFRecord* Record() const { return record_.get(); }
  const TCTab* Table() const;

 private:
  TCTab* MutableTable();
  /// The n-th atom line that is not dropped, the record built first; null when there are fewer.
  TAtomLine* MutableAtomLine(int n);

  std::unique_ptr<TSDFRecord> record_;
};

}  // namespace ventrolo
