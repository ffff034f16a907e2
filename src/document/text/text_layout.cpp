// The line breaker of formatted text and the edits everything else is built from. Each edit re-breaks only
// the lines it touches and records how much changed (ChangedLines, UpdateLevel) for the redraw. Positions
// survive re-breaking as a count of characters from the end of the paragraph, never as list positions.

#include <algorithm>

#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/text/format_text.h"
#include "document/text/text_iterators.h"

namespace ventrolo {

// --- Lines -------------------------------------------------------------------------------------------------

void TFormatLine::SplitAt(TFormatLine& rest) {
  std::int32_t index = CursorIndex();
  if (TFormatBlock* block = Current()) {
    if (block->Index() == 0 && !block->IsEmpty()) {
      // Moves whole; the next block comes to this index.
    } else if (!block->IsLast()) {
      auto tail = std::make_unique<TFormatBlock>(nullptr, block->Font);
      block->MoveTailTo(*tail);
      tail->First();
      rest.Last();
      rest.Insert(std::move(tail));
      ++index;
    } else {
      ++index;
    }
  }
  while (index < Count()) {
    SetCursorIndex(index);
    std::unique_ptr<TFormatBlock> moved = Delete();
    rest.Last();
    rest.Insert(std::move(moved));
  }
  SetCursorIndex(std::max(Count() - 1, 0));
}

bool TFormatLine::RemoveEmptyBlock() {
  const TFormatBlock* block = Current();
  if (!block || !block->IsEmpty() || Count() < 2) return false;
  const bool wasFirst = CursorIndex() == 0;
  DeleteAndFree();
  if (wasFirst) {
    First()->First();
  } else {
    Prev()->Last();
  }
  return true;
}

std::unique_ptr<TFormatLine> TFormatLine::Fill(std::unique_ptr<TFormatLine> rest) {
  // A justification this program does not know breaks like a plain paragraph rather than losing the text.
  const TParStyle* style = GetParStyle();
  const bool justified = style && style->Format().Justification == kJustifyBoth && !IsLastLine();
  return FillPlain(std::move(rest), justified);
}

void TFormatLine::MergeCarryOver(TFormatLine& rest) {
  rest.First();
  while (TFormatBlock* incoming = rest.Current()) {
    if (incoming->IsEmpty()) {
      rest.DeleteAndFree();
      continue;
    }
    TFormatBlock* block = Current();
    if (!block) {
      std::unique_ptr<TFormatBlock> moved = rest.Delete();
      moved->Last();
      Insert(std::move(moved));
      continue;
    }
    if (block->Font == incoming->Font) {
      for (const char c : incoming->View()) block->Insert(c);
      rest.Next();
      continue;
    }
    if (block->IsEmpty()) {
      DeleteAndFree();
    } else if (block->Index() > 0 && !block->IsLast()) {
      auto tail = std::make_unique<TFormatBlock>(nullptr, block->Font);
      block->MoveTailTo(*tail);
      tail->First();
      const std::int32_t after = CursorIndex() + 1;
      SetCursorIndex(after);
      Insert(std::move(tail));
      SetCursorIndex(after);
    } else if (block->IsLast()) {
      Next();
    }
    const std::int32_t at = CursorIndex();
    std::unique_ptr<TFormatBlock> moved = rest.Delete();
    moved->Last();
    Insert(std::move(moved));
    SetCursorIndex(at);
  }
}

void TFormatLine::FindBreak(std::int32_t available, bool allowFirstChar) {
  std::int32_t width = GetWidth(TLineWidth::All);
  std::int32_t blanks = CountSpaces() + CountTabsAfter(nullptr);
  LastBlock();
  const std::int32_t length = GetLength();
  const auto charAtCursor = [this]() -> char {
    for (std::int32_t index = CursorIndex(); index < Count(); ++index) {
      const TFormatBlock* block = At(index);
      const char c = index == CursorIndex() ? block->Current() : block->CharAt(0);
      if (c != '\0') return c;
    }
    return '\0';
  };
  for (std::int32_t step = 0; step < length - 1; ++step) {
    if (width <= available || width < 1) {
      if (IsBreakChar(charAtCursor())) break;
      if ((Paragraph->Text && Paragraph->Text->CharWrap) || blanks == 0) break;
    }
    // One character back, across block starts.
    TFormatBlock* block = Current();
    while (block && block->IsFirst()) {
      if (CursorIndex() == 0) {
        block = nullptr;
        break;
      }
      block = Prev();
      block->Last();
    }
    if (!block) break;
    const char c = block->MovePrev();
    if (c == kTabChar) {
      width = GetWidth(TLineWidth::ToCursor);
    } else {
      width -= block->CharWidth(c);
    }
    if (IsBreakChar(c)) --blanks;
  }
  if (allowFirstChar && (!Current() || width == 0)) {
    TFormatBlock* block = FirstBlock();
    while (block && block->IsEmpty() && Next()) block = Current();
    if (block) block->SetIndex(1);
  }
  // Spaces stay at the end of the line, so that the next one begins with a non-space.
  if (CountSpaces() > 0) {
    while (TFormatBlock* block = Current()) {
      if (block->IsLast()) {
        if (CursorIndex() >= Count() - 1) break;
        Next()->First();
        continue;
      }
      if (block->Current() != kSpaceChar) break;
      block->MoveNext();
    }
  }
}

std::unique_ptr<TFormatLine> TFormatLine::FillPlain(std::unique_ptr<TFormatLine> rest, bool justified) {
  if (!rest || rest->IsEmpty()) return nullptr;
  MergeCarryOver(*rest);
  if (!Paragraph) return nullptr;
  const std::int32_t available = AvailableWidth();
  if (GetWidth(TLineWidth::All) < available) {
    rest.reset();
  } else {
    FindBreak(available, !justified);
    rest->Clear();
    SplitAt(*rest);
    if (rest->IsEmpty()) rest.reset();
  }
  if (!Current()) LastBlock();
  return rest;
}

// --- Paragraphs --------------------------------------------------------------------------------------------

void TParagraph::FillFromCurrentLine(std::unique_ptr<TFormatLine> rest) {
  if (!rest) return;
  const bool atEnd = Text->IsAtParagraphEnd();
  const std::int32_t fromEnd = atEnd ? 0 : CharsToEnd();
  std::int32_t passes = 0;
  std::int32_t added = 0;
  while (rest) {
    ++passes;
    if (!Current()) {
      TFontStyle* font = rest->FirstItem() ? rest->FirstItem()->Font : nullptr;
      if (!font) break;
      const std::int32_t at = CursorIndex();
      Insert(std::make_unique<TFormatLine>(this, font));
      SetCursorIndex(at);
      Current()->FirstBlock();
    }
    rest = Current()->Fill(std::move(rest));
    if (rest) {
      if (TFormatLine* next = Next()) next->FirstBlock();
      ++added;
    }
  }
  if (atEnd && added == 0) {
    Text->UpdateLevel = kUpdateParagraphEnd;
  } else if (atEnd) {
    Reflow(0, 0);
  } else {
    Reflow(fromEnd, added);
  }
  Text->ChangedLines = std::max(Text->ChangedLines, passes);
}

void TParagraph::PourLines(bool stopWhenStable, std::int32_t& passes) {
  std::int32_t index = std::min(CursorIndex(), Count() - 1);
  std::int32_t previous = index > 0 ? index - 1 : 0;
  std::int32_t next = index > 0 ? index : 1;
  bool firstPass = true;
  while (next < Count()) {
    ++passes;
    At(previous)->LastBlock();
    SetCursorIndex(next);
    std::unique_ptr<TFormatLine> poured = Delete();
    poured->FirstBlock();
    const std::int32_t length = poured->GetLength();
    std::unique_ptr<TFormatLine> back = At(previous)->Fill(std::move(poured));
    if (back) {
      const std::int32_t backLength = back->GetLength();
      SetCursorIndex(next);
      Insert(std::move(back));
      previous = next;
      next = previous + 1;
      if (stopWhenStable && !firstPass && backLength == length) break;
    }
    firstPass = false;
  }
}

void TParagraph::Reflow(std::int32_t fromEnd, std::int32_t linesBack) {
  if (fromEnd == -1) fromEnd = std::max(CharsToEnd() - 1, 0);
  if (IsEmpty()) return;
  for (std::int32_t step = 0; step < linesBack && CursorIndex() > 0; ++step) Prev();
  std::int32_t passes = 0;
  PourLines(true, passes);
  PlaceCursorFromEnd(fromEnd);
  Text->ChangedLines = passes;
}

void TParagraph::ReflowAll() {
  if (IsEmpty()) return;
  const std::int32_t fromEnd = CharsToEnd();
  std::int32_t passes = 0;
  SetCursorIndex(0);
  PourLines(false, passes);
  // The last line was linked in again unbroken: pour it into new lines until everything fits.
  TFontStyle* fallback = FirstItem()->FirstItem() ? FirstItem()->FirstItem()->Font : nullptr;
  SetCursorIndex(Count() - 1);
  std::unique_ptr<TFormatLine> rest = Delete();
  while (rest) {
    TFontStyle* font = rest->FirstItem() ? rest->FirstItem()->Font : fallback;
    if (!font) break;
    Last();
    Insert(std::make_unique<TFormatLine>(this, font));
    SetCursorIndex(Count() - 1);
    Current()->FirstBlock();
    rest = Current()->Fill(std::move(rest));
  }
  PlaceCursorFromEnd(fromEnd);
  if (Text) Text->ChangedLines = passes;
}

void TParagraph::PlaceCursorFromEnd(std::int32_t fromEnd) {
  if (IsEmpty()) return;
  if (fromEnd <= 0) {
    LastChar();
    return;
  }
  // The position stands on the character fromEnd places before the end, in the block that holds it.
  std::int32_t left = fromEnd;
  for (std::int32_t lineIndex = Count(); lineIndex-- > 0;) {
    TFormatLine* line = At(lineIndex);
    for (std::int32_t blockIndex = line->Count(); blockIndex-- > 0;) {
      TFormatBlock* block = line->At(blockIndex);
      if (left <= block->GetLength()) {
        if (left == 0) continue;
        SetCursorIndex(lineIndex);
        line->SetCursorIndex(blockIndex);
        block->SetIndex(block->GetLength() - left);
        return;
      }
      left -= block->GetLength();
    }
  }
  FirstChar();
}

void TParagraph::DeleteChar(bool reflow) {
  TFormatLine* line = Current();
  TFormatBlock* block = line ? line->Current() : nullptr;
  if (!block) return;
  const std::int32_t fromEnd = CharsToEnd();
  block->Delete();
  if (block->IsEmpty() && line->Count() > 1) line->RemoveEmptyBlock();
  if (Text->IsAtParagraphEnd()) Text->UpdateLevel = kUpdateParagraphEnd;
  if (reflow) Reflow(fromEnd == 0 ? 0 : fromEnd - 1, 0);
}

std::int32_t TParagraph::SetWidth(std::int32_t width) {
  const std::int32_t previous = Width;
  Width = std::max(WidthWithIndents(width, Style->Format(), IsFormatted() ? -1 : 0), 1);
  if (HoldsChars()) ReflowAll();
  return previous;
}

void TParagraph::SetStyle(TParStyle* style) {
  if (!style) return;
  Style = style;
  Width = WidthWithIndents(Text ? Text->Width : Width, style->Format(), IsFormatted() ? -1 : 0);
  if (IsFormatted() && Width < 0) Width = 1;
  if (HoldsChars()) ReflowAll();
}

// --- Texts -------------------------------------------------------------------------------------------------

void TFormatText::InsertString(std::string_view chars, TFontStyle* font) {
  chars = chars.substr(0, std::min(chars.size(), chars.find('\0')));
  if (chars.empty() || IsEmpty()) return;
  if (!font) font = GetFontAtCursor();
  UpdateLevel = kUpdateNothing;
  auto rest = std::make_unique<TFormatLine>();
  rest->Insert(std::make_unique<TFormatBlock>(nullptr, font, chars));
  TParagraph* paragraph = Current();
  if (!paragraph) paragraph = TList::Prev();
  const std::int32_t lines = paragraph->Count();
  paragraph->FillFromCurrentLine(std::move(rest));
  if (paragraph->Count() == lines) {
    if (UpdateLevel == kUpdateNothing) UpdateLevel = kUpdateLines;
  } else {
    UpdateLevel = kUpdateLayout;
  }
}

void TFormatText::InsertText(std::string_view chars, TFontStyle* font) {
  if (chars.empty()) return;
  InsertString(chars, font ? font : GetFontAtCursor());
}

void TFormatText::InsertMultilineText(std::string_view chars, TFontStyle* font) {
  ForEachPlainLine(
      chars, [&](std::string_view line) { InsertString(line, font); },
      [&] { InsertParagraphBreak(GetCurrentParStyle(), font ? font : GetFontAtCursor()); });
}

void TFormatText::InsertParagraphBreak(TParStyle* style, TFontStyle* font) {
  TParagraph* paragraph = Current();
  if (!paragraph || paragraph->IsEmpty()) return;
  if (!style) style = paragraph->Style;
  if (!font) font = GetFontAtCursor();
  const std::int32_t lineIndex = std::min(paragraph->CursorIndex(), paragraph->Count() - 1);
  TFormatLine* line = paragraph->At(lineIndex);
  TFontStyle* currentFont = line->Current() ? line->Current()->Font : font;
  auto rest = std::make_unique<TFormatLine>();
  line->SplitAt(*rest);
  // The following lines go whole.
  while (paragraph->Count() > lineIndex + 1) {
    paragraph->SetCursorIndex(lineIndex + 1);
    std::unique_ptr<TFormatLine> following = paragraph->Delete();
    while (!following->IsEmpty()) {
      following->First();
      rest->Last();
      rest->Insert(following->Delete());
    }
  }
  if (line->IsEmpty()) {
    if (paragraph->Count() > 1) {
      paragraph->SetCursorIndex(lineIndex);
      paragraph->DeleteAndFree();
    } else {
      line->Insert(std::make_unique<TFormatBlock>(line, currentFont));
    }
  }
  paragraph->SetCursorIndex(paragraph->Count() - 1);
  const std::int32_t at = CursorIndex() + 1;
  SetCursorIndex(at);
  Insert(std::make_unique<TParagraph>(this, Width, font, style));
  SetCursorIndex(at);
  TParagraph* created = Current();
  created->Current()->FirstBlock();
  created->FillFromCurrentLine(std::move(rest));
  created->FirstChar();
  UpdateLevel = kUpdateLayout;
}

bool TFormatText::JoinNextParagraph(bool reflow) {
  if (!IsAtParagraphEnd()) return false;
  const std::int32_t index = CursorIndex();
  TParagraph* paragraph = Current();
  TParagraph* next = At(index + 1);
  if (!paragraph || !next) return false;
  const std::int32_t length = next->GetLength();
  const std::int32_t moved = next->Count();
  while (!next->IsEmpty()) {
    next->First();
    paragraph->Last();
    paragraph->Insert(next->Delete());
  }
  SetCursorIndex(index + 1);
  DeleteAndFree();
  SetCursorIndex(index);
  paragraph->Last();
  if (reflow) {
    paragraph->Reflow(length, moved);
  } else {
    paragraph->PlaceCursorFromEnd(length);
  }
  UpdateLevel = kUpdateLayout;
  return true;
}

bool TFormatText::NormaliseCursorToChar() {
  if (IsEmpty() || IsAtParagraphEnd()) return false;
  TCTextIterator iterator(this);
  iterator.Sync();
  return CurrentChar() != '\0';
}

bool TFormatText::DeleteChar(bool reflow) {
  UpdateLevel = kUpdateNothing;
  if (!NormaliseCursorToChar()) return false;
  TParagraph* paragraph = Current();
  const std::int32_t lines = paragraph->Count();
  paragraph->DeleteChar(reflow);
  if (paragraph->Count() != lines) {
    UpdateLevel = kUpdateLayout;
  } else if (UpdateLevel == kUpdateNothing) {
    UpdateLevel = kUpdateLines;
  }
  return true;
}

bool TFormatText::DeleteCharDeferred(bool reflow) {
  if (!NormaliseCursorToChar()) return false;
  TParagraph* paragraph = Current();
  TFormatLine* line = paragraph->Current();
  TFormatBlock* block = line->Current();
  const std::int32_t fromEnd = reflow || block->GetLength() == 1 ? paragraph->CharsToEnd() : -1;
  block->Delete();
  if (block->IsEmpty()) {
    const bool onlyBlock = line->Count() == 1 && paragraph->Count() == 1;
    if (!onlyBlock) {
      line->RemoveEmptyBlock();
      paragraph->Reflow(fromEnd - 1, 0);
    } else if (reflow) {
      paragraph->Reflow(fromEnd - 1, 0);
    }
  } else if (reflow) {
    paragraph->Reflow(fromEnd - 1, 0);
  }
  return true;
}

std::int32_t TFormatText::SetWidth(std::int32_t width) {
  const std::int32_t previous = Width;
  std::int32_t before = 0;
  {
    TCTextIterator iterator(this);
    while (iterator.Prev() != '\0') ++before;
  }
  Width = width;
  for (const auto& paragraph : *this) paragraph->SetWidth(width);
  First();
  TCTextIterator iterator(this);
  for (std::int32_t step = 0; step < before; ++step) iterator.Next();
  iterator.Sync();
  return previous;
}

TFormatBlock* TFormatText::RemoveTrailingEmptyParagraphs() {
  while (Count() > 1 && LastItem()->GetLength() == 0) {
    SetCursorIndex(Count() - 2);
    Current()->LastChar();
    if (!JoinNextParagraph(true)) break;
  }
  First();
  return CurrentBlock();
}

}  // namespace ventrolo
