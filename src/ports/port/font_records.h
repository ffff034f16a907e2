// The font record of the font dialog and of stored settings (the fields of the system's logical font), its
// one-line text form, and its conversions into the drawing ports' font record.
//
// Text form: fourteen fields joined by ";": height, width, escapement, orientation, weight (signed), italic,
// underline, strike-out, character set, output precision, clip precision, quality, pitch and family (0 to
// 255), face name. Arial at 13 pixels: -13;0;0;0;400;0;0;0;0;0;0;0;0;Arial.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/device_font.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

struct TLogFont {
  static constexpr std::size_t kMaxFaceName = 31;

  std::int32_t Height = 0;
  std::int32_t Width = 0;
  std::int32_t Escapement = 0;
  std::int32_t Orientation = 0;
  std::int32_t Weight = 0;
  std::uint8_t Italic = 0;
  std::uint8_t Underline = 0;
  std::uint8_t StrikeOut = 0;
  std::uint8_t CharSet = 0;
  std::uint8_t OutPrecision = 0;
  std::uint8_t ClipPrecision = 0;
  std::uint8_t Quality = 0;
  std::uint8_t PitchAndFamily = 0;
  std::string FaceName;  // Windows-1252, at most kMaxFaceName characters

  friend bool operator==(const TLogFont&, const TLogFont&) = default;
};

std::string LogFontToText(const TLogFont& font);
/// Reads the text form. The first field that is no number in its range ends the reading with false, the
/// fields before it already stored; an empty face name also answers false.
bool TextToLogFont(std::string_view text, TLogFont& font);

TFontRequest FontRequestOf(const TLogFont& font);
TLogFont LogFontOf(const TFontRequest& request);

/// The font as a drawing port takes it: name, size from the pixel height on the screen, style.
bool FontRecFromLogFont(TGrFontInfo& fontRec, const TLogFont& font);
/// False for no font, leaving the record as it was.
bool FontRecFromHandle(TGrFontInfo& fontRec, const std::shared_ptr<const TDeviceFont>& font);

}  // namespace ventrolo
