#include "chem/molfile/ctab.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molfile/ctab3000.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/text_file.h"

namespace ventrolo {

namespace {

/// Two atoms whose z differ by less count as lying in one plane.
constexpr float kFlatTolerance = 0.001f;

/// Property keys whose data need the exact coordinates of the table.
constexpr std::string_view kExactCoordKeys[] = {property_key::kMarkushAtom, property_key::kMarkushSet,
                                                property_key::kDelocAtom, property_key::kDelocSet,
                                                property_key::kSgroupBracket};

void ReadRawLines(TTextFile& file, TCTFLineReader& reader, std::int32_t count, std::vector<std::string>& lines) {
  for (std::int32_t k = 0; k < count; ++k) {
    std::string line;
    if (!reader.ReadCTFLine(file, line)) throw EFail("A line of a connection table block is missing");
    lines.push_back(std::move(line));
  }
}

}  // namespace

TCTab::TCTab() = default;

TCTab::TCTab(const TCTab& source)
    : Counts(source.Counts),
      Atoms(source.Atoms),
      Bonds(source.Bonds),
      AtomListBlock(source.AtomListBlock),
      STextBlock(source.STextBlock),
      Properties(source.Properties ? std::make_unique<TPropertiesBlock>(*source.Properties) : nullptr),
      V3000(source.V3000 ? std::make_unique<TCTab3000>(*source.V3000) : nullptr),
      V3000Failure(source.V3000Failure) {}

TCTab::~TCTab() = default;

std::unique_ptr<TCTab> TCTab::Read(TTextFile& file, TCTFLineReader& reader, bool bareTable) {
  auto table = std::make_unique<TCTab>();
  if (bareTable) {
    table->Counts.Version = kVersionV3000;
  } else {
    table->Counts = TCountsLine::Read(file, reader);
  }
  // Counts come from the file; their three columns bound what is reserved.
  table->Atoms.reserve(static_cast<std::size_t>(std::clamp(table->Counts.AtomCount, 0, kMaxV2000Count)));
  table->Bonds.reserve(static_cast<std::size_t>(std::clamp(table->Counts.BondCount, 0, kMaxV2000Count)));
  for (std::int32_t k = 0; k < table->Counts.AtomCount; ++k) table->Atoms.push_back(TAtomLine::Read(file, reader));
  for (std::int32_t k = 0; k < table->Counts.BondCount; ++k) table->Bonds.push_back(TBondLine::Read(file, reader));
  ReadRawLines(file, reader, table->Counts.AtomListCount, table->AtomListBlock);
  if (table->Counts.STextCount > 0) {
    ReadRawLines(file, reader, std::min(table->Counts.STextCount, kMaxV2000Count) * 2, table->STextBlock);
  }
  table->Properties = TPropertiesBlock::Read(file, bareTable, reader);
  table->RemoveNumberAliases();
  table->TakeZeroOrderBonds();
  if (table->Counts.IsV3000()) table->BuildV3000();
  return table;
}

void TCTab::TakeZeroOrderBonds() {
  if (!Properties) return;
  bool found = false;
  for (const TMolProperty& property : Properties->Items()) {
    if (property.Key() != property_key::kZeroOrderBonds) continue;
    found = true;
    int i = 0;
    std::int32_t bond = 0;
    std::int32_t order = 0;
    while (property.GetPair(i, bond, order)) {
      if (bond >= 1 && bond <= std::ssize(Bonds) && order == 0) {
        Bonds[static_cast<std::size_t>(bond - 1)].BondType = v2000::kZeroOrder;
      }
    }
  }
  if (found) Properties->RemoveAll(property_key::kZeroOrderBonds);
}

void TCTab::RemoveNumberAliases() {
  if (!Properties) return;
  for (std::size_t i = 1; i <= Atoms.size(); ++i) {
    const TMolProperty* alias = Properties->FindAlias(static_cast<std::int32_t>(i));
    if (!alias) return;
    std::int32_t atom = 0;
    std::string text;
    alias->GetAlias(atom, text);
    const std::string label = UpStr(TrimView(text));
    const std::string symbol = UpStr(TrimView(Atoms[i - 1].Symbol));
    std::int32_t number = 0;
    if (!label.starts_with(symbol) || !TextToInt(std::string_view(label).substr(symbol.size()), number) ||
        number != static_cast<std::int32_t>(i)) {
      return;
    }
  }
  Properties->RemoveAll(property_key::kAlias);
}

void TCTab::BuildV3000() {
  try {
    V3000 = TCTab3000::Read(*this);
    V3000Failure.clear();
  } catch (const EFail& failure) {
    V3000.reset();
    V3000Failure = failure.Message();
  }
}

void TCTab::NormaliseEndLine() {
  if (IsV3000() && V3000) {
    if (Properties) Properties->RemoveFirst(property_key::kEnd);
    return;
  }
  TPropertiesBlock& block = EnsureProperties();
  block.RemoveFirst(property_key::kEnd);
  block.Append(TMolProperty::CreateEnd());
}

void TCTab::UpdateCounts() {
  Counts.AtomCount = static_cast<std::int32_t>(Atoms.size());
  Counts.BondCount = static_cast<std::int32_t>(Bonds.size());
  Counts.AtomListCount = static_cast<std::int32_t>(AtomListBlock.size());
  Counts.STextCount = static_cast<std::int32_t>(STextBlock.size() / 2);
  if (Counts.PropertyLineCount != kMaxV2000Count) Counts.PropertyLineCount = Properties ? Properties->LineCount() : 0;
}

void TCTab::Write(TTextFile& file, bool bareTable) {
  if (Atoms.size() > static_cast<std::size_t>(kMaxV2000Count) ||
      Bonds.size() > static_cast<std::size_t>(kMaxV2000Count)) {
    throw EFail("A V2000 table holds at most 999 atoms and 999 bonds; this one has {} and {}", Atoms.size(),
                Bonds.size());
  }
  std::vector<std::string> atomLines;
  atomLines.reserve(Atoms.size());
  for (const TAtomLine& atom : Atoms) atomLines.push_back(atom.Format());
  if (!bareTable) {
    NormaliseEndLine();
    UpdateCounts();
    WriteCTFLine(file, Counts.Format());
  }
  for (const std::string& line : atomLines) WriteCTFLine(file, line);
  for (const TBondLine& bond : Bonds) WriteCTFLine(file, bond.Format());
  for (const std::string& line : AtomListBlock) WriteCTFLine(file, line);
  for (const std::string& line : STextBlock) WriteCTFLine(file, line);
  if (Properties) {
    for (const TMolProperty& property : Properties->Items()) {
      // A V3000 body is written from its entries and ends itself; its raw lines would repeat it.
      if (V3000 && (property.Key() == property_key::kV3000 || property.Key() == property_key::kEnd)) continue;
      property.Write(file);
    }
  }
  if (V3000) V3000->Write(file, bareTable);
}

bool TCTab::HasPropertyCharges() const {
  return Properties && std::any_of(Properties->Items().begin(), Properties->Items().end(), [](const TMolProperty& p) {
           return p.Key() == property_key::kCharge || p.Key() == property_key::kRadical;
         });
}

int TCTab::AtomCount() const { return V3000 ? static_cast<int>(V3000->Atoms.size()) : static_cast<int>(Atoms.size()); }

bool TCTab::IsFlat() const {
  if (IsV3000()) {
    if (!V3000) return true;
    const auto& atoms = V3000->Atoms;
    const bool plane = std::all_of(atoms.begin(), atoms.end(), [&](const TAtomLine3000& atom) {
      return std::fabs(atom.Z - atoms.front().Z) <= kFlatTolerance;
    });
    return plane && V3000->Sgroups.empty() && !V3000->HasMarkushFields;
  }
  const bool plane = std::all_of(Atoms.begin(), Atoms.end(), [&](const TAtomLine& atom) {
    return std::fabs(atom.Z - Atoms.front().Z) <= kFlatTolerance;
  });
  if (!plane) return false;
  if (!Properties) return true;
  return std::none_of(Properties->Items().begin(), Properties->Items().end(), [](const TMolProperty& property) {
    return std::find(std::begin(kExactCoordKeys), std::end(kExactCoordKeys), property.Key()) !=
           std::end(kExactCoordKeys);
  });
}

void TCTab::CopyCoordsTo(T3DCoordMolecule* molecule) const {
  if (!molecule) return;
  const std::size_t count = static_cast<std::size_t>(molecule->Count());
  molecule->SetCoordCount(molecule->Count());
  std::size_t next = 0;
  const auto take = [&](bool dropped, float x, float y, float z) {
    if (dropped || next >= count) return;
    molecule->Coords[3 * next] = x;
    molecule->Coords[3 * next + 1] = -y;
    molecule->Coords[3 * next + 2] = z;
    ++next;
  };
  if (V3000) {
    for (const TAtomLine3000& atom : V3000->Atoms) take(atom.Dropped, atom.X, atom.Y, atom.Z);
  } else {
    for (const TAtomLine& atom : Atoms) take(atom.Dropped, atom.X, atom.Y, atom.Z);
  }
}

void TCTab::CopyCoordsFrom(const T3DCoordMolecule* molecule) {
  if (!molecule) return;
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(molecule->Count()),
                                                  static_cast<std::size_t>(molecule->CoordCount()));
  std::size_t next = 0;
  // Dropped lines stand for no atom of the molecule: they are passed over, never given another atom's place.
  const auto give = [&](bool dropped, float& x, float& y, float& z) {
    if (dropped || next >= count) return;
    x = molecule->Coords[3 * next];
    y = -molecule->Coords[3 * next + 1];
    z = molecule->Coords[3 * next + 2];
    ++next;
  };
  if (V3000) {
    for (TAtomLine3000& atom : V3000->Atoms) give(atom.Dropped, atom.X, atom.Y, atom.Z);
  } else {
    for (TAtomLine& atom : Atoms) give(atom.Dropped, atom.X, atom.Y, atom.Z);
  }
}

