// The program's rich-text value, which every text object, table cell, atom label and report text holds.
// A text is a list of paragraphs, a paragraph a list of laid-out lines, a line a list of blocks, and a
// block a run of 8-bit characters in one font style. Paragraph formatting is a shared paragraph style.
// The lines are the result of breaking at the text's layout width, so a text is always laid out: every
// insertion or deletion re-breaks the lines it touches. The cursors of the four lists together are the
// text's caret.
//
// Distances are integers in layout units of the text's resolution (300 per inch in documents). Line ends
// are never stored: a paragraph ends where its list ends. Font and paragraph styles are not owned by the
// text; whoever builds one keeps them alive (TStyledText holds a text together with its styles).
//
// Construction, queries and the "AFT" stream form are format_text.cpp and format_text_stream.cpp; the
// measures text_metrics.cpp; the line breaker and the editing primitives text_layout.cpp.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/text/text_lists.h"

namespace ventrolo {

class TBaseStream;
class TFontStyle;
class TFormatLine;
class TFormatText;
class TGraphStyle;
class TParStyle;
class TParagraph;

/// The line-end characters of plain text.
inline constexpr char kCR = '\r';
inline constexpr char kLF = '\n';
inline bool IsLineEndChar(char c) { return c == kCR || c == kLF; }

/// Hands each line of a plain text, up to its first NUL, to `line`, and calls `lineEnd` between two lines.
/// One line-end character or two in a row end a line, so CR LF, LF CR, CR CR and LF LF each make one end.
template <typename Line, typename LineEnd>
void ForEachPlainLine(std::string_view chars, Line&& line, LineEnd&& lineEnd) {
  chars = chars.substr(0, std::min(chars.size(), chars.find('\0')));
  std::size_t start = 0;
  for (std::size_t at = 0; at < chars.size(); ++at) {
    if (!IsLineEndChar(chars[at])) continue;
    line(chars.substr(start, at - start));
    lineEnd();
    if (at + 1 < chars.size() && IsLineEndChar(chars[at + 1])) ++at;
    start = at + 1;
  }
  line(chars.substr(std::min(start, chars.size())));
}

/// What the last edit of a text changed (TFormatText::UpdateLevel).
enum TTextUpdateLevel : std::int32_t {
  kUpdateNothing = 0,
  /// The number of lines of a paragraph changed, or paragraphs were split or joined.
  kUpdateLayout = 1,
  /// Only the contents of existing lines changed.
  kUpdateLines = 2,
  /// Characters appended at a paragraph end, or its last one deleted, without a change of line count.
  kUpdateParagraphEnd = 3,
};

/// What TFormatLine::GetWidth measures.
enum class TLineWidth : std::uint8_t {
  /// The horizontal position of the cursor in the line.
  ToCursor = 0,
  /// The blocks from the current block to the end.
  FromCursor = 1,
  All = 2,
  /// Without the spaces.
  Ink = 3,
};

/// The styles that a stored text refers to by position.
using TTextStyleTable = std::vector<TGraphStyle*>;

inline constexpr char kTabChar = '\t';
inline constexpr char kSpaceChar = ' ';
/// Where lines may break: spaces and tabs.
inline bool IsBreakChar(char c) { return c == kSpaceChar || c == kTabChar; }

class TFormatBlock : public TCharList {
 public:
  /// An empty block; raises EFail for a null font.
  TFormatBlock(TFormatLine* line, TFontStyle* font);
  /// The characters inserted one by one; the cursor stays at the end.
  TFormatBlock(TFormatLine* line, TFontStyle* font, std::string_view chars);
  /// Same font and characters, the cursor on the corresponding character.
  TFormatBlock(TFormatLine* line, const TFormatBlock& source);

  bool Insert(char c) override;
  bool Delete() override;

  std::int32_t GetLength() const { return Count(); }
  std::string GetText() const { return std::string(View()); }
  /// The characters from the first or from the cursor.
  std::string_view GetChars(bool fromFirst) const { return fromFirst ? View() : View().substr(Index()); }
  /// Style of the block's paragraph; null without line or paragraph.
  TParStyle* GetParStyle() const;
  /// False unless both blocks have one font; else moves the characters from the cursor on into the target,
  /// before its cursor.
  bool MoveTailTo(TFormatBlock& target);

  // Measures (text_metrics.cpp).
  std::int32_t CharWidth(char c) const;
  /// Tabs advance to the tab stops of the line when the block is in a paragraph's line.
  std::int32_t GetWidth() const;
  /// Without the spaces.
  std::int32_t GetInkWidth() const;
  /// The drawing form: the characters (tabs as spaces) and the advance of each, tabs and justification
  /// applied. Answers the summed advance.
  std::int32_t GetCharWidths(std::string& chars, std::vector<std::int32_t>& widths) const;

