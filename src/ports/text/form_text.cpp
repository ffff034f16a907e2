#include "ports/text/form_text.h"

#include <algorithm>
#include <limits>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "ports/bitmap/dib.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

// A run collects at most this many characters on one line before Format wraps the paragraph.
constexpr std::size_t kCharsPerCollectedLine = 255;
// Run lengths are signed 16-bit counts.
constexpr std::size_t kMaxRunLength = 32767;
constexpr char kSpace = ' ';

bool InBreakSet(char c, std::string_view break_set) { return break_set.find(c) != std::string_view::npos; }

}  // namespace

TSubStrStyle::TSubStrStyle(TPortFont& font)
    : FontInfo(font.Info()),
      Ascent(font.Ascent()),
      Descent(font.Descent()),
      Height(font.Height()),
      PixelHeight(font.PixelHeight()) {}

TSubStrStyle::~TSubStrStyle() = default;

void TParLine::AppendChars(std::string_view text, std::span<const std::int32_t> widths, const TSubStrStyle* style) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::int32_t width = i < widths.size() ? widths[i] : 0;
    Chars.push_back({text[i], width, width, style});
  }
}

void TParLine::Measure(std::int32_t x, std::int32_t y) {
  Width = 0;
  Height = (Style ? Style->Height : 0) + 1;
  Ascent = Style ? Style->Ascent : 0;
  Descent = Style ? Style->Descent : 0;
  for (const TLayoutChar& c : Chars) {
    Width += c.PlacedWidth;
    if (!c.Style) continue;
    Ascent = std::max(Ascent, c.Style->Ascent);
    Descent = std::max(Descent, c.Style->Descent);
    Height = std::max(Height, c.Style->Height);
  }
  Bounds = {x, y, x + Width - 1, y + Height - 1};
}

std::int32_t TParLine::ContentWidth() const {
  std::size_t end = Chars.size();
  while (end > 0 && Chars[end - 1].Ch == kSpace) --end;
  std::int32_t width = 0;
  for (std::size_t i = 0; i < end; ++i) width += Chars[i].NaturalWidth;
  return width;
}

bool TParLine::IsLastLine() const { return !Owner || Owner->Lines.empty() || Owner->Lines.back().get() == this; }

void TParLine::Align(std::uint8_t alignment, std::int32_t width) {
  const std::int32_t content = ContentWidth();
  for (TLayoutChar& c : Chars) c.PlacedWidth = c.NaturalWidth;
  switch (alignment) {
    case kParagraphLeft:
      Bounds.Left = 0;
      Bounds.Right = Width;
      break;
    case kParagraphRight:
      Bounds.Left = width - content;
      Bounds.Right = Bounds.Left + Width;
      break;
    case kParagraphCentre:
      Bounds.Left = (width - content) / 2;
      Bounds.Right = Bounds.Left + Width;
      break;
    case kParagraphJustified: {
      Bounds.Left = 0;
      Bounds.Right = Width;
      if (content >= width || content == 0 || IsLastLine()) break;
      Bounds.Right = width;
      std::size_t end = Chars.size();
      while (end > 0 && Chars[end - 1].Ch == kSpace) --end;
      float spaces = 0;
      for (std::size_t i = 0; i < end; ++i) {
        if (Chars[i].Ch == kSpace) spaces += static_cast<float>(Chars[i].NaturalWidth);
      }
      if (spaces == 0) break;
      const float factor = (static_cast<float>(width - content) + spaces) / spaces;
      // From the last inner space back to the first, each carrying its rounding on to the next.
      float carry = 0;
      for (std::size_t i = end; i-- > 0;) {
        if (Chars[i].Ch != kSpace) continue;
        const float stretched = static_cast<float>(Chars[i].NaturalWidth) * factor + carry;
        Chars[i].PlacedWidth = RoundSingle(stretched);
        carry = stretched - static_cast<float>(Chars[i].PlacedWidth);
      }
      break;
    }
    default:
      break;
  }
}

std::int32_t TParLine::RunCount() const {
  std::int32_t runs = 0;
  const TSubStrStyle* current = nullptr;
  for (const TLayoutChar& c : Chars) {
    if (!c.Style || c.Style != current) {
      ++runs;
      current = c.Style;
    }
  }
  return runs;
}

