#include "ports/port/font_records.h"

#include <array>
#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "base/strings.h"
#include "ports/port/dc_port.h"

namespace ventrolo {
namespace {

constexpr char kSeparator = ';';
constexpr std::uint8_t kTrueByte = 1;

/// The next field, advancing past its separator.
std::string_view NextField(std::string_view& rest) {
  const std::size_t end = rest.find(kSeparator);
  const std::string_view field = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return field;
}

bool ReadInteger(std::string_view field, std::int64_t low, std::int64_t high, std::int64_t& value) {
  field = TrimView(field);
  if (field.empty()) return false;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size() && value >= low && value <= high;
}

}  // namespace

std::string LogFontToText(const TLogFont& f) {
  return fmt::format("{};{};{};{};{};{};{};{};{};{};{};{};{};{}", f.Height, f.Width, f.Escapement, f.Orientation,
                     f.Weight, f.Italic, f.Underline, f.StrikeOut, f.CharSet, f.OutPrecision, f.ClipPrecision,
                     f.Quality, f.PitchAndFamily, f.FaceName);
}

bool TextToLogFont(std::string_view text, TLogFont& font) {
  const std::array<std::int32_t*, 5> signedFields = {&font.Height, &font.Width, &font.Escapement, &font.Orientation,
                                                     &font.Weight};
  const std::array<std::uint8_t*, 8> byteFields = {&font.Italic,  &font.Underline,     &font.StrikeOut,
                                                   &font.CharSet, &font.OutPrecision,  &font.ClipPrecision,
                                                   &font.Quality, &font.PitchAndFamily};
  std::string_view rest = text;
  std::int64_t value = 0;
  for (std::int32_t* field : signedFields) {
    if (!ReadInteger(NextField(rest), std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max(), value)) {
      return false;
    }
    *field = static_cast<std::int32_t>(value);
  }
  for (std::uint8_t* field : byteFields) {
    if (!ReadInteger(NextField(rest), 0, std::numeric_limits<std::uint8_t>::max(), value)) return false;
    *field = static_cast<std::uint8_t>(value);
  }
  font.FaceName = std::string(NextField(rest).substr(0, TLogFont::kMaxFaceName));
  return !font.FaceName.empty();
}

TFontRequest FontRequestOf(const TLogFont& font) {
  return {.Height = font.Height,
          .Width = font.Width,
          .Escapement = font.Escapement,
          .Weight = font.Weight == 0 ? kFontWeightNormal : font.Weight,
          .Italic = font.Italic != 0,
          .Underline = font.Underline != 0,
          .StrikeOut = font.StrikeOut != 0,
          .Face = font.FaceName.substr(0, TLogFont::kMaxFaceName)};
}

TLogFont LogFontOf(const TFontRequest& request) {
  TLogFont font;
  font.Height = request.Height;
  font.Width = request.Width;
  font.Escapement = request.Escapement;
  font.Orientation = request.Escapement;
  font.Weight = request.Weight;
  font.Italic = request.Italic ? kTrueByte : 0;
  font.Underline = request.Underline ? kTrueByte : 0;
  font.StrikeOut = request.StrikeOut ? kTrueByte : 0;
  font.FaceName = request.Face.substr(0, TLogFont::kMaxFaceName);
  return font;
}

bool FontRecFromLogFont(TGrFontInfo& fontRec, const TLogFont& font) {
  TDCPort port;
  port.Font().SetLogFont(FontRequestOf(font));
  fontRec = port.Font().Info();
  return true;
}

bool FontRecFromHandle(TGrFontInfo& fontRec, const std::shared_ptr<const TDeviceFont>& font) {
  if (!font) return false;
  return FontRecFromLogFont(fontRec, LogFontOf(font->Request()));
}

}  // namespace ventrolo
