// The conversion of a connection table into the molecule, V2000 and V3000: atoms with their symbols,
// coordinates, isotopes, charges and radicals; bonds from their types and stereo marks; the property
// lines; valences and hydrogens; then the grouped data as attached data.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/formula/valence.h"
#include "chem/molecule/bond_marks.h"
#include "chem/molfile/ctab3000.h"
#include "chem/molfile/grouped_properties.h"
#include "chem/molfile/molecule_data_records.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/molfile_switches.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/perception/aromatic_conversion.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

namespace pk = property_key;

constexpr double kScaleEpsilon = 0.00001;
/// The larger span of a read drawing, in drawing units.
constexpr double kDrawingSpan = 1000;
constexpr std::int32_t kHydrogenNumber = 1;
/// The V3000 hydrogen count that says "none".
constexpr std::int32_t kV3000NoHydrogens = -1;
/// Radical codes of the molecule.
constexpr std::int32_t kRadicalDoublet = 1;
constexpr std::int32_t kRadicalSinglet = 2;
constexpr std::int32_t kRadicalTriplet = 3;

/// The molecule's radical code of an "M  RAD" or RAD value; 0 for a value without one.
std::int32_t RadicalOfValue(std::int32_t value) {
  switch (value) {
    case 1:
      return kRadicalSinglet;
    case 2:
      return kRadicalDoublet;
    case 3:
      return kRadicalTriplet;
    default:
      return 0;
  }
}

/// The code of a bond whose style the program wrote itself ("M  ZZE", QORBDTYP); 0 for another value.
std::int32_t CodeOfBondStyle(std::int32_t style) {
  switch (style) {
    case bond_style::kAromaticEditor:
      return 184;
    case bond_style::kWedgedDouble:
      return 56;
    case bond_style::kOrder4:
      return 197;
    case bond_style::kSecondWedge:
      return 85;
    case bond_style::kZeroOrder12:
      return 139;
    case bond_style::kZeroOrder14:
      return 149;
    case bond_style::kZeroOrder15:
      return 159;
    case bond_style::kZeroOrder16:
      return 169;
    case bond_style::kZeroOrder17:
      return 179;
    default:
      return 0;
  }
}

/// Codes of bonds whose configuration is unknown, and the query codes of bond types and topologies.
constexpr std::int32_t kEitherSingle = MakeBondCode(StereoMark::Either, bond_order::kChainSingle);
constexpr std::int32_t kEitherDouble = MakeBondCode(StereoMark::Either, bond_order::kChainDouble);
constexpr std::int32_t kQueryAny = -1;
constexpr std::int32_t kQueryChain = -2;
constexpr std::int32_t kQueryRing = -3;
constexpr std::int32_t kQuerySingleOrDouble = -5;
constexpr std::int32_t kQueryZeroOrder = bond_order::kChainZero;
constexpr std::int32_t kQueryDirectedZeroOrder = MakeBondCode(StereoMark::ZeroOrderTo, bond_order::kChainZero);

/// Base code of a bond type: double, triple, else single.
std::int32_t BaseCode(std::int32_t type) {
  if (type == v2000::kDouble) return bond_code::kChainDouble;
  if (type == v2000::kTriple) return bond_code::kChainTriple;
  return bond_code::kChainSingle;
}

/// The query or aromatic code of a bond type, or the base code; type 0 gives `zeroOrderCode`.
std::int32_t CodeOfType(std::int32_t type, std::int32_t base, std::int32_t zeroOrderCode) {
  switch (type) {
    case v2000::kAromatic:
      return bond_code::kAromatic;
    case v2000::kSingleOrDouble:
      return kQuerySingleOrDouble;
    case v2000::kSingleOrAromatic:
      return bond_code::kQuerySingleOrAromatic;
    case v2000::kDoubleOrAromatic:
      return bond_code::kQueryDoubleOrAromatic;
    case v2000::kAny:
      return kQueryAny;
    case v2000::kZeroOrder:
      return zeroOrderCode;
    case v2000::kQueryZeroOrder:
      return kQueryZeroOrder;
    case v2000::kQueryZeroOrderDirected:
      return kQueryDirectedZeroOrder;
    default:
      return base;
  }
}

