// The text tool: text edited in place. A click on a text puts the caret at its end, a click elsewhere
// starts a new text there (made with the first character typed). Typing inserts, Enter starts a
// paragraph, Backspace and Delete remove; the arrow keys, Home and End move the caret (Shift extends the
// selection); Ctrl+C, Ctrl+X and Ctrl+V use the clipboard; Ctrl+B, Ctrl+I and Ctrl+U switch bold, italic
// and underline of the selection or of what is typed next, Ctrl+= subscript and Ctrl+Shift+= superscript.
// A click in a table's cell edits the cell's text; Tab goes on to the next cell, Shift+Tab back to the
// previous one, and the cell's row grows with what is typed. One stretch of editing of one text is one
// undoable edit.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "editor/graphic/draw_local_handler.h"

namespace ventrolo {

class TDrawText;
class TFormatLine;
class TFontStyle;
struct TGrFontInfo;
class TMacroEditor;
class TPicture;
class TTableObject;

/// The cell of a table of the page that the point lies in, the topmost table first; false outside every cell.
bool TableCellAt(const TPicture& page, TPoint p, std::int32_t tolerance, TTableObject*& table, std::int32_t& column,
                 std::int32_t& row);

class TTextMode : public TDrawModeHandler {
 public:
  explicit TTextMode(TDrawLocalHandler& owner);
  ~TTextMode() override;

  /// Edits the text, with the caret at its end.
  void BeginEditing(TDrawText& text);
  /// Edits the text of the table's cell, made when the cell holds none; false for a cell that is not there.
  bool EditCell(TTableObject& table, std::int32_t column, std::int32_t row);
  /// The table whose cell is being edited; null when the text is not a cell's.
  TTableObject* EditedTable() const { return table_; }
  void EndEditing();

  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void KeyDown(std::uint16_t key, bool autoRepeat) override;
  void KeyUp(std::uint16_t key, bool autoRepeat) override;
  void KeyChar(std::uint16_t key, bool autoRepeat) override;
  void Deactivate() override;
  void ObjectsDeleted() override;
  void BeforePaint() override;
  void AfterPaint() override;
  std::uint16_t GetCursor() override { return kCursorText; }
  bool CanCancelByKey() override { return text_ == nullptr; }

  TDrawText* EditedText() const { return text_; }
  /// True while a text is edited, or a click waits for the first character of a new one: the clipboard
  /// commands and Select All are then the text's.
  bool Typing() const { return text_ != nullptr || pendingNew_; }
  bool HasSelectedChars() const;
  void SelectAllChars();
  TMacroEditor* Editor() const { return editor_.get(); }
  /// Switches font style bits over the selection, or for what is typed next.
  void ToggleFontStyle(std::uint16_t bit);
  /// A font record set while a text is edited goes to its selected characters, or to the whole text.
  void ApplyStyle(std::uint8_t kind, const TStyleRecordRef& record) override;
  bool SelectedCharsFont(TGrFontInfo& font) const override;
  void Copy();
  void Cut();
  void Paste();
  /// The caret's line in page units, from the top of its text line to the bottom, square to the baseline.
  bool CaretLine(TPoint& top, TPoint& bottom) const;

 private:
  static constexpr std::uint16_t kCursorText = 2010;
  /// Makes the new text that a click on empty space waits for, as the start of the run of typing; false
  /// when no click waits or the page did not take it.
  bool PlaceTypedText();
  /// A change of the edited text's characters, one part of the run of typing (TDrawSelector::Type); the
  /// new text or the cell's text is made first where none is edited yet. False when there was no text to
  /// change.
  bool Edit(const std::function<void()>& change);
  /// The caret's line and the text line it stands in; nullptr when there is no caret.
  const TFormatLine* CaretGeometry(TPoint& top, TPoint& bottom) const;
  void ShowCaret(bool shown);
  /// Gives each block of the selected characters the font that the call makes of its own, as one change.
  void RestyleSelection(const std::function<void(TGrFontInfo&)>& restyle);
  /// The caret to the character boundary nearest to the point; with extend the selection grows to it.
  void PlaceCaretAt(TPoint p, bool extend);
  /// The bands of the selected characters, one a text line, each given by its four corners in page units:
  /// top and bottom at the selection's start, then bottom and top at its end, turned with the text.
  std::vector<std::array<TPoint, 4>> SelectionBands();

  /// The cell after (forward) or before the edited one, row by row; false at the table's end.
  bool StepCell(bool forward);
  /// The text of the edited cell, made in it; null when the cell is gone.
  TDrawText* MakeCellText();

  TDrawText* text_ = nullptr;
  TTableObject* table_ = nullptr;
  std::int32_t column_ = -1;
  std::int32_t row_ = -1;
  std::unique_ptr<TMacroEditor> editor_;
  /// Where a new text starts, until its first character makes it.
  bool pendingNew_ = false;
  TPoint newAt_{};
  /// The text being edited was begun with a click here: its frame follows what is typed.
  bool fitsTyping_ = false;
  bool shift_ = false;
  bool control_ = false;
  /// Fonts made for switched style bits; the text takes shared copies of them after each change.
  std::vector<std::unique_ptr<TFontStyle>> madeFonts_;
  bool caretShown_ = false;
  TPoint caretTop_{};
  TPoint caretBottom_{};
  std::vector<std::array<TPoint, 4>> selectionBands_;
};

}  // namespace ventrolo
