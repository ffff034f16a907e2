// The texts that configurations and database fields travel in: property-set XML and text tables.
#include "store/lmdoc/property_set.h"
#include "store/lmdoc/string_table.h"
#include "store/register_store.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool registered = (RegisterStore(), true);
  (void)registered;
  const std::string_view text = test::FuzzBytes(data, size);
  test::ReadRefusingCleanly([&] {
    auto set = NewLMObject<TLMPropertySet>(nullptr);
    set->LoadFromXmlText(text);
    set->SaveToXmlText();
  });
  test::ReadRefusingCleanly([&] {
    const auto table = TStringTable::CreateFromText(text);
    table->TextForm();
    table->Base64Form();
  });
  return 0;
}
