#include "chem/formula/molecular_mass.h"

#include <memory>
#include <optional>
#include <vector>

#include "base/numbers.h"
#include "base/strings.h"
#include "chem/formula/label_molecules.h"
#include "chem/formula/mass_calculator.h"
#include "chem/formula/mass_query.h"
#include "chem/molecule/graph.h"
#include "chem/molecule/molecule.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

constexpr double kSmallestAverageMass = 0.001;
constexpr double kSmallestExactMass = 0.000001;
constexpr int kRawMassDecimals = 10;
constexpr std::int32_t kUnitLabel = 1;

double HydrogenMass(MassKind kind) { return TMassQueryCalculator::ElementMass(kind, atom_symbol::kHydrogen); }

/// The switches' mark of an atom without a charge, when one is set, is no charge.
bool ChargeIsReal(std::int32_t charge, std::int32_t noChargeMark) {
  return !(noChargeMark != 0 && charge == noChargeMark);
}

bool AllIn(const TMolDataAtomsList& atoms, const MassPart& part) {
  for (std::uint16_t atom : atoms.Atoms()) {
    if (!part.Takes(atom)) return false;
  }
  return true;
}

/// What the mass text is made of: the mass with the units of numeric repeat count folded in, the texts of
/// the units shown apart, and whether a label could not be weighed.
struct MassSum {
  double Mass = 0;
  std::string Units;
  bool Failed = false;
};

int Decimals(MassKind kind, bool formatted) {
  return formatted ? ChemSwitches().MassDecimals[static_cast<int>(kind)] : kRawMassDecimals;
}

/// A formatted mass too small to show has no text.
bool Shown(double mass, MassKind kind, bool formatted) {
  return !formatted || mass > (kind == MassKind::Average ? kSmallestAverageMass : kSmallestExactMass);
}

std::string MassPiece(double mass, MassKind kind, bool formatted) {
  if (!Shown(mass, kind, formatted)) return {};
  return FloatToTextPrec(-1, Decimals(kind, formatted), mass);
}

std::string TextOf(const MassSum& sum, MassKind kind, bool formatted) {
  std::string piece = MassPiece(sum.Mass, kind, formatted);
  if (piece.empty()) return sum.Units;
  return sum.Units.empty() ? piece : piece + "+" + sum.Units;
}

MassSum SumOf(TMolecule& molecule, MassKind kind, const MassTextOptions& options, const MassPart& part);

/// Adds one polymer unit: folded into the mass, as its text rounds it, for a numeric repeat count; else shown
/// in brackets.
void AddBracket(TMolecule& molecule, MassKind kind, bool markup, TMolDataMonomer& unit, MassSum& sum) {
  const std::vector<std::int32_t> labels = unit.OwnAtomMarks(molecule.Count(), kUnitLabel);
  TMolDataMonomers& inner = unit.GetNested();
  const std::string repeat = TrimStr(unit.BottomLabel);
  std::int32_t count = 0;
  const bool numeric = TextToInt(repeat, count) && count >= 0;
  const MassSum unitSum =
      SumOf(molecule, kind, {.Markup = markup, .Formatted = !numeric, .Brackets = &inner}, {labels, kUnitLabel});
  sum.Failed = sum.Failed || unitSum.Failed;
  std::string piece;
  if (numeric) {
    sum.Mass += count * RoundToDecimals(unitSum.Mass, kRawMassDecimals);
    if (unitSum.Units.empty()) return;
    piece = unitSum.Units;
  } else {
    piece = TextOf(unitSum, kind, true);
    if (piece.empty()) return;
  }
  if (!sum.Units.empty()) sum.Units += '+';
  sum.Units += "[" + piece + "]";
  if (!repeat.empty()) sum.Units += markup ? "_{" + repeat + "}" : repeat;
}

MassSum SumOf(TMolecule& molecule, MassKind kind, const MassTextOptions& options, const MassPart& part) {
  MassSum sum;
  sum.Failed = !MolecularMass(molecule, kind, part, options.Brackets != nullptr, sum.Mass);
  std::unique_ptr<TMolDataMonomers> ownBrackets;
  TMolDataMonomers* brackets = options.Brackets;
  if (!brackets && molecule.HasMonomers()) {
    ownBrackets = TMolDataMonomers::CreateNested(*molecule.Monomers());
    brackets = ownBrackets.get();
  }
  if (brackets) {
    for (TMolDataMonomer* unit : *brackets) {
      // A fragment's mass holds only its own polymer units.
      if (!options.Brackets && !part.Labels.empty() && !AllIn(*unit, part)) continue;
      AddBracket(molecule, kind, options.Markup, *unit, sum);
    }
  }
  if (!sum.Units.empty() || sum.Mass > 0) sum.Mass += options.ExtraMass;
  return sum;
}

}  // namespace

bool MassPart::Takes(int atom) const {
  if (Labels.empty()) return true;
  return atom >= 0 && static_cast<std::size_t>(atom) < Labels.size() &&
         Labels[static_cast<std::size_t>(atom)] == Fragment;
}

