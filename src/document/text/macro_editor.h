// The editing engine of one formatted text. It works through the text's own cursor, keeps a selection as
// two character indexes, moves by characters, words, lines and paragraphs, inserts strings, paragraph
// breaks and whole texts, deletes, copies the selection into a new text, and after every change tells an
// optional handler which lines must be laid out and drawn again.
//
// Character indexes count every character and every paragraph end; a soft line end has no index of its
// own (the end of a line and the start of the next are one index). An editable text holds at most 65535.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/base_object.h"
#include "document/text/format_text.h"

namespace ventrolo {

/// The highest character index that a selection may name.
inline constexpr std::int32_t kMaxEditIndex = 65535;

/// A position of a text as the cursors of its lists hold it.
struct TTextPos {
  TParagraph* Paragraph = nullptr;
  TFormatLine* Line = nullptr;
  TFormatBlock* Block = nullptr;
  /// Characters before the position in the block; -1 for none.
  std::int32_t CharIndex = -1;
};

/// What a display of the text learns after each edit. The range names the first line to draw again.
class TEditHandler : public TBaseObject {
 public:
  /// The lines from the range on changed in place; changedLines were broken again (0 when characters were
  /// only appended at a paragraph end).
  virtual void TextChanged(const TTextPos& /*range*/, std::int32_t /*changedLines*/) {}
  /// Line counts changed, or paragraphs were split or joined: lay out everything from the range on.
  virtual void LayoutChanged(const TTextPos& /*range*/) {}
};

class TMacroEditor : public TBaseObject {
 public:
  /// Starts wherever the text's cursor stands. Neither the text nor the handler is owned.
  TMacroEditor(TFormatText* text, TEditHandler* handler);

  // --- Selection and positions ---------------------------------------------------------------------------
  /// False, nothing changed, unless both lie in 0..kMaxEditIndex. Does not move the cursor.
  bool SetSelection(std::int32_t anchor, std::int32_t caret);
  std::int32_t Anchor() const { return anchor_; }
  std::int32_t Caret() const { return caret_; }
  bool HasSelection() const { return anchor_ != caret_; }
  /// The character index of the text's cursor.
  std::int32_t CaretIndex() const;
  /// The highest index of the text: its characters and its paragraph ends but the last.
  std::int32_t LastIndex() const;
  void GoToIndex(std::int32_t index) { MoveLeft(CaretIndex() - index, false); }
  TTextPos GetPosition() const;
  /// The position of a character index; false and an empty position beyond the text.
  bool PositionOfIndex(std::int32_t index, TTextPos& pos) const;
  void SetPosition(const TTextPos& pos, bool extend);
  /// From the cursor on, the character at it included; the cursor moves there when found.
  bool FindChar(char c);
  /// The character at the cursor; 0 at a paragraph end.
  char CharAtCursor() const;

  // --- Cursor moves: extend keeps the anchor, else it follows the caret -----------------------------------
  /// Answer how many positions they moved.
  std::int32_t MoveLeft(std::int32_t count, bool extend);
  std::int32_t MoveRight(std::int32_t count, bool extend);
  bool LineUp(bool extend);
  bool LineDown(bool extend);
  void LineHome(bool extend);
  void LineEnd(bool extend);
  void TextHome(bool extend);
  bool TextEnd(bool extend);
  bool WordLeft(bool extend);
  bool WordRight(bool extend);
  bool ParagraphUp(bool extend);
  void ParagraphDown(bool extend);

  // --- Editing -------------------------------------------------------------------------------------------
  /// Replaces the selection; a length below 0 takes the characters up to the first 0.
  void InsertString(std::string_view chars, std::int32_t length = -1);
  void NewParagraph();
  /// Each line end (CR, LF, CR LF, LF CR, also two equal ones in a row) becomes a paragraph break.
  void InsertLines(std::string_view chars);
  /// The source's characters with their fonts and paragraph styles; with select the inserted text ends
  /// selected, the caret on the side where it was in the replaced selection.
  void InsertFormatText(const TFormatText& source, bool select);
  /// The selection, or |count| characters after (count > 0) or before the cursor. Answers how many went.
  std::int32_t DeleteChars(std::int32_t count);
  void DeleteSelection();
  /// The selected characters with their fonts and the paragraph breaks between them, sharing the styles.
  std::unique_ptr<TFormatText> CopySelection() const;
  /// Answers the old width; the selection stays on the same characters.
  std::int32_t SetWidth(std::int32_t width);
  void SetParagraphStyle(TParagraph* paragraph, TParStyle* style);
  /// The font that the next insertion takes; cleared by every move.
  void SetInsertFont(TFontStyle* font) { pendingFont_ = font; }
  TFontStyle* GetInsertFont() const;

  TFormatText& Text() const { return *text_; }
  std::int32_t ChangedLines() const { return changedLines_; }
  std::int32_t UpdateLevel() const { return updateLevel_; }

 private:
  /// Holds notifications back while a compound operation runs and sends one at its end.
  class TNotifyHold;

  void PlaceAtIndex(std::int32_t index);
  void FinishMove(bool extend, bool keepColumn = false);
  void TakeTextState();
  void SendNotification();
  std::int32_t ColumnInLine() const;
  /// After a move to the line above or below: the cursor goes to the column, or to the end of a shorter line,
  /// and the column is kept for the next such move.
  void EnterLineAtColumn(const TParagraph& paragraph, std::int32_t column, bool extend);
  bool AtParagraphEnd() const { return text_->IsAtParagraphEnd(); }

  TFormatText* text_;
  TEditHandler* handler_;
  bool notify_ = true;
  TFontStyle* pendingFont_ = nullptr;
  /// The remembered column of vertical moves; negative when none.
  std::int32_t column_ = -1;
  std::int32_t anchor_ = 0;
  std::int32_t caret_ = 0;
  TTextPos anchorPos_;
  TTextPos caretPos_;
  std::int32_t changedLines_ = 0;
  std::int32_t updateLevel_ = kUpdateNothing;
  std::int32_t rangeMode_ = 1;
  TTextPos savedRange_;
};

/// Text from this platform ends its lines with a lone LF, where the model reads two line-end characters in
/// a row as one break: every lone LF becomes CR LF, so that an empty line stays an empty paragraph.
std::string PlatformLinesToModel(std::string_view text);

}  // namespace ventrolo
