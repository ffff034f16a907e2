#include "edmol/bridge/conversion_options.h"

namespace ventrolo {

std::uint32_t& ConversionOptionWord() {
  static std::uint32_t word = conversion_option::kDrawingDefault;
  return word;
}

bool& KeepConversionMarks() {
  static bool keep = false;
  return keep;
}

}  // namespace ventrolo
