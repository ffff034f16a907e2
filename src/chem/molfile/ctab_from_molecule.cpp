// The conversion of a molecule into a V2000 connection table: one atom line per atom, one bond line per
// bond, and property lines for charges, radicals, isotopes, aliases, valences, polymer units and the
// program's own lines "M  ZZA" to "M  ZZH". An end of a special bond or spread charge that is a set of
// atoms becomes a pseudo atom (a blank symbol) after the real atoms, its set listed on own lines.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/formula/valence.h"
#include "chem/molecule/coord_helpers.h"
#include "chem/molecule/data/monomers.h"
#include "chem/molecule/data/special_bonds.h"
#include "chem/molecule/data/spread_charges.h"
#include "chem/molecule/molecule.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/molfile_switches.h"
#include "chem/molfile/sdf_records.h"
#include "chem/perception/aromatic_conversion.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

namespace pk = property_key;

constexpr std::int32_t kMaxWrittenCharge = 15;
constexpr std::int32_t kAtomicNumberTin = 50;
constexpr std::int32_t kAtomicNumberLead = 82;
constexpr double kScaleEpsilon = 0.00001;
/// The larger span of a structure without bonds.
constexpr double kUnbondedSpan = 10;
/// Radical codes of the molecule and the "M  RAD" values they are written as.
constexpr std::int32_t kRadicalDoublet = 1;
constexpr std::int32_t kRadicalSinglet = 2;
constexpr std::int32_t kRadicalTriplet = 3;
constexpr std::int32_t kRadValueSinglet = 1;
constexpr std::int32_t kRadValueDoublet = 2;
constexpr std::int32_t kRadValueTriplet = 3;
/// "M  SBT" values of the molecule's bracket types 2 and 3.
constexpr std::uint8_t kSquareBrackets = 2;
constexpr std::uint8_t kRoundBrackets = 3;

class TableBuilder {
 public:
  explicit TableBuilder(const TMolecule& molecule) : molecule_(molecule), table_(std::make_unique<TCTab>()) {}

  std::unique_ptr<TCTab> Build() {
    if (!ComputeScale()) return std::move(table_);
    for (int atom = 1; atom <= molecule_.Count(); ++atom) WriteAtom(atom, *molecule_.Atom(atom));
    for (int atom = 1; atom <= molecule_.Count(); ++atom) {
      for (const TNeighbourEntry& entry : molecule_.Atom(atom)->Neighbours) {
        if (entry.Atom > atom) WriteBond(entry.Code, atom, entry.Atom);
      }
    }
    if (const TMolDataMonomers* units = molecule_.Monomers()) {
      for (const TMolDataMonomer* unit : *units) WriteMonomer(*unit);
    }
    if (const TMolDataSpecialBonds* bonds = molecule_.SpecialBonds()) {
      for (const TMolDataSpecialBond* bond : *bonds) WriteSpecialBond(*bond);
    }
    if (const TMolDataDistrCharges* charges = molecule_.DistrCharges()) {
      for (const TMolDataDistrCharge* charge : *charges) WriteDistrCharge(*charge);
    }
    return std::move(table_);
  }

 private:
  bool HasFloatCoords() const {
    for (const TAtom* atom : molecule_) {
      if (!atom->HasExactCoords) return false;
    }
    return true;
  }

  bool ComputeScale() {
    if (molecule_.Count() == 0) return false;
    realCoords_ = HasFloatCoords();
    if (realCoords_) return true;
    double maxX = std::numeric_limits<double>::lowest();
    double maxY = maxX;
    originX_ = std::numeric_limits<double>::max();
    originY_ = originX_;
    for (const TAtom* atom : molecule_) {
      originX_ = std::min<double>(originX_, atom->X);
      originY_ = std::min<double>(originY_, atom->Y);
      maxX = std::max<double>(maxX, atom->X);
      maxY = std::max<double>(maxY, atom->Y);
    }
    const double mean = MeanBondLength(&molecule_);
    const double dx = maxX - originX_;
    const double dy = maxY - originY_;
    if (std::fabs(mean) > kScaleEpsilon) {
      scale_ = MolfileSwitches().TargetBondLength / mean;
    } else if (dx > dy && dx > kScaleEpsilon) {
      scale_ = kUnbondedSpan / dx;
    } else if (dy > kScaleEpsilon) {
      scale_ = kUnbondedSpan / dy;
    } else {
      scale_ = 0;
    }
    return true;
  }

