// Wildcard masks of the file dialogs: "*" for any run of characters, "?" for one. Names are UTF-8, as the
// desktop gives them; case is ignored for the letters of the Latin, Greek and Cyrillic alphabets.
#pragma once

#include <string>
#include <string_view>

namespace ventrolo {

bool MaskMatches(std::string_view name, std::string_view mask, bool ignoreCase);
/// True when the name matches one of the masks, separated by ";"; case is ignored.
bool MaskListMatches(std::string_view name, std::string_view masks);
/// Whether two file names are the same when case is ignored.
bool SameFileName(std::string_view a, std::string_view b);

}  // namespace ventrolo
