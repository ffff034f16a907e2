// CHM files through the reader that the CHM filter opens them with.
#include "base/mem_stream.h"
#include "document/pages/picture.h"
#include "filters/chm/chm_processor.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool prepared = test::PrepareDrawingReaders();
  (void)prepared;
  test::ReadRefusingCleanly([&] {
    TMemStream stream(test::FuzzBytes(data, size));
    ImportCHM(stream, "fuzz.chm", false);
  });
  return 0;
}
