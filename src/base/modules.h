// Libraries and their entries as the calculation wrappers ask for them; the module table answers from the
// built-in engines, else from a shared object in the program's folder.
#pragma once

#include <cstdint>
#include <string_view>

#include "system/modules.h"

namespace ventrolo {

using sys::EntryPoint;
using sys::ModuleHandle;

/// ModuleHandle::None when the library is not there.
inline ModuleHandle LoadLibraryModule(std::string_view fileName) { return sys::LoadModule(fileName); }
inline bool FreeLibraryModule(ModuleHandle module) { return sys::FreeModule(module); }

/// The entry's address; nullptr when the module lacks it (or the handle is unknown).
inline EntryPoint SafeGetProcAddress(ModuleHandle module, std::string_view name) {
  return sys::FindEntry(module, name);
}
inline EntryPoint SafeGetProcAddress(ModuleHandle module, std::uint16_t ordinal) {
  return sys::FindEntry(module, ordinal);
}

/// The entry converted to its own function type, e.g. SafeGetProc<int (*)(int)>(module, "Clean").
template <typename Function, typename Key>
Function SafeGetProc(ModuleHandle module, Key key) {
  return reinterpret_cast<Function>(SafeGetProcAddress(module, key));
}

}  // namespace ventrolo
