// The mass of a structure (average, monoisotopic or nominal) and its display text. Abbreviation labels
// weigh their groups, polymer units with a numeric repeat count are folded into the total and those with
// a symbolic count ("n") are shown as their unit mass in brackets, charges add or take away electrons,
// and a molecule of several fragments can be shown fragment by fragment.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "chem/formula/brutto_formula.h"

namespace ventrolo {

class TMolecule;
class TMolDataMonomers;

/// Which atoms a mass covers: with labels (indexed by atom number), those labelled with the fragment.
struct MassPart {
  std::span<const std::int32_t> Labels;
  std::int32_t Fragment = 0;
  bool Takes(int atom) const;
};

/// Adds the mass of the atoms into mass; False when an abbreviation label was not understood (its mass
/// is then missing).
bool MolecularMass(TMolecule& molecule, MassKind kind, const MassPart& part, bool skipExpansion, double& mass);
double MassOfMarkedAtoms(TMolecule& molecule, const MassPart& part, bool skipExpansion, MassKind kind);
/// The mass of a label read as a Markush bracket label or a formula; False when it is neither.
bool LabelMass(std::string_view label, double& mass, MassKind kind);

struct MassTextOptions {
  bool Markup = false;
  bool Formatted = true;  ///< rounded to the display decimals of the kind; else 10 decimals
  double ExtraMass = 0;
  /// Units to weigh instead of the molecule's own; their atoms take part only through them.
  TMolDataMonomers* Brackets = nullptr;
};

/// "180.156", "28.054+[14.027]n", and "+?" or "?" when a label could not be weighed.
std::string MassText(TMolecule& molecule, MassKind kind, const MassTextOptions& options, const MassPart& part = {});
/// The mass that MassText writes, as a number rounded as the text is; nothing when that text is no number (a
/// label could not be weighed, a unit with a symbolic count stands apart, or the mass is too small to show).
std::optional<double> MassNumber(TMolecule& molecule, MassKind kind, const MassTextOptions& options,
                                 const MassPart& part = {});
/// The whole molecule's mass text, followed by the masses of its fragments when there are several.
std::string MassTextByFragments(TMolecule& molecule, MassKind kind, bool markup, bool byFragment);
/// The mass as a number, rounded to the display decimals when the text is one.
double GetMass(TMolecule& molecule, MassKind kind, bool skipExpansion);

}  // namespace ventrolo
