// The stream-type registry: which class a 16-bit type id stands for in a stream, and how an object
// of it is read and written. Each library registers its classes from its Register…() start-up call;
// registering one id twice is a fault of the program, which then stops at once.
#pragma once

#include <memory>

#include "base/base_object.h"

namespace ventrolo {

class TBaseStream;

struct TStreamRec {
  using LoadProc = std::unique_ptr<TBaseObject> (*)(TBaseStream& stream);
  using StoreProc = void (*)(const TBaseObject& object, TBaseStream& stream);

  StreamTypeId id = kNotStreamable;
  const char* name = "";
  LoadProc load = nullptr;
  StoreProc store = nullptr;
};

/// Enters a class. Id 0, a missing routine or an id already entered stops the program.
void RegisterStreamType(const TStreamRec& record);
/// The record of an id, null when none is entered.
const TStreamRec* FindStreamType(StreamTypeId id);

/// Registration for a class T with a static `Load(TBaseStream&) -> std::unique_ptr<T>` and a
/// `Store(TBaseStream&) const`.
template <typename T>
void RegisterStreamClass(StreamTypeId id, const char* name) {
  RegisterStreamType(
      {.id = id,
       .name = name,
       .load = [](TBaseStream& stream) -> std::unique_ptr<TBaseObject> { return T::Load(stream); },
       .store = [](const TBaseObject& object, TBaseStream& stream) { static_cast<const T&>(object).Store(stream); }});
}

}  // namespace ventrolo
