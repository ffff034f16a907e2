// The structures behind atom labels. An atom may be drawn as a label (a carboxyl, a protecting group)
// attached by one bond; formulas, masses, keys and comparison need the group drawn out. Label texts
// become molecules through structure from text, once per text; the expanded form of a molecule has every
// expandable label atom replaced by its group.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace ventrolo {

class TMolecule;
class TMolDataSpecialBond;

/// The capacity of the text handed to structure from text; labels are cut at kLongestLabel characters.
inline constexpr std::size_t kLabelTextCapacity = 1024;
inline constexpr std::size_t kLongestLabel = 255;

/// The molecule a label text stands for, with its "R " atom; null when the text gives none. Molecules
/// are made once per text and shared; they carry their ring data.
std::shared_ptr<const TMolecule> LabelTextMolecule(std::string_view label);

/// The molecule of atom's label, when the label can be expanded: the atom has a label, fewer than two
/// bonds, and the label is no Markush bracket label.
std::shared_ptr<const TMolecule> GetLabelMolecule(const TMolecule& molecule, int atom);

/// A copy of the molecule with every expandable label atom replaced by its group (expandLabels) and the
/// blank atoms joined out (removeBlanks); null when there is nothing to do. SourceAtoms of the result
/// gives, for each atom, the source atom it stands for.
std::unique_ptr<TMolecule> BuildExpandedMolecule(const TMolecule& molecule, bool expandLabels, bool removeBlanks);
/// The expanded molecule, built on first use and kept until a label changes; null when there is none.
TMolecule* GetExpandedMolecule(TMolecule& molecule);

/// A variable of a Markush drawing: Ar, Hal, Het, Alk, Cyc, or one capital letter numbered like R1, Y12, M1 or
/// R1a, primes allowed. On a bonded atom a count on a one-letter symbol would be a chain of that many atoms of
/// one element, which no drawing means; such a label stands for a choice of groups, never for a formula.
bool IsMarkushVariableLabel(std::string_view text);
/// The atom is bonded and its label is a Markush variable: it has no formula of its own.
bool IsVariableLabelAtom(const TMolecule& molecule, int atom);
/// The text holds "A", "Q" or "H0", or both "[" and "]".
bool IsQueryLabelText(std::string_view text);
/// The end text of a special bond on the side away from atom (-1: the first end that is no centre),
/// kept only when it is a query label text.
std::string SpecialBondEndText(const TMolDataSpecialBond* bond, int atom);
/// One end of the bond consists of exactly the atom.
bool SpecialBondEndIsAtom(int atom, const TMolDataSpecialBond& bond);
TMolDataSpecialBond* FindSpecialBondOfAtom(TMolecule& molecule, int atom);
/// Moves an end that consists of exactly atom to newAtom (first end first); False when neither does.
bool MoveSpecialBondEnd(int atom, int newAtom, TMolDataSpecialBond* bond);
/// The ends of the bond (0, 1 or 2) that hold at least two atoms, all with marks[atom] = value (when
/// marks are given) and, unless ignoreLabels, none in a polymer unit.
int SpecialBondAtomCount(const TMolDataSpecialBond& bond, std::span<const std::int32_t> marks, std::int32_t value,
                         const TMolecule& molecule, bool ignoreLabels);
/// Labels by their leading number, then by the rest as text: "2a" before "10a".
int CompareNumberedLabels(std::string_view a, std::string_view b);

}  // namespace ventrolo
