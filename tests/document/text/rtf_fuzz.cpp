// Rich text through the parser that pastes and imports it, and the text that came of it written back.
#include "base/mem_stream.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/text/format_text.h"
#include "document/text/rtf/rtf_reader.h"
#include "document/text/rtf/rtf_writer.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool prepared = test::UseOffscreenWindows();
  (void)prepared;
  test::ReadRefusingCleanly([&] {
    TFixedMemStream stream(test::FuzzBytes(data, size));
    TRTFProcessor processor;
    TStyledText text = processor.Parse(stream, 300, false, 0);
    if (text) FormatTextToRtf(text.Text.get());
  });
  return 0;
}
