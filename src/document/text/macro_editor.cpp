#include "document/text/macro_editor.h"

#include <algorithm>
#include <cstdlib>

#include "base/strings.h"
#include "document/styles/par_style.h"
#include "document/text/text_iterators.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kRangeFromCursor = 1;
constexpr std::int32_t kRangeSaved = 2;
constexpr std::int32_t kColumnNone = -1;
constexpr std::int32_t kColumnEnd = -2;

/// Letters and digits of Windows-1252, accented letters included.
bool IsWordChar(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (IsAlphaNum(c)) return true;
  switch (code) {
    case 0x83:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA:
      return true;
    default:
      return code >= 0xC0 && code != 0xD7 && code != 0xF7;
  }
}

}  // namespace

class TMacroEditor::TNotifyHold {
 public:
  explicit TNotifyHold(TMacroEditor& editor) : editor_(editor), saved_(editor.notify_) { editor.notify_ = false; }
  ~TNotifyHold() {
    editor_.notify_ = saved_;
    editor_.SendNotification();
  }
  TNotifyHold(const TNotifyHold&) = delete;
  TNotifyHold& operator=(const TNotifyHold&) = delete;

 private:
  TMacroEditor& editor_;
  bool saved_;
};

TMacroEditor::TMacroEditor(TFormatText* text, TEditHandler* handler) : text_(text), handler_(handler) {
  if (!text_ || text_->IsEmpty()) RaiseFail(*this);
  caret_ = CaretIndex();
  SetSelection(caret_, caret_);
}

// --- Selection and positions -------------------------------------------------------------------------------

bool TMacroEditor::SetSelection(std::int32_t anchor, std::int32_t caret) {
  if (anchor < 0 || anchor > kMaxEditIndex || caret < 0 || caret > kMaxEditIndex) return false;
  anchor_ = anchor;
  caret_ = caret;
  caretPos_ = GetPosition();
  if (anchor == caret) anchorPos_ = caretPos_;
  return true;
}

std::int32_t TMacroEditor::CaretIndex() const {
  std::int32_t index = 0;
  const std::int32_t current = std::min(text_->CursorIndex(), text_->Count() - 1);
  for (std::int32_t p = 0; p < current; ++p) index += text_->At(p)->GetLength() + 1;
  const TParagraph* paragraph = text_->At(current);
  if (text_->AtEnd()) return index + paragraph->GetLength();
  const std::int32_t line = paragraph->CursorIndex();
  for (std::int32_t l = 0; l < std::min(line, paragraph->Count()); ++l) index += paragraph->At(l)->GetLength();
  const TFormatLine* each = paragraph->At(line);
  if (!each) return index;
  const std::int32_t block = each->CursorIndex();
  for (std::int32_t b = 0; b < std::min(block, each->Count()); ++b) index += each->At(b)->GetLength();
  if (const TFormatBlock* at = each->At(block)) index += at->Index();
  return index;
}

std::int32_t TMacroEditor::LastIndex() const { return text_->CountChars() + text_->Count() - 1; }

TTextPos TMacroEditor::GetPosition() const {
  TTextPos pos;
  pos.Paragraph = text_->CurrentParagraph();
  pos.Line = text_->CurrentLine();
  pos.Block = text_->CurrentBlock();
  pos.CharIndex = pos.Block ? pos.Block->Index() : -1;
  return pos;
}

bool TMacroEditor::PositionOfIndex(std::int32_t index, TTextPos& pos) const {
  pos = TTextPos();
  if (index < 0 || index > LastIndex()) return false;
  for (const auto& paragraph : *text_) {
    const std::int32_t length = paragraph->GetLength();
    if (index > length) {
      index -= length + 1;
      continue;
    }
    // On the character with the index, or at the end of the paragraph.
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) {
        const bool lastOfParagraph = line.get() == paragraph->LastItem() && block.get() == line->LastItem();
        if (index < block->GetLength() || (index == block->GetLength() && lastOfParagraph)) {
          pos = {paragraph.get(), line.get(), block.get(), index};
          return true;
        }
        index -= block->GetLength();
      }
    }
  }
  return false;
}

