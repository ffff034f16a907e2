#include "chem/query/query_sdf.h"

#include <algorithm>
#include <cctype>

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "base/text_words.h"
#include "chem/convert/charge_separation.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/ctab_lines.h"
#include "chem/molfile/properties_block.h"
#include "chem/molfile/sd_text.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/perception/kekule_assignment.h"
#include "chem/query/query_molecule.h"

namespace ventrolo {
namespace {

constexpr const char* kQueryAtomsItem = "QATOMS";
constexpr const char* kQueryAtomItem = "QATOM";
constexpr const char* kHCountsItem = "QAMARKS";
constexpr const char* kHCountItem = "QAMARK";
constexpr const char* kQueryBondsItem = "QBONDS";
constexpr const char* kQueryBondItem = "QBOND";
constexpr std::string_view kRecordEnd = "$$$$";
constexpr std::string_view kFieldSeparator = ",";
/// The hydrogen-count field holds the count plus one: 1 means "no hydrogens", 2 to 5 "at least 1 to 4". The H0
/// designator says "no hydrogens" too.
constexpr std::int32_t kNoHydrogensField = 1;
constexpr std::int32_t kLargestHydrogensField = 5;
constexpr std::int32_t kH0Designator = 1;
/// Option words of the SD text reader for hydrogen-marked texts and for queries.
constexpr std::uint32_t kHMarkedReadOptions = sd_text_option::kSkipRXAtoms | sd_text_option::kNoSizeAndKekule |
                                              sd_text_option::kNoLabelChecks | sd_text_option::kNoRAtomCleanUp |
                                              sd_text_option::kNoBlankAtomCleanUp;
constexpr std::uint32_t kQueryReadOptions = kHMarkedReadOptions | sd_text_option::kAllowQueries;
/// Records are written as they are: no export check.
constexpr std::uint32_t kWriteOptions = 0;

/// The atom-line symbol of a query atom of kind A, AH or Q.
std::string_view QueryAtomSymbol(QueryAtomKind kind) {
  switch (kind) {
    case QueryAtomKind::Any:
      return "AH";
    case QueryAtomKind::Hetero:
      return "Q ";
    default:
      return "A ";
  }
}

struct BondKeyword {
  const char* Word;
  std::int32_t Code;
};
constexpr BondKeyword kBondKeywords[] = {{"ANY", query_bond::kAny},
                                         {"CHAIN", query_bond::kChain},
                                         {"RING", query_bond::kRing},
                                         {"AROMA", query_bond::kAromatic},
                                         {"S/D", query_bond::kSingleOrDouble}};

bool ReadCount(const TSDFMolecule& molecule, const char* name, std::int32_t& count) {
  const std::string text = TrimStr(molecule.GetData(name, false));
  return !text.empty() && TextToInt(text, count);
}

std::string ItemName(const char* stem, int k) { return stem + IntToText(k); }

/// Tag 5 from "QAMARK" items, atoms limited to the molecule; true when some count above 0 was read.
bool ReadHCountItems(const TSDFMolecule& source, TMolecule& molecule, bool& hasH0) {
  std::int32_t count = 0;
  bool explicitCounts = false;
  if (!ReadCount(source, kHCountsItem, count)) return false;
  for (int k = 1; k <= count; ++k) {
    const std::vector<std::string> words =
        SplitFields(source.GetData(ItemName(kHCountItem, k), false), kFieldSeparator);
    std::int32_t atom = 0;
    if (words.size() < 2 || !TextToInt(TrimStr(words[0]), atom) || !molecule.IsValidAtom(atom)) continue;
    const std::string value = TrimStr(words[1]);
    std::int32_t hydrogens = 0;
    if (value.empty() || std::toupper(static_cast<unsigned char>(value[0])) != 'H' ||
        !TextToInt(value.substr(1), hydrogens) || hydrogens < 0) {
      continue;
    }
    molecule.SetAtomTag(atom, kHCountQueryTag, hydrogens);
    if (hydrogens == 0) hasH0 = true;
    if (hydrogens > 0) explicitCounts = true;
  }
  return explicitCounts;
}

std::string HCountItemsText(const TMolecule& molecule, TSDFMolecule& target) {
  int k = 0;
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    const std::int32_t hydrogens = molecule.GetAtomTag(atom, kHCountQueryTag);
    if (hydrogens < 0) continue;
    target.SetData(ItemName(kHCountItem, ++k), IntToText(atom) + ",H" + IntToText(hydrogens));
  }
  target.SetData(kHCountsItem, IntToText(k));
  return {};
}

/// The SD text of a molecule and of its companions, the first record prepared by the action.
template <typename Prepare>
std::string RecordsText(const TMolecule& molecule, Prepare prepare) {
  std::unique_ptr<TSDFMolecule> copy = TSDFMolecule::CreateCopy(molecule);
  prepare(*copy);
  std::string text = SDFMoleculeToText(copy.get(), kWriteOptions).value_or("");
  if (const TColl<TMolecule>* companions = molecule.Companions()) {
    for (int k = 0; k < companions->Count(); ++k) {
      const TMolecule* companion = companions->At(k);
      if (!companion) continue;
      text += "\r\n" + MoleculeToSDText(companion, kWriteOptions).value_or("");
    }
  }
  return text;
}

}  // namespace

