// Pictures for the CDX tests: the object kinds registered and structures read from molfile text.
#pragma once

#include <string_view>

namespace ventrolo {
class TPicture;
}

namespace ventrolo::test {

/// Registers the object kinds that pictures hold.
void RegisterCdxKinds();
/// Inserts the molecule of the molfile text, in picture units.
void AddMoleculeFromMolfile(TPicture& picture, std::string_view molfile);

}  // namespace ventrolo::test
