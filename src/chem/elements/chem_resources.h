// The chemistry's data tables (elements, isotopes, abbreviations) as the program carries them.
#pragma once

#include <string>
#include <string_view>

namespace ventrolo {

/// The text of a table under resources/chem, such as "elements.txt"; raises EFail when it is missing.
std::string ReadChemResource(std::string_view name);

}  // namespace ventrolo
