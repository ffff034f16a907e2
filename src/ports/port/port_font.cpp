#include "ports/port/port_font.h"

#include <cmath>
#include <cstdlib>

#include "base/numbers.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

constexpr double kHalfPointsPerInch = 144.0;
constexpr double kScriptScale = 0.65;
constexpr std::size_t kMaxFaceName = 31;
constexpr std::size_t kMaxDialogFaceName = 32;
constexpr int kBoldWeightFrom = 600;

}  // namespace

TPortFont::TPortFont(TGraphPort* port) : TPortObject(port) {
  SetChanged(true);
  SetDefault();
}

void TPortFont::SetDefault() {
  width_ = 0;
  escapement_ = 0;
  true_type_only_ = true;
  SetInfo(DefaultFontInfo());
  SetChanged(true);
}

void TPortFont::RealizeIfChanged() {
  if (Changed() && Port()) Port()->RealizeFont();
}

void TPortFont::ResetWidth() { Store(width_, 0); }

void TPortFont::ApplyColor() {
  if (Port()) Port()->ApplyTextColor();
}

void TPortFont::SetInfo(const TGrFontInfo& info) {
  if (!SameFontFace(info_, info) || width_ != 0) SetChanged(true);
  width_ = 0;
  info_ = info;
  ApplyColor();
}

void TPortFont::SetColor(TColor color) {
  if (info_.Color == color) return;
  info_.Color = color;
  ApplyColor();
}

void TPortFont::Define(std::string_view name, std::int32_t size, std::uint16_t style, TColor color) {
  if (width_ != 0 || info_.Name != name || info_.Size != size || info_.Style != style) {
    info_.Name = std::string(name);
    info_.Size = size;
    info_.Style = style;
    width_ = 0;
    SetChanged(true);
  }
  SetColor(color);
}

void TPortFont::SetName(std::string_view name) { Store(info_.Name, std::string(name)); }

void TPortFont::SetSize(std::int32_t size) {
  Store(info_.Size, size);
  ResetWidth();
}

void TPortFont::SetPixelHeight(std::int32_t height) {
  if (Height() == height) return;
  const int resolution = Port() ? Port()->Resolution() : 0;
  info_.Size = resolution != 0 ? TrueRound(static_cast<double>(height) / resolution * kHalfPointsPerInch) : 0;
  width_ = 0;
  SetChanged(true);
}

void TPortFont::AddStyle(std::uint16_t bit) {
  if ((info_.Style & bit) == bit) return;
  info_.Style |= bit;
  if (bit == kFontSuperscript) info_.Style &= ~kFontSubscript;
  if (bit == kFontSubscript) info_.Style &= ~kFontSuperscript;
  width_ = 0;
  SetChanged(true);
}

void TPortFont::RemoveStyle(std::uint16_t bit) {
  if ((info_.Style & bit) == 0) return;
  info_.Style &= static_cast<std::uint16_t>(~bit);
  width_ = 0;
  SetChanged(true);
}

void TPortFont::SetStyle(std::uint16_t style) {
  Store(info_.Style, style);
  ResetWidth();
}

void TPortFont::SetLogFont(const TFontRequest& request) {
  TGrFontInfo info;
  info.Name = request.Face.substr(0, kMaxDialogFaceName);
  info.Color = info_.Color;
  info.Style = 0;
  if (request.Weight >= kBoldWeightFrom) info.Style |= kFontBold;
  if (request.Italic) info.Style |= kFontItalic;
  if (request.Underline) info.Style |= kFontUnderline;
  if (request.StrikeOut) info.Style |= kFontStrikeOut;
  info.Size = 0;
  if (Port()) info.Size = 2 * TrueRound(std::abs(request.Height) * 72.0 / ScreenPixelsPerInch());
  if (info.Size < 1) info.Size = 1;
  SetInfo(info);
  SetWidth(request.Width);
  SetEscapement(request.Escapement);
}

