// Whether an atom symbol names an element, for the electron rules (which treat query and generic atoms
// apart).
#pragma once

#include <string_view>

namespace ventrolo {

bool IsKnownElementSymbol(std::string_view symbol);

}  // namespace ventrolo