  /// Table coordinates of a point of the molecule's drawing (y down).
  void MapPoint(double x, double y, float& tx, float& ty) const {
    tx = static_cast<float>((x - originX_) * scale_);
    ty = static_cast<float>(-((y - originY_) * scale_));
  }

  void WriteAtom(int number, const TAtom& atom) {
    TAtomLine line;
    if (realCoords_) {
      line.X = atom.ExactX;
      line.Y = -atom.ExactY;
      line.Z = atom.ExactZ;
    } else {
      MapPoint(atom.X, atom.Y, line.X, line.Y);
    }
    WriteSymbolAndAlias(number, atom, line);
    current_ = &line;
    WriteChargeRadical(atom.Charge, atom.Radical, number);
    if (atom.Isotope != 0) table_->AddIsotope(number, atom.Isotope);
    WriteValence(atom, line);
    if (MolfileSwitches().ExportHCount) line.HCount = atom.HCount + 1;
    if (!atom.ExtraLabel.empty()) table_->AddNumberText(pk::kSecondText, number, atom.ExtraLabel);
    table_->Atoms.push_back(std::move(line));
    current_ = &table_->Atoms.back();
  }

  void WriteSymbolAndAlias(int number, const TAtom& atom, TAtomLine& line) {
    const bool labelled = !IsBlankStr(atom.Label);
    const std::string text = TrimStr(labelled ? atom.Label : atom.Symbol);
    if (text.empty()) {
      line.Symbol = "  ";
      return;
    }
    line.Symbol = std::string(1, UpperChar1252(text.front())) + LowStr(std::string_view(text).substr(1));
    if (labelled && WriteAtomList(number, text, line)) return;
    if (labelled && text != "R" && text != "X") {
      table_->SetAlias(number, text);
      // An alias on an element's symbol is only the name of that element atom: a label that spells an
      // element ("Ac" for acetyl) goes on an "R" atom, so that it reads back as the label it is. One that
      // spells no element ("Ph", "NO2") goes there too: other readers refuse a symbol the format does not
      // know, and the alias gives the label back to every reader. Generic atoms keep their own symbols.
      if (MolfileSwitches().ExportLabelsAsR || !IsGenericAtomText(text)) line.Symbol = "R ";
      // A numbered R-group is written as the format's R-group atom, whose number other readers take.
      if (const std::int32_t group = RGroupOfLabel(text); group > 0) {
        line.Symbol = kRGroupAtom;
        table_->AddPropertyValue(pk::kRGroup, number, group);
      }
    } else if (!labelled && !atom.Alias.empty()) {
      table_->SetAlias(number, atom.Alias);
    }
  }

  /// An atom-list label goes on the format's list atom with its "M  ALS" line, which every reader takes as
  /// the query it is; false for another label or a list too long for the line.
  bool WriteAtomList(int number, const std::string& text, TAtomLine& line) {
    std::vector<std::string> symbols;
    if (!ParseAtomList(text, true, symbols) || symbols.size() > kAtomListLineLimit) return false;
    line.Symbol = kAtomListSymbol;
    table_->SetAtomList(number, symbols, HasNotWord(text));
    return true;
  }

  /// A query bond has no order, so the atom's valence is not known: its field stays empty.
  static bool HasQueryBond(const TAtom& atom) {
    return std::any_of(atom.Neighbours.begin(), atom.Neighbours.end(),
                       [](const TNeighbourEntry& entry) { return entry.IsOccupied() && entry.Code < 0; });
  }

  /// The valence field holds the atom's whole valence (bond orders and hydrogens, whatever the charge),
  /// as every reader of the format takes it.
  void WriteValence(const TAtom& atom, TAtomLine& line) {
    const std::int32_t atomicNumber = AtomicNumberOf(atom.Symbol, false);
    if (atomicNumber <= 0 || HasQueryBond(atom)) return;
    const int total = AtomBondValence(atom, &molecule_, false) + atom.HCount;
    const auto fieldOf = [](int valence) { return valence == 0 ? kZeroValenceCode : valence; };
    // An atom in aromatic bonds needs no field when it has the hydrogens of the Kekulé structure, which
    // the reader gives it; else the field counts the bonds of that structure, as the reader does.
    if (!kekuleValences_) kekuleValences_ = KekuleValences(molecule_, {});
    const auto position = static_cast<std::size_t>(atom.AtomNo - 1);
    if (position < kekuleValences_->size()) {
      if (const std::optional<KekuleValence>& kekule = (*kekuleValences_)[position]) {
        if (atom.ExplicitValence > 0 || atom.HCount != kekule->Hydrogens)
          line.Valence = fieldOf(kekule->BondValence + atom.HCount);
        return;
      }
    }
    if (atom.ExplicitValence > 0) {
      line.Valence = fieldOf(total);
      return;
    }
    if ((atomicNumber == kAtomicNumberTin || atomicNumber == kAtomicNumberLead) &&
        AtomBondValence(atom, &molecule_, true) <= 2 && atom.HCount >= 2) {
      line.Valence = 4;
      return;
    }
    TAtom probe = atom;
    if (!AtomHydrogensConsistent(probe, &molecule_)) line.Valence = fieldOf(total);
  }

