#include "document/text/label/label_pieces.h"

#include <algorithm>
#include <vector>

#include "base/numbers.h"
#include "document/styles/font_style.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

constexpr std::string_view kMarkupChars = "^_%$#|";
constexpr std::string_view kSymbolFace = "Symbol";
constexpr char kCaret = '^';
constexpr float kPointsPerInch = 72.0f;

std::uint16_t MarkedStyle(char c) {
  switch (c) {
    case '^':
      return kFontSuperscript;
    case '_':
      return kFontSubscript;
    case '%':
      return kFontItalic;
    default:
      return kFontBold;
  }
}

/// The run from pos to the next markup character or the end.
std::size_t PlainRunEnd(std::string_view text, std::size_t pos) {
  const std::size_t end = text.find_first_of(kMarkupChars, pos);
  return end == std::string_view::npos ? text.size() : end;
}

void BevelLines(TGraphPort& port, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                TColor first, TColor second) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  port.Pen().SetSolid(0, first);
  port.Line(left, bottom - 1, left, top);
  port.Line(left, top, right, top);
  port.Pen().SetSolid(0, second);
  port.Line(right, top + 1, right, bottom);
  port.Line(right, bottom, left, bottom);
}

}  // namespace

std::vector<std::string_view> SplitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') continue;
    lines.push_back(text.substr(start, at - start));
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    start = at + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool NextMarkupPiece(std::string_view text, std::size_t& pos, std::string& piece, TGrFontInfo& info) {
  piece.clear();
  text = text.substr(0, std::min(text.size(), text.find('\0')));
  if (pos >= text.size()) return false;
  const char c = text[pos];
  const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
  const auto bracedRun = [&] {
    const std::size_t close = text.find('}', pos + 2);
    piece =
        std::string(text.substr(pos + 2, close == std::string_view::npos ? std::string_view::npos : close - pos - 2));
    pos = close == std::string_view::npos ? text.size() + 1 : close + 1;
  };
  if (c == '^' || c == '_' || c == '%' || c == '#') {
    if (next == '{') {
      info.Style = MarkedStyle(c);
      bracedRun();
    } else {
      const std::size_t end = PlainRunEnd(text, pos + 1);
      piece = std::string(text.substr(pos, end - pos));
      pos = end;
    }
  } else if (c == '$') {
    if (next == '{') {
      info.Name = kSymbolFace;
      bracedRun();
    } else if (next == '$') {
      // A doubled dollar sign is one literal "$", as the plain text of the same markup reads it.
      piece = "$";
      pos += 2;
    } else {
      info.Name = kSymbolFace;
      if (next != '\0') piece = std::string(1, next);
      pos += 2;
    }
  } else if (c == '|') {
    const struct {
      char code;
      TColor color;
    } colors[] = {
        {'0', RGBColor(0, 0, 0)}, {'b', RGBColor(0, 0, 255)}, {'g', RGBColor(0, 255, 0)}, {'r', RGBColor(255, 0, 0)}};
    const auto color =
        std::find_if(std::begin(colors), std::end(colors), [next](const auto& entry) { return entry.code == next; });
    if (color != std::end(colors)) {
      info.Color = color->color;
      pos += 2;
    } else {
      piece = "|";
      pos += 1;
    }
  } else {
    const std::size_t end = PlainRunEnd(text, pos);
    piece = std::string(text.substr(pos, end - pos));
    pos = end;
  }
  return !piece.empty() || pos < text.size();
}

void DrawCaretText(TGraphPort& port, const TGrFontInfo& base, std::string_view text, std::int32_t* width) {
  port.Font().SetInfo(base);
  if (width) *width = 0;
  const auto write = [&](std::string_view run) {
    if (run.empty()) return;
    if (width) {
      *width += port.TextWidth(run);
    } else {
      port.WriteText(run);
    }
  };
  std::size_t from = 0;
  for (std::size_t at = text.find(kCaret); at != std::string_view::npos && at + 1 < text.size();
       at = text.find(kCaret, from)) {
    write(text.substr(from, at - from));
    const char code = text[at + 1];
    from = at + 2;
    switch (code) {
      case 'B':
        port.Font().AddStyle(kFontBold);
        break;
      case 'b':
        port.Font().RemoveStyle(kFontBold);
        break;
      case 'I':
        port.Font().AddStyle(kFontItalic);
        break;
      case 'i':
        port.Font().RemoveStyle(kFontItalic);
        break;
      case 'L':
        port.Font().AddStyle(kFontUnderline);
        break;
      case 'l':
        port.Font().RemoveStyle(kFontUnderline);
        break;
      case 'U':
        port.Font().AddStyle(kFontSuperscript);
        break;
      case 'u':
        port.Font().RemoveStyle(kFontSuperscript);
        break;
      case 'D':
        port.Font().AddStyle(kFontSubscript);
        break;
      case 'd':
        port.Font().RemoveStyle(kFontSubscript);
        break;
      case 'N':
      case 'n':
        port.Font().SetInfo(base);
        break;
      case '(': {
        const std::size_t close = text.find(')', from);
        if (close != std::string_view::npos) {
          port.Font().SetName(text.substr(from, close - from));
          from = close + 1;
        }
        break;
      }
      default:
        break;
    }
  }
  if (from < text.size()) write(text.substr(from));
}