std::int32_t CodeOfTopology(std::int32_t topology) {
  if (topology == v2000::kTopologyRing) return kQueryRing;
  if (topology == v2000::kTopologyChain) return kQueryChain;
  return 0;
}

std::int32_t V2000BondCode(const TBondLine& bond) {
  const std::int32_t base = BaseCode(bond.BondType);
  const bool single = base == bond_code::kChainSingle;
  switch (bond.Stereo) {
    case v2000::kStereoUp:
      return single ? bond_code::kWedge : base;
    case v2000::kStereoDown:
      return single ? bond_code::kHash : base;
    case v2000::kStereoEither:
      return single ? kEitherSingle : base;
    case v2000::kStereoEitherDouble:
      return base == bond_code::kChainDouble ? kEitherDouble : base;
    default:
      break;
  }
  if (const std::int32_t query = CodeOfTopology(bond.Topology)) return query;
  return CodeOfType(bond.BondType, base, kQueryDirectedZeroOrder);
}

/// The symbol of an atom: the text trimmed, its first two characters upper-cased and padded.
std::string SymbolOf(std::string_view text) {
  constexpr std::size_t kWidth = 2;
  const std::string_view cut = TrimView(text).substr(0, kWidth);
  std::string symbol(kWidth, ' ');
  std::transform(cut.begin(), cut.end(), symbol.begin(), UpperChar1252);
  return symbol;
}

/// The hydrogens an atom line's count field states: V2000 gives the count plus one, V3000 the count with -1
/// for none; 0 states nothing in both.
std::optional<int> StatedCount(const TAtomLine& line) {
  if (line.HCount <= 0) return std::nullopt;
  return line.HCount - 1;
}

std::optional<int> StatedCount(const TAtomLine3000& entry) {
  if (entry.HCOUNT == kV3000NoHydrogens) return 0;
  if (entry.HCOUNT <= 0) return std::nullopt;
  return entry.HCOUNT;
}

/// Sets a hydrogen isotope as its own symbol, any other as the isotope mass.
void SetIsotope(TAtom& atom, std::int32_t massNumber) {
  const TElement* element = FindElement(atom.Symbol, false);
  if (!element) return;
  if (element->AtomicNumber == kHydrogenNumber && (massNumber == 2 || massNumber == 3)) {
    atom.Symbol = massNumber == 2 ? atom_symbol::kDeuterium : atom_symbol::kTritium;
  } else {
    atom.Isotope = massNumber;
  }
}

/// Span and origin of the table's coordinates and the scale that makes the larger span 1000 units.
template <typename Atoms>
TableFrame FrameOf(const Atoms& atoms, bool flat) {
  TableFrame frame;
  frame.Flat = flat;
  if (atoms.empty()) return frame;
  double maxX = std::numeric_limits<double>::lowest();
  double maxY = maxX;
  frame.MinX = std::numeric_limits<double>::max();
  frame.MinY = frame.MinX;
  for (const auto& atom : atoms) {
    frame.MinX = std::min<double>(frame.MinX, atom.X);
    frame.MinY = std::min<double>(frame.MinY, atom.Y);
    maxX = std::max<double>(maxX, atom.X);
    maxY = std::max<double>(maxY, atom.Y);
  }
  const double dx = maxX - frame.MinX;
  const double dy = maxY - frame.MinY;
  if (dx > dy && dx > kScaleEpsilon) {
    frame.Scale = kDrawingSpan / dx;
  } else if (dy > kScaleEpsilon) {
    frame.Scale = kDrawingSpan / dy;
  }
  return frame;
}

