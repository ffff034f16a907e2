// The JCAMP-DX readers of 1D and 2D spectra on any text, and the spectra they read placed on a page as the
// import does.
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "spectra/jcamp/jcamp_filter.h"
#include "spectra/jcamp/jcamp_reader.h"
#include "spectra/register_spectra.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool prepared = [] {
    test::UseOffscreenWindows();
    RegisterDocument();
    RegisterSpectra();
    return true;
  }();
  (void)prepared;
  test::ReadRefusingCleanly([&] { PictureOfSpectra(ReadJcamp(test::FuzzBytes(data, size)), 300); });
  test::ReadRefusingCleanly([&] { PictureOf2DSpectrum(ReadJcamp2D(test::FuzzBytes(data, size)), 300); });
  return 0;
}