  void WriteChargeRadical(std::int32_t charge, std::int32_t radical, int atom) {
    const std::int32_t radicalMark = ChemSwitches().NoChargeValue;
    if (radicalMark != 0 && charge == radicalMark) {
      current_->Charge = kDoubletChargeCode;
      table_->AddPropertyValue(pk::kRadical, atom, kRadValueDoublet);
    } else if (charge != 0) {
      if (const std::int32_t code = CodeOfCharge(charge)) current_->Charge = code;
      if (std::abs(charge) <= kMaxWrittenCharge) table_->AddPropertyValue(pk::kCharge, atom, charge);
    }
    switch (radical) {
      case kRadicalDoublet:
        table_->AddPropertyValue(pk::kRadical, atom, kRadValueDoublet);
        break;
      case kRadicalSinglet:
        current_->Charge = kDoubletChargeCode;
        table_->AddPropertyValue(pk::kRadical, atom, kRadValueSinglet);
        break;
      case kRadicalTriplet:
        table_->AddPropertyValue(pk::kRadical, atom, kRadValueTriplet);
        break;
      default:
        break;
    }
  }

  void WriteBond(std::int32_t code, int a, int b) {
    TBondLine bond;
    bond.BondType = v2000::kSingle;
    bond.Atom1 = a;
    bond.Atom2 = b;
    const std::int32_t tens = code / kMarkFactor;
    const std::int32_t units = code - kMarkFactor * tens;
    const int plainOrder = BondPlainOrder(code);
    bool chiral = false;
    bool swap = false;
    std::int32_t style = 0;
    const bool otherTens = code <= -kMarkFactor || tens == 0 || tens == 9 || (tens >= 12 && tens <= 18) || tens >= 20;
    if (tens == 1 || tens == 6) {
      bond.Stereo = v2000::kStereoDown;
      chiral = true;
    } else if ((tens == 2 || tens == 5) && plainOrder == 2) {
      bond.BondType = v2000::kDouble;
      style = bond_style::kWedgedDouble;
    } else if (tens == 2 || tens == 5) {
      bond.BondType = plainOrder;
      bond.Stereo = v2000::kStereoUp;
      chiral = true;
    } else if (tens == 3) {
      bond.Stereo = v2000::kStereoDown;
      swap = chiral = true;
    } else if (tens == 4) {
      bond.Stereo = v2000::kStereoUp;
      swap = chiral = true;
    } else if (tens == 7 && (units == 2 || units == 6)) {
      bond.BondType = v2000::kDouble;
      bond.Stereo = v2000::kStereoEitherDouble;
    } else if (tens == 7) {
      bond.Stereo = v2000::kStereoEither;
    } else if (tens == 8 || tens == 10) {
      bond.Stereo = v2000::kStereoUp;
      chiral = true;
      style = bond_style::kSecondWedge;
    } else if (tens == 11) {
      bond.Stereo = v2000::kStereoUp;
      swap = chiral = true;
      style = bond_style::kSecondWedge;
    } else if (tens == static_cast<std::int32_t>(StereoMark::EditorOrder4)) {
      bond.BondType = v2000::kTriple;
      style = bond_style::kOrder4;
    } else if (!otherTens || !WriteOtherBond(tens, units, plainOrder, bond, swap, style)) {
      return;
    }
    if (swap) std::swap(bond.Atom1, bond.Atom2);
    if (chiral) table_->Counts.Chiral = true;
    table_->Bonds.push_back(bond);
    if (style != 0) table_->AddPropertyValue(pk::kBondStyle, bondNumber_, style);
    ++bondNumber_;
  }