  TFormatLine* Line;
  /// Of all the characters; never null.
  TFontStyle* Font;
  std::int32_t Spaces = 0;
  std::int32_t Tabs = 0;
};

class TFormatLine : public TList<TFormatBlock> {
 public:
  /// One empty block in the font, the cursor on it; raises EFail for a null font.
  TFormatLine(TParagraph* paragraph, TFontStyle* font);
  /// No blocks: a carry-over line.
  TFormatLine() : Paragraph(nullptr) {}
  /// Copies of the blocks, the justification values and the cursor.
  TFormatLine(TParagraph* paragraph, const TFormatLine& source);

  /// Also makes the line the block's owner.
  bool Insert(std::unique_ptr<TFormatBlock> block) override;

  std::int32_t GetLength() const;
  std::int32_t CountSpaces() const;
  /// Tabs of the blocks after the given one; of all blocks for null.
  std::int32_t CountTabsAfter(const TFormatBlock* block) const;
  /// The cursor to the first block and its first character.
  TFormatBlock* FirstBlock();
  /// The cursor to the last block and its end.
  TFormatBlock* LastBlock();
  TParStyle* GetParStyle() const;
  bool IsFirstLine() const;
  bool IsLastLine() const;

  // Layout (text_layout.cpp).
  /// Moves everything from the cursor on into rest, appending; the cursor ends on the last block left.
  void SplitAt(TFormatLine& rest);
  /// Removes the current block when it is empty and the line holds another.
  bool RemoveEmptyBlock();
  /// Pours the carry-over into the line and breaks it; answers what did not fit (null when all did).
  std::unique_ptr<TFormatLine> Fill(std::unique_ptr<TFormatLine> rest);
  /// The width available to the line: the paragraph's, less the first-line indent on the first line.
  std::int32_t AvailableWidth() const;

  // Measures (text_metrics.cpp).
  std::int32_t GetBlockOffset(const TFormatBlock* block) const;
  std::int32_t GetWidth(TLineWidth mode) const;
  std::int32_t GetMaxHeight() const;
  std::int32_t MaxDescent() const;
  std::int32_t GetAveCharWidth() const;
  /// With the line spacing of the paragraph.
  std::int32_t GetHeight() const;
  /// Where the line starts under the justification; -1 without paragraph.
  std::int32_t GetIndent() const;
  /// The next tab stop strictly beyond x, relative to the line start; x without paragraph.
  std::int32_t NextTabStop(std::int32_t x) const;
  std::int32_t TabAdvance(std::int32_t x) const { return NextTabStop(x) - x; }
  /// Sets StretchCount and ExtraPerSpace for a justified line that is not its paragraph's last.
  bool ComputeJustification();

  /// Null for a carry-over line.
  TParagraph* Paragraph;
  /// Spaces that justification stretches; -1 when the line is not justified.
  std::int32_t StretchCount = -1;
  /// The full width of a stretched space; -1 when not justified.
  std::int32_t ExtraPerSpace = -1;

 private:
  std::unique_ptr<TFormatLine> FillPlain(std::unique_ptr<TFormatLine> rest, bool justified);
  void MergeCarryOver(TFormatLine& rest);
  void FindBreak(std::int32_t available, bool allowFirstChar);
  std::int32_t LeftAndFirstIndent(std::int32_t& first) const;
};

class TParagraph : public TList<TFormatLine> {
 public:
  /// Width less the style's indents; one line in the font, the cursor on it.
  TParagraph(TFormatText* text, std::int32_t width, TFontStyle* font, TParStyle* style);
  /// Style, width, lines and cursor.
  TParagraph(TFormatText* text, const TParagraph& source);

  bool Insert(std::unique_ptr<TFormatLine> line) override;

  std::int32_t GetLength() const;
  /// Characters from the cursor to the end.
  std::int32_t CharsToEnd() const;
  /// The cursor to the first character, to the end.
  void FirstChar();
  void LastChar();
  bool HoldsChars() const;

  // Layout (text_layout.cpp).
  void FillFromCurrentLine(std::unique_ptr<TFormatLine> rest);
  /// Re-breaks from linesBack lines before the cursor until the breaks no longer change; the cursor then
  /// stands fromEnd characters before the paragraph end (-1: one less than before).
  void Reflow(std::int32_t fromEnd, std::int32_t linesBack);
  void ReflowAll();
  void DeleteChar(bool reflow);
  /// Answers the previous width.
  std::int32_t SetWidth(std::int32_t width);
  void SetStyle(TParStyle* style);
  /// The cursor fromEnd characters before the end of the paragraph.
  void PlaceCursorFromEnd(std::int32_t fromEnd);

  // Measures (text_metrics.cpp).
  std::int32_t GetHeight() const;
  std::int32_t GetWidth() const;
  /// The first character's width and the indents.
  std::int32_t GetMinWidth() const;
  std::int32_t GetAveCharWidth() const;
  /// Justification other than none: indents and spacing apply.
  bool IsFormatted() const;

  TParStyle* Style;
  /// Layout width of the lines.
  std::int32_t Width;
  TFormatText* Text;

