#include "filters/pdf/pdf_graph_port.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "base/numbers.h"
#include "document/pages/picture.h"
#include "filters/pdf/pdf_fonts_port.h"
#include "filters/pdf/pdf_inline_image.h"
#include "filters/pdf/pdf_processor.h"
#include "ports/port/port_geometry.h"
#include "ports/port/shaded_fills.h"

namespace ventrolo {
namespace {

constexpr int kPointDigits = 2;
constexpr int kMatrixDigits = 4;
constexpr int kImageDigits = 2;
constexpr int kColorDigits = 3;
constexpr int kWordSpacingDigits = 4;
constexpr double kHairlineWidth = 0.1;
constexpr double kTenthsPerHalfTurn = 1800.0;
constexpr double kScriptScale = 0.65;
constexpr std::int32_t kOwnPixelSize = -2147483647;
constexpr std::int32_t kDashLength = 3;
constexpr std::int32_t kGapLength = 2;

std::string MatrixString(double a, double b, double c, double d, int digits) {
  return fmt::format("{} {} {} {} ", FloatToTextDigits(digits, a), FloatToTextDigits(digits, b),
                     FloatToTextDigits(digits, c), FloatToTextDigits(digits, d));
}

std::string PDFEscapeString(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '(' || c == ')') {
      escaped += '\\';
      escaped += c;
    } else if (byte < 32) {
      escaped += fmt::format("\\{:03o}", byte);
    } else {
      escaped += c;
    }
  }
  return escaped;
}

/// Words and the blanks before them: the blanks' advances are summed, and a chunk after blanks begins with
/// one blank, which the word spacing stretches to their advance.
bool NextTextChunk(std::string_view text, std::size_t& position, std::span<const std::int32_t> advances,
                   std::int32_t& blankAdvance, std::string& chunk) {
  const std::size_t start = position;
  while (position < text.size() && text[position] == ' ') ++position;
  const std::size_t wordStart = position;
  while (position < text.size() && text[position] != ' ') ++position;
  if (position == wordStart) return false;
  blankAdvance = 0;
  for (std::size_t i = start; i < wordStart && i < advances.size(); ++i) blankAdvance += advances[i];
  chunk = std::string(text.substr(wordStart, position - wordStart));
  if (blankAdvance != 0) chunk.insert(chunk.begin(), ' ');
  return true;
}

}  // namespace

std::string ColorString(TColor color) {
  return fmt::format("{} {} {} ", FloatToTextDigits(kColorDigits, RedOf(color) / 255.0),
                     FloatToTextDigits(kColorDigits, GreenOf(color) / 255.0),
                     FloatToTextDigits(kColorDigits, BlueOf(color) / 255.0));
}

TPDFGraphPort::TPDFGraphPort(TPDFProcessor& processor)
    : processor_(processor), fontsPort_(std::make_unique<TPDFFontsPort>(processor)) {
  AddFlags(kPortPdf);
}

TPDFGraphPort::~TPDFGraphPort() = default;

void TPDFGraphPort::BeginPage(TPicture& picture, TPicture* background) {
  fontsPort_->Reset();
  picture.Paint(*fontsPort_);
  if (background) background->Paint(*fontsPort_);
  fontsPort_->WriteObjects();
}

void TPDFGraphPort::ResetState() {
  fillColor_ = 0;
  strokeColor_ = 0;
  lineWidth_ = -1;
  dashKey_ = 0;
  patternSpace_ = false;
  usedFallbackFont_ = false;
  wordSpacing_ = 0;
}

void TPDFGraphPort::WriteLine(std::string_view line) {
  processor_.WriteText(line);
  processor_.WriteText("\n");
}

void TPDFGraphPort::WriteResourceEntries() { fontsPort_->WriteResourceEntries(); }

void TPDFGraphPort::WriteFallbackFont() {
  if (usedFallbackFont_) fontsPort_->WriteFallbackFont();
}

void TPDFGraphPort::FillPage(TColor color, std::int32_t width, std::int32_t height) {
  const TGrPenInfo pen = Pen().Info();
  const TGrBrushInfo brush = Brush().Info();
  Pen().SetNone();
  Brush().SetSolid(color);
  Rectangle(0, 0, width, height);
  Pen().SetInfo(pen);
  Brush().SetInfo(brush);
}

std::string TPDFGraphPort::PointString(double x, double y) const {
  return fmt::format("{} {} ", PDFUnitsString(x, kPointDigits), processor_.PDFFlippedYString(y, kPointDigits));
}

void TPDFGraphPort::SetStrokeColor(TColor color) {
  if (color == strokeColor_) return;
  WriteLine(ColorString(color) + "RG");
  strokeColor_ = color;
}

void TPDFGraphPort::SetFillColor(TColor color) {
  if (patternSpace_) {
    WriteLine("/DeviceRGB cs");
    patternSpace_ = false;
  } else if (color == fillColor_) {
    return;
  }
  WriteLine(ColorString(color) + "rg");
  fillColor_ = color;
}

