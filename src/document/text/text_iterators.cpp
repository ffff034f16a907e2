#include "document/text/text_iterators.h"

#include <algorithm>

namespace ventrolo {
namespace {

/// The item count of a container that is missing: a step to the next or the last item fails.
constexpr std::int32_t kNoContainer = -1;

std::int32_t ClampIndex(std::int32_t index, std::int32_t count) { return std::clamp(index, 0, std::max(count - 1, 0)); }

}  // namespace

// --- Lines -------------------------------------------------------------------------------------------------

TCLineIterator::TCLineIterator(TFormatLine* line) : line_(line) {
  if (!line_ || line_->IsEmpty()) RaiseFail(*this);
  block_ = line_->AtEnd() ? line_->Count() - 1 : line_->CursorIndex();
  char_ = line_->AtEnd() ? CurrentBlock()->Count() : CurrentBlock()->Index();
}

char TCLineIterator::First() {
  block_ = 0;
  char_ = 0;
  return CurrentBlock()->CharAt(0);
}

char TCLineIterator::Next() {
  const TFormatBlock* block = CurrentBlock();
  if (char_ < block->Count()) ++char_;
  if (char_ < block->Count()) return block->CharAt(char_);
  for (std::int32_t next = block_ + 1; next < line_->Count(); ++next) {
    if (!line_->At(next)->IsEmpty()) {
      block_ = next;
      char_ = 0;
      return CurrentBlock()->CharAt(0);
    }
  }
  return '\0';
}

char TCLineIterator::Last() {
  block_ = line_->Count() - 1;
  char_ = CurrentBlock()->Count();
  return '\0';
}

char TCLineIterator::Prev() {
  if (char_ > 0) return CurrentBlock()->CharAt(--char_);
  for (std::int32_t previous = block_ - 1; previous >= 0; --previous) {
    if (!line_->At(previous)->IsEmpty()) {
      block_ = previous;
      char_ = CurrentBlock()->Count() - 1;
      return CurrentBlock()->CharAt(char_);
    }
  }
  return '\0';
}

char TCLineIterator::Current() {
  const char c = CurrentBlock()->CharAt(char_);
  if (c != '\0') return c;
  for (std::int32_t next = block_ + 1; next < line_->Count(); ++next) {
    if (!line_->At(next)->IsEmpty()) {
      block_ = next;
      char_ = 0;
      return CurrentBlock()->CharAt(0);
    }
  }
  return '\0';
}

void TCLineIterator::Sync() {
  line_->SetCursorIndex(block_);
  CurrentBlock()->SetIndex(char_);
}

// --- Paragraphs --------------------------------------------------------------------------------------------

TCParIterator::TCParIterator(TParagraph* paragraph) : paragraph_(paragraph) {
  if (!paragraph_ || paragraph_->IsEmpty()) RaiseFail(*this);
  if (paragraph_->AtEnd()) {
    EnterLine(paragraph_->Count() - 1, true);
  } else {
    line_ = paragraph_->CursorIndex();
    chars_ = std::make_unique<TCLineIterator>(CurrentLine());
  }
}

void TCParIterator::EnterLine(std::int32_t index, bool atEnd) {
  line_ = index;
  chars_ = std::make_unique<TCLineIterator>(CurrentLine());
  if (atEnd) {
    chars_->Last();
  } else {
    chars_->First();
  }
}

char TCParIterator::Next() {
  if (const char c = chars_->Next(); c != '\0') return c;
  if (line_ + 1 >= paragraph_->Count()) return '\0';
  EnterLine(line_ + 1, false);
  return chars_->Current();
}

char TCParIterator::Last() {
  EnterLine(paragraph_->Count() - 1, true);
  return '\0';
}

char TCParIterator::Prev() {
  if (const char c = chars_->Prev(); c != '\0') return c;
  if (line_ == 0) return '\0';
  EnterLine(line_ - 1, true);
  return chars_->Prev();
}

char TCParIterator::Current() { return chars_->Current(); }

void TCParIterator::Sync() {
  paragraph_->SetCursorIndex(line_);
  chars_->Sync();
}

// --- The general walker ------------------------------------------------------------------------------------

TTextIterator::TTextIterator(TFormatText* text) : text_(text) {
  if (!text_) RaiseFail(*this);
  Reset();
}

void TTextIterator::Reset() {
  paragraphCount_ = text_->Count();
  paragraph_ = 0;
  line_ = block_ = char_ = 0;
  if (text_->IsEmpty()) return;
  // A cursor on a list's end position stands at the end of that list's last item.
  bool atEnd = text_->AtEnd();
  paragraph_ = ClampIndex(text_->CursorIndex(), text_->Count());
  const TParagraph* paragraph = CurrentParagraph();
  if (paragraph->IsEmpty()) return;
  atEnd = atEnd || paragraph->AtEnd();
  line_ = atEnd ? paragraph->Count() - 1 : paragraph->CursorIndex();
  const TFormatLine* line = CurrentLine();
  if (line->IsEmpty()) return;
  atEnd = atEnd || line->AtEnd();
  block_ = atEnd ? line->Count() - 1 : line->CursorIndex();
  const TFormatBlock* block = CurrentBlock();
  char_ = atEnd ? block->Count() : block->Index();
}

bool TTextIterator::Refresh(RefreshLevel level) {
  if (level >= RefreshLevel::Paragraph) {
    if (!CurrentParagraph()) return false;
    line_ = 0;
  }
  if (level >= RefreshLevel::Line) {
    if (!CurrentLine()) return false;
    block_ = 0;
  }
  if (level >= RefreshLevel::Block) {
    if (!CurrentBlock()) return false;
    char_ = 0;
  }
  return true;
}

char TTextIterator::FirstChar() {
  char_ = 0;
  return CurrentChar();
}

char TTextIterator::NextChar() {
  const TFormatBlock* block = CurrentBlock();
  if (!block || char_ >= block->Count()) return '\0';
  ++char_;
  return CurrentChar();
}

char TTextIterator::LastChar() {
  const TFormatBlock* block = CurrentBlock();
  char_ = block ? block->Count() : 0;
  return '\0';
}

char TTextIterator::PrevChar() {
  if (char_ <= 0) return '\0';
  --char_;
  return CurrentChar();
}

char TTextIterator::CurrentChar() const {
  const TFormatBlock* block = CurrentBlock();
  return block ? block->CharAt(char_) : '\0';
}

bool TTextIterator::StepIndex(std::int32_t& index, std::int32_t count, IndexStep step, RefreshLevel level) {
  switch (step) {
    case IndexStep::First:
      index = 0;
      break;
    case IndexStep::Next:
      if (index + 1 >= count) return false;
      ++index;
      break;
    case IndexStep::Prev:
      if (index <= 0) return false;
      --index;
      break;
    case IndexStep::Last:
      if (count == kNoContainer) return false;
      index = std::max(count - 1, 0);
      break;
  }
  Refresh(level);
  return true;
}

TFormatBlock* TTextIterator::StepBlock(IndexStep step) {
  const TFormatLine* line = CurrentLine();
  return StepIndex(block_, line ? line->Count() : kNoContainer, step, RefreshLevel::Block) ? CurrentBlock() : nullptr;
}

TFormatLine* TTextIterator::StepLine(IndexStep step) {
  const TParagraph* paragraph = CurrentParagraph();
  const std::int32_t count = paragraph ? paragraph->Count() : kNoContainer;
  return StepIndex(line_, count, step, RefreshLevel::Line) ? CurrentLine() : nullptr;
}

TParagraph* TTextIterator::StepParagraph(IndexStep step) {
  return StepIndex(paragraph_, text_->Count(), step, RefreshLevel::Paragraph) ? CurrentParagraph() : nullptr;
}

TFormatBlock* TTextIterator::FirstBlock() { return StepBlock(IndexStep::First); }
TFormatBlock* TTextIterator::NextBlock() { return StepBlock(IndexStep::Next); }
TFormatBlock* TTextIterator::PrevBlock() { return StepBlock(IndexStep::Prev); }
TFormatBlock* TTextIterator::LastBlock() { return StepBlock(IndexStep::Last); }

TFormatBlock* TTextIterator::CurrentBlock() const {
  const TFormatLine* line = CurrentLine();
  return line ? line->At(block_) : nullptr;
}

TFormatLine* TTextIterator::FirstLine() { return StepLine(IndexStep::First); }
TFormatLine* TTextIterator::NextLine() { return StepLine(IndexStep::Next); }
TFormatLine* TTextIterator::PrevLine() { return StepLine(IndexStep::Prev); }
TFormatLine* TTextIterator::LastLine() { return StepLine(IndexStep::Last); }

TFormatLine* TTextIterator::CurrentLine() const {
  const TParagraph* paragraph = CurrentParagraph();
  return paragraph ? paragraph->At(line_) : nullptr;
}

TParagraph* TTextIterator::FirstParagraph() { return StepParagraph(IndexStep::First); }
TParagraph* TTextIterator::NextParagraph() { return StepParagraph(IndexStep::Next); }
TParagraph* TTextIterator::PrevParagraph() { return StepParagraph(IndexStep::Prev); }
TParagraph* TTextIterator::LastParagraph() { return StepParagraph(IndexStep::Last); }

TParagraph* TTextIterator::CurrentParagraph() const { return text_->At(paragraph_); }

void TTextIterator::SetPosition(TParagraph* paragraph, TFormatLine* line, TFormatBlock* block, std::int32_t index) {
  if (!paragraph || !line || !block) return;
  const std::int32_t p = text_->IndexOf(paragraph);
  const std::int32_t l = p < 0 ? -1 : paragraph->IndexOf(line);
  const std::int32_t b = l < 0 ? -1 : line->IndexOf(block);
  if (b < 0) return;
  paragraph_ = p;
  line_ = l;
  block_ = b;
  char_ = std::clamp(index, 0, block->Count());
}

bool TTextIterator::Sync() {
  if (text_->Count() != paragraphCount_) return false;
  text_->SetCursorIndex(paragraph_);
  if (TParagraph* paragraph = CurrentParagraph()) paragraph->SetCursorIndex(line_);
  if (TFormatLine* line = CurrentLine()) line->SetCursorIndex(block_);
  if (TFormatBlock* block = CurrentBlock()) block->SetIndex(char_);
  return true;
}

void TTextIterator::ForEach(const std::function<void(TParagraph&)>& routine) const {
  for (const auto& paragraph : *text_) routine(*paragraph);
}

void TTextIterator::ForEachBlock(const std::function<void(TFormatBlock&)>& routine) const {
  for (const auto& paragraph : *text_) {
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) routine(*block);
    }
  }
}

