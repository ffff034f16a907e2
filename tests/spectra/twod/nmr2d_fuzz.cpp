// The stored forms of the 2D data: the first byte chooses the reader (twod_forms.h), the rest is the stream.
#include "support/fuzz_entry.h"
#include "twod_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  if (size == 0) return 0;
  TFixedMemStream in(test::FuzzBytes(data + 1, size - 1));
  test::ReadRefusingCleanly([&] { test::ReadTwoDForm(data[0], in); });
  return 0;
}
