// Files offered to the document manager: the store document filter's reader, and the stored form of the
// origin of an imported document.
#include <cstdlib>

#include "base/mem_stream.h"
#include "store/docman/files_origin.h"
#include "store/docman/lmdoc_filter.h"
#include "store/register_store.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool registered = (RegisterStore(), true);
  (void)registered;
  test::ReadRefusingCleanly([&] {
    TMemStream stream(test::FuzzBytes(data, size));
    TLMDocumentFilter filter;
    std::uint16_t code = 0;
    const TDocRef document = filter.ReadStream(stream, code);
    if (document && code != 0) std::abort();  // a document is handed out only with code 0
  });
  test::ReadRefusingCleanly([&] {
    TMemStream stream(test::FuzzBytes(data, size));
    TFilesOrigin origin;
    origin.Load(stream);
  });
  return 0;
}
