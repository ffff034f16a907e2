// CHM files through the reader that the CHM filter opens them with.
#include "document/pages/picture.h"
#include "filters/chm/chm_processor.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  return test::ReadDrawingStream(data, size, [](TBaseStream& stream) { ImportCHM(stream, "fuzz.chm", false); });
}
