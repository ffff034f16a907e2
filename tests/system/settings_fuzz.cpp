// Settings files through the parser that reads them at start, and the tree that came of it written back.
#include <string>
#include <vector>

#include "support/fuzz_entry.h"
#include "system/settings_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  std::vector<std::string> problems;
  const sys::SettingsTree tree = sys::SettingsTree::FromText(test::FuzzBytes(data, size), problems);
  (void)tree.ToText();
  return 0;
}
