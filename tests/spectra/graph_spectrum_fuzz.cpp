// A 1D spectrum record read from any bytes, copied, written again, laid out and painted, as a page does with it.
#include "base/mem_stream.h"
#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/pages/info_port.h"
#include "document/pages/picture.h"
#include "spectra/oned/graph_spectrum.h"
#include "spectra_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool prepared = test::PrepareSpectrumReaders();
  (void)prepared;
  TPicture picture(nullptr, 300);
  TFixedMemStream in(test::FuzzBytes(data, size));
  test::ReadRefusingCleanly([&] {
    std::unique_ptr<TGraphObject> object = ReadGraphObject(in, picture);
    if (!object) return;
    std::unique_ptr<TGraphObject> copy = object->Clone(picture);
    copy->Update();
    TGraphInfoPort port(300);
    copy->Paint(port);
    TMemStream out;
    WriteGraphObject(out, copy.get());
  });
  return 0;
}