void TMacroEditor::PlaceAtIndex(std::int32_t index) {
  TTextPos pos;
  if (!PositionOfIndex(std::clamp(index, 0, LastIndex()), pos)) return;
  TTextIterator iterator(text_);
  iterator.SetPosition(pos.Paragraph, pos.Line, pos.Block, pos.CharIndex);
  iterator.Sync();
}

void TMacroEditor::SetPosition(const TTextPos& pos, bool extend) {
  TTextIterator iterator(text_);
  iterator.SetPosition(pos.Paragraph, pos.Line, pos.Block, pos.CharIndex);
  iterator.Sync();
  caret_ = CaretIndex();
  SetSelection(extend ? anchor_ : caret_, caret_);
}

char TMacroEditor::CharAtCursor() const {
  if (AtParagraphEnd()) return '\0';
  TCTextIterator iterator(text_);
  return iterator.Current();
}

bool TMacroEditor::FindChar(char c) {
  if (c == '\0') return false;
  TCTextIterator iterator(text_);
  for (char each = iterator.Current(); each != '\0'; each = iterator.Next()) {
    if (each == c) return iterator.Sync();
  }
  return false;
}

// --- Moves -------------------------------------------------------------------------------------------------

void TMacroEditor::FinishMove(bool extend, bool keepColumn) {
  caret_ = CaretIndex();
  SetSelection(extend ? anchor_ : caret_, caret_);
  if (!keepColumn) column_ = kColumnNone;
  pendingFont_ = nullptr;
}

std::int32_t TMacroEditor::MoveRight(std::int32_t count, bool extend) {
  if (count < 0) return MoveLeft(-count, extend);
  const std::int32_t start = CaretIndex();
  const std::int32_t target = std::min<std::int64_t>(std::int64_t{start} + count, LastIndex());
  if (target != start) PlaceAtIndex(target);
  FinishMove(extend);
  return target - start;
}

std::int32_t TMacroEditor::MoveLeft(std::int32_t count, bool extend) {
  if (count < 0) return MoveRight(-count, extend);
  const std::int32_t start = CaretIndex();
  const std::int32_t target = std::max<std::int64_t>(std::int64_t{start} - count, 0);
  if (target != start) PlaceAtIndex(target);
  FinishMove(extend);
  return start - target;
}

std::int32_t TMacroEditor::ColumnInLine() const {
  const TFormatLine* line = text_->CurrentLine();
  if (!line) return 0;
  std::int32_t column = 0;
  for (std::int32_t b = 0; b < std::min(line->CursorIndex(), line->Count()); ++b) column += line->At(b)->GetLength();
  if (const TFormatBlock* block = line->Current()) column += block->Index();
  return column;
}

void TMacroEditor::EnterLineAtColumn(const TParagraph& paragraph, std::int32_t column, bool extend) {
  LineHome(extend);
  const TFormatLine* line = text_->CurrentLine();
  const std::int32_t length = line->GetLength() - (paragraph.LastItem() != line ? 1 : 0);
  if (std::min(length, column) > 0) MoveRight(std::min(length, column), extend);
  column_ = column;
  pendingFont_ = nullptr;
}

bool TMacroEditor::LineUp(bool extend) {
  TParagraph* paragraph = text_->CurrentParagraph();
  if (!paragraph) return false;
  const bool firstLine = paragraph->CursorIndex() == 0;
  if (firstLine && text_->CursorIndex() == 0) return false;
  if (column_ < 0) column_ = ColumnInLine();
  const std::int32_t column = column_;
  if (firstLine) {
    text_->Prev();
    paragraph = text_->CurrentParagraph();
    paragraph->SetCursorIndex(paragraph->Count() - 1);
  } else {
    paragraph->Prev();
  }
  EnterLineAtColumn(*paragraph, column, extend);
  return true;
}

