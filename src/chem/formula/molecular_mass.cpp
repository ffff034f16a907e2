#include "chem/formula/molecular_mass.h"

#include <memory>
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
constexpr int kRawMassWidth = 20;
constexpr int kRawMassDecimals = 10;
constexpr std::int32_t kUnitLabel = 1;

double HydrogenMass(MassKind kind) { return TMassQueryCalculator::ElementMass(kind, atom_symbol::kHydrogen); }

bool ChargeIsReal(std::int32_t charge) {
  std::int32_t mark = ChemSwitches().NoChargeValue;
  return !(mark != 0 && charge == mark);
}

bool AllIn(const TMolDataAtomsList& atoms, const MassPart& part) {
  for (std::uint16_t atom : atoms.Atoms()) {
    if (!part.Takes(atom)) return false;
  }
  return true;
}

std::string MassPiece(double mass, MassKind kind, bool formatted) {
  if (!formatted) return TrimStr(FloatToTextPrec(kRawMassWidth, kRawMassDecimals, mass));
  double smallest = kind == MassKind::Average ? kSmallestAverageMass : kSmallestExactMass;
  if (mass <= smallest) return {};
  return FloatToTextPrec(-1, ChemSwitches().MassDecimals[static_cast<int>(kind)], mass);
}

/// The mass text without its failure mark; failed tells whether a label could not be weighed.
std::string MassTextOf(TMolecule& molecule, MassKind kind, const MassTextOptions& options, const MassPart& part,
                       bool& failed);

/// Appends one polymer unit: folded into mass for a numeric repeat count, else shown in brackets.
void AddBracket(TMolecule& molecule, MassKind kind, bool markup, TMolDataMonomer& unit, double& mass, std::string& text,
                bool& failed) {
  const std::vector<std::int32_t> labels = unit.OwnAtomMarks(molecule.Count(), kUnitLabel);
  TMolDataMonomers& inner = unit.GetNested();
  const std::string repeat = TrimStr(unit.BottomLabel);
  std::int32_t count = 0;
  const bool numeric = TextToInt(repeat, count) && count >= 0;
  bool partFailed = false;
  std::string piece = MassTextOf(molecule, kind, {.Markup = markup, .Formatted = !numeric, .Brackets = &inner},
                                 {labels, kUnitLabel}, partFailed);
  failed = failed || partFailed;
  if (piece.empty()) return;
  bool folded = false;
  if (numeric) {
    std::size_t plus = piece.find('+');
    double unitMass = 0;
    if (TextToDouble(piece.substr(0, plus), unitMass)) {
      mass += count * unitMass;
      piece = plus == std::string::npos ? std::string() : TrimStr(piece.substr(plus + 1));
      folded = piece.empty();
    }
  }
  if (folded) return;
  if (!text.empty()) text += '+';
  text += "[" + piece + "]";
  if (!repeat.empty()) text += markup ? "_{" + repeat + "}" : repeat;
}

std::string MassTextOf(TMolecule& molecule, MassKind kind, const MassTextOptions& options, const MassPart& part,
                       bool& failed) {
  double mass = 0;
  failed = !MolecularMass(molecule, kind, part, options.Brackets != nullptr, mass);
  std::string text;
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
      AddBracket(molecule, kind, options.Markup, *unit, mass, text, failed);
    }
  }
  if (!text.empty() || mass > 0) mass += options.ExtraMass;
  std::string piece = MassPiece(mass, kind, options.Formatted);
  if (!piece.empty()) text = text.empty() ? piece : piece + "+" + text;
  return text;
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
    if (ChargeIsReal(atom.Charge)) charge += atom.Charge;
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
  bool failed = false;
  std::string text = MassTextOf(molecule, kind, options, part, failed);
  if (failed) text += text.empty() ? "?" : "+?";
  return text;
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
  std::string text = MassText(molecule, kind, {});
  double mass = 0;
  if (!text.empty() && TextToDouble(text, mass)) return mass;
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