std::unique_ptr<TQueryMolecule> TQueryMolecule::CreateFromSDF(const TSDFMolecule& molecule, bool foldH) {
  std::unique_ptr<TQueryMolecule> query = CreateFromMolecule(molecule, true, false);
  query->ReadQueryFromSDF(molecule, foldH);
  query->cacheValid_ = false;
  return query;
}

std::unique_ptr<TQueryMolecule> TQueryMolecule::CreateFromSDFKekule(const TSDFMolecule& molecule, bool foldH) {
  std::unique_ptr<TQueryMolecule> query = CreateFromSDF(molecule, foldH);
  KekulizeAromaticBonds(*query, false);
  ChargeSeparateNitrogenOxides(*query);
  query->RecodeBondsByRing();
  if (!query->HasRingData()) query->Perceive();
  return query;
}

void TQueryMolecule::ReadQueryFromSDF(const TSDFMolecule& molecule, bool foldH) {
  std::int32_t unused = 0;
  const bool ownForm = ReadCount(molecule, kHCountsItem, unused) || ReadCount(molecule, kQueryBondsItem, unused) ||
                       ReadCount(molecule, kQueryAtomsItem, unused);
  bool explicitCounts = false;
  for (int atom = 1; atom <= Count(); ++atom) {
    SetAtomTag(atom, kSourceAtomTag, atom);
    SetAtomTag(atom, kHCountQueryTag, kAnyHydrogens);
    if (ownForm) continue;
    const TAtomLine* line = molecule.TableAtomLine(atom);
    if (!line) continue;
    if (line->HCount == kNoHydrogensField || line->H0 == kH0Designator) {
      SetAtomTag(atom, kHCountQueryTag, kNoHydrogens);
      HasH0 = true;
    } else if (line->HCount > kNoHydrogensField && line->HCount <= kLargestHydrogensField) {
      // At least that many hydrogens besides those drawn, which folding adds to the count.
      SetAtomTag(atom, kHCountQueryTag, line->HCount - 1);
    }
  }
  if (ownForm) {
    explicitCounts = ReadHCountItems(molecule, *this, HasH0);
    std::int32_t bonds = 0;
    if (ReadCount(molecule, kQueryBondsItem, bonds)) {
      for (int k = 1; k <= bonds; ++k) {
        const std::vector<std::string> words =
            SplitFields(molecule.GetData(ItemName(kQueryBondItem, k), false), kFieldSeparator);
        std::int32_t a = 0;
        std::int32_t b = 0;
        if (words.size() < 3 || !TextToInt(TrimStr(words[0]), a) || !TextToInt(TrimStr(words[1]), b) ||
            !IsValidAtom(a) || !IsValidAtom(b) || a == b) {
          continue;
        }
        const std::string keyword = UpperAscii(TrimStr(words[2]));
        for (const BondKeyword& kind : kBondKeywords) {
          if (keyword == kind.Word) SetBondCode(a, b, BondWrite::Replace, kind.Code);
        }
      }
    }
    std::int32_t atoms = 0;
    if (ReadCount(molecule, kQueryAtomsItem, atoms)) {
      for (int k = 1; k <= atoms; ++k) {
        try {
          std::unique_ptr<TQueryAtom> atom =
              TQueryAtom::CreateFromText(molecule.GetData(ItemName(kQueryAtomItem, k), false));
          // A query atom outside the molecule is a malformed item like any other.
          if (IsValidAtom(atom->AtomNo)) QueryAtoms.Insert(atom);
        } catch (const EFail&) {
          continue;
        }
      }
    }
  } else {
    for (int atom = 1; atom <= Count(); ++atom) {
      const TAtomLine* line = molecule.TableAtomLine(atom);
      if (!line) continue;
      const std::string symbol = NormalAtomSymbol(TrimStr(line->Symbol));
      std::unique_ptr<TQueryAtom> query;
      if (symbol == "A ")
        query = std::make_unique<TQueryAtom>(atom, std::vector<std::string>{}, QueryAtomKind::AnyButHydrogen);
      if (symbol == "AH") query = std::make_unique<TQueryAtom>(atom, std::vector<std::string>{}, QueryAtomKind::Any);
      if (symbol == "Q ") query = std::make_unique<TQueryAtom>(atom, std::vector<std::string>{}, QueryAtomKind::Hetero);
      if (query) QueryAtoms.Insert(query);
    }
    int index = 0;
    const TMolProperty* property = nullptr;
    while (molecule.NextProperty(index, property)) {
      if (property->Key() == property_key::kAtomList) {
        int atom = 0;
        bool exclude = false;
        std::vector<std::string> symbols;
        if (!molecule.ReadAtomList(property, atom, exclude, symbols, true) || !IsValidAtom(atom)) continue;
        auto query =
            std::make_unique<TQueryAtom>(atom, symbols, exclude ? QueryAtomKind::NotList : QueryAtomKind::List);
        QueryAtoms.Insert(query);
      } else if (property->Key() == property_key::kAlias) {
        std::int32_t tableAtom = 0;
        std::string text;
        property->GetAlias(tableAtom, text);
        const int atom = molecule.MoleculeAtomNumber(tableAtom);
        const std::string alias = TrimStr(text);
        if (alias.empty() || !IsValidAtom(atom)) continue;
        // The name of an element atom says nothing of what it matches, unless it is written as an atom list.
        const TAtomLine* line = molecule.TableAtomLine(atom);
        if (line && AliasIsAtomName(line->Symbol) && !IsAtomListText(alias)) continue;
        std::unique_ptr<TQueryAtom> query;
        if (alias == "A")
          query = std::make_unique<TQueryAtom>(atom, std::vector<std::string>{}, QueryAtomKind::AnyButHydrogen);
        if (alias == "AH") query = std::make_unique<TQueryAtom>(atom, std::vector<std::string>{}, QueryAtomKind::Any);
        if (alias == "Q") query = std::make_unique<TQueryAtom>(atom, std::vector<std::string>{}, QueryAtomKind::Hetero);
        std::vector<std::string> symbols;
        if (!query && ParseAtomList(alias, true, symbols) && !symbols.empty()) {
          query = std::make_unique<TQueryAtom>(atom, symbols,
                                               HasNotWord(alias) ? QueryAtomKind::NotList : QueryAtomKind::List);
        }
        if (query) QueryAtoms.Insert(query);
      }
    }
  }
  if (foldH && !explicitCounts) FoldExplicitHydrogens();
  ScanStereoBonds();
}

