// CDX files through the reader that the CDX filter opens them with.
#include "document/pages/picture.h"
#include "filters/cdx/cdx_processor.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  return test::ReadDrawingStream(data, size, [](TBaseStream& stream) { ImportCDX(stream, "fuzz.cdx", false); });
}
