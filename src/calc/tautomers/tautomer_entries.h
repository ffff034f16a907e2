// The entries of the tautomer library as both sides see them. Structures pass as molfile or SD file text;
// a list of forms is named by a handle that the library hands out and takes back.
#pragma once

#include <cstdint>

namespace ventrolo::tautomer_entries {

inline constexpr const char* kLibraryFile = "KOLMER.DLL";
/// The entry exported by ordinal only: the library's version for any argument.
inline constexpr std::uint16_t kVersionOrdinal = 4;
/// The most forms a list holds.
inline constexpr int kMaxForms = 64;

extern "C" {
/// Found := the number of tautomeric forms of the structure (the form given counts); reserved is 0.
/// Non-zero when the structure could be checked.
using CheckTautomersExtFn = std::uint8_t (*)(const char* molText, std::int32_t reserved, std::int32_t options,
                                             std::int32_t* found, std::int32_t flag);
using CheckTautomersFromFileExtFn = std::uint8_t (*)(const char* path, std::int32_t reserved, std::int32_t options,
                                                     std::int32_t* found, std::int32_t flag);
using HasTautomersExtFn = std::uint8_t (*)(const char* molText, std::int32_t options);
using Entry4Fn = std::int32_t (*)(std::int32_t value);
/// A new list of the forms of the structure, the canonical form first; 0 when none can be made.
using CreateTautomersListHandleFn = std::intptr_t (*)(const char* molText, std::int32_t options);
using GetTautomersCountFn = std::int32_t (*)(std::intptr_t list);
/// The bytes that form index's molfile needs, its terminating zero included; 0 for no such form.
using GetTautomersFormMolBufLenFn = std::int32_t (*)(std::intptr_t list, std::int32_t index);
/// Form index as molfile text into the buffer of size bytes; non-zero when it fitted.
using GetTautomersFormMolFn = std::uint8_t (*)(std::intptr_t list, std::int32_t index, char* buffer, std::int32_t size);
using DestroyTautomersListHandleFn = void (*)(std::intptr_t list);
}

}  // namespace ventrolo::tautomer_entries