void TPDFGraphPort::SetLineStyle(std::int32_t width, std::uint8_t style) {
  const double w = width == 0 ? kHairlineWidth : width;
  if (width == 0) width = 1;
  if (w != lineWidth_) {
    WriteLine(PDFUnitsString(w, kPointDigits) + " w");
    lineWidth_ = w;
  }
  const std::int32_t key = (width << 16) | style;
  if (key == dashKey_) return;
  dashKey_ = key;
  const std::string dash = PDFUnitsString(kDashLength * width, kPointDigits);
  const std::string gap = PDFUnitsString(kGapLength * width, kPointDigits);
  const std::string dot = PDFUnitsString(0, kPointDigits);
  switch (style) {
    case kPenSolid:
      WriteLine("[] 0 d");
      break;
    case kPenDash:
      WriteLine(fmt::format("[{} {}] 0 d", dash, gap));
      break;
    case kPenDot:
      WriteLine(fmt::format("[{} {}] 0 d", dot, gap));
      break;
    case kPenDashDot:
      WriteLine(fmt::format("[{} {} {} {}] 0 d", dash, gap, dot, gap));
      break;
    case kPenDashDotDot:
      WriteLine(fmt::format("[{} {} {} {} {} {}] 0 d", dash, gap, dot, gap, dot, gap));
      break;
    default:
      break;
  }
}

void TPDFGraphPort::ApplyPen() {
  SetStrokeColor(Pen().Info().Color);
  SetLineStyle(Pen().Info().Width, Pen().Info().Style);
}

void TPDFGraphPort::ApplyBrush() {
  const TGrBrushInfo& brush = Brush().Info();
  TColor color = brush.Color;
  if (brush.Kind == kBrushHatched) {
    if (const TPDFPatternItem* pattern = fontsPort_->Patterns().FindPattern(brush)) {
      WriteLine("/CS1 cs " + ColorString(color) + pattern->Name + " scn");
      patternSpace_ = true;
      return;
    }
  } else if (brush.Kind == kBrushShaded) {
    HalfShadeColor(color, brush.Level);
  }
  SetFillColor(color);
}

void TPDFGraphPort::WritePath(std::span<const TPoint> points) {
  WriteLine(PointString(points[0].X, points[0].Y) + "m");
  for (std::size_t i = 1; i < points.size(); ++i) WriteLine(PointString(points[i].X, points[i].Y) + "l");
}

void TPDFGraphPort::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (PenIsNone(*this)) return;
  ApplyPen();
  const TPoint points[] = {{x1, y1}, {x2, y2}};
  WritePath(points);
  WriteLine("S");
}

void TPDFGraphPort::Polyline(std::span<const TPoint> points) {
  if (PenIsNone(*this) || points.size() < 2) return;
  ApplyPen();
  WritePath(points);
  WriteLine("S");
}

void TPDFGraphPort::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (PortIsInvisible(*this)) return;
  const TPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  Polygon(corners);
}

void TPDFGraphPort::Polygon(std::span<const TPoint> points) {
  if (PortIsInvisible(*this) || points.size() < 2) return;
  const bool fills = Brush().Info().Kind != kBrushNone;
  const bool strokes = !PenIsNone(*this);
  if (fills) ApplyBrush();
  if (strokes) ApplyPen();
  WritePath(points);
  WriteLine(!fills ? "s" : !strokes ? "f*" : "b*");
}

void TPDFGraphPort::Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x3,
                        std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  if (PenIsNone(*this)) return;
  const std::vector<TPoint> points = ArcToPolyPoints({left, top, right, bottom}, {x3, y3}, {x4, y4});
  Polyline(points);
}

// Rows of red, green and blue bytes in PDF's run-length form, inline in the content.
void TPDFGraphPort::StretchDib(const TRect& rect, const TPackedImage& image) {
  const std::optional<std::vector<std::uint8_t>> rgb = PackedImageToRgb(image);
  if (!rgb) return;
  std::int32_t width = rect.Right - rect.Left;
  std::int32_t height = rect.Bottom - rect.Top;
  if (width == kOwnPixelSize) {
    width = image.Width;
    height = std::abs(image.Height);
  }
  WriteLine("q");
  WriteLine(MatrixString(width * kPdfUnitScale, 0, 0, height * kPdfUnitScale, kImageDigits) +
            PointString(rect.Left, rect.Top + height) + "cm");
  WriteLine("BI");
  WriteLine(fmt::format("/W {}", image.Width));
  WriteLine(fmt::format("/H {}", std::abs(image.Height)));
  WriteLine("/BPC 8");
  WriteLine("/CS /RGB");
  WriteLine("/F [/RL]");
  WriteLine("ID");
  const std::vector<std::uint8_t> data = EncodeRunLength(*rgb);
  processor_.Output().Write(data.data(), data.size());
  WriteLine("");
  WriteLine("EI");
  WriteLine("Q");
}

