#include "document/text/text_painter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/text/format_text.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

constexpr float kTenths = 10.0f;

class TTextDrawer {
 public:
  TTextDrawer(TGraphPort& port, const TTextFrame& frame) : port_(port), frame_(frame) {}

  bool Scaled() const { return frame_.ScaleX != 1.0f || frame_.ScaleY != 1.0f; }

  /// Writes the block with its left edge at x and its top at y, in frame coordinates; answers the advance.
  float DrawBlock(const TFormatBlock& block, float x, float y, bool upright) {
    const float advance = static_cast<float>(block.GetCharWidths(chars_, widths_));
    if (chars_.empty()) return 0;
    TGrFontInfo info = block.Font->Info();
    if (Scaled()) {
      info.Size = std::max(RoundSingle(static_cast<float>(info.Size) * frame_.ScaleY), 1);
      port_.Font().SetInfo(info);
      port_.Font().SetWidth(RoundSingle(static_cast<float>(block.Font->GetAveCharWidth()) * frame_.ScaleX));
      for (std::int32_t& width : widths_) width = RoundSingle(static_cast<float>(width) * frame_.ScaleX);
    } else {
      port_.Font().SetInfo(info);
      port_.Font().SetWidth(0);
    }
    const TRPoint at = upright ? TRPoint{frame_.Origin.X + x, frame_.Origin.Y + y}
                               : TRPoint{frame_.Origin.X + x * frame_.XAxis.X + y * frame_.YAxis.X,
                                         frame_.Origin.Y + x * frame_.XAxis.Y + y * frame_.YAxis.Y};
    port_.TextOutDx(RoundSingle(at.X), RoundSingle(at.Y), chars_, widths_);
    return advance * frame_.ScaleX;
  }

  void DrawLine(const TFormatLine& line, float& y, bool upright) {
    float x = static_cast<float>(line.GetIndent()) * frame_.ScaleX;
    y += static_cast<float>(line.GetHeight()) * frame_.ScaleY;
    const float descent = static_cast<float>(line.MaxDescent()) * frame_.ScaleY;
    for (const auto& block : line) {
      const float top = y - (static_cast<float>(block->Font->GetAscent()) * frame_.ScaleY + descent);
      x += DrawBlock(*block, x, top, upright);
    }
  }

 private:
  TGraphPort& port_;
  const TTextFrame& frame_;
  std::string chars_;
  std::vector<std::int32_t> widths_;
};

float SpaceBefore(const TParagraph& paragraph) {
  return paragraph.IsFormatted() ? static_cast<float>(paragraph.Style->Format().SpaceBefore) : 0.0f;
}

float SpaceAfter(const TParagraph& paragraph) {
  return paragraph.IsFormatted() ? static_cast<float>(paragraph.Style->Format().SpaceAfter) : 0.0f;
}

}  // namespace

float FrameAngleDeg(const TTextFrame& frame) { return DirectionAngleDeg(TRPoint{1.0f, 0.0f}, frame.XAxis); }

void DrawFormatText(TGraphPort& port, const TFormatText& text, const TTextFrame& frame) {
  TTextDrawer drawer(port, frame);
  const std::int32_t escapement = RoundSingle(kTenths * FrameAngleDeg(frame));
  if (escapement != 0) {
    // Turned: every line, measured along the axes from the origin.
    port.Font().SetEscapement(escapement);
    float y = 0;
    for (const auto& paragraph : text) {
      y += SpaceBefore(*paragraph) * frame.ScaleY;
      for (const auto& line : *paragraph) drawer.DrawLine(*line, y, false);
      y += SpaceAfter(*paragraph) * frame.ScaleY;
    }
    port.Font().SetEscapement(0);
    return;
  }
  TRect clip;
  port.GetClipRect(clip);
  port.Font().SetEscapement(0);
  float y = 0;
  std::int32_t index = 0;
  // The paragraphs wholly above the clip rectangle are skipped.
  for (; index < text.Count(); ++index) {
    const float height = static_cast<float>(text.At(index)->GetHeight()) * frame.ScaleY;
    if (static_cast<float>(clip.Top) < frame.Origin.Y + y + height) break;
    y += height;
  }
  const auto visible = [&] { return frame.Origin.Y + y <= static_cast<float>(clip.Bottom) + 1.0f; };
  for (; index < text.Count() && visible(); ++index) {
    const TParagraph& paragraph = *text.At(index);
    y += SpaceBefore(paragraph) * frame.ScaleY;
    for (const auto& line : paragraph) {
      if (!visible()) break;
      drawer.DrawLine(*line, y, true);
    }
    y += SpaceAfter(paragraph) * frame.ScaleY;
  }
}

bool LineTopInFrame(const TFormatText& text, const TFormatLine& line, float& top) {
  float y = 0;
  for (const auto& paragraph : text) {
    y += SpaceBefore(*paragraph);
    for (const auto& each : *paragraph) {
      if (each.get() == &line) {
        top = y;
        return true;
      }
      y += static_cast<float>(each->GetHeight());
    }
    y += SpaceAfter(*paragraph);
  }
  return false;
}

}  // namespace ventrolo
