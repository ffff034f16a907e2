#include "platform/ui/text_codec.h"

#include <array>

namespace ventrolo::ui::detail {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1. Undefined bytes map
// to themselves, as the code page's reference mapping does.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr unsigned char kHighControlsFirst = 0x80;
constexpr unsigned char kHighControlsLast = 0x9F;

}  // namespace

QString FromCodePage(std::string_view text) {
  QString result;
  result.reserve(static_cast<qsizetype>(text.size()));
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= kHighControlsFirst && byte <= kHighControlsLast) {
      result.append(QChar(kHighControls[byte - kHighControlsFirst]));
    } else {
      result.append(QChar(static_cast<char16_t>(byte)));
    }
  }
  return result;
}

std::string ToCodePage(const QString& text) {
  std::string result;
  result.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    if (unit < kHighControlsFirst || (unit > kHighControlsLast && unit <= 0xFF)) {
      result.push_back(static_cast<char>(unit));
      continue;
    }
    char mapped = '?';
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
      if (kHighControls[i] == unit) mapped = static_cast<char>(kHighControlsFirst + i);
    }
    result.push_back(mapped);
  }
  return result;
}

}  // namespace ventrolo::ui::detail
