// The export options of the picture formats: the resolution in dots per inch, chosen from a list of the
// usual values or typed, in the dialog that the window layer installs (`IFilterDialogs`). The list offers
// the standard values up to the format's largest; a resolution that is not among them stands at the top.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

/// Screens, fax and printers, ascending.
inline constexpr std::array<std::int32_t, 15> kStandardResolutions{72,  75,  96,  100, 120, 144, 150, 200,
                                                                   240, 300, 360, 400, 600, 720, 1200};

/// The entries of the list for the current resolution and the largest one offered (0: no limit).
std::vector<std::string> ResolutionChoices(std::int32_t current, std::int32_t maxResolution);

/// Asks for the resolution, the caption being "Export options for " and the format's name. A typed number
/// above 0 becomes the resolution and the stored setting; any other text changes nothing. False after
/// Cancel.
bool AskResolution(std::int32_t& resolution, std::string_view prefix, std::int32_t maxResolution);

}  // namespace ventrolo
