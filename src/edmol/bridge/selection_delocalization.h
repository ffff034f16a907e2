// The command that turns a chain (or ring) of selected atoms into a delocalised system with a centre atom
// that carries its charge or radical.
#pragma once

#include <cstdint>

namespace ventrolo {

class TPicture;

/// On the first molecule with a selection; false, with nothing changed, when there is none or the
/// selection holds no bond of a chain.
bool MakeDelocalizationFromSelection(TPicture& picture, std::int8_t charge, std::uint8_t radical);

}  // namespace ventrolo
