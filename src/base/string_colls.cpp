#include "base/string_colls.h"

#include <algorithm>

namespace ventrolo {

namespace {

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

}  // namespace

int TStrColl::IndexOfStr(std::string_view text, bool ignoreCase) const {
  for (int index = 0; index < Count(); ++index) {
    const std::string& item = Values()[static_cast<std::size_t>(index)];
    if (ignoreCase ? SameIgnoringCase(item, text) : item == text) return index;
  }
  return -1;
}

}  // namespace ventrolo