void TQueryMolecule::WriteQueryToSDF(TSDFMolecule& molecule, bool mdlForm) const {
  molecule.RebuildRecord();
  if (mdlForm) {
    for (int k = 0; k < QueryAtoms.Count(); ++k) {
      const TQueryAtom& query = QueryAtoms.At(k);
      if (!molecule.TableAtomLine(query.AtomNo)) continue;
      const bool list = query.Kind == QueryAtomKind::List || query.Kind == QueryAtomKind::NotList;
      if (!list) {
        molecule.SetAtomLineSymbol(query.AtomNo, QueryAtomSymbol(query.Kind));
        molecule.RemoveAtomProperties(query.AtomNo);
        continue;
      }
      if (!query.Elements) continue;
      const bool negated = query.Kind == QueryAtomKind::NotList;
      // The query takes the place of whatever alias or list line the atom had.
      molecule.RemoveAtomProperties(query.AtomNo);
      if (static_cast<std::size_t>(query.Elements->Count()) <= kAtomListLineLimit) {
        std::vector<std::string> symbols;
        for (int s = 0; s < query.Elements->Count(); ++s) symbols.push_back(TrimStr(query.Elements->GetStr(s)));
        molecule.SetAtomLineSymbol(query.AtomNo, kAtomListSymbol);
        molecule.SetAtomList(query.AtomNo, symbols, negated);
      } else {
        molecule.SetAlias(query.AtomNo, (negated ? "not" : "") + query.ListText(true));
      }
    }
    for (int atom = 1; atom <= Count(); ++atom) {
      const std::int32_t hydrogens = GetAtomTag(atom, kHCountQueryTag);
      if (hydrogens == kNoHydrogens) {
        molecule.SetAtomLineHydrogens(atom, kNoHydrogensField, kH0Designator);
      } else if (hydrogens > kNoHydrogens && hydrogens < kLargestHydrogensField) {
        molecule.SetAtomLineHydrogens(atom, hydrogens + 1, 0);
      }
    }
    return;
  }
  molecule.SetData(kQueryAtomsItem, IntToText(QueryAtoms.Count()));
  for (int k = 0; k < QueryAtoms.Count(); ++k)
    molecule.SetData(ItemName(kQueryAtomItem, k + 1), QueryAtoms.At(k).AsText());
  HCountItemsText(*this, molecule);
  int bonds = 0;
  for (int i = 1; i <= Count(); ++i) {
    for (int j = i + 1; j <= Count(); ++j) {
      const std::int32_t code = GetBondCode(i, j);
      const auto kind = std::find_if(std::begin(kBondKeywords), std::end(kBondKeywords),
                                     [&](const BondKeyword& keyword) { return keyword.Code == code; });
      if (code >= 0 || kind == std::end(kBondKeywords)) continue;
      molecule.SetData(ItemName(kQueryBondItem, ++bonds), IntToText(i) + "," + IntToText(j) + "," + kind->Word);
    }
  }
  if (bonds > 0) molecule.SetData(kQueryBondsItem, IntToText(bonds));
}

