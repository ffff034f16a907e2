#include "ports/port/font_records.h"

#include <fmt/format.h>
#include <array>

#include "base/numbers.h"
#include "ports/port/dc_port.h"
#include "ports/port/port_font.h"

namespace ventrolo {
namespace {

constexpr char kFieldSeparator = ';';
constexpr std::int32_t kByteFieldMax = 255;
constexpr int kSignedFields = 5;
constexpr int kByteFields = 8;

/// Takes the text up to the next separator (or the end) and moves past the separator.
std::string_view NextField(std::string_view& rest) {
  const std::size_t end = rest.find(kFieldSeparator);
  const std::string_view field = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return field;
}

}  // namespace

bool FontRecFromLogFont(TGrFontInfo& record, const TFontRequest& logFont) {
  TDCPort port;
  port.Font().SetLogFont(logFont);
  record = port.Font().Info();
  return true;
}

bool FontRecFromHandle(TGrFontInfo& record, const TDeviceFont* font) {
  if (!font) return false;
  return FontRecFromLogFont(record, font->Request());
}

std::string LogFontToText(const TFontRequest& f) {
  // The description keeps no orientation apart from the escapement, nor character set, precisions,
  // quality or pitch; they are written as the platform's defaults.
  return fmt::format("{};{};{};{};{};{};{};{};0;0;0;0;0;{}", f.Height, f.Width, f.Escapement, f.Escapement, f.Weight,
                     f.Italic ? 1 : 0, f.Underline ? 1 : 0, f.StrikeOut ? 1 : 0, f.Face);
}

bool TextToLogFont(std::string_view text, TFontRequest& logFont) {
  std::string_view rest = text;
  std::array<std::int32_t, kSignedFields> signedFields{};
  for (int i = 0; i < kSignedFields; ++i) {
    if (!TextToInt(NextField(rest), signedFields[static_cast<std::size_t>(i)])) return false;
    switch (i) {
      case 0:
        logFont.Height = signedFields[0];
        break;
      case 1:
        logFont.Width = signedFields[1];
        break;
      case 2:
        logFont.Escapement = signedFields[2];
        break;
      case 4:
        logFont.Weight = signedFields[4];
        break;
      default:
        break;
    }
  }
  for (int i = 0; i < kByteFields; ++i) {
    std::int32_t value = 0;
    if (!TextToInt(NextField(rest), value) || value < 0 || value > kByteFieldMax) return false;
    switch (i) {
      case 0:
        logFont.Italic = value != 0;
        break;
      case 1:
        logFont.Underline = value != 0;
        break;
      case 2:
        logFont.StrikeOut = value != 0;
        break;
      default:
        break;
    }
  }
  const std::string_view face = NextField(rest).substr(0, kMaxLogFontFaceName);
  logFont.Face = std::string(face);
  return !face.empty();
}

}  // namespace ventrolo
