// Spectroscopy documents through the storage that opens them and the readers of every object they hold.
#include "lmdoc_sample.h"
#include "store/register_store.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool registered = (RegisterStore(), true);
  (void)registered;
  test::ReadRefusingCleanly([&] { test::ReadWholeLMDocument(test::FuzzBytes(data, size)); });
  // The same bytes as one stored object, as a record holds it.
  test::ReadRefusingCleanly([&] {
    TMemStream stream(test::FuzzBytes(data, size));
    test::ReadWholeLMObject(ReadLMObject(stream, nullptr).get());
  });
  return 0;
}