  /// The rows of the bond table for the tens without a mark of their own; false: no bond line.
  static bool WriteOtherBond(std::int32_t tens, std::int32_t units, int plainOrder, TBondLine& bond, bool& swap,
                             std::int32_t& style) {
    switch (units) {
      case -5:
        bond.BondType = v2000::kSingleOrDouble;
        return true;
      case -4:
      case bond_code::kQuerySingleOrAromatic:
        bond.BondType = v2000::kSingleOrAromatic;
        return true;
      case bond_code::kQueryDoubleOrAromatic:
        bond.BondType = v2000::kDoubleOrAromatic;
        return true;
      case -3:
        bond.BondType = v2000::kAny;
        bond.Topology = v2000::kTopologyRing;
        return true;
      case -2:
        bond.BondType = v2000::kAny;
        bond.Topology = v2000::kTopologyChain;
        return true;
      case -1:
        bond.BondType = v2000::kAny;
        return true;
      case 1:
      case 2:
      case 3:
      case 5:
      case 6:
      case 7:
        bond.BondType = plainOrder;
        return true;
      case 4:
        bond.BondType = v2000::kAromatic;
        if (tens == static_cast<std::int32_t>(StereoMark::EditorAromatic)) style = bond_style::kAromaticEditor;
        return true;
      case 8:
      case 9:
        if (MolfileSwitches().ExportSpecialBondsZZE) {
          bond.BondType = v2000::kZeroOrder;
          swap = tens == 0 || tens == 12;
          style = ZeroOrderStyle(tens);
          return true;
        }
        if (MolfileSwitches().ExportQueryBondTypes) {
          bond.BondType = tens == 9 || tens == 13 ? v2000::kQueryZeroOrderDirected : v2000::kQueryZeroOrder;
          return true;
        }
        return false;
      default:
        return false;
    }
  }

  static std::int32_t ZeroOrderStyle(std::int32_t tens) {
    switch (tens) {
      case 12:
      case 13:
        return bond_style::kZeroOrder12;
      case 14:
        return bond_style::kZeroOrder14;
      case 15:
        return bond_style::kZeroOrder15;
      case 16:
        return bond_style::kZeroOrder16;
      case 17:
        return bond_style::kZeroOrder17;
      default:
        return 0;
    }
  }

  void WriteMonomer(const TMolDataMonomer& unit) {
    if (unit.BracketCount() == 0) return;
    const std::int32_t s = sgroupNumber_++;
    const SgroupTypeOfLabel type = PolymerLabelToSgroupType(unit.BottomLabel);
    table_->AddAtomText(pk::kSgroupType, s, type.type);
    if (!type.subtype.empty()) table_->AddAtomText(pk::kSgroupSubtype, s, type.subtype);
    if (type.componentNumber > 0) table_->AddPropertyValue(pk::kSgroupComponent, s, type.componentNumber);
    table_->AddPropertyValue(pk::kSgroupLabel, s, s);
    table_->AddAtomText(pk::kSgroupConnect, s, ConnectivityFromLabel(unit.TopLabel));
    if (unit.BracketType == kSquareBrackets) table_->AddPropertyValue(pk::kSgroupBracketStyle, s, 1);
    if (unit.BracketType == kRoundBrackets) table_->AddPropertyValue(pk::kSgroupBracketStyle, s, 2);
    for (std::uint16_t atom : unit.Atoms()) table_->AddIndexedInt(pk::kSgroupAtoms, s, atom);
    for (int k = 0; k < unit.BracketCount(); ++k) {
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      unit.GetBracket(k, x1, y1, x2, y2);
      WriteBracketPoint(s, x1, y1);
      WriteBracketPoint(s, x2, y2);
    }
    if (!type.subscript.empty()) table_->AddNumberText(pk::kSgroupSubscript, s, type.subscript);
    if (!type.mapped) table_->AddNumberText(pk::kPolymerLabel, s, unit.BottomLabel);
  }

  void WriteBracketPoint(std::int32_t s, float x, float y) {
    float tx = x;
    float ty = -y;
    if (!realCoords_) MapPoint(x, y, tx, ty);
    table_->AddIndexedReal(pk::kSgroupBracket, s, tx);
    table_->AddIndexedReal(pk::kSgroupBracket, s, ty);
  }

  void WriteSpecialBond(const TMolDataSpecialBond& bond) {
    if (bond.End1.GetCount() == 0 || bond.End2.GetCount() == 0) return;
    const int end1 = WriteBondEnd(bond.End1, bond.End1IsCentre(), bond.End1X, bond.End1Y, bond.End1Z);
    const int end2 = WriteBondEnd(bond.End2, bond.End2IsCentre(), bond.End2X, bond.End2Y, bond.End2Z);
    WriteBond(bond.BondCode, end1, end2);
  }

