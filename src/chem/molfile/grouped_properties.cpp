#include "chem/molfile/grouped_properties.h"

#include "base/strings.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/properties_block.h"

namespace ventrolo {

namespace {

namespace pk = property_key;

TSDFPolymer& PolymerOf(TGroupedData& data, std::int32_t number) {
  return data.Polymers.try_emplace(number, number).first->second;
}

TSDFMarkush& EndSetOf(TSDFMarkushEtcColl& records, std::int32_t number, bool deloc) {
  if (TSDFMarkush* found = records.FindByNumber(number)) return *found;
  if (deloc) return records.Insert(std::make_unique<TSDFDeloc>(number));
  return records.Insert(std::make_unique<TSDFMarkush>(number));
}

void CollectTexts(const TMolProperty& property, TGroupedData& data, std::string TSDFPolymer::*field) {
  std::int32_t number = 0;
  std::string text;
  for (int i = 0; property.GetAtomText(i, number, text);) PolymerOf(data, number).*field = UpStr(text);
}

void CollectValues(const TMolProperty& property, TGroupedData& data, std::int32_t TSDFPolymer::*field) {
  std::int32_t number = 0;
  std::int32_t value = 0;
  for (int i = 0; property.GetPair(i, number, value);) PolymerOf(data, number).*field = value;
}

void CollectLineText(const TMolProperty& property, TGroupedData& data, std::string TSDFPolymer::*field) {
  std::int32_t number = 0;
  std::string text;
  property.GetNumberText(number, text);
  if (number != 0) PolymerOf(data, number).*field = text;
}

void CollectNumbers(const TMolProperty& property, TGroupedData& data, std::vector<std::int32_t> TSDFPolymer::*field) {
  std::int32_t number = 0;
  std::int32_t value = 0;
  for (int i = 0; property.GetIndexedInt(i, number, value);) (PolymerOf(data, number).*field).push_back(value);
}

void CollectBrackets(const TMolProperty& property, TGroupedData& data) {
  std::int32_t number = 0;
  double value = 0;
  for (int i = 0; property.GetIndexedReal(i, number, value);) {
    PolymerOf(data, number).BracketCoords.push_back(static_cast<float>(value));
  }
}

/// "M  SDS EXP", a count in columns 11-13, then the Sgroups that are shown expanded, four columns each.
void CollectExpandedStates(const TMolProperty& property, TGroupedData& data) {
  constexpr std::string_view kExpanded = "EXP";
  constexpr std::size_t kKeywordColumn = 8;
  constexpr std::size_t kCountColumn = 11;
  constexpr std::size_t kCountWidth = 3;
  constexpr std::size_t kEntryWidth = 4;
  const std::string_view line = property.FirstLine();
  std::int32_t count = 0;
  if (Columns(line, kKeywordColumn, kKeywordColumn + kExpanded.size() - 1) != kExpanded ||
      !ColumnsInt(line, kCountColumn, kCountColumn + kCountWidth - 1, count)) {
    return;
  }
  for (std::int32_t k = 0; k < count; ++k) {
    const std::size_t at = kCountColumn + kCountWidth + kEntryWidth * static_cast<std::size_t>(k);
    std::int32_t number = 0;
    if (ColumnsInt(line, at, at + kEntryWidth - 1, number)) PolymerOf(data, number).ShownExpanded = true;
  }
}

void CollectEndSetAtoms(const TMolProperty& property, TSDFMarkushEtcColl& records, bool deloc) {
  std::int32_t number = 0;
  std::int32_t value = 0;
  for (int i = 0; property.GetIndexedInt(i, number, value);) EndSetOf(records, number, deloc).AddAtom(value);
}

void CollectEndSetValues(const TMolProperty& property, TGroupedData& data) {
  std::int32_t number = 0;
  std::int32_t value = 0;
  for (int i = 0; property.GetPair(i, number, value);) {
    if (property.Key() == pk::kMarkushAtom) {
      EndSetOf(data.Markush, number, false).PseudoAtom = value;
    } else if (property.Key() == pk::kDelocAtom) {
      EndSetOf(data.Deloc, number, true).PseudoAtom = value;
    } else {
      static_cast<TSDFDeloc&>(EndSetOf(data.Deloc, number, true)).Solid = value != 0;
    }
  }
}

}  // namespace

bool CollectGroupedProperty(const TMolProperty& property, TGroupedData& data) {
  const std::string& key = property.Key();
  if (key == pk::kSgroupType) {
    CollectTexts(property, data, &TSDFPolymer::SgroupType);
  } else if (key == pk::kSgroupSubtype) {
    CollectTexts(property, data, &TSDFPolymer::Subtype);
  } else if (key == pk::kSgroupConnect) {
    CollectTexts(property, data, &TSDFPolymer::Connectivity);
  } else if (key == pk::kSgroupComponent) {
    CollectValues(property, data, &TSDFPolymer::ComponentNumber);
  } else if (key == pk::kSgroupBracketStyle) {
    CollectValues(property, data, &TSDFPolymer::BracketStyle);
  } else if (key == pk::kSgroupSubscript) {
    CollectLineText(property, data, &TSDFPolymer::Subscript);
  } else if (key == pk::kPolymerLabel) {
    CollectLineText(property, data, &TSDFPolymer::OwnLabel);
  } else if (key == pk::kSgroupAtoms) {
    CollectNumbers(property, data, &TSDFPolymer::Atoms);
  } else if (key == pk::kSgroupParents) {
    CollectNumbers(property, data, &TSDFPolymer::ParentAtoms);
  } else if (key == pk::kSgroupBonds) {
    CollectNumbers(property, data, &TSDFPolymer::CrossingBonds);
  } else if (key == pk::kSgroupBracket) {
    CollectBrackets(property, data);
  } else if (key == pk::kSgroupDisplay) {
    CollectExpandedStates(property, data);
  } else if (key == pk::kMarkushAtom || key == pk::kDelocAtom || key == pk::kDelocSolid) {
    CollectEndSetValues(property, data);
  } else if (key == pk::kMarkushSet || key == pk::kDelocSet) {
    CollectEndSetAtoms(property, key == pk::kMarkushSet ? data.Markush : data.Deloc, key == pk::kDelocSet);
  } else {
    return false;
  }
  return true;
}

}  // namespace ventrolo
