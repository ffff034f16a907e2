#include "spectra/oned/spec_legend.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/stream.h"
#include "document/styles/font_style.h"
#include "document/text/label/label_pieces.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

std::int32_t TGraphSpecLegend::NameWidth(const TFontStyle& font, std::string_view name) {
  std::int32_t widest = 0;
  for (const std::string_view line : SplitTextLines(name)) {
    std::int32_t width = 0;
    std::size_t pos = 0;
    std::string piece;
    for (TGrFontInfo info = font.Info(); NextMarkupPiece(line, pos, piece, info); info = font.Info()) {
      if (!piece.empty()) width += TFontStyle(info, font.Resolution()).TextWidth(piece);
    }
    widest = std::max(widest, width);
  }
  return widest;
}

std::int32_t TGraphSpecLegend::NameLines(std::string_view name) {
  return std::max<std::int32_t>(1, static_cast<std::int32_t>(SplitTextLines(name).size()));
}

void TGraphSpecLegend::PaintNames(TGraphPort& port, const TGrFontInfo& base, std::int32_t lineHeight) const {
  const TGrFontInfo saved = port.Font().Info();
  for (const TEntry& entry : Entries) {
    std::int32_t y = entry.TextAt.Y;
    for (const std::string_view line : SplitTextLines(entry.Name)) {
      std::int32_t x = entry.TextAt.X;
      std::size_t pos = 0;
      std::string piece;
      for (TGrFontInfo info = base; NextMarkupPiece(line, pos, piece, info); info = base) {
        if (piece.empty()) continue;
        port.Font().SetInfo(info);
        port.TextOut(x, y, piece);
        x += port.TextWidth(piece);
      }
      y += lineHeight;
    }
  }
  port.Font().SetInfo(saved);
}

std::unique_ptr<TGraphSpecLegend> TGraphSpecLegend::Load(TBaseStream& stream) {
  auto legend = std::make_unique<TGraphSpecLegend>();
  stream.BeginReadValueBlockEmpty();
  stream.ReadSized(&legend->Flags, 1);
  stream.EndReadBlock();
  return legend;
}

void TGraphSpecLegend::Store(TBaseStream& stream) const {
  stream.BeginWriteEmptyHeader();
  stream.WriteSized(&Flags, 1);
  stream.EndWriteValueBlock();
}

// Lengths in device units; p is one point. A sample is 20 points wide, its column 8 points more; a text
// column is the mean name width and a fifth, plus 4 points.
void TGraphSpecLegend::TakeSpace(TRRect& rect, const std::vector<TCandidate>& curves, const TFontStyle* font,
                                 std::int32_t resolution) {
  Entries.clear();
  Band = {0, 0, 0, 0};
  if (!(Flags & kLegendShown) || !font || resolution <= 0) return;
  const TRect r = RRectToRect(OrderedRRectCopy(rect));
  const double p = resolution / 72.0;
  const std::int32_t sampleWidth = 2 * TrueRound(10 * p);
  const std::int32_t sampleColumn = sampleWidth + TrueRound(8 * p);
  const std::int32_t gap = TrueRound(4 * p);
  const std::int32_t lineHeight = font->GetHeight();
  double total = 0;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    if (!curves[i].Listed) continue;
    TEntry entry;
    entry.Curve = i;
    entry.Name = curves[i].Name.empty() ? "Curve" + std::to_string(i + 1) : curves[i].Name;
    total += NameWidth(*font, entry.Name);
    Entries.push_back(std::move(entry));
  }
  std::int32_t x = r.Left, y = r.Top, rowHeight = 0;
  if (!Entries.empty()) {
    const double textColumn = total / static_cast<double>(Entries.size()) * 1.2 + 4 * p;
    const double cell = sampleColumn + textColumn;
    for (TEntry& entry : Entries) {
      std::int32_t textWidth = NameWidth(*font, entry.Name) + 2;
      const std::int32_t entryHeight = NameLines(entry.Name) * lineHeight;
      if ((x > r.Left && x + sampleColumn + textWidth > r.Right) || (Flags & kLegendRowEach)) {
        if (x > r.Left || rowHeight > 0) {
          x = r.Left;
          y += rowHeight;
          rowHeight = 0;
        }
      }
      if (x + sampleColumn + textWidth + gap > r.Right) {
        textWidth = std::max(r.Right - x - sampleColumn - gap, resolution / 2);
      }
      entry.Sample = {x + gap, y, x + gap + sampleWidth, y + entryHeight};
      entry.TextAt = {x + sampleColumn, y};
      rowHeight = std::max(rowHeight, entryHeight);
      const double width = std::max(textColumn, textWidth + 4 * p);
      const double end = x + sampleColumn + width - r.Left;
      x = r.Left + static_cast<std::int32_t>(std::ceil(end / cell - 1e-9) * cell);
      if (x + cell > r.Right) {
        x = r.Left;
        y += rowHeight;
        rowHeight = 0;
      }
    }
  }
  const std::int32_t band = TrueRound(y + rowHeight + 4 * p) - r.Top;
  const std::int32_t bottom = r.Bottom - band;
  // The entries were laid out from the top; the band goes to the bottom of the rectangle.
  const std::int32_t shift = bottom - r.Top;
  for (TEntry& entry : Entries) {
    entry.Sample.Top += shift;
    entry.Sample.Bottom += shift;
    entry.TextAt.Y += shift;
  }
  Band = {r.Left, bottom, r.Right, r.Bottom};
  rect.Bottom = static_cast<float>(bottom);
}

}  // namespace ventrolo
