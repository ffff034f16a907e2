// The JCAMP-DX readers of 1D and 2D spectra on any text, and the spectra they read placed on a page as the
// import does.
#include "document/pages/picture.h"
#include "filters/jcamp/jcamp_filter.h"
#include "spectra/jcamp/jcamp_reader.h"
#include "spectra_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool prepared = test::PrepareSpectrumReaders();
  (void)prepared;
  test::ReadRefusingCleanly([&] { PictureOfSpectra(ReadJcamp(test::FuzzBytes(data, size)), 300); });
  test::ReadRefusingCleanly([&] { PictureOf2DSpectrum(ReadJcamp2D(test::FuzzBytes(data, size)), 300); });
  return 0;
}
