// Labels that only spell an element with its hydrogens and charge (NH2, OH, H2N, NH4+, O-) become plain
// element atoms after a structure is read or pasted, so that they behave like drawn atoms; labels that say
// more (groups, abbreviations) stay labels.
#pragma once

#include <string_view>

namespace ventrolo {

class TEdAtom;
class TEdMol;

/// A text that the abbreviation table names, on an atom with one bond, stands for that group even where it
/// spells an element too: Ac is acetyl there, Pr propyl, Ts tosyl.
bool NamesGroupAtAtom(const TEdAtom& atom, std::string_view text);
/// True when the label became the element.
bool ParseAtomLabel(TEdAtom& atom);
void ParseAtomLabels(TEdMol& mol);
/// Other programs write a label as it stands on the page, and to the left of its bond it reads from the
/// bond outward: "F3C", "MeO", "HO2C". A label of a file that lies left of its bond, gives no group read as
/// the molecule's own labels are stored but does as it is shown, is taken as shown. Labels that read
/// either way, as this program writes them, stay as they are.
void TakeLabelsAsShown(TEdMol& mol);

}  // namespace ventrolo
