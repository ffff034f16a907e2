// Documents of the first file format through the report reader.
#include "base/mem_stream.h"
#include "document/pages/graph_document.h"
#include "filters/report_v1/report_reader.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool prepared = test::PrepareDrawingReaders();
  (void)prepared;
  test::ReadRefusingCleanly([&] {
    TMemStream stream(test::FuzzBytes(data, size));
    TRPTReader reader;
    if (reader.ReadStream(stream, "fuzz.rpt")) reader.ExtractResult();
  });
  return 0;
}
