#include "document/styles/radical_notation.h"

#include <algorithm>

namespace ventrolo {

std::string_view RadicalText(std::uint8_t radical, std::int32_t charge) {
  switch (radical) {
    case kRadicalDoublet:
      return charge > 0 ? "+." : charge < 0 ? "-." : ".";
    case kRadicalSinglet:
      return ":";
    case kRadicalTriplet:
      return "..";
    default:
      return {};
  }
}

const TRadicalNotation* FindRadicalNotation(std::string_view text) {
  const auto found = std::find_if(kRadicalNotations.begin(), kRadicalNotations.end(),
                                  [text](const TRadicalNotation& notation) { return notation.text == text; });
  return found != kRadicalNotations.end() ? &*found : nullptr;
}

}  // namespace ventrolo