bool TMacroEditor::LineDown(bool extend) {
  TParagraph* paragraph = text_->CurrentParagraph();
  if (!paragraph) return false;
  const bool lastLine = paragraph->CursorIndex() >= paragraph->Count() - 1;
  if (lastLine && text_->CursorIndex() >= text_->Count() - 1) return false;
  if (column_ < 0) column_ = ColumnInLine();
  const std::int32_t column = column_;
  if (lastLine) {
    text_->Next();
    text_->CurrentParagraph()->SetCursorIndex(0);
    paragraph = text_->CurrentParagraph();
  } else {
    paragraph->Next();
  }
  EnterLineAtColumn(*paragraph, column, extend);
  return true;
}

void TMacroEditor::LineHome(bool extend) {
  if (TFormatLine* line = text_->CurrentLine()) line->FirstBlock();
  FinishMove(extend);
  column_ = 0;
}

void TMacroEditor::LineEnd(bool extend) {
  if (TFormatLine* line = text_->CurrentLine()) line->LastBlock();
  FinishMove(extend);
  column_ = kColumnEnd;
}

void TMacroEditor::TextHome(bool extend) {
  if (CaretIndex() != 0) text_->First();
  FinishMove(extend);
}

bool TMacroEditor::TextEnd(bool extend) {
  if (CaretIndex() >= LastIndex()) return false;
  text_->Last();
  FinishMove(extend);
  return true;
}

bool TMacroEditor::WordRight(bool extend) {
  if (AtParagraphEnd()) {
    MoveRight(1, extend);
    return true;
  }
  while (!AtParagraphEnd() && IsWordChar(CharAtCursor())) {
    if (MoveRight(1, extend) == 0) break;
  }
  while (!AtParagraphEnd() && !IsWordChar(CharAtCursor())) {
    if (MoveRight(1, extend) == 0) break;
  }
  return true;
}

bool TMacroEditor::WordLeft(bool extend) {
  const bool wasAtEnd = AtParagraphEnd();
  if (MoveLeft(1, extend) == 0) return false;
  if (!wasAtEnd && AtParagraphEnd()) return false;
  // Coming from an empty paragraph the step lands on the end of the one before: the word is looked for
  // there, so paragraph ends do not stop this move.
  const bool stopAtEnds = !AtParagraphEnd();
  const auto stops = [&] { return stopAtEnds && AtParagraphEnd(); };
  while (!IsWordChar(CharAtCursor()) && !stops()) {
    if (MoveLeft(1, extend) == 0) break;
  }
  while (IsWordChar(CharAtCursor()) && !stops()) {
    if (MoveLeft(1, extend) == 0) break;
  }
  if (!IsWordChar(CharAtCursor())) MoveRight(1, extend);
  return true;
}

bool TMacroEditor::ParagraphUp(bool extend) {
  if (MoveLeft(1, extend) == 0) return false;
  text_->CurrentParagraph()->FirstChar();
  FinishMove(extend);
  return true;
}

void TMacroEditor::ParagraphDown(bool extend) {
  if (text_->CursorIndex() + 1 < text_->Count()) {
    text_->Next();
    text_->CurrentParagraph()->FirstChar();
  } else {
    text_->CurrentParagraph()->LastChar();
  }
  FinishMove(extend);
}

// --- Editing -----------------------------------------------------------------------------------------------

void TMacroEditor::TakeTextState() {
  changedLines_ = text_->ChangedLines;
  updateLevel_ = text_->UpdateLevel;
  rangeMode_ = text_->RangeMode;
}

void TMacroEditor::SendNotification() {
  if (!notify_) return;
  TTextPos range;
  if (rangeMode_ == kRangeSaved) {
    range = savedRange_;
    rangeMode_ = kRangeFromCursor;
  } else {
    TLTextIterator iterator(text_);
    if (updateLevel_ != kUpdateParagraphEnd) iterator.PrevLine();
    range.Paragraph = iterator.CurrentParagraph();
    range.Line = iterator.CurrentLine();
  }
  range.Block = nullptr;
  range.CharIndex = -1;
  if (!handler_) return;
  switch (updateLevel_) {
    case kUpdateLayout:
      handler_->LayoutChanged(range);
      break;
    case kUpdateLines:
      handler_->TextChanged(range, changedLines_);
      break;
    case kUpdateParagraphEnd:
      handler_->TextChanged(range, 0);
      break;
    default:
      break;
  }
}

