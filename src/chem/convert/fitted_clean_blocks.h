// The calling convention of the second clean-up library, which lays a molecule out anew and fits the layout
// onto the drawing. The molecule travels in three blocks, atom i at index i (atom numbers from 1, one byte):
//
//   atom block, kFitAtomRecord bytes per atom: u8 atom code (kFitCode…), u8 implicit hydrogens, 4 zero bytes,
//     u16 neighbour count;
//   neighbour block, kFitNeighbourRecord bytes per atom: six u8 neighbour numbers (0 free), then six u8 bond
//     types (1 single, 2 double, 3 triple, 0 other);
//   coordinate block, kFitCoordRecord bytes per atom: i32 x, i32 y in drawing units, y down; the answer
//     comes back in the same block.
//
// Every entry takes (atom count, atom block, neighbour block, coordinate block) and answers a result of 0 or
// more on success; the fifth also takes a single-precision parameter.
#pragma once

#include <cstdint>

namespace ventrolo {

/// The library's default file name.
inline constexpr const char* kFittedCleanLibrary = "REFIT2D.DLL";

inline constexpr std::int32_t kFitAtomRecord = 8;
inline constexpr std::int32_t kFitNeighbourRecord = 12;
inline constexpr std::int32_t kFitCoordRecord = 8;
inline constexpr std::int32_t kFitNeighbourSlots = 6;
/// The blocks hold this many atoms; atom numbers must fit one byte.
inline constexpr std::int32_t kFitAtomBlock = 2048;
inline constexpr std::int32_t kFitNeighbourBlock = 9216;
inline constexpr std::int32_t kFitMaxAtoms = 255;
/// A molecule of more rings is not sent.
inline constexpr std::int32_t kFitMaxRings = 18;

enum TFitAtomCode : std::uint8_t {
  kFitCodeC = 1,
  kFitCodeN = 2,
  kFitCodeO = 3,
  kFitCodeCl = 4,
  kFitCodeF = 5,
  kFitCodeBr = 6,
  kFitCodeI = 7,
  kFitCodeB = 8,
  kFitCodeSi = 9,
  kFitCodeS = 10,
  kFitCodeP = 11,
  kFitCodeS6 = 12,
  kFitCodeP5 = 13,
  kFitCodeS4 = 14,
  kFitCodeOther = 21,
};

/// The entries, by name. 1 lays out anew; 2 fits the layout onto the drawing, mirrored when that fits
/// better; 3 fits it by turning only, keeping the drawing's orientation; 4 is 3 for callers that always send
/// coordinates; 5 is 3 with the bond length scaled by the parameter.
inline constexpr const char* kFitEntryNames[] = {"CalculateXY1", "CalculateXY2", "CalculateXY3", "CalculateXY4",
                                                 "CalculateXY5"};

using FitEntry = std::int32_t (*)(std::int32_t count, const std::uint8_t* atoms, const std::uint8_t* neighbours,
                                  std::int32_t* coords);
using FitEntryWithParam = std::int32_t (*)(std::int32_t count, const std::uint8_t* atoms,
                                           const std::uint8_t* neighbours, std::int32_t* coords, float param);

}  // namespace ventrolo