std::vector<std::string> SplitSDRecords(std::string_view text) {
  std::vector<std::string> records;
  if (text.find(kRecordEnd) == std::string_view::npos) {
    if (!text.empty()) records.emplace_back(text);
    return records;
  }
  std::size_t at = 0;
  while (true) {
    const std::size_t end = text.find(kRecordEnd, at);
    if (end == std::string_view::npos) break;
    const std::size_t stop = end + kRecordEnd.size();
    if (stop > at) records.emplace_back(text.substr(at, stop - at));
    at = stop;
    // Only the line end after the mark goes: CR LF or LF.
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  }
  return records;
}

std::string MoleculeToHMarkedSDText(const TMolecule* molecule) {
  if (!molecule) return {};
  return RecordsText(*molecule, [&](TSDFMolecule& copy) { HCountItemsText(*molecule, copy); });
}

std::string QueryMoleculeToSDText(const TQueryMolecule* query) {
  if (!query) return {};
  return RecordsText(*query, [&](TSDFMolecule& copy) { query->WriteQueryToSDF(copy, false); });
}

std::unique_ptr<TMolecule> MoleculeFromHMarkedSDText(std::string_view text) {
  const std::vector<std::string> records = SplitSDRecords(text);
  if (records.empty()) return nullptr;
  std::unique_ptr<TSDFMolecule> first = MoleculeFromSDText(records.front(), kHMarkedReadOptions);
  if (!first) return nullptr;
  auto molecule = std::make_unique<TMolecule>();
  molecule->Assign(*first, true);
  for (int atom = 1; atom <= molecule->Count(); ++atom) molecule->SetAtomTag(atom, kHCountQueryTag, kAnyHydrogens);
  bool hasH0 = false;
  ReadHCountItems(*first, *molecule, hasH0);
  for (std::size_t k = 1; k < records.size(); ++k) {
    if (std::unique_ptr<TSDFMolecule> companion = MoleculeFromSDText(records[k], kHMarkedReadOptions)) {
      molecule->GetCompanions().Insert(std::move(companion));
    }
  }
  return molecule;
}

std::unique_ptr<TQueryMolecule> QueryMoleculeFromSDText(std::string_view text) {
  const std::vector<std::string> records = SplitSDRecords(text);
  std::unique_ptr<TSDFMolecule> first =
      records.empty() ? nullptr : MoleculeFromSDText(records.front(), kQueryReadOptions);
  if (!first) throw EFail("The query structure could not be read");
  std::unique_ptr<TQueryMolecule> query = TQueryMolecule::CreateFromSDF(*first, true);
  for (std::size_t k = 1; k < records.size(); ++k) {
    if (std::unique_ptr<TSDFMolecule> companion = MoleculeFromSDText(records[k], kQueryReadOptions)) {
      query->GetCompanions().Insert(std::move(companion));
    }
  }
  return query;
}

}  // namespace ventrolo