std::unique_ptr<TSubString> TParLine::MakeRun(std::int32_t index) const {
  std::int32_t run = -1;
  const TSubStrStyle* current = nullptr;
  std::size_t first = 0;
  for (; first < Chars.size(); ++first) {
    if (!Chars[first].Style || Chars[first].Style != current) {
      ++run;
      current = Chars[first].Style;
      if (run == index) break;
    }
  }
  if (first >= Chars.size() || !current) return nullptr;
  std::size_t last = first + 1;
  while (last < Chars.size() && Chars[last].Style == current) ++last;

  auto sub = std::make_unique<TSubString>();
  sub->FontInfo = current->FontInfo;
  if (current->Picture) {
    sub->Picture = current->Picture.get();
    sub->Text.assign(1, Chars[first].Ch);
    sub->Widths = {Chars[first].PlacedWidth};
    sub->Width = Chars[first].PlacedWidth;
    sub->Height = sub->Ascent = current->Picture->Height();
    sub->Descent = 0;
    return sub;
  }
  last = std::min(last, first + kMaxRunLength);
  for (std::size_t i = first; i < last; ++i) {
    sub->Text.push_back(Chars[i].Ch);
    sub->Widths.push_back(Chars[i].PlacedWidth);
    sub->Width += Chars[i].PlacedWidth;
  }
  sub->Height = current->Height;
  sub->Ascent = current->Ascent;
  sub->Descent = current->Descent;
  return sub;
}

TLayoutParagraph::TLayoutParagraph(TFormText* owner, const TSubStrStyle* style) : Owner(owner) {
  Lines.push_back(std::make_unique<TParLine>(this, style));
}

void TLayoutParagraph::AddString(std::string_view text, std::span<const std::int32_t> widths,
                                 const TSubStrStyle* style) {
  if (Lines.empty()) Lines.push_back(std::make_unique<TParLine>(this, style));
  std::size_t placed = 0;
  while (true) {
    const std::size_t count = std::min(kCharsPerCollectedLine, text.size() - placed);
    Lines.back()->AppendChars(text.substr(placed, count), widths.subspan(std::min(placed, widths.size())), style);
    placed += count;
    if (placed >= text.size()) break;
    Lines.push_back(std::make_unique<TParLine>(this, style));
  }
}

void TLayoutParagraph::Measure(TPoint& point, std::vector<TParLine*>& all_lines) {
  MaxLineWidth = 0;
  Height = 0;
  Bounds = {point.X, point.Y, point.X, point.Y};
  for (const auto& line : Lines) {
    line->Measure(point.X, point.Y);
    point.Y += line->Height;
    MaxLineWidth = std::max(MaxLineWidth, line->Width);
    Height += line->Height;
    all_lines.push_back(line.get());
  }
  Bounds.Right += MaxLineWidth - 1;
  Bounds.Bottom += Height - 1;
}

void TLayoutParagraph::Wrap(std::int32_t width, std::string_view break_set) {
  if (Lines.empty()) return;
  std::vector<std::unique_ptr<TParLine>> wrapped;
  wrapped.push_back(std::make_unique<TParLine>(this, Lines.front()->Style));
  std::int32_t x = 0;
  std::vector<TLayoutChar> word;
  std::int32_t word_width = 0;

  auto place_word = [&] {
    if (word.empty()) return;
    TParLine& current = *wrapped.back();
    if (x + word_width <= width || x == 0) {
      current.Chars.insert(current.Chars.end(), word.begin(), word.end());
      x += word_width;
    } else {
      std::size_t spaces = 0;
      while (spaces < word.size() && word[spaces].Ch == kSpace) ++spaces;
      current.Chars.insert(current.Chars.end(), word.begin(), word.begin() + static_cast<std::ptrdiff_t>(spaces));
      if (spaces < word.size()) {
        wrapped.push_back(std::make_unique<TParLine>(this, word[spaces].Style));
        wrapped.back()->Chars.assign(word.begin() + static_cast<std::ptrdiff_t>(spaces), word.end());
        x = word_width;
      }
    }
    word.clear();
    word_width = 0;
  };

  for (const auto& line : Lines) {
    for (TLayoutChar c : line->Chars) {
      c.PlacedWidth = c.NaturalWidth;
      word.push_back(c);
      word_width += c.NaturalWidth;
      if (InBreakSet(c.Ch, break_set)) place_word();
    }
    line->Chars.clear();
  }
  place_word();
  Lines = std::move(wrapped);
}

