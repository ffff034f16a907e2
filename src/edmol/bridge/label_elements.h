// Labels that only spell an element with its hydrogens and charge (NH2, OH, H2N, NH4+, O-) become plain
// element atoms after a structure is read or pasted, so that they behave like drawn atoms; labels that say
// more (groups, abbreviations) stay labels.
#pragma once

namespace ventrolo {

class TEdAtom;
class TEdMol;

/// True when the label became the element.
bool ParseAtomLabel(TEdAtom& atom);
void ParseAtomLabels(TEdMol& mol);

}  // namespace ventrolo
