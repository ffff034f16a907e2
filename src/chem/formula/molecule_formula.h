// The gross formula of a molecule and its text: atoms with their implicit hydrogens, atom labels read
// through their groups or as formulas, hydrogens taken by bonds to sets of atoms, and polymer units
// written as bracketed formulas with their repeat label, joined by a middle dot.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "chem/formula/brutto_formula.h"

namespace ventrolo {

class TMolecule;
class TMolDataMonomers;

/// The separator between the main formula and the unit texts (the middle dot of Windows-1252).
inline constexpr char kFormulaDot = '\xB7';

/// Which atoms a formula covers: those whose mark equals the filter, all when there are no marks
/// (marks are indexed by atom number, entry 0 unused).
struct AtomFilter {
  std::span<const std::int32_t> Marks;
  std::int32_t Value = 0;
  bool Takes(int atom) const;
};

/// Fills the formula from the molecule; False for an empty molecule or an empty result. skipRX leaves out
/// "R " and "X " atoms; includeAll takes the atoms of polymer units too.
bool BuildFormula(TBruttoFormulaColl& formula, TMolecule& molecule, const AtomFilter& filter, bool skipRX,
                  bool includeAll);
TBruttoFormulaColl CreateFormulaFromMolecule(TMolecule& molecule, const AtomFilter& filter, bool includeAll);

struct MoleculeFormulaOptions {
  bool Markup = false;
  bool RestrictUnits = false;  ///< drop from the units the atoms that the filter leaves out
  bool PlainMode = false;
  std::string_view Separator;
};

/// The formula text of the molecule; formula (when given) receives the main formula. Units given are
/// written instead of the molecule's own polymer units.
std::string FormulaTextOfMolecule(TMolecule& molecule, const AtomFilter& filter, const MoleculeFormulaOptions& options,
                                  TBruttoFormulaColl* formula = nullptr, TMolDataMonomers* units = nullptr);
std::string FormulaTextMarkup(TMolecule& molecule, std::string_view separator);
std::string FormulaTextPlain(TMolecule& molecule, bool plainMode);
/// Leaves in every unit, nested ones included, only the atoms that the filter takes.
void RestrictUnits(TMolDataMonomers& units, const AtomFilter& filter);

/// The formula a text reads as; null when none. With the cache the result is shared and kept.
std::shared_ptr<const TBruttoFormulaColl> FormulaFromText(std::string_view text, bool useCache);
/// Orders label texts: "R" first, then empty texts, then unreadable ones by text, then formulas.
int CompareFormulaTexts(std::string_view a, std::string_view b);

}  // namespace ventrolo