 private:
  void PourLines(bool stopWhenStable, std::int32_t& passes);
};

class TFormatText : public TList<TParagraph> {
 public:
  /// One paragraph of one line of one empty block; raises EFail for a null font or style.
  TFormatText(TParStyle* style, std::int32_t width, TFontStyle* font);
  /// Width, resolution, wrapping, the paragraphs and the cursor; shares the source's styles.
  explicit TFormatText(const TFormatText& source);
  /// Reads the "AFT" form; styles are looked up by position in the table. Raises EFail for a wrong tag or
  /// kind, a missing style or one of the wrong kind, a text without paragraphs and a paragraph or line
  /// without a block.
  static std::unique_ptr<TFormatText> Load(TBaseStream& stream, const TTextStyleTable& styles);
  void Store(TBaseStream& stream, const TTextStyleTable& styles) const;

  bool Insert(std::unique_ptr<TParagraph> paragraph) override;

  std::int32_t GetWidth() const { return Width; }
  TParagraph* CurrentParagraph() const { return Current(); }
  TFormatLine* CurrentLine() const;
  TFormatBlock* CurrentBlock() const;
  /// 0 at a block end or where a level is missing.
  char CurrentChar() const;
  TParStyle* GetCurrentParStyle() const;
  /// The font of the character before the cursor (of the first block at the start).
  TFontStyle* GetFontAtCursor() const;
  /// The cursor to the start, to the end.
  void First();
  void Last();
  bool IsAtParagraphEnd() const;
  std::int32_t CountChars() const;
  void CountChars(std::int32_t& counter) const { counter += CountChars(); }
  /// The first character that is neither space nor tab.
  bool GetFirstNonBlankChar(char& c) const;
  /// Copies of the paragraph style and font of the character at the offset (paragraph ends not counted);
  /// false and both null beyond the text.
  bool GetFormatAt(std::int32_t offset, std::unique_ptr<TParStyle>& style, std::unique_ptr<TFontStyle>& font) const;
  /// The characters with a separator between paragraphs (1: CR, 2: CR LF, else none), then a 0 byte.
  void WriteText(TBaseStream& stream, int separator) const;
  /// The characters with CR LF between paragraphs.
  std::string PlainText() const;
  /// Every distinct font of the blocks and paragraph style of the paragraphs, in text order.
  std::vector<TFontStyle*> UsedFonts() const;
  std::vector<TParStyle*> UsedParStyles() const;

  // Layout and editing primitives at the cursor (text_layout.cpp).
  void InsertString(std::string_view chars, TFontStyle* font);
  /// A null font takes the font at the cursor.
  void InsertText(std::string_view chars, TFontStyle* font);
  /// Each line end (CR, LF, CR LF, LF CR; also CR CR and LF LF) becomes a paragraph break.
  void InsertMultilineText(std::string_view chars, TFontStyle* font);
  void InsertParagraphBreak(TParStyle* style, TFontStyle* font);
  bool JoinNextParagraph(bool reflow);
  /// False at a paragraph end, where the caller joins instead.
  bool DeleteChar(bool reflow);
  /// Deletes at the cursor, re-breaking only when asked or when a block empties.
  bool DeleteCharDeferred(bool reflow);
  /// Answers the previous width; the cursor stays before the same character.
  std::int32_t SetWidth(std::int32_t width);
  /// Joins away empty paragraphs at the end; the cursor goes to the start. Answers the current block.
  TFormatBlock* RemoveTrailingEmptyParagraphs();

  // Measures.
  /// The widest unbreakable start of a paragraph with its indents.
  std::int32_t GetMinWidth() const;
  /// The paragraphs' heights summed; 1 when that is 0.
  std::int32_t TextHeight() const;
  /// The widest paragraph; 1 when that is 0.
  std::int32_t MaxLineWidth() const;

  /// A line that overflows breaks after the last character that fits instead of at the last blank.
  std::uint8_t CharWrap = 0;
  std::int32_t Width;
  /// Lines that the last operation re-broke.
  std::int32_t ChangedLines = 0;
  std::int32_t UpdateLevel = kUpdateNothing;
  /// 1 when created, copied or loaded; the editor's.
  std::int32_t RangeMode = 1;
  std::int32_t Resolution;

 private:
  TFormatText() = default;
  bool NormaliseCursorToChar();
};

/// A text that owns the styles it uses: what the RTF reader and the label helpers hand out. The styles are
/// freed after the text.
struct TStyledText {
  std::vector<std::unique_ptr<TGraphStyle>> Styles;
  std::unique_ptr<TFormatText> Text;

  explicit operator bool() const { return Text != nullptr; }
  /// Adopts a style and answers it.
  template <typename S>
  S* Keep(std::unique_ptr<S> style) {
    S* kept = style.get();
    Styles.push_back(std::move(style));
    return kept;
  }
  /// Frees the styles that no block or paragraph of the text uses.
  void DropUnusedStyles();
};

}  // namespace ventrolo