void TPDFGraphPort::WriteTextRuns(std::string_view text, std::span<const std::int32_t> advances, double scale) {
  if (advances.empty()) {
    WriteLine("(" + PDFEscapeString(text) + ") Tj");
    return;
  }
  const std::int32_t blank = Font().CharWidth(' ');
  std::size_t position = 0;
  std::int32_t blankAdvance = 0;
  std::string chunk;
  while (NextTextChunk(text, position, advances, blankAdvance, chunk)) {
    if (blankAdvance != 0) {
      const double spacing = (blankAdvance - blank) / scale;
      if (spacing != wordSpacing_) {
        WriteLine(PDFUnitsString(spacing, kWordSpacingDigits) + " Tw");
        wordSpacing_ = spacing;
      }
    }
    WriteLine("(" + PDFEscapeString(chunk) + ") Tj");
  }
  // The word spacing would stretch the blanks of every later text.
  if (wordSpacing_ != 0) {
    WriteLine("0 Tw");
    wordSpacing_ = 0;
  }
}

// Underline and strikeout run along the baseline, turned with the text.
void TPDFGraphPort::WriteTextLines(double x, double y, std::string_view text, double sinAngle, double cosAngle) {
  const std::uint16_t style = Font().Info().Style;
  if (!(style & (kFontUnderline | kFontStrikeOut))) return;
  const TPDFFontItem* item = fontsPort_->Fonts().FindFont(Font().Info());
  if (!item || !CurFontStyle()) return;
  const double width = Font().TextWidth(text);
  const double k = CurFontStyle()->PixelHeight / kMeasuringEmUnits;
  const TGrPenInfo saved = Pen().Info();
  WriteLine("0 J");
  auto decoration = [&](std::int32_t size, std::int32_t position) {
    Pen().SetSolid(TrueRound(size * k), Font().Info().Color);
    const double up = position * k;
    const double startX = x - up * sinAngle;
    const double startY = y - up * cosAngle;
    Line(TrueRound(startX), TrueRound(startY), TrueRound(startX + width * cosAngle),
         TrueRound(startY - width * sinAngle));
  };
  if (style & kFontUnderline) decoration(item->UnderscoreSize, item->UnderscorePosition);
  if (style & kFontStrikeOut) decoration(item->StrikeoutSize, item->StrikeoutPosition);
  WriteLine("1 J");
  Pen().SetInfo(saved);
}

void TPDFGraphPort::DeviceTextOut(TDeviceContext&, std::int32_t x, std::int32_t y, std::string_view text,
                                  std::span<const std::int32_t> advances) {
  if (text.empty()) return;
  WriteLine("BT");
  SetFillColor(Font().Info().Color);

  double scale = 1;
  bool scaled = false;
  if (const std::int32_t characterWidth = Font().Width(); characterWidth != 0) {
    Font().SetWidth(0);
    const std::int32_t natural = Font().TextWidth(text);
    Font().SetWidth(characterWidth);
    const std::int32_t stretched = Font().TextWidth(text);
    if (natural != 0) {
      scale = static_cast<double>(stretched) / natural;
      scaled = true;
    }
  }
  const bool rotated = Font().Escapement() != 0;
  const double angle = Font().Escapement() / kTenthsPerHalfTurn * std::numbers::pi;
  const double sinAngle = rotated ? std::sin(angle) : 0.0;
  const double cosAngle = rotated ? std::cos(angle) : 1.0;

  // The baseline lies the drawn face's ascent below the top of the text, as the other ports draw it.
  const TDCFontStyle* drawn = CurFontStyle();
  const double ascent = drawn && drawn->Handle ? drawn->Handle->Metrics().Ascent : 2.0 * Font().Info().Size;
  const double originX = x + ascent * sinAngle;
  const double originY = y + ascent * cosAngle;
  if (scaled || rotated) {
    WriteLine(MatrixString(cosAngle * scale, sinAngle * scale, -sinAngle, cosAngle, kMatrixDigits) +
              PointString(originX, originY) + "Tm");
  } else {
    WriteLine(PointString(originX, originY) + "Td");
  }

  double points = Font().Info().Size / 2.0;
  if (Font().IsScriptFont()) points *= kScriptScale;
  if (drawn && drawn->PixelHeight > 0) points = drawn->PixelHeight * kPdfUnitScale;
  const TPDFFontItem* item = fontsPort_->Fonts().FindFont(Font().Info());
  if (!item) usedFallbackFont_ = true;
  const std::string resource = item ? item->ResourceName : std::string(kFallbackFontName);
  WriteLine(fmt::format("{} {} Tf", resource, FloatToTextDigits(kPointDigits, points)));
  WriteTextRuns(text, advances, scale);
  WriteLine("ET");
  WriteTextLines(originX, originY, text, sinAngle, cosAngle);
}

}  // namespace ventrolo