TFontStyle* TMacroEditor::GetInsertFont() const { return pendingFont_ ? pendingFont_ : text_->GetFontAtCursor(); }

void TMacroEditor::InsertString(std::string_view chars, std::int32_t length) {
  TNotifyHold hold(*this);
  DeleteChars(0);
  if (length >= 0) chars = chars.substr(0, std::min<std::size_t>(chars.size(), static_cast<std::size_t>(length)));
  chars = chars.substr(0, std::min(chars.size(), chars.find('\0')));
  const std::int32_t start = CaretIndex();
  TFontStyle* font = GetInsertFont();
  pendingFont_ = nullptr;
  text_->InsertString(chars, font);
  TakeTextState();
  rangeMode_ = kRangeFromCursor;
  caret_ = anchor_ = start + static_cast<std::int32_t>(chars.size());
  SetSelection(anchor_, caret_);
}

void TMacroEditor::NewParagraph() {
  TNotifyHold hold(*this);
  DeleteChars(0);
  const std::int32_t start = CaretIndex();
  TFontStyle* font = GetInsertFont();
  pendingFont_ = nullptr;
  text_->InsertParagraphBreak(text_->GetCurrentParStyle(), font);
  TakeTextState();
  SetSelection(start + 1, start + 1);
}

void TMacroEditor::InsertLines(std::string_view chars) {
  TNotifyHold hold(*this);
  DeleteChars(0);
  TLTextIterator start(text_);
  const TTextPos begin{start.CurrentParagraph(), start.CurrentLine(), nullptr, -1};
  ForEachPlainLine(
      chars,
      [&](std::string_view line) {
        if (!line.empty()) InsertString(line);
      },
      [&] { NewParagraph(); });
  rangeMode_ = kRangeSaved;
  updateLevel_ = kUpdateLayout;
  savedRange_ = begin;
}

void TMacroEditor::InsertFormatText(const TFormatText& source, bool select) {
  TNotifyHold hold(*this);
  const std::int32_t anchor = anchor_;
  const std::int32_t caret = caret_;
  DeleteChars(0);
  const std::int32_t start = CaretIndex();
  std::int32_t changed = 0;
  std::int32_t level = kUpdateNothing;
  const auto account = [&] {
    if (level == kUpdateLayout) return;
    changed += text_->ChangedLines;
    level = text_->UpdateLevel;
  };
  for (const auto& paragraph : source) {
    if (paragraph.get() != source.FirstItem()) {
      const TFormatLine* first = paragraph->FirstItem();
      TFontStyle* font = first && first->FirstItem() ? first->FirstItem()->Font : GetInsertFont();
      text_->InsertParagraphBreak(paragraph->Style, font);
      account();
    }
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) {
        if (block->IsEmpty()) continue;
        text_->InsertString(block->View(), block->Font);
        account();
      }
    }
  }
  changedLines_ = changed;
  updateLevel_ = level;
  rangeMode_ = kRangeSaved;
  const std::int32_t end = CaretIndex();
  pendingFont_ = nullptr;
  if (!select) {
    PlaceAtIndex(start);
    savedRange_ = GetPosition();
    PlaceAtIndex(end);
    SetSelection(end, end);
  } else if (anchor < caret) {
    PlaceAtIndex(start);
    savedRange_ = GetPosition();
    PlaceAtIndex(end);
    SetSelection(start, end);
  } else {
    PlaceAtIndex(start);
    savedRange_ = GetPosition();
    SetSelection(end, start);
  }
  savedRange_.Block = nullptr;
  savedRange_.CharIndex = -1;
}