void PlaceAtom(TAtom& atom, const TableFrame& frame, float x, float y, float z) {
  atom.X = TrueRound((x - frame.MinX) * frame.Scale);
  atom.Y = -TrueRound((y - frame.MinY) * frame.Scale);
  if (!frame.Flat) {
    atom.HasExactCoords = true;
    atom.ExactX = x;
    atom.ExactY = -y;
    atom.ExactZ = z;
  }
}

/// The valence a file gives an atom: the sum of its bond orders and hydrogens (radicals not counted), as
/// the format counts it,
/// whatever its charge. The hydrogens of an element with fixed valences become what that sum leaves.
void ApplyValence(TMolecule& molecule, TAtom& atom, int fileValence) {
  if (fileValence == kZeroValenceCode) fileValence = 0;
  const TElement* element = FindElement(atom.Symbol, false);
  const bool special = element && ElementHasFreeValence(element->AtomicNumber);
  if (element && !special) {
    const int hydrogens = fileValence - AtomBondValence(atom, &molecule, false);
    atom.HCount = static_cast<std::uint8_t>(std::clamp(hydrogens, 0, kMaxImplicitHydrogens));
  }
  TAtom probe = atom;
  if (!special && AtomHydrogensConsistent(probe, &molecule)) return;
  atom.ExplicitValence = fileValence + 1;
}

class TableConverter {
 public:
  TableConverter(TSDFMolecule& molecule, TCTab& table) : molecule_(molecule), table_(table) {}

  bool ConvertV2000() {
    frame_ = FrameOf(table_.Atoms, table_.IsFlat());
    molecule_.Reserve(molecule_.Count() + static_cast<int>(table_.Atoms.size()));
    const bool propertyCharges = table_.HasPropertyCharges();
    for (const TAtomLine& line : table_.Atoms) AddAtom(line, propertyCharges);
    for (const TBondLine& bond : table_.Bonds) {
      // A coordination line names its donor first, a zero-order line its target: both read as the latter.
      if (bond.BondType == v2000::kCoordination) {
        TBondLine directed = bond;
        directed.BondType = v2000::kZeroOrder;
        if (!StoreBond(bond.Atom2, bond.Atom1, V2000BondCode(directed))) return false;
        continue;
      }
      if (!StoreBond(bond.Atom1, bond.Atom2, V2000BondCode(bond))) return false;
    }
    if (table_.Properties && !ReadProperties()) return false;
    FitV2000Valences();
    FitAromaticHydrogens(table_.Atoms, [this](int number) -> std::optional<int> {
      std::int32_t valence = 0;
      if (!table_.GetValence(number, valence)) return std::nullopt;
      return valence == kZeroValenceCode ? 0 : valence;
    });
    return Finish();
  }

