// Documents of the first file format through the report reader.
#include "document/pages/graph_document.h"
#include "filters/report_v1/report_reader.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  return test::ReadDrawingStream(data, size, [](TBaseStream& stream) {
    TRPTReader reader;
    if (reader.ReadStream(stream, "fuzz.rpt")) reader.ExtractResult();
  });
}
