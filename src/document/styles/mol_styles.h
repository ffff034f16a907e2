// The registration of the atom and bond style kinds, and the program's default atom and bond styles.
#pragma once

namespace ventrolo {

class TAtomStyle;
class TBondStyle;

/// Style kinds 129 and 130.
void RegisterMolStyleKinds();

/// The built-in styles, made when first asked for and kept for the life of the program.
const TAtomStyle& DefaultAtomStyle();
const TBondStyle& DefaultBondStyle();

}  // namespace ventrolo
