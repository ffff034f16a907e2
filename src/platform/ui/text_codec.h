// Window text travels as 8-bit Windows-1252 in the layer's interface; the widgets hold Unicode.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ventrolo::ui::detail {

QString FromCodePage(std::string_view text);
/// Characters outside the code page become "?".
std::string ToCodePage(const QString& text);

}  // namespace ventrolo::ui::detail
