#include "chem/molfile/sdf_molecule.h"

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/formula/label_molecules.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molfile/ctab3000.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/sdf_record.h"

namespace ventrolo {

namespace {

AbbreviationExpander gAbbreviationExpander = nullptr;

/// The atom tag that carries, while abbreviations are expanded, the table atom an atom came from.
constexpr int kTableAtomTag = 7;

bool IsGenericQueryType(std::string_view text) {
  const std::string upper = UpStr(TrimView(text));
  return upper == "A" || upper == "Q";
}

/// "R" and "R" with one digit: the plain R-group labels.
bool IsPlainRLabel(std::string_view text) {
  return text == "R" || (text.size() == 2 && text[0] == 'R' && IsDecDigit(text[1]));
}

/// "CH3" or "H3C" for a carbon with three hydrogens: the atom's own group spelt out.
bool SpellsHydrogenGroup(std::string_view text, std::string_view symbol, int hydrogens) {
  const std::string count = hydrogens > 1 ? IntToText(hydrogens) : std::string();
  const std::string own(symbol);
  return text == own + "H" + count || text == "H" + count + own;
}

}  // namespace

void SetAbbreviationExpander(AbbreviationExpander expander) { gAbbreviationExpander = expander; }

TSDFMolecule::TSDFMolecule() = default;
TSDFMolecule::~TSDFMolecule() = default;

std::unique_ptr<TSDFMolecule> TSDFMolecule::CreateCopy(const TMolecule& molecule) {
  auto copy = std::make_unique<TSDFMolecule>();
  copy->Assign(molecule, true);
  return copy;
}

std::unique_ptr<TSDFMolecule> TSDFMolecule::CreateFromMolfile(const TMolFile& molfile) {
  auto molecule = std::make_unique<TSDFMolecule>();
  molecule->record_ = std::make_unique<TSDFRecord>(&molfile);
  if (!molecule->ReadCTab(false)) throw EFail("The connection table does not convert into a molecule");
  return molecule;
}

std::unique_ptr<TSDFMolecule> TSDFMolecule::CreateCopyWithRecord(const TSDFMolecule& source) {
  auto copy = CreateCopy(source);
  if (source.record_) copy->record_ = std::make_unique<TSDFRecord>(*source.record_);
  return copy;
}

std::unique_ptr<TSDFMolecule> TSDFMolecule::CreateWithCoords(const T3DCoordMolecule& molecule) {
  auto copy = CreateCopy(molecule);
  copy->SetCoordsFrom(molecule);
  return copy;
}

std::unique_ptr<TSDFMolecule> TSDFMolecule::ReadRecord(TTextFile& file, bool expandAbbreviations) {
  return FromRecord(TSDFRecord::Read(file, false), expandAbbreviations);
}

std::unique_ptr<TSDFMolecule> TSDFMolecule::FromRecord(std::unique_ptr<TSDFRecord> record, bool expandAbbreviations) {
  if (!record || !record->Molfile) throw EFail("The SD file record holds no structure");
  auto molecule = std::make_unique<TSDFMolecule>();
  molecule->record_ = std::move(record);
  if (const TCTab* table = molecule->Table(); table && table->IsV3000() && !table->V3000) {
    throw EFail("The V3000 table cannot be read: {}", table->V3000Failure);
  }
  if (!molecule->ReadCTab(expandAbbreviations)) {
    throw EFail(
        "The connection table does not convert into a molecule: a bond names an atom outside the table "
        "or cannot be stored");
  }
  return molecule;
}

std::unique_ptr<TMolecule> TSDFMolecule::Clone() const { return CreateCopyWithRecord(*this); }

const TCTab* TSDFMolecule::Table() const {
  return record_ && record_->Molfile ? record_->Molfile->Table.get() : nullptr;
}

TCTab* TSDFMolecule::MutableTable() { return record_ && record_->Molfile ? record_->Molfile->Table.get() : nullptr; }

bool TSDFMolecule::HasNegativeBondCodes() const {
  if (TMolecule::HasNegativeBondCodes()) return true;
  const TCTab* table = Table();
  if (!table) return false;
  if (table->IsV3000()) {
    if (!table->V3000) return false;
    for (const TAtomLine3000& atom : table->V3000->Atoms) {
      if (atom.HCOUNT == 1 || IsGenericQueryType(atom.Type) || atom.Type.find('[') != std::string::npos) return true;
    }
    return false;
  }
  for (const TAtomLine& atom : table->Atoms) {
    if (atom.HCount == 1 || atom.H0 == 1 || IsGenericQueryType(atom.Symbol)) return true;
  }
  if (!table->Properties) return false;
  for (const TMolProperty& property : table->Properties->Items()) {
    if (property.Key() == property_key::kAtomList) {
      std::int32_t atom = 0;
      bool exclude = false;
      std::vector<std::string> symbols;
      if (property.GetAtomList(atom, exclude, symbols, true) && atom >= 1 &&
          atom <= static_cast<std::int32_t>(table->Atoms.size())) {
        return true;
      }
    } else if (property.Key() == property_key::kAlias) {
      std::int32_t atom = 0;
      std::string text;
      property.GetAlias(atom, text);
      // The name of an element atom is no query, unless it is written as an atom list.
      const bool named = atom >= 1 && atom <= static_cast<std::int32_t>(table->Atoms.size()) &&
                         AliasIsAtomName(table->Atoms[static_cast<std::size_t>(atom - 1)].Symbol);
      std::vector<std::string> elements;
      if (named ? IsAtomListText(TrimView(text)) && ParseAtomList(text, true, elements)
                : IsGenericQueryType(text) || ParseAtomList(text, false, elements))
        return true;
    }
  }
  return false;
}

void TSDFMolecule::BuildRecord() {
  if (record_) return;
  record_ = TSDFRecord::CreateFromMolecule(this);
  record_->Molfile->SetDimension();
}

void TSDFMolecule::EnsureRecord() {
  if (!record_) return BuildRecord();
  if (!record_->Molfile) record_->Molfile = TMolFile::CreateFromMolecule(*this);
}

void TSDFMolecule::RebuildRecord() {
  std::unique_ptr<TSDFRecord> old = std::move(record_);
  BuildRecord();
  if (!old) return;
  record_->Items = std::move(old->Items);
  if (old->Molfile) {
    record_->Molfile->SetName(old->Molfile->GetName());
    record_->Molfile->SetComment(old->Molfile->GetComment());
  }
}

void TSDFMolecule::WriteRecord(TTextFile& file, bool withEndMark) {
  BuildRecord();
  record_->Write(file, withEndMark);
}

std::string TSDFMolecule::GetData(std::string_view name, bool caseSensitive) const {
  return record_ ? record_->GetData(name, caseSensitive) : std::string();
}

void TSDFMolecule::SetData(std::string_view name, std::string_view text) {
  BuildRecord();
  record_->SetData(name, text);
}

void TSDFMolecule::SetName(std::string_view text) {
  EnsureRecord();
  record_->Molfile->SetName(text);
}

void TSDFMolecule::SetComment(std::string_view text) {
  EnsureRecord();
  record_->Molfile->SetComment(text);
}

void TSDFMolecule::SetCoordsFrom(const T3DCoordMolecule& molecule) {
  EnsureRecord();
  MutableTable()->CopyCoordsFrom(&molecule);
}

void TSDFMolecule::GetCoordsTo(T3DCoordMolecule& molecule) {
  EnsureRecord();
  Table()->CopyCoordsTo(&molecule);
}

void TSDFMolecule::SetAlias(int atom, std::string_view text) {
  EnsureRecord();
  MutableTable()->SetAlias(atom, text);
}

void TSDFMolecule::RemoveAlias(int atom) {
  EnsureRecord();
  MutableTable()->RemoveAlias(atom);
}

void TSDFMolecule::SetAtomList(int atom, const std::vector<std::string>& symbols, bool negated) {
  EnsureRecord();
  MutableTable()->SetAtomList(atom, symbols, negated);
}

void TSDFMolecule::RemoveAtomProperties(int atom) {
  EnsureRecord();
  MutableTable()->RemoveAlias(atom);
  MutableTable()->RemoveAtomList(atom);
}

TAtomLine* TSDFMolecule::MutableAtomLine(int n) {
  EnsureRecord();
  TCTab* table = MutableTable();
  if (!table || n < 1) return nullptr;
  for (TAtomLine& line : table->Atoms) {
    if (!line.Dropped && --n == 0) return &line;
  }
  return nullptr;
}

void TSDFMolecule::SetAtomLineHydrogens(int atom, std::int32_t hCountField, std::int32_t h0Field) {
  if (TAtomLine* line = MutableAtomLine(atom)) {
    line->HCount = hCountField;
    line->H0 = h0Field;
  }
}

void TSDFMolecule::SetAtomLineSymbol(int atom, std::string_view symbol) {
  if (TAtomLine* line = MutableAtomLine(atom)) line->Symbol = TrimStr(symbol);
}

const TAtomLine* TSDFMolecule::TableAtomLine(int n) const {
  const TCTab* table = Table();
  if (!table || n < 1) return nullptr;
  for (const TAtomLine& line : table->Atoms) {
    if (!line.Dropped && --n == 0) return &line;
  }
  return nullptr;
}

int TSDFMolecule::MoleculeAtomNumber(int n) const {
  const TCTab* table = Table();
  if (!table) return n;
  int number = 0;
  const int last = std::min<int>(n, static_cast<int>(table->Atoms.size()));
  for (int k = 0; k < last; ++k) number += table->Atoms[static_cast<std::size_t>(k)].Dropped ? 0 : 1;
  return number;
}

bool TSDFMolecule::NextProperty(int& index, const TMolProperty*& property) const {
  const TCTab* table = Table();
  if (!table || !table->Properties || index < 0 || index >= table->Properties->Count()) return false;
  property = &table->Properties->At(index++);
  return true;
}

bool TSDFMolecule::ReadAtomList(const TMolProperty* property, int& atom, bool& exclude,
                                std::vector<std::string>& symbols, bool upperCase) const {
  std::int32_t number = 0;
  if (!property || !property->GetAtomList(number, exclude, symbols, upperCase)) return false;
  atom = MoleculeAtomNumber(number);
  return true;
}

bool TSDFMolecule::HasRealAliases(bool genericIsReal, bool checkAbbreviations) const {
  const TCTab* table = Table();
  if (!table) return false;
  // alias is the text as stored; the tests below compare it upper-cased, the abbreviation table by its case.
  const auto isReal = [&](int atom, std::string_view alias) {
    const std::string text = UpStr(TrimView(alias));
    const TAtom* record = Atom(atom);
    if (!record) return false;
    const std::string symbol = TrimStr(record->Symbol);
    // The name of an element atom, which the atom keeps beside its element, changes nothing.
    if (!record->Alias.empty() && UpStr(TrimView(record->Alias)) == text) return false;
    if (text == UpStr(symbol) || text == "X" || IsPlainRLabel(text)) return false;
    if (SpellsHydrogenGroup(text, UpStr(symbol), record->HCount)) return false;
    if (!genericIsReal && (IsGenericAtomText(text) || IsAtomListText(text))) return false;
    if (IsBracketLabel(text)) return false;
    // A label that the molecule can draw out as its group is no alias an export must refuse.
    if (checkAbbreviations && NeighbourCount(atom, true) < 2 && LabelTextMolecule(TrimView(alias))) return false;
    return true;
  };
  if (table->V3000) {
    for (std::size_t k = 0; k < table->V3000->Atoms.size(); ++k) {
      const std::string& label = table->V3000->Atoms[k].QORLAB;
      if (!TrimView(label).empty() && isReal(static_cast<int>(k) + 1, label)) return true;
    }
  }
  if (!table->Properties) return false;
  for (const TMolProperty& property : table->Properties->Items()) {
    if (property.Key() != property_key::kAlias || property.LineCount() < 2) continue;
    std::int32_t atom = 0;
    std::string text;
    property.GetAlias(atom, text);
    if (isReal(atom, text)) return true;
  }
  return false;
}

bool TSDFMolecule::ExpandAbbreviations() {
  if (!gAbbreviationExpander) return false;
  bool changed = false;
  // Molecule atom n is the n-th table line that is not dropped; atoms beyond the table keep their number.
  int atom = 1;
  if (const TCTab* table = Table()) {
    for (std::size_t k = 0; k < table->Atoms.size() && atom <= Count(); ++k) {
      if (!table->Atoms[k].Dropped) SetAtomTag(atom++, kTableAtomTag, static_cast<std::int32_t>(k) + 1);
    }
  }
  for (; atom <= Count(); ++atom) SetAtomTag(atom, kTableAtomTag, atom);
  atom = 1;
  while (atom <= Count()) {
    const std::int32_t tableAtom = GetAtomTag(atom, kTableAtomTag);
    if (!IsBlankStr(GetAtomLabel(atom)) && gAbbreviationExpander(*this, atom)) {
      // Expanding renumbers the molecule: the alias removed is the one of the table atom it came from.
      RemoveAlias(tableAtom);
      changed = true;
      atom = 1;
    } else {
      ++atom;
    }
  }
  ClearTag(kTableAtomTag);
  return changed;
}

}  // namespace ventrolo
