// The entries of the physico-chemical calculator that the program drives, as both sides see them. Structures
// pass as one SD file record in zero-terminated text. The calculator answers logP, solubility, boiling
// points and substituent constants; it has no pKa, logD or ionic forms, and those entries are absent.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ventrolo::physchem_entries {

inline constexpr const char* kLibraryFile = "kovrilib.dll";
/// The bytes of an error text.
inline constexpr int kTextBufferSize = 256;

extern "C" {
/// Non-zero when a text was written: at most size bytes with the terminating zero. The calculator answers
/// a byte; the substituent-constant library a 32-bit value (SubstGetLastErrorFn).
using GetLastErrorFn = std::uint8_t (*)(char* buffer, std::int32_t size);
using SubstGetLastErrorFn = std::int32_t (*)(char* buffer, std::int32_t size);
using GetVersionFn = std::int32_t (*)();
using SetParentWindowFn = std::int32_t (*)(std::uintptr_t window);
/// Non-zero when the structure's normal boiling point can be estimated; request is 0.
using BoilingPointCheckFn = std::uint8_t (*)(const char* sdText, std::int32_t request);
/// The normal boiling point in kelvin.
using BoilingPointFn = std::uint8_t (*)(const char* sdText, double* kelvin);
/// Crippen's logP.
using LogPFn = std::uint8_t (*)(const char* sdText, double* logP);
/// log10 of the aqueous solubility in mol/l.
using SolubilityFn = std::uint8_t (*)(const char* sdText, double* logS);
/// The polar surface area in Å².
using PolarSurfaceFn = std::uint8_t (*)(const char* sdText, double* area);
/// Non-zero when the substituent (an R atom marks where it is bound) was found in the table: its
/// Hammett constants meta and para into the two places.
using SubstConstantsFn = std::int32_t (*)(const char* sdPath, double* result);
}

/// The resources by which a library that serves substituent constants shows itself: its icon and its title,
/// which the program reads into a buffer of kTitleBufferSize characters with the terminating zero.
inline constexpr std::uint32_t kLibraryIconResource = 1;
inline constexpr std::uint32_t kLibraryTitleResource = 50;
inline constexpr std::size_t kTitleBufferSize = 100;

/// The places of a substituent-constant result.
inline constexpr int kSigmaMeta = 0;
inline constexpr int kSigmaPara = 1;
inline constexpr int kSigmaCount = 2;

}  // namespace ventrolo::physchem_entries
