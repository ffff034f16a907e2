// What the clicking structure tools do to one atom, a bond or a group of atoms: charges, radicals, labels,
// atom numbers, query atoms and bonds, Markush attachment points and monomer brackets. Each answers whether
// it changed something and reports the areas to redraw (ReportRepaint); the structure edit that calls it
// records the molecule for undo first and lays out and repaints afterwards.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

struct TAtomLook;

class TEdAtom;
class TEdBond;
class TMonomer;
class TPicture;
struct TAtomProperties;

/// The element, charge with radical, mass number, valence, hydrogen side and hydrogen display of the record
/// that are not mixed; false when the atom already had them all. An unknown element symbol changes nothing of the
/// element.
bool SetAtomLook(TEdAtom& atom, const TAtomLook& look);

/// One step up (+1) or down (-1); the charge stays within the largest charge an atom shows.
bool StepAtomCharge(TEdAtom& atom, int step);
/// No radical, then the stored radical kinds 1, 2 and 3 in turn.
bool NextAtomRadical(TEdAtom& atom);
/// The values of the atom dialog, the label laid out anew.
bool SetAtomProperties(TEdAtom& atom, const TAtomProperties& properties, bool keepDisplay);
/// An element symbol gives the atom that element; any other text becomes its label. An empty text changes
/// nothing.
bool SetAtomText(TEdAtom& atom, std::string_view text);
/// An atom without a number gets the next free number of the page and shows it; a numbered atom loses it.
bool ToggleAtomNumber(TEdAtom& atom);
/// The generic query labels in turn: "A" (any atom), "Q" (any heteroatom), then a plain carbon again.
bool NextQueryAtom(TEdAtom& atom);
/// The bond gets the query shape text; the same shape again takes it off.
bool ToggleQueryBond(TEdBond& bond, std::string_view shape);
/// The atom becomes a Markush attachment point with a new tag; an attachment point goes back to carbon.
bool ToggleMarkushAttachment(TEdAtom& atom);
/// A bond of a delocalisation takes that system off again. Otherwise a ring bond delocalises the smallest
/// ring through it (a closed system); a chain bond delocalises itself with the next bond at each end,
/// preferring the neighbour of the element at the bond's far end (an allyl, a carboxylate, a nitro group).
/// False when no system of two bonds or more results.
bool ToggleDelocalization(TEdBond& bond);
/// The bonds of the smallest ring through the bond, in ring order starting with it; empty for a chain bond.
std::vector<TEdBond*> SmallestRingThrough(const TEdBond& bond);

/// A new monomer of the picture's next number around the atoms, with the label ("n" for a repeating unit,
/// empty for a monomer); null when there are no atoms or they stand on another picture.
TMonomer* BracketAtoms(TPicture& picture, std::span<TEdAtom* const> atoms, std::string_view label);

/// The highest atom number on the picture.
std::uint16_t HighestAtomNumber(const TPicture& picture);

}  // namespace ventrolo
