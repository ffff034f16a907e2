// Desktop entries and association lists through the key-file parser that reads them before the program
// changes them, the program of each Exec line, and the text written back.
#include <string>

#include "app/shell/desktop_files.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  TKeyFile file = TKeyFile::Parse(test::FuzzBytes(data, size));
  for (const char* group : {"Desktop Entry", "Desktop Action New"}) {
    if (const std::optional<std::string> exec = file.Value(group, "Exec")) (void)ExecProgram(*exec);
  }
  file.SetValue("Default Applications", "chemical/x-mdl-molfile", "ventrolo.desktop");
  (void)file.Text();
  return 0;
}
