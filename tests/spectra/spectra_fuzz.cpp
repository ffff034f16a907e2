// The stored forms of the spectrum parts: the first byte chooses the reader (the axis ruler with its titles
// and options, the rotation port, the embedded objects, the document layers, a label style), the rest is the
// stream. Each read part is written again, as the spectra do when they are saved.
#include "base/mem_stream.h"
#include "document/pages/picture.h"
#include "spectra/doc_layers.h"
#include "spectra/label_draw_style.h"
#include "spectra/rotation_port.h"
#include "spectra/ruler.h"
#include "spectra/spec_graph_object.h"
#include "spectra_fuzz_entry.h"

namespace ventrolo::test {
namespace {

void ReadPart(std::uint8_t reader, TBaseStream& in) {
  TMemStream out;
  switch (reader % 5) {
    case 0:
      TSpRuller::Load(in, true)->Store(out, true);
      break;
    case 1: {
      TRotationPort port;
      port.Load(in);
      port.Store(out);
      break;
    }
    case 2: {
      TPicture picture(nullptr, 300);
      TSpecBuiltInObjectsColl::Load(in, picture)->Store(out);
      break;
    }
    case 3: {
      TBaseLayerInfoMap map;
      map.Load(in);
      map.Store(out);
      break;
    }
    default: {
      TLabelDrawStyle style;
      style.Load(in);
      style.LoadFrame(in);
      style.Store(out);
      style.StoreFrame(out);
    }
  }
}

}  // namespace
}  // namespace ventrolo::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool prepared = test::PrepareSpectrumReaders();
  (void)prepared;
  if (size == 0) return 0;
  TFixedMemStream in(test::FuzzBytes(data + 1, size - 1));
  test::ReadRefusingCleanly([&] { test::ReadPart(data[0], in); });
  return 0;
}