bool MolecularMass(TMolecule& molecule, MassKind kind, const MassPart& part, bool skipExpansion, double& mass) {
  mass = 0;
  bool ok = true;
  std::int64_t hydrogens = 0;
  std::int64_t charge = 0;
  if (!skipExpansion && molecule.HasMonomers()) molecule.Normalize({});
  const std::int32_t noChargeMark = ChemSwitches().NoChargeValue;
  for (int a = 1; a <= molecule.Count(); ++a) {
    const TAtom& atom = *molecule.Atom(a);
    if (!part.Takes(a) || (!skipExpansion && !atom.MonomerLabel.empty())) continue;
    if (!atom.Label.empty()) {
      if (std::shared_ptr<const TMolecule> group = GetLabelMolecule(molecule, a)) {
        // The group's mass unrounded, so that a label weighs exactly what the group drawn out weighs.
        std::unique_ptr<TMolecule> copy = group->Clone();
        double groupMass = 0;
        ok = MolecularMass(*copy, kind, {}, false, groupMass) && ok;
        mass += groupMass;
      } else if (double labelMass = 0; !IsVariableLabelAtom(molecule, a) && LabelMass(atom.Label, labelMass, kind)) {
        mass += labelMass;
      } else {
        ok = false;
      }
      continue;
    }
    if (TrimView(atom.Symbol).empty()) continue;
    if (ChargeIsReal(atom.Charge, noChargeMark)) charge += atom.Charge;
    hydrogens += atom.HCount;
    mass += atom.Isotope != 0 ? TMassQueryCalculator::IsotopeMass(kind, atom.Symbol, atom.Isotope)
                              : TMassQueryCalculator::ElementMass(kind, atom.Symbol);
  }
  mass += static_cast<double>(hydrogens) * HydrogenMass(kind);
  if (const TMolDataSpecialBonds* bonds = molecule.SpecialBonds()) {
    for (const TMolDataSpecialBond* bond : *bonds) {
      if (!bond->HasMultiAtomPlainEnd()) continue;
      int ends = SpecialBondAtomCount(*bond, part.Labels, part.Fragment, molecule, skipExpansion);
      if (ends >= 1) mass -= BondPlainOrder(bond->BondCode) * ends * HydrogenMass(kind);
    }
  }
  // A spread charge counts once, in every fragment that holds one of its atoms.
  if (const TMolDataDistrCharges* charges = molecule.DistrCharges()) {
    for (const TMolDataDistrCharge* spread : *charges) {
      if (spread->Charge == 0) continue;
      bool inPart = part.Labels.empty();
      for (std::uint16_t atom : spread->Atoms()) inPart = inPart || (atom <= molecule.Count() && part.Takes(atom));
      if (inPart) charge += spread->Charge;
    }
  }
  mass -= static_cast<double>(charge) * kElectronMass;
  return ok;
}

double MassOfMarkedAtoms(TMolecule& molecule, const MassPart& part, bool skipExpansion, MassKind kind) {
  double mass = 0;
  MolecularMass(molecule, kind, part, skipExpansion, mass);
  return mass;
}

bool LabelMass(std::string_view label, double& mass, MassKind kind) {
  if (TMarkushMassCalculator::IsBracketLabel(label)) {
    mass = TMarkushMassCalculator::BracketMass(label, kind);
    return true;
  }
  TBruttoFormulaColl formula;
  if (!formula.ParseFormula(label, false, true)) return false;
  mass = formula.TotalMass(kind);
  return true;
}

std::string MassText(TMolecule& molecule, MassKind kind, const MassTextOptions& options, const MassPart& part) {
  const MassSum sum = SumOf(molecule, kind, options, part);
  std::string text = TextOf(sum, kind, options.Formatted);
  if (sum.Failed) text += text.empty() ? "?" : "+?";
  return text;
}

std::optional<double> MassNumber(TMolecule& molecule, MassKind kind, const MassTextOptions& options,
                                 const MassPart& part) {
  const MassSum sum = SumOf(molecule, kind, options, part);
  if (sum.Failed || !sum.Units.empty() || !Shown(sum.Mass, kind, options.Formatted)) return std::nullopt;
  return RoundToDecimals(sum.Mass, Decimals(kind, options.Formatted));
}

std::string MassTextByFragments(TMolecule& molecule, MassKind kind, bool markup, bool byFragment) {
  std::string text = MassText(molecule, kind, {.Markup = markup});
  if (!byFragment) return text;
  std::vector<std::int32_t> labels;
  int fragments = FindFragments(molecule, {.viaSpecialBonds = true, .viaMonomers = true}, labels);
  if (fragments <= 1) return text;
  std::string joined;
  for (int fragment = 1; fragment <= fragments; ++fragment) {
    std::string piece = MassText(molecule, kind, {.Markup = markup}, {labels, fragment});
    if (piece.empty()) continue;
    if (!joined.empty()) joined += '+';
    joined += piece;
  }
  return text + " (" + joined + ")";
}

double GetMass(TMolecule& molecule, MassKind kind, bool skipExpansion) {
  if (const std::optional<double> mass = MassNumber(molecule, kind, {})) return *mass;
  return MassOfMarkedAtoms(molecule, {}, skipExpansion, kind);
}

bool TMarkushMassCalculator::HasBracketLabels(const TMolecule* molecule) {
  if (!molecule) return false;
  for (int atom = 1; atom <= molecule->Count(); ++atom) {
    if (IsBracketLabel(molecule->Atom(atom)->Label)) return true;
  }
  return false;
}

}  // namespace ventrolo