TFormatBlock* TTextIterator::FindBlock(const std::function<bool(TFormatBlock&)>& test) const {
  for (const auto& paragraph : *text_) {
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) {
        if (test(*block)) return block.get();
      }
    }
  }
  return nullptr;
}

// --- Characters of the whole text --------------------------------------------------------------------------

TCTextIterator::TCTextIterator(TFormatText* text)
    : text_(text), paragraphCount_(text ? text->Count() : 0), iterator_(text) {
  if (text_->IsEmpty()) RaiseFail(*this);
  Normalize();
}

void TCTextIterator::Normalize() {
  iterator_.Resync();
  if (iterator_.CurrentChar() == '\0') StepToNextBlockStart();
}

bool TCTextIterator::StepToNextBlockStart() {
  std::int32_t p = iterator_.ParagraphIndex();
  std::int32_t l = iterator_.LineIndex();
  std::int32_t b = iterator_.BlockIndex() + 1;
  for (; p < text_->Count(); ++p, l = 0, b = 0) {
    TParagraph* paragraph = text_->At(p);
    for (; l < paragraph->Count(); ++l, b = 0) {
      TFormatLine* line = paragraph->At(l);
      for (; b < line->Count(); ++b) {
        TFormatBlock* block = line->At(b);
        if (!block->IsEmpty()) {
          iterator_.SetPosition(paragraph, line, block, 0);
          return true;
        }
      }
    }
  }
  return false;
}

