// A drawn molecule from a molfile record, V2000 or V3000: the inverse of the molfile writer. It reads
// every standard line that other programs write and the program's own lines "M  ZZA" to "M  ZZH" and V3000
// fields. Coordinates stay in file units with y negated; the import brings them to page units afterwards
// (ResizeOnImport). Polymer brackets go to the molecule's pending objects.
#pragma once

#include <memory>

namespace ventrolo {

class TEdMol;
class TMolFile;
class TPicture;

/// The molecule of the record on the picture (not inserted), its labels interpreted, aromatic bonds
/// resolved or kept, nitro groups charge-separated and its valences checked; null when the record names
/// an atom out of range or an atom or bond cannot be made. Interactive asks before aromatic bonds change.
std::unique_ptr<TEdMol> ReadEdMolFromMolFile(const TMolFile& molfile, TPicture& picture, bool interactive);

}  // namespace ventrolo