std::int32_t TPortFont::PixelHeight() const {
  std::int32_t height = 0;
  if (Port()) {
    // Ties to even, as the platform's default rounding has it.
    height = static_cast<std::int32_t>(std::nearbyint(info_.Size * (Port()->Resolution() / kHalfPointsPerInch)));
  }
  if (height < 1) height = 1;
  if (IsScriptFont()) {
    height = TrueRound(height * kScriptScale);
    if (height == 0) height = 1;
  }
  return height;
}

TFontRequest TPortFont::GetLogFont() const {
  TFontRequest request;
  const std::int32_t height = PixelHeight();
  request.Height = height != 0 ? -height : -1;
  request.Width = width_;
  request.Escapement = escapement_;
  request.Weight = (info_.Style & kFontBold) ? kFontWeightBold : kFontWeightNormal;
  request.Italic = (info_.Style & kFontItalic) != 0;
  // Underline and strikeout always travel with the font: every text output draws them.
  request.Underline = (info_.Style & kFontUnderline) != 0;
  request.StrikeOut = (info_.Style & kFontStrikeOut) != 0;
  request.TrueTypeOnly = true_type_only_;
  request.Face = info_.Name.substr(0, kMaxFaceName);
  return request;
}

std::int32_t TPortFont::Height() {
  RealizeIfChanged();
  const std::int32_t height = std::abs(metrics_.Height);
  return IsScriptFont() ? 2 * height : height;
}

std::int32_t TPortFont::RealHeight() {
  RealizeIfChanged();
  return std::abs(metrics_.Height);
}

std::int32_t TPortFont::Ascent() {
  RealizeIfChanged();
  const std::int32_t hs = metrics_.Height;
  const std::int32_t shift = (2 * hs - full_metrics_.Height) / 2;
  if (info_.Style & kFontSubscript) return (hs - full_metrics_.Descent) - shift;
  if (info_.Style & kFontSuperscript) return shift + full_metrics_.Ascent;
  return metrics_.Ascent;
}

std::int32_t TPortFont::Descent() {
  RealizeIfChanged();
  if (!IsScriptFont()) return metrics_.Descent;
  return (2 * metrics_.Height - full_metrics_.Height) / 2 + full_metrics_.Descent;
}

std::int32_t TPortFont::AveCharWidth() {
  RealizeIfChanged();
  return metrics_.AveCharWidth;
}

std::int32_t TPortFont::CharWidth(unsigned char code) {
  RealizeIfChanged();
  return widths_[code];
}

std::int32_t TPortFont::TextWidth(std::string_view text) {
  RealizeIfChanged();
  std::int32_t width = 0;
  for (const char c : text) width += widths_[static_cast<unsigned char>(c)];
  return width;
}

std::int32_t TPortFont::TextWidthBuf(std::string_view text, std::span<std::int32_t> advances) {
  RealizeIfChanged();
  std::int32_t width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::int32_t advance = widths_[static_cast<unsigned char>(text[i])];
    if (i < advances.size()) advances[i] = advance;
    width += advance;
  }
  return width;
}

const std::array<std::int32_t, 256>& TPortFont::GetCharWidths() {
  RealizeIfChanged();
  return widths_;
}

const TTextMetrics& TPortFont::Metrics() {
  RealizeIfChanged();
  return metrics_;
}

bool TPortFont::ReadTextMetrics(const TDeviceFont& font) {
  metrics_ = font.Metrics();
  return !true_type_only_ || metrics_.Scalable;
}

void TPortFont::ReadCharWidths(const TDeviceFont& font) {
  widths_ = font.CharWidths();
  metrics_ = font.Metrics();
  full_metrics_ = metrics_;
  if (!IsScriptFont() || !Port()) return;
  TFontRequest full = GetLogFont();
  full.Height = TrueRound(info_.Size * (Port()->Resolution() / kHalfPointsPerInch));
  if (full.Height == 0) full.Height = 1;
  full_metrics_ = TDeviceFont::Create(full)->Metrics();
}

}  // namespace ventrolo
