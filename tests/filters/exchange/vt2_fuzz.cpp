// Documents of the program's own format through the document loader and the stream-type loaders behind it,
// and what was read stored again, as opening and saving a document do.
#include "base/mem_stream.h"
#include "document/pages/graph_document.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  return test::ReadDrawingStream(data, size, [](TBaseStream& stream) {
    const std::unique_ptr<TGraphDocument> document = TGraphDocument::Load("fuzz.vt2", stream);
    if (!document) return;
    TMemStream again;
    document->SaveToStream("fuzz.vt2", again);
  });
}
