// The measures of formatted text: widths of blocks, lines and paragraphs, heights under the line-spacing
// modes, the start of a line under the justifications, tab stops and the stretching of justified lines.

#include <algorithm>

#include "base/numbers.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/text/format_text.h"

namespace ventrolo {
namespace {

constexpr double kOneAndHalf = 1.5;
constexpr std::int32_t kDouble = 2;
constexpr double kPerCent = 100.0;

const TParFormat* FormatOf(const TParagraph* paragraph) {
  return paragraph && paragraph->Style ? &paragraph->Style->Format() : nullptr;
}

/// The step between default tab stops; a style without one takes the program's default.
std::int32_t TabStepOf(const TParFormat* format) {
  const std::int32_t step = format ? format->TabStep : 0;
  return step > 0 ? step : DefaultParRecord().TabStep;
}

}  // namespace

// --- Blocks ------------------------------------------------------------------------------------------------

std::int32_t TFormatBlock::CharWidth(char c) const {
  return c == '\0' ? 0 : Font->CharWidth(static_cast<unsigned char>(c));
}

std::int32_t TFormatBlock::GetWidth() const {
  if (IsEmpty()) return 0;
  std::int32_t width = 0;
  if (Line && Line->Paragraph && Tabs > 0) {
    const std::int32_t offset = Line->GetBlockOffset(this);
    for (const char c : View())
      width = c == kTabChar ? Line->NextTabStop(width + offset) - offset : width + CharWidth(c);
    return width;
  }
  for (const char c : View()) width += CharWidth(c);
  return width;
}

std::int32_t TFormatBlock::GetInkWidth() const {
  std::int32_t width = 0;
  for (const char c : View()) {
    if (c != kSpaceChar) width += CharWidth(c);
  }
  return width;
}

std::int32_t TFormatBlock::GetCharWidths(std::string& chars, std::vector<std::int32_t>& widths) const {
  chars.clear();
  widths.clear();
  const bool justified = Line && Line->ComputeJustification();
  std::int32_t tabsLeft = Line ? Tabs + Line->CountTabsAfter(this) : 0;
  const bool tabMode = Line && Line->Paragraph && tabsLeft > 0;
  const std::int32_t offset = tabMode ? Line->GetBlockOffset(this) : 0;
  std::int32_t x = 0;
  for (const char c : View()) {
    std::int32_t width = 0;
    char shown = c;
    if (tabMode && c == kTabChar) {
      width = Line->TabAdvance(offset + x);
      --tabsLeft;
      shown = kSpaceChar;
    } else if (c == kSpaceChar && justified && tabsLeft == 0) {
      width = Line->ExtraPerSpace;
    } else {
      width = CharWidth(c);
    }
    chars += shown;
    widths.push_back(width);
    x += width;
  }
  // Trailing spaces of a justified line do not stretch.
  if (justified && Line->LastItem() == this && Spaces > 0) {
    for (std::size_t i = chars.size(); i-- > 0 && View()[i] == kSpaceChar;) widths[i] = CharWidth(kSpaceChar);
  }
  return x;
}

// --- Lines -------------------------------------------------------------------------------------------------

std::int32_t TFormatLine::GetBlockOffset(const TFormatBlock* block) const {
  std::int32_t offset = 0;
  for (const auto& each : *this) {
    if (each.get() == block) break;
    offset += each->GetWidth();
  }
  return offset;
}

std::int32_t TFormatLine::GetWidth(TLineWidth mode) const {
  std::int32_t width = 0;
  switch (mode) {
    case TLineWidth::ToCursor: {
      const TFormatBlock* block = Current();
      width = GetBlockOffset(block);
      if (!block) return width;
      for (const char c : block->View().substr(0, static_cast<std::size_t>(block->Index()))) {
        if (c == kTabChar) {
          if (Paragraph) width = NextTabStop(width);
        } else {
          width += block->CharWidth(c);
        }
      }
      return width;
    }
    case TLineWidth::FromCursor:
      for (std::int32_t index = CursorIndex(); index < Count(); ++index) width += At(index)->GetWidth();
      return width;
    case TLineWidth::All:
      for (const auto& block : *this) width += block->GetWidth();
      return width;
    case TLineWidth::Ink:
      for (const auto& block : *this) width += block->GetInkWidth();
      return width;
  }
  return width;
}

std::int32_t TFormatLine::GetMaxHeight() const {
  std::int32_t height = 0;
  for (const auto& block : *this) height = std::max(height, block->Font->GetHeight());
  return height;
}

std::int32_t TFormatLine::MaxDescent() const {
  std::int32_t descent = 0;
  for (const auto& block : *this) descent = std::max(descent, block->Font->GetDescent());
  return descent;
}

std::int32_t TFormatLine::GetAveCharWidth() const {
  const std::int32_t length = GetLength();
  if (length == 0) return 0;
  double sum = 0;
  for (const auto& block : *this) sum += static_cast<double>(block->GetLength()) * block->Font->GetAveCharWidth();
  return TrueRound(sum / length);
}

std::int32_t TFormatLine::GetHeight() const {
  const std::int32_t natural = GetMaxHeight();
  if (!Paragraph || !Paragraph->IsFormatted()) return natural;
  const TParFormat& format = Paragraph->Style->Format();
  switch (format.LineSpacingMode) {
    case kSpacingSingle:
      return natural;
    case kSpacingOneAndHalf:
      return TrueRound(natural * kOneAndHalf);
    case kSpacingDouble:
      return natural * kDouble;
    case kSpacingAtLeast:
      return std::max(natural, format.LineSpacingAt);
    case kSpacingExactly:
      return format.LineSpacingAt;
    case kSpacingMultiple:
      return TrueRound(natural * static_cast<double>(format.LineSpacingAt) / kPerCent);
    default:
      return 0;
  }
}

std::int32_t TFormatLine::LeftAndFirstIndent(std::int32_t& first) const {
  first = 0;
  if (!Paragraph || !Paragraph->IsFormatted()) return 0;
  const TParFormat& format = Paragraph->Style->Format();
  if (IsFirstLine()) first = format.FirstLineIndent;
  return format.LeftIndent;
}

std::int32_t TFormatLine::AvailableWidth() const {
  if (!Paragraph) return 0;
  std::int32_t first = 0;
  LeftAndFirstIndent(first);
  return Paragraph->Width - first;
}

std::int32_t TFormatLine::GetIndent() const {
  if (!Paragraph) return -1;
  std::int32_t first = 0;
  const std::int32_t left = LeftAndFirstIndent(first);
  const std::uint8_t justification =
      Paragraph->Style ? Paragraph->Style->Format().Justification : std::uint8_t{kJustifyNone};
  switch (justification) {
    case kJustifyNone:
      return 0;
    case kJustifyRight:
      return left + (Paragraph->Width - GetWidth(TLineWidth::All));
    case kJustifyCentre:
      return left + first + TrueRound((Paragraph->Width - GetWidth(TLineWidth::All) - first) / 2.0);
    default:
      return left + first;
  }
}

std::int32_t TFormatLine::NextTabStop(std::int32_t x) const {
  if (!Paragraph) return x;
  std::int32_t first = 0;
  const std::int32_t left = LeftAndFirstIndent(first);
  const std::int32_t step = TabStepOf(FormatOf(Paragraph));
  return ((x + first + left) / step + 1) * step - first - left;
}

bool TFormatLine::ComputeJustification() {
  const TParFormat* format = FormatOf(Paragraph);
  if (!format || format->Justification != kJustifyBoth || IsLastLine()) {
    StretchCount = ExtraPerSpace = -1;
    return false;
  }
  StretchCount = 0;
  std::int32_t x = 0;
  std::int32_t tabs = CountTabsAfter(nullptr);
  for (const auto& block : *this) {
    if (tabs == 0) {
      StretchCount += block->Spaces;
      x += block->GetInkWidth();
      continue;
    }
    for (const char c : block->View()) {
      if (c == kTabChar) {
        --tabs;
        x = NextTabStop(x);
      } else if (c == kSpaceChar && tabs == 0) {
        ++StretchCount;
      } else {
        x += block->CharWidth(c);
      }
    }
  }
  // Trailing spaces do not stretch.
  bool other = false;
  for (std::int32_t index = Count(); index-- > 0 && !other;) {
    const std::string_view chars = At(index)->View();
    for (std::size_t i = chars.size(); i-- > 0;) {
      if (chars[i] != kSpaceChar) {
        other = true;
        break;
      }
      --StretchCount;
    }
  }
  if (StretchCount < 1) {
    StretchCount = ExtraPerSpace = -1;
    return false;
  }
  std::int32_t first = 0;
  LeftAndFirstIndent(first);
  ExtraPerSpace = TrueRound(static_cast<double>(Paragraph->Width - first - x) / StretchCount);
  return true;
}

// --- Paragraphs and texts ----------------------------------------------------------------------------------

std::int32_t TParagraph::GetHeight() const {
  std::int32_t height = 0;
  for (const auto& line : *this) height += line->GetHeight();
  if (IsFormatted()) height += Style->Format().SpaceBefore + Style->Format().SpaceAfter;
  return height;
}

std::int32_t TParagraph::GetWidth() const {
  const bool formatted = IsFormatted();
  std::int64_t width = 0;
  for (const auto& line : *this) {
    const std::int32_t first = formatted && line.get() == FirstItem() ? Style->Format().FirstLineIndent : 0;
    width = std::max(width, std::int64_t{first} + line->GetWidth(TLineWidth::All));
  }
  return WidthWithIndents(width, Style->Format(), formatted ? 1 : 0);
}

std::int32_t TParagraph::GetMinWidth() const {
  std::int32_t width = 0;
  if (const TFormatLine* line = FirstItem()) {
    for (const auto& block : *line) {
      if (!block->IsEmpty()) {
        width = block->CharWidth(block->View().front());
        break;
      }
    }
  }
  // The present Width takes no part: it would make a frame fitted to the text widen on every update.
  return IsFormatted() ? WidthAroundIndents(width, Style->Format()) : width;
}

std::int32_t TParagraph::GetAveCharWidth() const {
  if (IsEmpty()) return 0;
  double sum = 0;
  for (const auto& line : *this) sum += line->GetAveCharWidth();
  return TrueRound(sum / Count());
}

std::int32_t TFormatText::GetMinWidth() const {
  std::int32_t width = 0;
  for (const auto& paragraph : *this) width = std::max(width, paragraph->GetMinWidth());
  return width;
}

std::int32_t TFormatText::TextHeight() const {
  std::int32_t height = 0;
  for (const auto& paragraph : *this) height += paragraph->GetHeight();
  return height == 0 ? 1 : height;
}

std::int32_t TFormatText::MaxLineWidth() const {
  std::int32_t width = 0;
  for (const auto& paragraph : *this) width = std::max(width, paragraph->GetWidth());
  return width == 0 ? 1 : width;
}

}  // namespace ventrolo
