// What the readers of foreign drawing formats share: strings with font markup into formatted text,
// runs of text with explicit paragraph starts, polylines meant as smooth curves, and text objects made
// from plain strings.
//
// Markup: "^" starts a superscript, "_" a subscript, "$" the symbol font, "}" goes back to the normal
// font; "{" is dropped.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TDrawText;
class TFontStyle;
class TFormatText;
struct TStyledText;
class TGeomShape;
class TMacroEditor;
class TPicture;
struct TParFormat;

enum class TMarkupStyle : std::uint8_t { End = 0, Normal = 1, Superscript = 2, Subscript = 3, Symbol = 4 };

/// The next character to insert from pos on, past the markup characters, which change the style; nothing
/// (and the style End) at the end of the text.
std::optional<char> NextMarkupChar(std::string_view text, std::size_t& pos, TMarkupStyle& style);

/// The styled fonts of markup text, made from the normal font on first use and kept for the next strings.
struct TMarkupFonts {
  std::unique_ptr<TFontStyle> Super;
  std::unique_ptr<TFontStyle> Sub;
  std::unique_ptr<TFontStyle> Symbol;
  TMarkupFonts();
  ~TMarkupFonts();
};

/// Inserts the string at the editor's caret, each character in the font its markup asks for.
void InsertMarkupText(TMacroEditor& editor, std::string_view text, bool newParagraph, TFontStyle& normalFont,
                      TMarkupFonts& fonts);
/// Inserts the characters from..to (to limited to the last one) at the text's cursor in the font; a new
/// paragraph begins at every position in the sorted line starts, or, without them, at each carriage return.
/// Each piece goes into the text in one step, so a long text costs time in proportion to its length.
void InsertTextRange(TFormatText& text, std::string_view chars, std::size_t from, std::size_t to, TFontStyle* font,
                     const std::vector<std::size_t>* lineStarts);

/// Hands a finished text to an editor of the text object: it goes in at the caret, and its fonts and
/// paragraph styles become shared styles of the object's picture, each held once by the object. False,
/// and nothing changes, unless all three are given.
bool InsertFormattedText(TStyledText* text, TDrawText* owner, TMacroEditor* editor);

/// The outline through the points: straight, or smooth with tangents from the neighbours (divided by the
/// divisor); two points always give a straight line. Null for no points.
std::unique_ptr<TGeomShape> BuildCurveShape(std::span<const TPoint> points, bool smooth, bool closed, float divisor);

/// A text object of the lines, one paragraph each, at the rectangle, growing with its text; not inserted.
std::unique_ptr<TDrawText> CreateTextObject(std::span<const std::string> lines, TPicture& picture, const TRRect& rect,
                                            const TParFormat& paragraph, const TGrFontInfo& font);
/// A text object of the string (line ends start paragraphs; with markup the label markup sets the fonts)
/// whose width is that of its longest line; not inserted. Null for an empty string.
std::unique_ptr<TDrawText> CreateTextObjectFromString(TPicture& owner, std::string_view text, const TRRect& rect,
                                                      const TGrFontInfo& font, bool markup,
                                                      const TParFormat* paragraph);

}  // namespace ventrolo
