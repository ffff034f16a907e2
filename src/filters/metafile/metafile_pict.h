// A metafile picture: the records of a 16-bit metafile with the size at which it is meant to be shown, given
// in the units of a mapping mode (hundredths of a millimetre for the anisotropic mode that exports use).
#pragma once

#include <cstdint>
#include <vector>

namespace ventrolo {

struct TMetafilePict {
  std::int32_t MapMode = 0;
  std::int32_t XExt = 0;
  std::int32_t YExt = 0;
  /// The metafile from its header to its closing record.
  std::vector<std::uint8_t> Bits;
};

}  // namespace ventrolo
