// A small document store, compressed and checked, and a routine that reads everything that opening a
// store reads: the header, the free list, the cookies and record signatures, every record, the ID table
// and every stored object. Shared by the fuzz target, its seeds and the damaged-file tests.
#pragma once

#include <string_view>

#include "base/mem_stream.h"
#include "store/register_store.h"
#include "store/sdoc_file_provider.h"
#include "store/sdoc_parameters.h"

namespace ventrolo::test {

/// The bytes of a store with a parameter list and three parameters.
inline std::string SmallStoreBytes() {
  RegisterStore();
  const THoleStreamSwitches saved = HoleStreamSwitches();
  HoleStreamSwitches().ChecksumOnWrite = true;
  TMemStream memory;
  {
    const TMemContainerName name(memory);
    TSDocFileStorage store = TSDocFileStorage::Open(name.Name(), SDocMode::Create);
    store.Provider->Container().SetCompressFlag(true);
    auto* list = store.Storage->NewObject<TSDocBaseParameters>();
    store.Store(*list);
    for (int i = 0; i < 3; ++i) {
      auto* parameter = store.Storage->NewObject<TSDocParameter>();
      parameter->Name = std::string(40, static_cast<char>('a' + i));
      parameter->Variant = TSDocParameterVariant::Create(parameter);
      parameter->Variant->IntValue = i;
      store.Store(*parameter);
      list->ParamsList->AddObject(parameter);
    }
    store.Store(*list);
    store.Commit();
  }
  HoleStreamSwitches() = saved;
  return memory.ToString();
}

/// Reads the store in the bytes; damaged bytes may raise an exception of the program's tree.
inline void ReadWholeStore(std::string_view bytes) {
  static const bool registered = (RegisterStore(), true);
  (void)registered;
  TMemStream memory(bytes);
  const TMemContainerName name(memory);
  TSDocFileStorage store = TSDocFileStorage::Open(name.Name(), SDocMode::Read);
  TSDocHoleStream& container = store.Provider->Container();
  container.GetCookies();
  container.GetRecSignatures(true, false);
  for (const auto& [pos, size] : container.Holes().ByPos()) container.ReadRecord(pos + size);
  TSDocIDTable* ids = container.GetIDContainer();
  if (!ids) return;
  std::vector<std::int32_t> numbers;
  for (const auto& entry : ids->Items) numbers.push_back(entry.first);
  for (const std::int32_t number : numbers) {
    if (TSDocObject* object = store.Load(number)) object->IsModified();
  }
}

}  // namespace ventrolo::test
