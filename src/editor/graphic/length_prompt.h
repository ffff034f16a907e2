// Asking the user for a length: the text of the one-line input dialog is read as a number with an optional
// unit ("12.5 mm", "1in", "0.5\""), in the user's unit when it names none.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/units.h"

namespace ventrolo {

/// The length in the default unit; -1.0 for a malformed number. A comma or other character between the
/// digits makes the text malformed, so "1,5" is refused and never read as 15.
float ParseLengthText(std::string_view text, LengthUnit defaultUnit);

/// Shows the caption, the prompt and the text; the answer, or nothing when the user cancelled.
using TLengthAsker = std::function<std::optional<std::string>(std::string_view caption, std::string_view prompt,
                                                              const std::string& text)>;

/// Asks with the texts of the two string resources, starting from the value in inches; a confirmed,
/// parsable, non-negative answer becomes the value (in inches) and answers true.
bool AskLengthWith(float& inches, std::uint16_t captionId, std::uint16_t promptId, const TLengthAsker& asker);
/// The row height prompt and the column width prompt, through the input dialog.
bool AskLength(float& inches);
bool AskLength2(float& inches);

/// The user's length unit for prompts.
LengthUnit UserLengthUnit();

}  // namespace ventrolo
