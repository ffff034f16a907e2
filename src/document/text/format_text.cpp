#include "document/text/format_text.h"

#include <algorithm>

#include "base/stream.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/text/text_iterators.h"

namespace ventrolo {
namespace {

template <typename T>
void AddDistinct(std::vector<T*>& list, T* item) {
  if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

// --- Blocks ------------------------------------------------------------------------------------------------

TFormatBlock::TFormatBlock(TFormatLine* line, TFontStyle* font) : Line(line), Font(font) {
  if (!font) RaiseFail(*this);
}

TFormatBlock::TFormatBlock(TFormatLine* line, TFontStyle* font, std::string_view chars) : TFormatBlock(line, font) {
  for (const char c : chars) {
    if (c == '\0') break;
    Insert(c);
  }
}

TFormatBlock::TFormatBlock(TFormatLine* line, const TFormatBlock& source)
    : TFormatBlock(line, source.Font, source.View()) {
  SetIndex(source.Index());
}

bool TFormatBlock::Insert(char c) {
  if (!TCharList::Insert(c)) return false;
  if (c == kSpaceChar) ++Spaces;
  if (c == kTabChar) ++Tabs;
  return true;
}

bool TFormatBlock::Delete() {
  const char c = Current();
  if (!TCharList::Delete()) return false;
  if (c == kSpaceChar) --Spaces;
  if (c == kTabChar) --Tabs;
  return true;
}

TParStyle* TFormatBlock::GetParStyle() const { return Line ? Line->GetParStyle() : nullptr; }

bool TFormatBlock::MoveTailTo(TFormatBlock& target) {
  if (Font != target.Font) return false;
  while (!IsLast()) {
    target.Insert(Current());
    Delete();
  }
  return true;
}

// --- Lines -------------------------------------------------------------------------------------------------

TFormatLine::TFormatLine(TParagraph* paragraph, TFontStyle* font) : Paragraph(paragraph) {
  if (!font) RaiseFail(*this);
  Insert(std::make_unique<TFormatBlock>(this, font));
  First();
}

TFormatLine::TFormatLine(TParagraph* paragraph, const TFormatLine& source)
    : Paragraph(paragraph), StretchCount(source.StretchCount), ExtraPerSpace(source.ExtraPerSpace) {
  for (const auto& block : source) Insert(std::make_unique<TFormatBlock>(this, *block));
  SetCursorIndex(source.AtEnd() ? 0 : source.CursorIndex());
}

bool TFormatLine::Insert(std::unique_ptr<TFormatBlock> block) {
  if (block) block->Line = this;
  return TList::Insert(std::move(block));
}

std::int32_t TFormatLine::GetLength() const {
  std::int32_t length = 0;
  for (const auto& block : *this) length += block->GetLength();
  return length;
}

std::int32_t TFormatLine::CountSpaces() const {
  std::int32_t spaces = 0;
  for (const auto& block : *this) spaces += block->Spaces;
  return spaces;
}

std::int32_t TFormatLine::CountTabsAfter(const TFormatBlock* block) const {
  std::int32_t tabs = 0;
  bool counting = block == nullptr;
  for (const auto& each : *this) {
    if (counting) tabs += each->Tabs;
    if (each.get() == block) counting = true;
  }
  return tabs;
}

TFormatBlock* TFormatLine::FirstBlock() {
  TFormatBlock* block = First();
  if (block) block->First();
  return block;
}

TFormatBlock* TFormatLine::LastBlock() {
  if (IsEmpty()) return nullptr;
  SetCursorIndex(Count() - 1);
  TFormatBlock* block = Current();
  block->Last();
  return block;
}

TParStyle* TFormatLine::GetParStyle() const { return Paragraph ? Paragraph->Style : nullptr; }

bool TFormatLine::IsFirstLine() const { return Paragraph && Paragraph->FirstItem() == this; }
bool TFormatLine::IsLastLine() const { return Paragraph && Paragraph->LastItem() == this; }

// --- Paragraphs --------------------------------------------------------------------------------------------

TParagraph::TParagraph(TFormatText* text, std::int32_t width, TFontStyle* font, TParStyle* style)
    : Style(style), Width(width), Text(text) {
  if (!style) RaiseFail(*this);
  Width = WidthInsideIndents(width, style->Format());
  Insert(std::make_unique<TFormatLine>(this, font));
  First();
}

TParagraph::TParagraph(TFormatText* text, const TParagraph& source)
    : Style(source.Style), Width(source.Width), Text(text) {
  for (const auto& line : source) Insert(std::make_unique<TFormatLine>(this, *line));
  SetCursorIndex(source.CursorIndex());
}

bool TParagraph::Insert(std::unique_ptr<TFormatLine> line) {
  if (line) line->Paragraph = this;
  return TList::Insert(std::move(line));
}

std::int32_t TParagraph::GetLength() const {
  std::int32_t length = 0;
  for (const auto& line : *this) length += line->GetLength();
  return length;
}

std::int32_t TParagraph::CharsToEnd() const {
  const TFormatLine* line = Current();
  if (!line) return 0;
  std::int32_t count = 0;
  for (std::int32_t index = CursorIndex() + 1; index < Count(); ++index) count += At(index)->GetLength();
  for (std::int32_t index = line->AtEnd() ? line->Count() : line->CursorIndex(); index < line->Count(); ++index) {
    const TFormatBlock* block = line->At(index);
    count += index == line->CursorIndex() ? block->GetLength() - block->Index() : block->GetLength();
  }
  return count;
}

void TParagraph::FirstChar() {
  if (TFormatLine* line = First()) line->FirstBlock();
}

void TParagraph::LastChar() {
  if (IsEmpty()) return;
  SetCursorIndex(Count() - 1);
  Current()->LastBlock();
}

bool TParagraph::HoldsChars() const {
  return std::any_of(begin(), end(), [](const auto& line) { return line->GetLength() > 0; });
}

bool TParagraph::IsFormatted() const { return Style && Style->Format().Justification != kJustifyNone; }

// --- Texts -------------------------------------------------------------------------------------------------

TFormatText::TFormatText(TParStyle* style, std::int32_t width, TFontStyle* font) : Width(width), Resolution(0) {
  if (!font || !style) RaiseFail(*this);
  Resolution = font->Resolution();
  Insert(std::make_unique<TParagraph>(this, width, font, style));
  TList::First();
}

TFormatText::TFormatText(const TFormatText& source)
    : TList(), CharWrap(source.CharWrap), Width(source.Width), Resolution(source.Resolution) {
  for (const auto& paragraph : source) Insert(std::make_unique<TParagraph>(this, *paragraph));
  SetCursorIndex(source.CursorIndex());
}

bool TFormatText::Insert(std::unique_ptr<TParagraph> paragraph) {
  if (paragraph) paragraph->Text = this;
  return TList::Insert(std::move(paragraph));
}

TFormatLine* TFormatText::CurrentLine() const {
  const TParagraph* paragraph = Current();
  return paragraph ? paragraph->Current() : nullptr;
}

TFormatBlock* TFormatText::CurrentBlock() const {
  const TFormatLine* line = CurrentLine();
  return line ? line->Current() : nullptr;
}

char TFormatText::CurrentChar() const {
  const TFormatBlock* block = CurrentBlock();
  return block ? block->Current() : '\0';
}

TParStyle* TFormatText::GetCurrentParStyle() const {
  const TParagraph* paragraph = Current();
  return paragraph ? paragraph->Style : nullptr;
}

TFontStyle* TFormatText::GetFontAtCursor() const {
  TCTextIterator iterator(const_cast<TFormatText*>(this));
  iterator.Prev();
  return iterator.CurrentFont();
}

void TFormatText::First() {
  if (TParagraph* paragraph = TList::First()) paragraph->FirstChar();
}

void TFormatText::Last() {
  if (IsEmpty()) return;
  SetCursorIndex(Count() - 1);
  Current()->LastChar();
}

bool TFormatText::IsAtParagraphEnd() const {
  const TParagraph* paragraph = Current();
  const TFormatLine* line = CurrentLine();
  const TFormatBlock* block = CurrentBlock();
  if (!paragraph || !line) return true;
  if (block && !block->IsLast()) return false;
  const bool lastBlock = line->AtEnd() || line->CursorIndex() >= line->Count() - 1;
  const bool lastLine = paragraph->CursorIndex() >= paragraph->Count() - 1;
  return lastBlock && lastLine;
}

std::int32_t TFormatText::CountChars() const {
  std::int32_t count = 0;
  for (const auto& paragraph : *this) count += paragraph->GetLength();
  return count;
}

bool TFormatText::GetFirstNonBlankChar(char& c) const {
  for (const auto& paragraph : *this) {
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) {
        for (const char each : block->View()) {
          if (!IsBreakChar(each)) {
            c = each;
            return true;
          }
        }
      }
    }
  }
  return false;
}

bool TFormatText::GetFormatAt(std::int32_t offset, std::unique_ptr<TParStyle>& style,
                              std::unique_ptr<TFontStyle>& font) const {
  style.reset();
  font.reset();
  if (offset < 0) return false;
  std::int32_t start = 0;
  for (const auto& paragraph : *this) {
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) {
        if (offset < start + block->GetLength()) {
          style = std::make_unique<TParStyle>(*paragraph->Style);
          font = std::make_unique<TFontStyle>(*block->Font);
          return true;
        }
        start += block->GetLength();
      }
    }
  }
  return false;
}

