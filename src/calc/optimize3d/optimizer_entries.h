// The entries of the 3D optimiser as both sides see them. The structure travels in a global memory block in
// the form of a global memory stream (a 22-byte header, then the data): one SD file record with its
// coordinates in Å. The library rewrites the block with the optimised record: the atoms sent first, in
// their order, then the hydrogens it added, coordinates in Å.
#pragma once

#include <cstdint>

namespace ventrolo::optimizer_entries {

inline constexpr const char* kLibraryFile = "MOLSHAPE.DLL";
/// The bytes of an error text.
inline constexpr int kTextBufferSize = 256;
/// The seed of the embedding, so that two runs give the same coordinates.
inline constexpr int kEmbeddingSeed = 0x5eed;
/// The most force-field iterations of one optimisation.
inline constexpr int kMaxIterations = 2000;

extern "C" {
using GetVersionFn = std::int32_t (*)();
/// Non-zero when the text was written: at most size bytes with the terminating zero.
using GetLastErrorFn = std::uint8_t (*)(char* buffer, std::int32_t size);
/// Non-zero when the block now holds the optimised structure; the block stays as it was otherwise.
using MolOptimize3DFn = std::uint8_t (*)(std::uintptr_t block, std::uintptr_t ownerWindow);
/// The SD file at inPath optimised into a new SD file at outPath.
using MolOptimize3DFileFileFn = std::uint8_t (*)(const char* inPath, const char* outPath);
}

}  // namespace ventrolo::optimizer_entries