  bool ConvertV3000() {
    if (!table_.V3000) return false;
    TCTab3000& v3000 = *table_.V3000;
    frame_ = FrameOf(v3000.Atoms, table_.IsFlat());
    std::unordered_map<std::int32_t, int> positionOfIndex;
    positionOfIndex.reserve(v3000.Atoms.size());
    molecule_.Reserve(molecule_.Count() + static_cast<int>(v3000.Atoms.size()));
    for (const TAtomLine3000& entry : v3000.Atoms) {
      positionOfIndex.emplace(entry.Index, molecule_.Count() + 1);
      AddAtom(entry);
    }
    const auto resolve = [&](std::int32_t index) {
      const auto found = positionOfIndex.find(index);
      return found == positionOfIndex.end() ? 0 : found->second;
    };
    for (const TBondLine3000& bond : v3000.Bonds) {
      // An own bond style stands as written; else the line form says the bond, naming a coordination bond's
      // target first, as the molecule marks it.
      const std::int32_t styled = CodeOfBondStyle(bond.QORBDTYP);
      const TBondLine line = styled != 0 ? TBondLine{.Atom1 = bond.Atom1, .Atom2 = bond.Atom2} : V2000LineOf(bond);
      const std::int32_t code = styled != 0 ? styled : V2000BondCode(line);
      if (!StoreBond(resolve(line.Atom1), resolve(line.Atom2), code)) return false;
    }
    for (const TSGroup3000& entry : v3000.Sgroups) {
      TSDFPolymer polymer = entry.Polymer;
      std::transform(polymer.Atoms.begin(), polymer.Atoms.end(), polymer.Atoms.begin(), resolve);
      polymersInOrder_.push_back(std::move(polymer));
    }
    for (const auto& [source, target] :
         {std::pair{v3000.MarkushRecords.get(), &data_.Markush}, std::pair{v3000.DelocRecords.get(), &data_.Deloc}}) {
      if (!source) continue;
      for (const auto& record : *source) {
        std::unique_ptr<TSDFMarkush> copy = record->Clone();
        copy->PseudoAtom = resolve(copy->PseudoAtom);
        std::transform(copy->Atoms.begin(), copy->Atoms.end(), copy->Atoms.begin(), resolve);
        target->Insert(std::move(copy));
      }
    }
    FitV3000Valences();
    FitAromaticHydrogens(v3000.Atoms, [&v3000](int number) -> std::optional<int> {
      // -1 is the zero valence of the format.
      const std::int32_t valence = v3000.Atoms[static_cast<std::size_t>(number - 1)].VAL;
      if (valence == 0) return std::nullopt;
      return std::max(valence, 0);
    });
    return Finish();
  }

 private:
  void AddAtom(const TAtomLine& line, bool propertyCharges) {
    TAtom& atom = molecule_.AddAtom(SymbolOf(line.Symbol));
    if (MolfileSwitches().ExportLabelsAsR && !IsBlankStr(line.Symbol) && AtomicNumberOf(TrimView(line.Symbol)) <= 0) {
      atom.Symbol = atom_symbol::kAttachment;
      atom.Label = TrimStr(line.Symbol);
    }
    PlaceAtom(atom, frame_, line.X, line.Y, line.Z);
    if (line.MassDiff != 0) {
      if (const TElement* element = FindElement(atom.Symbol, false)) {
        if (element->AtomicNumber == kHydrogenNumber && (line.MassDiff == 1 || line.MassDiff == 2)) {
          atom.Symbol = line.MassDiff == 1 ? atom_symbol::kDeuterium : atom_symbol::kTritium;
        } else {
          atom.Isotope = RoundHalfEven(element->Weight + line.MassDiff);
        }
      }
    }
    // Charge and radical lines of the property block supersede the atom block's charge codes.
    if (propertyCharges) return;
    if (line.Charge == kDoubletChargeCode) atom.Radical = kRadicalDoublet;
    atom.Charge = ChargeOfCode(line.Charge);
  }

  void AddAtom(const TAtomLine3000& entry) {
    TAtom& atom = molecule_.AddAtom({});
    if (entry.QORLAB == kPseudoAtomLabel) {
      atom.Symbol = "  ";
    } else {
      atom.Symbol = SymbolOf(entry.Type);
      if (AtomicNumberOf(TrimView(entry.Type)) <= 0) {
        if (MolfileSwitches().ExportLabelsAsR) {
          atom.Symbol = atom_symbol::kAttachment;
          atom.Label = TrimStr(entry.Type);
        } else if (entry.Type.find('[') != std::string::npos) {
          atom.Symbol = "L ";
          atom.Label = entry.Type;
        } else if (TrimView(entry.Type).size() > 2) {
          atom.Label = entry.Type;
        }
      }
      if (!entry.QORLAB.empty()) (AliasIsAtomName(entry.Type) ? atom.Alias : atom.Label) = entry.QORLAB;
      if (!entry.RGROUPS.empty() && entry.RGROUPS.front() > 0) {
        atom.Symbol = atom_symbol::kAttachment;
        if (entry.QORLAB.empty()) atom.Label = RGroupLabel(entry.RGROUPS.front());
      }
    }
    PlaceAtom(atom, frame_, entry.X, entry.Y, entry.Z);
    if (entry.MASS != 0) SetIsotope(atom, entry.MASS);
    atom.Charge = entry.CHG;
    atom.Radical = RadicalOfValue(entry.RAD);
    if (!entry.QORNUM.empty()) atom.ExtraLabel = entry.QORNUM;
  }

