// The entries of the name-dictionary library as both sides see them. Blocks pass as the handles of global
// memory blocks in the form of a global memory stream; the program loads the library for each call only.
#pragma once

#include <cstdint>

namespace ventrolo::dictionary_entries {

inline constexpr const char* kLibraryFile = "NORDIX.DLL";
inline constexpr const char* kDictionaryFile = "DICT.DAT";

inline constexpr std::uint16_t kReadDictionaryOrdinal = 1;
inline constexpr std::uint16_t kSetHelpFileOrdinal = 2;
inline constexpr std::uint16_t kWorkOnStructureOrdinal = 3;
inline constexpr std::uint16_t kVersionOrdinal = 8;
inline constexpr std::uint16_t kSetOptionOrdinal = 16;

extern "C" {
/// The dictionary file's data as a reply block (one blob), 0 when it cannot be read.
using ReadDictionaryFn = std::uintptr_t (*)(const char* fileName, std::uintptr_t window);
using SetHelpFileFn = void (*)(const char* helpFile);
/// The request block (data and structure) worked on; the reply block with the new data, or 0.
using WorkOnStructureFn = std::uintptr_t (*)(std::uintptr_t request, std::uintptr_t window);
using VersionFn = std::int32_t (*)();
/// 0 or -1.
using SetOptionFn = void (*)(std::int32_t option);
}

}  // namespace ventrolo::dictionary_entries
