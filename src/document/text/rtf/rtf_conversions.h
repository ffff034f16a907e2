// Small conversions between RTF, plain text and label strings: telling RTF from plain text, RTF to plain
// text, and an atom label to formatted text with its chemical subscripts and superscripts (H2O, NH4+,
// SO4~) and back. In labels "~" stands for the minus of a charge, so that a hyphen stays a hyphen.
#pragma once

#include <string>
#include <string_view>

#include "document/text/format_text.h"

namespace ventrolo {

class TDrawText;
class TFontStyle;
class TParStyle;
class TPicture;
struct TRect;

/// True for an empty text and for one that, trimmed, does not begin with "{\rtf" (in that case).
bool IsPlainText(std::string_view text);
/// While the text holds CR LF CR LF the first becomes CR LF; a lone CR LF becomes empty.
std::string CollapseBlankLines(std::string_view text);
/// The characters of the RTF, CR LF between paragraphs, read leniently; collapsed when asked.
std::string RtfToPlainTextCollapsed(std::string_view rtf, bool collapse);
/// The text itself when it is plain, else its characters.
std::string PlainTextOf(std::string_view text, bool collapse);
/// The characters of all blocks without separators; a "-" in a block that is only superscript becomes "~".
std::string FormatTextToPlain(const TFormatText* text);
/// The label's plain text as FormatTextToPlain gives it; empty when the RTF cannot be read.
std::string RtfToPlainText(std::string_view rtf);

/// Inserts the label at the text's cursor: counts after letters, digits and closing brackets become
/// subscripts, charges after letters and digits superscripts, "~" a superscript "-"; a leading run of
/// digits and signs stays normal. The script fonts are copies of the font (bold and italic are not carried
/// into scripts), kept by the target.
void LayoutFormulaText(TStyledText& target, std::string_view label, const TFontStyle& font);
/// The RTF of the label laid out so; null font and style take the program's defaults.
std::string TextToRtf(std::string_view label, const TFontStyle* font, const TParStyle* style);

/// A text object in the picture holding the characters start to start + length of the RTF, at the
/// rectangle's top left and width; the rectangle's bottom becomes the object's. Null, and nothing added,
/// when the RTF cannot be read or the object cannot be made.
TDrawText* CreateDrawTextFromRtf(std::string_view rtf, std::int32_t start, std::int32_t length, TRect& rect,
                                 TPicture* picture, std::int32_t width);

}  // namespace ventrolo