  int WriteBondEnd(const TMolDataAtomsList& set, bool centre, float x, float y, float z) {
    if (set.GetCount() == 1) return set.Get(0);
    AddPseudoAtom(x, y, z);
    if (centre) {
      WriteDelocEnd(set, false);
    } else {
      WriteMarkushEnd(set);
    }
    return static_cast<int>(table_->Atoms.size());
  }

  void AddPseudoAtom(float x, float y, float z) {
    TAtomLine line;
    line.Symbol = " ";
    if (realCoords_) {
      line.X = x;
      line.Y = -y;
      line.Z = z;
    } else {
      MapPoint(std::round(x), std::round(y), line.X, line.Y);
    }
    table_->Atoms.push_back(std::move(line));
    current_ = &table_->Atoms.back();
  }

  std::int32_t PseudoAtomNumber() const { return static_cast<std::int32_t>(table_->Atoms.size()); }

  void WriteMarkushEnd(const TMolDataAtomsList& set) {
    const std::int32_t k = markushNumber_++;
    table_->AddPropertyValue(pk::kMarkushAtom, k, PseudoAtomNumber());
    for (std::uint16_t atom : set.Atoms()) table_->AddIndexedInt(pk::kMarkushSet, k, atom);
  }

  void WriteDelocEnd(const TMolDataAtomsList& set, bool solid) {
    const std::int32_t k = delocNumber_++;
    auto record = std::make_unique<TSDFDeloc>(k);
    record->PseudoAtom = PseudoAtomNumber();
    record->Solid = solid;
    for (std::uint16_t atom : set.Atoms()) record->AddAtom(atom);
    table_->AddPropertyValue(pk::kDelocAtom, k, record->PseudoAtom);
    for (std::uint16_t atom : set.Atoms()) table_->AddIndexedInt(pk::kDelocSet, k, atom);
    if (solid) table_->AddPropertyValue(pk::kDelocSolid, k, 1);
    delocRecords_.Insert(std::move(record));
  }

  /// A delocalised end written before whose set is the charge's set.
  TSDFDeloc* FindDelocAtom(const TMolDataDistrCharge& charge) const {
    for (const auto& record : delocRecords_) {
      if (record->Atoms.size() != static_cast<std::size_t>(charge.GetCount())) continue;
      const bool all = std::all_of(charge.Atoms().begin(), charge.Atoms().end(), [&](std::uint16_t atom) {
        return std::find(record->Atoms.begin(), record->Atoms.end(), atom) != record->Atoms.end();
      });
      if (all) return static_cast<TSDFDeloc*>(record.get());
    }
    return nullptr;
  }

  void WriteDistrCharge(const TMolDataDistrCharge& charge) {
    if (TSDFDeloc* shared = FindDelocAtom(charge)) {
      current_ = &table_->Atoms[static_cast<std::size_t>(shared->PseudoAtom - 1)];
      if (charge.Solid && !shared->Solid) {
        shared->Solid = true;
        table_->AddPropertyValue(pk::kDelocSolid, shared->Number, 1);
      }
      WriteChargeRadical(charge.Charge, charge.Radical, shared->PseudoAtom);
      return;
    }
    AddPseudoAtom(charge.LabelX, charge.LabelY, charge.LabelZ);
    WriteDelocEnd(charge, charge.Solid);
    WriteChargeRadical(charge.Charge, charge.Radical, PseudoAtomNumber());
  }

  const TMolecule& molecule_;
  /// The atoms in aromatic bonds as the reader takes them, found at the first valence written.
  std::optional<std::vector<std::optional<KekuleValence>>> kekuleValences_;
  std::unique_ptr<TCTab> table_;
  bool realCoords_ = false;
  double scale_ = 1;
  double originX_ = 0;
  double originY_ = 0;
  std::int32_t bondNumber_ = 1;
  std::int32_t sgroupNumber_ = 1;
  std::int32_t markushNumber_ = 1;
  std::int32_t delocNumber_ = 1;
  TSDFMarkushEtcColl delocRecords_;
  TAtomLine* current_ = nullptr;
};

}  // namespace

std::unique_ptr<TCTab> TCTab::CreateFromMolecule(const TMolecule& molecule) { return TableBuilder(molecule).Build(); }

}  // namespace ventrolo
