// The block that the macro interpreter and the program hand each other: a block of either kind, and its
// parameter or result payload, as the other side reads them.
#include <cstring>
#include <vector>

#include "app/macro/macro_block.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  std::vector<std::byte> block(kMacroBlockSize);
  std::memcpy(block.data(), data, std::min(size, block.size()));
  for (const MacroBlockKind kind : {MacroBlockKind::Parameters, MacroBlockKind::Result}) {
    if (const std::optional<std::string> payload = ReadMacroBlock(block, kind)) {
      if (kind == MacroBlockKind::Parameters) {
        // Written again, the parameters read back to the same bytes; values are not compared, since a NaN
        // is never equal to itself.
        if (const auto params = ReadMacroParamPayload(*payload)) {
          const std::string written = MacroParamPayload(*params);
          const auto again = ReadMacroParamPayload(written);
          if (!again || MacroParamPayload(*again) != written) std::abort();
        }
      } else if (const auto result = ReadMacroResultPayload(*payload)) {
        if (!ReadMacroResultPayload(MacroResultPayload(*result))) std::abort();
      }
    }
  }
  const std::string_view bytes = test::FuzzBytes(data, size);
  ReadMacroParamPayload(bytes);
  ReadMacroResultPayload(bytes);
  return 0;
}
