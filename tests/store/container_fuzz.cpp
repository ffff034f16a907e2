// Container files and document stores through the readers that open them: the header, the hole list,
// every record, the cookies and record signatures, the ID table and every stored object.
#include "store/register_store.h"
#include "store/sdoc_file_provider.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool registered = (RegisterStore(), true);
  (void)registered;
  test::ReadRefusingCleanly([&] {
    TMemStream memory(test::FuzzBytes(data, size));
    const TMemContainerName name(memory);
    TSDocFileStorage store = TSDocFileStorage::Open(name.Name(), SDocMode::Read);
    TSDocHoleStream& container = store.Provider->Container();
    container.GetCookies();
    container.GetRecSignatures(true, false);
    for (const auto& [pos, size] : container.Holes().ByPos()) container.ReadRecord(pos + size);
    if (TSDocIDTable* ids = container.GetIDContainer()) {
      std::vector<std::int32_t> numbers;
      for (const auto& entry : ids->Items) numbers.push_back(entry.first);
      for (const std::int32_t number : numbers) {
        if (TSDocObject* object = store.Load(number)) object->IsModified();
      }
    }
  });
  return 0;
}