void TLayoutParagraph::Align(std::uint8_t alignment, std::int32_t width) {
  std::int32_t left = std::numeric_limits<std::int32_t>::max();
  std::int32_t right = -std::numeric_limits<std::int32_t>::max();
  for (const auto& line : Lines) {
    line->Align(alignment, width);
    left = std::min(left, line->Bounds.Left);
    right = std::max(right, line->Bounds.Right);
  }
  Bounds.Left = left;
  Bounds.Right = right;
}

TFormText::~TFormText() = default;

void TFormText::Clear() {
  paragraphs_.clear();
  styles_.clear();
  lines_.clear();
  cur_paragraph_ = nullptr;
  collecting_ = true;
}

const TSubStrStyle* TFormText::StyleFor(TPortFont& font) {
  for (const auto& style : styles_) {
    if (!style->Picture && SameFontInfo(style->FontInfo, font.Info())) return style.get();
  }
  try {
    styles_.push_back(std::make_unique<TSubStrStyle>(font));
  } catch (const EFail&) {
    return nullptr;
  }
  return styles_.back().get();
}

TLayoutParagraph& TFormText::CurrentParagraph(const TSubStrStyle* style) {
  if (!cur_paragraph_) {
    paragraphs_.push_back(std::make_unique<TLayoutParagraph>(this, style));
    cur_paragraph_ = paragraphs_.back().get();
  }
  return *cur_paragraph_;
}

void TFormText::AddRun(std::string_view text, TPortFont& font) {
  if (!collecting_) return;
  text = text.substr(0, std::min(text.size(), kMaxRunLength));
  if (text.empty()) return;
  const TSubStrStyle* style = StyleFor(font);
  if (!style) return;
  std::vector<std::int32_t> widths(text.size());
  font.TextWidthBuf(text, widths);
  CurrentParagraph(style).AddString(text, widths, style);
}

void TFormText::AddParagraph(TPortFont& font) {
  if (!collecting_) return;
  const TSubStrStyle* style = StyleFor(font);
  if (!style) return;
  CurrentParagraph(style);
  cur_paragraph_ = nullptr;
}

void TFormText::Finish() {
  collecting_ = false;
  Layout();
}

void TFormText::Layout() {
  lines_.clear();
  text_height_ = 0;
  text_width_ = 0;
  TPoint point{0, 0};
  for (const auto& paragraph : paragraphs_) {
    paragraph->Measure(point, lines_);
    text_width_ = std::max(text_width_, paragraph->MaxLineWidth);
    text_height_ += paragraph->Height;
  }
}

void TFormText::Format(std::uint8_t alignment, std::int32_t width, std::string_view break_chars) {
  if (collecting_) return;
  std::string break_set(break_chars);
  break_set.push_back(kSpace);
  for (const auto& paragraph : paragraphs_) paragraph->Wrap(width, break_set);
  Layout();
  for (const auto& paragraph : paragraphs_) paragraph->Align(alignment, width);
}

void TFormText::GetExtent(TRect& rect) const {
  rect = collecting_ ? TRect{} : TRect{0, 0, text_width_ - 1, text_height_ - 1};
}

std::int32_t TFormText::LineCount() const { return collecting_ ? 0 : static_cast<std::int32_t>(lines_.size()); }

const TParLine* TFormText::LineAt(std::int32_t index) const {
  if (index < 0 || index >= LineCount()) return nullptr;
  return lines_[static_cast<std::size_t>(index)];
}

void TFormText::GetLineRect(std::int32_t index, TRect& rect) const {
  const TParLine* line = LineAt(index);
  rect = line ? line->Bounds : TRect{};
}

void TFormText::GetLineInfo(std::int32_t index, TLineInfo& info) const {
  const TParLine* line = LineAt(index);
  if (!line) return;
  info = {line->Height, line->Width, line->Bounds.Left, line->Bounds.Top, line->Ascent, line->Descent};
}

std::int32_t TFormText::RunCount(std::int32_t line) const {
  const TParLine* found = LineAt(line);
  return found ? found->RunCount() : 0;
}

std::unique_ptr<TSubString> TFormText::MakeRun(std::int32_t line, std::int32_t run) const {
  const TParLine* found = LineAt(line);
  return found ? found->MakeRun(run) : nullptr;
}

}  // namespace ventrolo
