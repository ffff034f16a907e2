#include "platform/ui/text_codec.h"

#include "system/code_page.h"

namespace ventrolo::ui::detail {

QString FromCodePage(std::string_view text) { return QString::fromStdU16String(sys::Cp1252ToUtf16(text)); }

std::string ToCodePage(const QString& text) { return sys::Utf16ToCp1252(text.toStdU16String()); }

}  // namespace ventrolo::ui::detail
