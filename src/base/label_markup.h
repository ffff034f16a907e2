// The brace markup of labels and short captions, as far as plain text goes: "^{...}" superscript, "_{...}"
// subscript, "%{...}" italic, "#{...}" bold, "*{...}" marked, "${...}" and "$" + one character in the Symbol
// font, "|" + 0, b, g or r a colour. Braces do not nest: a run ends at the first "}" or at the end of the text.
// The pieces with their fonts are made by the document model.
#pragma once

#include <string>
#include <string_view>

namespace ventrolo {

/// The text as it reads without its markup: runs without their markers and braces, "$$" as one "$", colour
/// codes dropped. A markup character that starts nothing ("x^2", a "|" before another character) stays.
std::string LabelPlainText(std::string_view text);

/// `LabelPlainText` in place.
void StripMarkupChars(std::string& text);

/// Turns caret style codes into brace markup: "^I" into "%{", "^U" into "^{", "^D" into "_{", "^N" into "${",
/// "^B" into "#{", and their lower-case forms into "}". Other caret codes have no brace form and are dropped
/// with their caret, "^(" with the face name up to ")".
std::string CaretToBraceMarkup(std::string_view text);

}  // namespace ventrolo