std::int32_t TMacroEditor::DeleteChars(std::int32_t count) {
  if (HasSelection()) {
    DeleteSelection();
    return 0;
  }
  if (count == 0) return 0;
  TNotifyHold hold(*this);
  std::int32_t deleted = 0;
  for (std::int32_t step = 0; step < std::abs(count); ++step) {
    if (count < 0 && MoveLeft(1, false) == 0) break;
    const bool done = AtParagraphEnd() ? text_->JoinNextParagraph(true) : text_->DeleteChar(true);
    if (!done) break;
    TakeTextState();
    ++deleted;
  }
  caret_ = anchor_ = CaretIndex();
  SetSelection(anchor_, caret_);
  pendingFont_ = nullptr;
  column_ = kColumnNone;
  return deleted;
}

void TMacroEditor::DeleteSelection() {
  if (!HasSelection()) return;
  TNotifyHold hold(*this);
  const std::int32_t from = std::min(anchor_, caret_);
  const std::int32_t count = std::abs(anchor_ - caret_);
  PlaceAtIndex(from);
  for (std::int32_t step = 0; step < count; ++step) {
    const bool last = step + 1 == count;
    const bool done = AtParagraphEnd() ? text_->JoinNextParagraph(true) : text_->DeleteCharDeferred(last);
    if (!done) break;
  }
  TakeTextState();
  updateLevel_ = kUpdateLayout;
  PlaceAtIndex(from);
  SetSelection(from, from);
  pendingFont_ = nullptr;
}

std::unique_ptr<TFormatText> TMacroEditor::CopySelection() const {
  const std::int32_t from = std::min(anchor_, caret_);
  const std::int32_t to = std::max(anchor_, caret_);
  TTextPos start;
  if (!PositionOfIndex(from, start)) PositionOfIndex(LastIndex(), start);
  auto copy = std::make_unique<TFormatText>(start.Paragraph->Style, text_->Width, start.Block->Font);
  copy->CharWrap = text_->CharWrap;
  std::int32_t index = 0;
  for (const auto& paragraph : *text_) {
    if (index > to) break;
    if (index > from && index <= to && paragraph.get() != text_->FirstItem()) {
      const TFormatLine* first = paragraph->FirstItem();
      copy->InsertParagraphBreak(paragraph->Style, first->FirstItem() ? first->FirstItem()->Font : nullptr);
    }
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) {
        const std::int32_t length = block->GetLength();
        const std::int32_t lo = std::max(from - index, 0);
        const std::int32_t hi = std::min(to - index, length);
        if (lo < hi)
          copy->InsertString(block->View().substr(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo)),
                             block->Font);
        index += length;
      }
    }
    ++index;  // the paragraph end
  }
  copy->RangeMode = 1;
  return copy;
}

std::int32_t TMacroEditor::SetWidth(std::int32_t width) {
  const std::int32_t old = text_->Width;
  if (width == old) return old;
  const std::int32_t anchor = anchor_;
  const std::int32_t caret = caret_;
  text_->SetWidth(width);
  if (anchor != caret) {
    PlaceAtIndex(anchor);
    anchor_ = caret_ = anchor;
    MoveRight(caret - anchor, true);
  } else {
    PlaceAtIndex(caret);
    SetSelection(caret, caret);
  }
  return old;
}

void TMacroEditor::SetParagraphStyle(TParagraph* paragraph, TParStyle* style) {
  if (!paragraph || !style) return;
  const std::int32_t lines = paragraph->Count();
  const std::int32_t caret = CaretIndex();
  paragraph->SetStyle(style);
  PlaceAtIndex(caret);
  rangeMode_ = kRangeSaved;
  savedRange_ = {paragraph, paragraph->FirstItem(), nullptr, -1};
  if (paragraph->Count() == lines) {
    updateLevel_ = kUpdateLines;
    changedLines_ = paragraph->Count() - 1;
  } else {
    updateLevel_ = kUpdateLayout;
  }
  SendNotification();
}

std::string PlatformLinesToModel(std::string_view text) {
  std::string model;
  model.reserve(text.size() + text.size() / 16);
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == kLF && (at == 0 || text[at - 1] != kCR)) model += kCR;
    model += text[at];
  }
  return model;
}

}  // namespace ventrolo
