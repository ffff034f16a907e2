// A V3000 body with the content of a V2000 table, for writing a structure in the V3000 form: the atom and
// bond lines with everything their property lines add to them, the Sgroups and the program's own end
// sets. Atom numbers stay the line positions, so the V3000 indexes are 1, 2, 3 ...
#include "base/chem_texts.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/ctab3000.h"
#include "chem/molfile/grouped_properties.h"

namespace ventrolo {

namespace {

namespace pk = property_key;

constexpr std::string_view kPseudoAtomType = "*";
constexpr std::int32_t kRadValueDoublet = 2;
/// The V3000 valence and hydrogen-count values of "none at all".
constexpr std::int32_t kV3000ZeroValence = -1;
constexpr std::int32_t kV3000NoHydrogens = -1;

/// The entry of an atom line; without `codedCharges` its charge code is not used (the table's charge or
/// radical lines supersede the codes).
TAtomLine3000 AtomEntry(const TAtomLine& line, std::int32_t index, bool codedCharges) {
  TAtomLine3000 entry(index);
  entry.Type = TrimStr(line.Symbol);
  if (entry.Type.empty()) {
    entry.Type = kPseudoAtomType;
    entry.QORLAB = kPseudoAtomLabel;
  }
  entry.X = line.X;
  entry.Y = line.Y;
  entry.Z = line.Z;
  entry.AtomMap = line.Mapping;
  if (codedCharges) {
    if (line.Charge == kDoubletChargeCode) entry.RAD = kRadValueDoublet;
    entry.CHG = ChargeOfCode(line.Charge);
  }
  if (line.MassDiff != 0) {
    if (const TElement* element = FindElement(entry.Type, false))
      entry.MASS = RoundHalfEven(element->Weight) + line.MassDiff;
  }
  if (line.Valence != 0) entry.VAL = line.Valence == kZeroValenceCode ? kV3000ZeroValence : line.Valence;
  if (line.HCount != 0) entry.HCOUNT = line.HCount == 1 ? kV3000NoHydrogens : line.HCount - 1;
  return entry;
}

std::int32_t CfgOfStereo(const TBondLine& bond) {
  switch (bond.Stereo) {
    case v2000::kStereoUp:
      return v3000::kCfgUp;
    case v2000::kStereoDown:
      return v3000::kCfgDown;
    case v2000::kStereoEitherDouble:
    case v2000::kStereoEither:
      return v3000::kCfgEither;
    default:
      return v3000::kCfgNone;
  }
}

class V3000Builder {
 public:
  V3000Builder(const TCTab& table, TCTab3000& body) : table_(table), body_(body) {}

  void Build() {
    const bool codedCharges = !table_.HasPropertyCharges();
    for (std::size_t k = 0; k < table_.Atoms.size(); ++k) {
      body_.Atoms.push_back(AtomEntry(table_.Atoms[k], static_cast<std::int32_t>(k + 1), codedCharges));
    }
    for (std::size_t k = 0; k < table_.Bonds.size(); ++k) {
      const TBondLine& line = table_.Bonds[k];
      TBondLine3000 bond(static_cast<std::int32_t>(k + 1));
      bond.Type = line.BondType;
      bond.Atom1 = line.Atom1;
      bond.Atom2 = line.Atom2;
      // A zero-order line names the bond's target first and reads back directed; V3000 has no type 0 and says
      // it as a coordination bond from its donor.
      if (line.BondType == v2000::kZeroOrder) {
        bond.Type = v2000::kCoordination;
        std::swap(bond.Atom1, bond.Atom2);
      }
      bond.CFG = CfgOfStereo(line);
      bond.TOPO = line.Topology;
      body_.Bonds.push_back(bond);
    }
    body_.Counts.Chiral = table_.Counts.Chiral;
    if (table_.Properties) {
      for (const TMolProperty& property : table_.Properties->Items()) ApplyProperty(property);
    }
    AddGroupedData();
  }

 private:
  TAtomLine3000* Entry(std::int32_t atom) {
    return atom >= 1 && atom <= static_cast<std::int32_t>(body_.Atoms.size())
               ? &body_.Atoms[static_cast<std::size_t>(atom - 1)]
               : nullptr;
  }

  void ApplyProperty(const TMolProperty& property) {
    const std::string& key = property.Key();
    std::int32_t number = 0;
    std::int32_t value = 0;
    std::string text;
    if (key == pk::kCharge || key == pk::kRadical || key == pk::kIsotope) {
      for (int i = 0; property.GetPair(i, number, value);) {
        TAtomLine3000* entry = Entry(number);
        if (!entry) continue;
        (key == pk::kCharge ? entry->CHG : key == pk::kRadical ? entry->RAD : entry->MASS) = value;
      }
    } else if (key == pk::kRGroup) {
      for (int i = 0; property.GetPair(i, number, value);)
        if (TAtomLine3000* entry = Entry(number); entry && value > 0) entry->RGROUPS = {value};
    } else if (key == pk::kAlias) {
      property.GetAlias(number, text);
      if (TAtomLine3000* entry = Entry(number); entry && !IsBlankStr(text)) entry->QORLAB = TrimStr(text);
    } else if (key == pk::kAtomList) {
      bool exclude = false;
      std::vector<std::string> symbols;
      if (property.GetAtomList(number, exclude, symbols, false)) {
        if (TAtomLine3000* entry = Entry(number)) {
          const std::string list = AtomListText(symbols, false);
          entry->Type = exclude ? "NOT " + list : list;
        }
      }
    } else if (key == pk::kSecondText) {
      property.GetNumberText(number, text);
      if (TAtomLine3000* entry = Entry(number); entry && !text.empty()) entry->QORNUM = text;
    } else if (key == pk::kBondStyle) {
      for (int i = 0; property.GetPair(i, number, value);) {
        if (number >= 1 && number <= static_cast<std::int32_t>(body_.Bonds.size())) {
          body_.Bonds[static_cast<std::size_t>(number - 1)].QORBDTYP = value;
        }
      }
    } else {
      CollectGroupedProperty(property, data_);
    }
  }

  void AddGroupedData() {
    for (auto& [number, polymer] : data_.Polymers) {
      TSGroup3000 entry(number);
      entry.ExtIndex = number;
      entry.Polymer = std::move(polymer);
      body_.AddSgroup(std::move(entry));
    }
    for (const auto& record : data_.Markush) body_.AddMarkush(record->Clone());
    for (const auto& record : data_.Deloc) {
      std::unique_ptr<TSDFMarkush> copy = record->Clone();
      body_.AddDeloc(std::unique_ptr<TSDFDeloc>(static_cast<TSDFDeloc*>(copy.release())));
    }
  }

  const TCTab& table_;
  TCTab3000& body_;
  TGroupedData data_;
};

}  // namespace

std::unique_ptr<TCTab3000> TCTab3000::CreateFromV2000(const TCTab& table) {
  auto body = std::make_unique<TCTab3000>();
  V3000Builder(table, *body).Build();
  return body;
}

}  // namespace ventrolo