bool TCTab::GetValence(std::int32_t atom, std::int32_t& valence) const {
  if (atom < 1 || atom > static_cast<std::int32_t>(Atoms.size())) return false;
  const std::int32_t field = Atoms[static_cast<std::size_t>(atom - 1)].Valence;
  if (field == 0) return false;
  valence = field == kZeroValenceCode ? 0 : field;
  return true;
}

TPropertiesBlock& TCTab::EnsureProperties() {
  if (!Properties) Properties = std::make_unique<TPropertiesBlock>();
  return *Properties;
}

void TCTab::AddPropertyValue(std::string_view key, std::int32_t number, std::int32_t value) {
  EnsureProperties().SetPair(key, number, value);
}

void TCTab::AddAtomText(std::string_view key, std::int32_t number, std::string_view text) {
  EnsureProperties().SetAtomText(key, number, text);
}

void TCTab::AddNumberText(std::string_view key, std::int32_t number, std::string_view text) {
  EnsureProperties().SetNumberText(key, number, text);
}

void TCTab::AddIndexedInt(std::string_view key, std::int32_t number, std::int32_t value) {
  EnsureProperties().AddIndexedInt(key, number, value);
}

void TCTab::AddIndexedReal(std::string_view key, std::int32_t number, double value) {
  EnsureProperties().AddIndexedReal(key, number, value);
}

void TCTab::RemoveAlias(std::int32_t atom) {
  if (Properties) Properties->RemoveAlias(atom);
}

void TCTab::RemoveAtomList(std::int32_t atom) {
  if (Properties) Properties->RemoveAtomList(atom);
}

}  // namespace ventrolo
