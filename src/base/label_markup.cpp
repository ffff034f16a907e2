#include "base/label_markup.h"

namespace ventrolo {

namespace {

constexpr std::string_view kRunMarkers = "^_%#*$";
constexpr std::string_view kColourCodes = "0bgr";

bool IsRunMarker(char c) { return kRunMarkers.find(c) != std::string_view::npos; }

}  // namespace

std::string LabelPlainText(std::string_view text) {
  std::string plain;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    const bool hasNext = at + 1 < text.size();
    const char next = hasNext ? text[at + 1] : '\0';
    if (IsRunMarker(c) && next == '{') {
      const std::size_t close = text.find('}', at + 2);
      const std::size_t end = close == std::string_view::npos ? text.size() : close;
      plain.append(text.substr(at + 2, end - at - 2));
      at = close == std::string_view::npos ? text.size() : close + 1;
    } else if (c == '$') {
      if (hasNext) plain.push_back(next);  // "$$" gives one "$"; "$a" the "a" drawn in Symbol
      at += 2;
    } else if (c == '|' && hasNext && kColourCodes.find(next) != std::string_view::npos) {
      at += 2;
    } else {
      plain.push_back(c);
      ++at;
    }
  }
  return plain;
}

void StripMarkupChars(std::string& text) { text = LabelPlainText(text); }

std::string CaretToBraceMarkup(std::string_view text) {
  std::string result;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '^') {
      result.push_back(text[at]);
      continue;
    }
    if (at + 1 >= text.size()) break;
    const char code = text[++at];
    switch (code) {
      case 'I':
        result += "%{";
        break;
      case 'U':
        result += "^{";
        break;
      case 'D':
        result += "_{";
        break;
      case 'N':
        result += "${";
        break;
      case 'B':
        result += "#{";
        break;
      case 'i':
      case 'u':
      case 'd':
      case 'n':
      case 'b':
        result += '}';
        break;
      case '(': {
        const std::size_t close = text.find(')', at + 1);
        at = close == std::string_view::npos ? text.size() : close;
        break;
      }
      default:
        break;
    }
  }
  return result;
}

}  // namespace ventrolo
