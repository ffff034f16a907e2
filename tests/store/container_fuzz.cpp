// Container files and document stores through the readers that open them.
#include "store/store_sample.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  test::ReadRefusingCleanly([&] { test::ReadWholeStore(test::FuzzBytes(data, size)); });
  return 0;
}