  bool StoreBond(int a, int b, std::int32_t code) {
    if (!molecule_.IsValidAtom(a) || !molecule_.IsValidAtom(b)) return false;
    return molecule_.SetBondCodeChecked(a, b, !MolfileSwitches().NoBondCheck, code) || MolfileSwitches().NoBondCheck;
  }

  TAtom* AtomOf(std::int32_t number) { return molecule_.Atom(number); }

  bool ReadProperties() {
    for (const TMolProperty& property : table_.Properties->Items()) {
      const std::string& key = property.Key();
      if (key == pk::kCharge || key == pk::kRadical || key == pk::kIsotope) {
        ReadAtomValues(property);
      } else if (key == pk::kRGroup) {
        ReadRGroups(property);
      } else if (key == pk::kAlias) {
        std::int32_t number = 0;
        std::string text;
        property.GetAlias(number, text);
        if (TAtom* atom = AtomOf(number); atom && !IsBlankStr(text)) {
          if (AliasIsAtomName(table_.Atoms[static_cast<std::size_t>(number - 1)].Symbol)) {
            atom->Alias = TrimStr(text);
          } else {
            atom->Label = TrimStr(text);
            atom->Symbol = atom_symbol::kAttachment;
          }
        }
      } else if (key == pk::kAtomList) {
        std::int32_t number = 0;
        bool exclude = false;
        std::vector<std::string> symbols;
        if (property.GetAtomList(number, exclude, symbols, false)) {
          if (TAtom* atom = AtomOf(number)) atom->Label = AtomListText(symbols, exclude);
        }
      } else if (key == pk::kSecondText) {
        std::int32_t number = 0;
        std::string text;
        property.GetNumberText(number, text);
        if (TAtom* atom = AtomOf(number); atom && !text.empty()) atom->ExtraLabel = text;
      } else if (key == pk::kBondStyle) {
        if (!ReadBondStyles(property)) return false;
      } else {
        CollectGroupedProperty(property, data_);
      }
    }
    return true;
  }

  void ReadAtomValues(const TMolProperty& property) {
    const std::int32_t radicalMark = ChemSwitches().NoChargeValue;
    std::int32_t number = 0;
    std::int32_t value = 0;
    for (int i = 0; property.GetPair(i, number, value);) {
      TAtom* atom = AtomOf(number);
      if (!atom) continue;
      if (property.Key() == pk::kCharge) {
        if (radicalMark == 0 || atom->Charge != radicalMark) atom->Charge = value;
      } else if (property.Key() == pk::kRadical) {
        if (const std::int32_t radical = RadicalOfValue(value)) atom->Radical = radical;
      } else {
        SetIsotope(*atom, value);
      }
    }
  }

  /// An R-group atom takes its group's number as the label a chemist reads ("R1"); an alias given to the
  /// atom says more and stays.
  void ReadRGroups(const TMolProperty& property) {
    std::int32_t number = 0;
    std::int32_t group = 0;
    for (int i = 0; property.GetPair(i, number, group);) {
      TAtom* atom = AtomOf(number);
      if (!atom || group <= 0 || !IsBlankStr(atom->Label)) continue;
      atom->Symbol = atom_symbol::kAttachment;
      atom->Label = RGroupLabel(group);
    }
  }

  bool ReadBondStyles(const TMolProperty& property) {
    std::int32_t number = 0;
    std::int32_t value = 0;
    for (int i = 0; property.GetPair(i, number, value);) {
      if (number < 1 || number > static_cast<std::int32_t>(table_.Bonds.size())) continue;
      const TBondLine& bond = table_.Bonds[static_cast<std::size_t>(number - 1)];
      const std::int32_t code = CodeOfBondStyle(value);
      if (code == 0) continue;
      if (!StoreBond(bond.Atom1, bond.Atom2, code)) return false;
    }
    return true;
  }

