// Short captions and labels that carry their formatting inline. The brace markup ("^{" superscript, "_{"
// subscript, "%{" italic, "#{" bold, "${" or "$" and one character in the Symbol face, "$$" a dollar sign,
// "|" and 0, b, g or r a colour) is cut into pieces of one font for a formatted text; the caret markup ("^B"
// bold on, "^b" off, and I, L, U, D, N, "^(face)") is drawn straight through a port. Also the helpers that
// draw and measure multi-line captions, a bevelled frame and a clipped polyline.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TGraphPort;

/// The next piece of brace markup from pos into piece, with info changed for it; pos moves past it. False
/// at the end of the text. A caller inserts each non-empty piece and gives every call a fresh copy of its
/// base font record.
bool NextMarkupPiece(std::string_view text, std::size_t& pos, std::string& piece, TGrFontInfo& info);

/// Draws a caption with caret codes through the port, starting from the base font; with width, measures
/// it instead.
void DrawCaretText(TGraphPort& port, const TGrFontInfo& base, std::string_view text, std::int32_t* width);
/// Without the caret codes: each caret and its character, "^(" with the face name to the next ")".
std::string StripCaretCodes(std::string_view text);

struct TCaptionOptions {
  /// The text is split into lines at its line ends.
  bool multiLine = false;
  /// Lines are drawn with their caret codes.
  bool caretCodes = false;
};
/// Draws the caption, a new line of the port between lines; answers the widest line.
std::int32_t DrawCaptionLines(TGraphPort& port, const TGrFontInfo& base, std::string_view text,
                              TCaptionOptions options);
/// The widest line, drawing nothing.
std::int32_t CaptionWidth(TGraphPort& port, const TGrFontInfo& base, std::string_view text, TCaptionOptions options);
/// The lines of a text, split at CR LF, LF or CR; a line end at the very end starts no further line.
std::vector<std::string_view> SplitTextLines(std::string_view text);
/// The lines as the port's formatted text, drawn clipped to the rectangle with the alignment.
void WriteCaptionFormText(TGraphPort& port, const TRect& rect, std::string_view text, std::uint8_t align);
/// Width of the widest line and the height of all, with a point of leading per line.
TPoint CaptionExtent(const TGrFontInfo& info, std::int32_t resolution, std::string_view text);

/// Each segment clipped to the rectangle; a segment wholly outside is left out.
void DrawClippedPolyline(TGraphPort& port, std::span<const TPoint> points, const TRect& rect);
/// The two colours of a bevel: the application look's light and shadow colours, which the caller takes from
/// the look (the document model uses no window).
struct TBevelColors {
  TColor Light = RGBColor(255, 255, 255);
  TColor Shadow = RGBColor(128, 128, 128);
};
/// A raised frame: light on the left and top, shadow on the right and bottom; sunken swaps them.
void DrawBevelFrame(TGraphPort& port, const TRect& rect, const TBevelColors& colors);
void DrawBevelFrameSunken(TGraphPort& port, const TRect& rect, const TBevelColors& colors);

}  // namespace ventrolo
