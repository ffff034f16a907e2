// Metafiles, placeable or not, through the reader that the metafile filter opens them with.
#include <span>

#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "filters/metafile/metafile_filter.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool prepared = test::PrepareDrawingReaders();
  (void)prepared;
  static const std::unique_ptr<TPageStruct> format = TPageStruct::CreateDefault();
  test::ReadRefusingCleanly([&] { ReadMetafileBytes(*format, std::span<const std::uint8_t>(data, size)); });
  return 0;
}