  void FitV2000Valences() {
    for (int number = 1; number <= molecule_.Count(); ++number) {
      TAtom& atom = *molecule_.Atom(number);
      TinLeadValence(atom, &molecule_);
      const bool fitted = AtomImplicitHydrogens(atom, &molecule_);
      std::int32_t fileValence = 0;
      if (!table_.GetValence(number, fileValence)) continue;
      if (fitted) {
        ApplyValence(molecule_, atom, fileValence);
      } else {
        atom.ExplicitValence = fileValence + 1;
        AtomImplicitHydrogens(atom, &molecule_);
      }
    }
  }

  void FitV3000Valences() {
    const std::vector<TAtomLine3000>& entries = table_.V3000->Atoms;
    for (int number = 1; number <= molecule_.Count(); ++number) {
      TAtom& atom = *molecule_.Atom(number);
      AtomImplicitHydrogens(atom, &molecule_);
      const std::int32_t fileValence = entries[static_cast<std::size_t>(number - 1)].VAL;
      if (fileValence != 0) ApplyValence(molecule_, atom, std::max(fileValence, 0));
    }
  }

  /// Atoms in aromatic bonds take the hydrogens of a Kekulé structure, or those the file states. The bond
  /// valence of the fitting above counts an aromatic bond as one and a half, which leaves the S of
  /// thiophene a hydrogen too many and the N of pyrrole none; a valence field counts the bonds of the
  /// Kekulé structure, as the writer and other programs write it.
  template <typename Lines, typename ValenceOf>
  void FitAromaticHydrogens(const Lines& lines, ValenceOf valenceOf) {
    std::vector<StatedHydrogens> stated;
    stated.reserve(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k)
      stated.push_back({.Count = StatedCount(lines[k]), .Valence = valenceOf(static_cast<int>(k) + 1)});
    FitKekuleHydrogens(molecule_, stated);
  }

  bool Finish() {
    molecule_.RecodeBondsByRing();
    MakeBothEndsMarks(molecule_);
    for (const auto& [number, polymer] : data_.Polymers) PolymerToMonomer(molecule_, polymer, frame_);
    for (const TSDFPolymer& polymer : polymersInOrder_) PolymerToMonomer(molecule_, polymer, frame_);
    for (const TSDFMarkushEtcColl* records : {&data_.Markush, &data_.Deloc}) {
      for (const auto& record : *records)
        EndSetToSpecialBonds(molecule_, *record, data_.Markush, data_.Deloc, frame_.Flat);
    }
    RemovePseudoAtoms(molecule_, data_.Markush, data_.Deloc, [this](int atom) { MarkDropped(atom); });
    return true;
  }

  void MarkDropped(int atom) {
    if (atom < 1) return;
    const auto position = static_cast<std::size_t>(atom - 1);
    if (table_.V3000 && table_.IsV3000()) {
      if (position < table_.V3000->Atoms.size()) table_.V3000->Atoms[position].Dropped = true;
    } else if (position < table_.Atoms.size()) {
      table_.Atoms[position].Dropped = true;
    }
  }

  TSDFMolecule& molecule_;
  TCTab& table_;
  TableFrame frame_;
  TGroupedData data_;
  std::vector<TSDFPolymer> polymersInOrder_;  ///< V3000 Sgroups in block order
};

}  // namespace

bool TSDFMolecule::ReadCTab(bool expandAbbreviations) {
  if (!Record() || !Record()->Molfile) return true;
  EnsureRecord();
  TCTab* table = MutableTable();
  if (!table) return true;
  TableConverter converter(*this, *table);
  if (!(table->IsV3000() ? converter.ConvertV3000() : converter.ConvertV2000())) return false;
  if (expandAbbreviations) ExpandAbbreviations();
  return true;
}

}  // namespace ventrolo
