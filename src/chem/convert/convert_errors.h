// Why the last conversion of a drawn structure into a molecule failed, as a reason code that the
// converting code leaves behind, and its message in the program's error box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ventrolo {

/// The reason code of the last conversion; 0 when it succeeded. The codes are the editor conversion's.
std::uint8_t& MolConvertErrorCode();

/// The message of the current reason code; the general message for codes without one of their own.
std::string MolConvertErrorText();

/// Shows the message in an error box owned by the window in front; an empty caption gives the general
/// message as caption.
void ShowMolConvertError(std::string_view caption);

}  // namespace ventrolo
