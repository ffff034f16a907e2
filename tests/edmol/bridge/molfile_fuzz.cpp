// Molfiles through the bridge that puts the drawn molecule on a page, as the molfile filters open them.
#include "base/mem_stream.h"
#include "document/pages/picture.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/molecule/ed_mol.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool prepared = test::PrepareDrawingReaders();
  (void)prepared;
  test::ReadRefusingCleanly([&] {
    TMemStream stream(test::FuzzBytes(data, size));
    TPicture picture(nullptr, 300);
    ReadEdMolMolfileStream(stream, picture, false);
  });
  return 0;
}
