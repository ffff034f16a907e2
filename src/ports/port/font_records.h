// Conversions between a platform font description (what a font dialog answers and a device font was made
// from), its one-line text form, and the program's font record. The text form has fourteen fields joined
// by ";": height, width, escapement, orientation, weight (signed decimal), italic, underline, strike-out,
// character set, output precision, clip precision, quality, pitch and family (decimal 0 to 255), face
// name; for example "-13;0;0;0;400;0;0;0;0;0;0;0;0;Arial".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/device_font.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

/// Longest face name of the text form.
inline constexpr std::size_t kMaxLogFontFaceName = 31;

/// The font record of a drawing port without a device that took the description: face, size from the
/// height in screen pixels, style bits; the colour of the default record. Always true.
bool FontRecFromLogFont(TGrFontInfo& record, const TFontRequest& logFont);
/// The same for the description a device font was made from; false, the record untouched, for none.
bool FontRecFromHandle(TGrFontInfo& record, const TDeviceFont* font);

std::string LogFontToText(const TFontRequest& logFont);
/// Reads the text form. The first field that is not a number in its range ends the reading with false (the
/// fields before it are kept); an empty face name also gives false. The fields the description does not
/// keep (orientation, character set, precisions, quality, pitch) are checked and dropped.
bool TextToLogFont(std::string_view text, TFontRequest& logFont);

}  // namespace ventrolo