std::string StripCaretCodes(std::string_view text) {
  std::string plain;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != kCaret) {
      plain += text[at];
      continue;
    }
    if (at + 1 < text.size() && text[at + 1] == '(') {
      const std::size_t close = text.find(')', at + 2);
      at = close == std::string_view::npos ? text.size() : close;
    } else {
      ++at;
    }
  }
  return plain;
}

namespace {

/// Measures every line of the caption and, when asked, draws it; answers the widest.
std::int32_t CaptionLines(TGraphPort& port, const TGrFontInfo& base, std::string_view text, TCaptionOptions options,
                          bool draw) {
  std::int32_t widest = 0;
  const std::vector<std::string_view> lines =
      options.multiLine ? SplitTextLines(text) : std::vector<std::string_view>{text};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (draw && k > 0) port.NewLine();
    std::int32_t width = 0;
    if (options.caretCodes) {
      DrawCaretText(port, base, lines[k], &width);
      if (draw) DrawCaretText(port, base, lines[k], nullptr);
    } else {
      port.Font().SetInfo(base);
      width = port.TextWidth(lines[k]);
      if (draw) port.WriteText(lines[k]);
    }
    widest = std::max(widest, width);
  }
  return widest;
}

}  // namespace

std::int32_t DrawCaptionLines(TGraphPort& port, const TGrFontInfo& base, std::string_view text,
                              TCaptionOptions options) {
  return CaptionLines(port, base, text, options, true);
}

std::int32_t CaptionWidth(TGraphPort& port, const TGrFontInfo& base, std::string_view text, TCaptionOptions options) {
  return CaptionLines(port, base, text, options, false);
}

void WriteCaptionFormText(TGraphPort& port, const TRect& rect, std::string_view text, std::uint8_t align) {
  port.BeginFormText();
  const std::vector<std::string_view> lines = SplitTextLines(text);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) port.NewLine();
    port.WriteText(lines[k]);
  }
  port.EndFormText();
  port.DrawFormTextClipped(rect, align);
}

TPoint CaptionExtent(const TGrFontInfo& info, std::int32_t resolution, std::string_view text) {
  const TFontStyle font(info, resolution);
  const std::vector<std::string_view> lines = SplitTextLines(text);
  std::int32_t widest = 0;
  for (const std::string_view line : lines) widest = std::max(widest, font.TextWidth(line));
  const double height =
      (font.GetHeight() + static_cast<double>(resolution) / kPointsPerInch) * static_cast<double>(lines.size());
  return {widest, TrueRound(height)};
}

void DrawClippedPolyline(TGraphPort& port, std::span<const TPoint> points, const TRect& rect) {
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    TPoint a = points[k];
    TPoint b = points[k + 1];
    if (ClipSegmentToRect(rect, a, b)) {
      port.Line(a.X, a.Y, b.X, b.Y);
    } else if (rect.Contains(points[k]) && rect.Contains(points[k + 1])) {
      port.Line(points[k].X, points[k].Y, points[k + 1].X, points[k + 1].Y);
    }
  }
}

void DrawBevelFrame(TGraphPort& port, const TRect& rect, const TBevelColors& colors) {
  BevelLines(port, rect.Left, rect.Top, rect.Right, rect.Bottom, colors.Light, colors.Shadow);
}

void DrawBevelFrameSunken(TGraphPort& port, const TRect& rect, const TBevelColors& colors) {
  BevelLines(port, rect.Left, rect.Top, rect.Right, rect.Bottom, colors.Shadow, colors.Light);
}

}  // namespace ventrolo