void TFormatText::WriteText(TBaseStream& stream, int separator) const {
  bool firstParagraph = true;
  for (const auto& paragraph : *this) {
    if (!firstParagraph) {
      if (separator == 1) stream.WriteChar(kCR);
      if (separator == 2) {
        stream.WriteChar(kCR);
        stream.WriteChar(kLF);
      }
    }
    firstParagraph = false;
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) stream.Write(block->View().data(), block->View().size());
    }
  }
  stream.WriteByte(0);
}

std::string TFormatText::PlainText() const {
  std::string text;
  for (const auto& paragraph : *this) {
    if (paragraph.get() != FirstItem()) text += "\r\n";
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) text += block->View();
    }
  }
  return text;
}

std::vector<TFontStyle*> TFormatText::UsedFonts() const {
  std::vector<TFontStyle*> fonts;
  for (const auto& paragraph : *this) {
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) AddDistinct(fonts, block->Font);
    }
  }
  return fonts;
}

std::vector<TParStyle*> TFormatText::UsedParStyles() const {
  std::vector<TParStyle*> styles;
  for (const auto& paragraph : *this) AddDistinct(styles, paragraph->Style);
  return styles;
}

void TStyledText::DropUnusedStyles() {
  if (!Text) {
    Styles.clear();
    return;
  }
  const std::vector<TFontStyle*> fonts = Text->UsedFonts();
  const std::vector<TParStyle*> parStyles = Text->UsedParStyles();
  std::erase_if(Styles, [&](const std::unique_ptr<TGraphStyle>& style) {
    return std::find(fonts.begin(), fonts.end(), style.get()) == fonts.end() &&
           std::find(parStyles.begin(), parStyles.end(), style.get()) == parStyles.end();
  });
}

}  // namespace ventrolo
