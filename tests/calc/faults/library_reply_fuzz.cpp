// What the calculation libraries hand back: a 3D result list and a dictionary blob, read from damaged blocks.
#include "base/mem_stream.h"
#include "calc/dictionary/dictionary_dll.h"
#include "calc/optimize3d/optimize3d_dll.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  test::ReadRefusingCleanly([&] {
    TMemStream stream(test::FuzzBytes(data, size));
    const T3DMolInfo4Ventrolo info = T3DMolInfo4Ventrolo::Load(stream);
    (void)info;
  });
  test::ReadRefusingCleanly([&] {
    TMemStream stream(test::FuzzBytes(data, size));
    const std::string blob = ReadBlob(stream);
    (void)blob;
  });
  return 0;
}
