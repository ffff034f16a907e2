#include "chem/formula/mass_query.h"

#include "base/chem_texts.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/elements/isotope_table.h"

namespace ventrolo {

namespace {

double RoundedFor(MassKind kind, double mass) { return kind == MassKind::Nominal ? TrueRound(mass) : mass; }

}  // namespace

double TMassQueryCalculator::ElementMass(MassKind kind, std::string_view symbol) {
  if (kind == MassKind::Average) {
    const TElement* element = TrimView(symbol).empty() ? nullptr : FindElement(symbol, false);
    return element ? element->Weight : 0;
  }
  return IsotopeMass(kind, symbol, kNaturalElement);
}

double TMassQueryCalculator::IsotopeMass(MassKind kind, std::string_view symbol, std::int32_t massNumber) {
  if (kind == MassKind::Average && massNumber < 1) return ElementMass(kind, symbol);
  const TIsotopeElement* isotopes = GetIsotopeTable().FindBySymbol(symbol);
  if (isotopes && isotopes->Isotopes->Count() > 0) {
    double result = massNumber;
    if (massNumber >= 1) {
      std::int32_t index = -1;
      if (isotopes->Isotopes->FindByMassNumber(massNumber, index)) result = isotopes->Isotopes->At(index)->Mass;
    } else {
      result = isotopes->Isotopes->MainIsotopeMass();
    }
    return RoundedFor(kind, result);
  }
  const TElement* element = TrimView(symbol).empty() ? nullptr : FindElement(symbol, false);
  if (!element) return 0;
  // A known element without isotope data weighs its atomic weight as its own principal isotope.
  return massNumber < 1 ? RoundedFor(kind, element->Weight) : massNumber;
}

double TMassQueryCalculator::FormulaMass(std::string_view formula, MassKind kind) {
  if (TrimView(formula).empty()) return 0;
  TBruttoFormulaColl parsed;
  if (!parsed.ParseFormula(formula, false, true)) return 0;
  return parsed.TotalMass(kind);
}

bool TMarkushMassCalculator::IsBracketLabel(std::string_view text) { return ventrolo::IsBracketLabel(text); }

bool TMarkushMassCalculator::ParseBracketLabel(std::string_view text, std::string& content, bool& plus) {
  if (!IsBracketLabel(text)) return false;
  content = std::string(text.substr(2, text.size() - 3));
  plus = text[1] == '+';
  return true;
}

double TMarkushMassCalculator::BracketMass(std::string_view label, MassKind kind) {
  std::string content;
  bool plus = true;
  if (!ParseBracketLabel(label, content, plus)) return 0;
  double mass = 0;
  if (!TextToDouble(content, mass)) mass = FormulaMass(content, kind);
  return plus ? mass : -mass;
}

bool TMarkushMassCalculator::IsFormulaBracketLabel(std::string_view label) {
  std::string content;
  bool plus = true;
  double number = 0;
  return ParseBracketLabel(label, content, plus) && !TextToDouble(content, number);
}

double ElementMassOf(MassKind kind, std::string_view symbol) { return TMassQueryCalculator::ElementMass(kind, symbol); }

double IsotopeMassOf(MassKind kind, std::string_view symbol, std::int32_t massNumber) {
  return TMassQueryCalculator::IsotopeMass(kind, symbol, massNumber);
}

}  // namespace ventrolo
