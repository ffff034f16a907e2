#include "document/styles/font_style.h"

#include <algorithm>

#include "base/settings.h"
#include "base/stream.h"
#include "document/pages/info_port.h"

namespace ventrolo {
namespace {

constexpr std::string_view kSizeValue = "Size";
constexpr std::string_view kStyleValue = "Style";
constexpr std::string_view kColorValue = "Color";
constexpr std::string_view kNameValue = "Name";
constexpr std::int32_t kRegistryFontSize = 24;
constexpr std::string_view kRegistryFontName = "Arial";

}  // namespace

TFontStyle::TFontStyle(const TGrFontInfo& info, std::int32_t resolution)
    : TGraphStyle(kStyleFont), info_(info), resolution_(resolution) {}

TFontStyle::TFontStyle(TBaseStream& stream) : TGraphStyle(stream) {
  Kind = kStyleFont;
  ReadFontInfo(stream, info_);
  resolution_ = stream.ReadSmallInt();
}

std::unique_ptr<TFontStyle> TFontStyle::CreateFromRegistry(std::string_view key, std::int32_t resolution) {
  TGrFontInfo info;
  info.Size = UserRegReadIntDef(key, kSizeValue, kRegistryFontSize);
  info.Style = static_cast<std::uint16_t>(UserRegReadIntDef(key, kStyleValue, 0));
  info.Color = UserRegReadDWordDef(key, kColorValue, 0);
  info.Name = UserRegReadStrDef(key, kNameValue, kRegistryFontName);
  return std::make_unique<TFontStyle>(info, resolution);
}

void TFontStyle::WriteToRegistry(std::string_view key) const {
  UserRegWriteInt(key, kSizeValue, info_.Size);
  UserRegWriteInt(key, kStyleValue, info_.Style);
  UserRegWriteDWord(key, kColorValue, info_.Color);
  UserRegWriteStr(key, kNameValue, info_.Name);
}

void TFontStyle::Store(TBaseStream& stream) const {
  TGraphStyle::Store(stream);
  WriteFontInfo(stream, info_);
  stream.WriteSmallInt(static_cast<std::int16_t>(resolution_));
}

bool TFontStyle::IsEqual(const TGraphStyle& other) const {
  const auto* font = other.Kind == kStyleFont ? dynamic_cast<const TFontStyle*>(&other) : nullptr;
  return font && SameFontInfo(info_, font->info_);
}

int TFontStyle::Compare(const TGraphStyle& other) const {
  if (int order = TGraphStyle::Compare(other)) return order;
  const auto* font = dynamic_cast<const TFontStyle*>(&other);
  return font ? CompareFontInfo(info_, font->info_) : 0;
}

void TFontStyle::SetResolution(std::int32_t dpi) {
  if (dpi != resolution_) stale_ = true;
  resolution_ = dpi;
}

void TFontStyle::SetInfo(const TGrFontInfo& info) {
  info_ = info;
  stale_ = true;
}

const TFontStyle::TMeasures& TFontStyle::Measures() const {
  if (stale_) UpdateMetrics();
  return measures_;
}

void TFontStyle::UpdateMetrics() const {
  TGraphInfoPort port(resolution_);
  TPortFont& font = port.Font();
  font.SetInfo(info_);
  measures_.CharWidths = font.GetCharWidths();
  measures_.PixelSize = font.PixelHeight();
  measures_.TextHeight = font.Height();
  measures_.AveCharWidth = font.AveCharWidth();
  measures_.WidthOfW = font.CharWidthW();
  measures_.Ascent = font.Ascent();
  measures_.Descent = font.Descent();
  stale_ = false;
}

std::int32_t TFontStyle::GetPixelSize() const { return Measures().PixelSize; }
std::int32_t TFontStyle::GetHeight() const { return Measures().TextHeight; }
std::int32_t TFontStyle::GetAveCharWidth() const { return Measures().AveCharWidth; }
std::int32_t TFontStyle::GetWidthOfW() const { return Measures().WidthOfW; }
std::int32_t TFontStyle::GetAscent() const { return Measures().Ascent; }
std::int32_t TFontStyle::GetDescent() const { return Measures().Descent; }
std::int32_t TFontStyle::CharWidth(unsigned char code) const { return Measures().CharWidths[code]; }

std::int32_t TFontStyle::TextWidth(std::string_view text) const {
  const TMeasures& measures = Measures();
  std::int32_t width = 0;
  for (const char c : text) width += measures.CharWidths[static_cast<unsigned char>(c)];
  return width;
}

std::int32_t TFontStyle::TextWidthN(std::string_view text, std::size_t count, std::span<std::int32_t> widths) const {
  const TMeasures& measures = Measures();
  // Document text is single-byte: a character is a byte, and the text ends at its first 0.
  const std::size_t end = std::min(count, std::min(text.size(), text.find('\0')));
  std::int32_t sum = 0;
  for (std::size_t i = 0; i < end; ++i) {
    const std::int32_t width = measures.CharWidths[static_cast<unsigned char>(text[i])];
    if (i < widths.size()) widths[i] = width;
    sum += width;
  }
  return sum;
}

}  // namespace ventrolo
