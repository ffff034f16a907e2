// Masses of single elements and isotopes in the three kinds a weight query names, and the masses of
// Markush bracket labels such as [+CH2] or [-18.01] that add or take away a number or a group.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chem/formula/brutto_formula.h"

namespace ventrolo {

class TMolecule;

/// Mass number meaning "the natural element".
inline constexpr std::int32_t kNaturalElement = -1;

class TMassQueryCalculator {
 public:
  /// Average: the element's atomic weight (0 for an unknown symbol); otherwise the principal isotope.
  static double ElementMass(MassKind kind, std::string_view symbol);
  /// The exact mass of an isotope (a mass number below 1 names the natural element), rounded for the
  /// nominal kind; the mass number itself for an isotope the table does not list; 0 for no element.
  static double IsotopeMass(MassKind kind, std::string_view symbol, std::int32_t massNumber);
  /// The mass of a formula text; 0 for an empty or unreadable one.
  static double FormulaMass(std::string_view formula, MassKind kind);
};

class TMarkushMassCalculator : public TMassQueryCalculator {
 public:
  /// At least four characters: "[", "+" or "-", the content, "]".
  static bool IsBracketLabel(std::string_view text);
  static bool ParseBracketLabel(std::string_view text, std::string& content, bool& plus);
  /// The content's number or formula mass, negated for "-"; 0 for any other label.
  static double BracketMass(std::string_view label, MassKind kind);
  /// A bracket label whose content is no number.
  static bool IsFormulaBracketLabel(std::string_view label);
  static bool HasBracketLabels(const TMolecule* molecule);
};

/// ElementMass and IsotopeMass under the names the formula code uses.
double ElementMassOf(MassKind kind, std::string_view symbol);
double IsotopeMassOf(MassKind kind, std::string_view symbol, std::int32_t massNumber);

}  // namespace ventrolo
