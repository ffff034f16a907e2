#include "base/string_colls.h"

#include <algorithm>

#include "base/strings.h"

namespace ventrolo {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return UpperChar(x) == UpperChar(y); });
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
