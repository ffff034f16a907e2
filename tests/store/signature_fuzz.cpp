// Signed files through the reader of their trailer and signature block.
#include "store/el_signature.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  test::ReadRefusingCleanly([&] {
    TMemStream stream(test::FuzzBytes(data, size));
    std::int64_t block = -1;
    if (auto signature = ReadSignature(stream, &block)) ComputeFileCRC(stream, 0, block);
  });
  return 0;
}