char TCTextIterator::Next() {
  if (const TFormatBlock* block = iterator_.CurrentBlock(); block && iterator_.CharIndex() < block->Count()) {
    if (const char c = iterator_.NextChar(); c != '\0') return c;
  }
  return StepToNextBlockStart() ? iterator_.CurrentChar() : '\0';
}

char TCTextIterator::Prev() {
  if (const char c = iterator_.PrevChar(); c != '\0') return c;
  // The last character of the nearest earlier block that holds one.
  std::int32_t p = iterator_.ParagraphIndex();
  std::int32_t l = iterator_.LineIndex();
  std::int32_t b = iterator_.BlockIndex();
  while (true) {
    if (--b < 0) {
      if (--l < 0) {
        if (--p < 0) return '\0';
        l = text_->At(p)->Count() - 1;
        if (l < 0) continue;
      }
      b = text_->At(p)->At(l)->Count();
      continue;
    }
    TParagraph* paragraph = text_->At(p);
    TFormatLine* line = paragraph->At(l);
    TFormatBlock* block = line->At(b);
    if (!block->IsEmpty()) {
      iterator_.SetPosition(paragraph, line, block, block->Count() - 1);
      return iterator_.CurrentChar();
    }
  }
}

char TCTextIterator::First() {
  TParagraph* paragraph = text_->FirstItem();
  TFormatLine* line = paragraph ? paragraph->FirstItem() : nullptr;
  TFormatBlock* block = line ? line->FirstItem() : nullptr;
  iterator_.SetPosition(paragraph, line, block, 0);
  return iterator_.CurrentChar();
}

TFontStyle* TCTextIterator::CurrentFont() const {
  const TFormatBlock* block = iterator_.CurrentBlock();
  return block ? block->Font : nullptr;
}

bool TCTextIterator::Sync() {
  if (text_->Count() != paragraphCount_) return false;
  return iterator_.Sync();
}

// --- Lines backwards ---------------------------------------------------------------------------------------

TLTextIterator::TLTextIterator(TFormatText* text) : iterator_(text) {
  if (text->IsEmpty()) RaiseFail(*this);
}

TFormatLine* TLTextIterator::PrevLine() {
  if (TFormatLine* line = iterator_.PrevLine()) return line;
  if (!iterator_.PrevParagraph()) return nullptr;
  return iterator_.LastLine();
}

}  // namespace ventrolo
