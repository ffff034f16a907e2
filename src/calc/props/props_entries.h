// The entries of the property library as both sides see them. Structures pass as one SD file record in
// zero-terminated text; every entry answers failure rather than letting an error out.
#pragma once

#include <cstdint>

namespace ventrolo::props_entries {

inline constexpr const char* kLibraryFile = "VELSPAR.DLL";

inline constexpr std::uint16_t kPropertyListOrdinal = 1;
inline constexpr std::uint16_t kCalculateOrdinal = 2;
inline constexpr std::uint16_t kValueBufferSizeOrdinal = 3;

/// The bytes a property value may take, its terminating zero included.
inline constexpr int kValueBufferSize = 4096;
/// The bytes of a stereo mark's text and of an error text.
inline constexpr int kTextBufferSize = 256;

extern "C" {
/// The list "name/key;name/key;…" into the buffer, which holds size bytes; with no buffer the length that
/// the list needs. 0 when there is no list.
using PropertyListFn = std::int32_t (*)(char* buffer, std::int32_t size);
/// Property propertyId (its place in the list, from 0) of the structure as text into output, which holds
/// kValueBufferSize bytes; reserved is 0. Non-zero on success.
using CalculateFn = std::uint8_t (*)(std::int32_t propertyId, const char* sdText, std::int32_t reserved, char* output);
/// kValueBufferSize as the library knows it.
using ValueBufferSizeFn = std::int32_t (*)();
/// A list of the stereo marks of a structure, 0 when none can be made.
using GenerateStereoMarksFn = std::intptr_t (*)(const char* sdText, std::uint8_t flag);
using GetSMCountFn = std::int32_t (*)(std::intptr_t list);
/// The mark's text into buffer (at most size bytes) and its atom number into value; 0 or more on success.
using GetSMItemFn = std::int32_t (*)(std::intptr_t list, std::int32_t index, std::int32_t* value, char* buffer,
                                     std::int32_t size);
using DisposeSMFn = void (*)(std::intptr_t list);
using GetLastSMErrorFn = std::uint8_t (*)(char* buffer, std::int32_t size);
using ChangeStereoOptionsFn = std::uint8_t (*)(std::int32_t options);
}

}  // namespace ventrolo::props_entries
