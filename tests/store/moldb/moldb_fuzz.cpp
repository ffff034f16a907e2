// Molecule databases: the bytes as a database file, read whole and searched; and the same bytes as the
// stored forms that a database holds (an index, a field list, a search request).
#include "store/moldb/molecule_database.h"
#include "store/register_store.h"
#include "support/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool registered = (RegisterStore(), true);
  (void)registered;
  test::ReadRefusingCleanly([&] {
    TMemStream memory(test::FuzzBytes(data, size));
    auto database = TMoleculeDatabase::OpenOn(
        THoleStream::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(&memory, HoleAccess::Browse)), false);
    for (int number = 1; number <= database->Count(); ++number) {
      database->Molecule(number);
      database->Data(number);
    }
    TDataSearchRequest request;
    request.SetText("'NAME' Includes 'a' OR 'MW' In Range '1..100'");
    database->Search(request);
    database->ByWeight(0, 1000);
  });
  test::ReadRefusingCleanly([&] {
    TMemStream stream(test::FuzzBytes(data, size));
    TCurrentIDList index;
    index.Load(stream);
    stream.SeekTo(0);
    TDBDataNames fields;
    fields.Load(stream);
    stream.SeekTo(0);
    TDataSearchRequest request;
    request.Load(stream);
    request.GetText();
  });
  return 0;
}
