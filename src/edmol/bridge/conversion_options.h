// The option word of the conversion from a drawn molecule to the molecule object: each bit switches one
// admission check off or changes one mapping. It is shared by every caller; one that needs other options
// sets them for its call with a TConversionOptionsScope, which puts the old word back.
#pragma once

#include <cstdint>

namespace ventrolo {

namespace conversion_option {
inline constexpr std::uint32_t kLabelsAsRGroups = 1u << 4;      ///< abbreviation and point-atom checks off
inline constexpr std::uint32_t kManyAtoms = 1u << 7;            ///< more than 255 atoms
inline constexpr std::uint32_t kSixNeighbours = 1u << 8;        ///< at most 6 neighbours, not 12
inline constexpr std::uint32_t kIsotopes = 1u << 16;            ///< isotope check off
inline constexpr std::uint32_t kExplicitValences = 1u << 17;    ///< explicit-valence check off
inline constexpr std::uint32_t kRadicals = 1u << 18;            ///< radical check off
inline constexpr std::uint32_t kMonomers = 1u << 19;            ///< polymer check off
inline constexpr std::uint32_t kMarkushGroups = 1u << 20;       ///< multi-centre bonds go to the Markush test
inline constexpr std::uint32_t kTerminalPointAtoms = 1u << 21;  ///< a point atom may have one neighbour
inline constexpr std::uint32_t kKeepBendPoints = 1u << 22;      ///< bend points stay in the molecule
inline constexpr std::uint32_t kWavyBonds = 1u << 23;           ///< order-7 check off
inline constexpr std::uint32_t kDistributed = 1u << 24;         ///< distributed-charge check off
inline constexpr std::uint32_t kQuadrupleBonds = 1u << 25;      ///< kind-14 check off
inline constexpr std::uint32_t kCrossedDoubleBonds = 1u << 26;  ///< kind-17 check off
inline constexpr std::uint32_t kHollowWedges = 1u << 27;        ///< kind-16 check off
inline constexpr std::uint32_t kAromaticKinds = 1u << 28;       ///< kind 10 and 11 check off
inline constexpr std::uint32_t kZeroOrderKinds = 1u << 29;      ///< kinds 18 to 22 keep their own codes
inline constexpr std::uint32_t kMarkushMass = 1u << 30;         ///< Markush mass check off

/// What users draw passes: labels, isotopes, explicit valences, radicals, polymers, wavy bonds, double bonds of
/// either configuration, drawn aromatic bonds and more than 255 atoms.
inline constexpr std::uint32_t kDrawingDefault = kLabelsAsRGroups | kManyAtoms | kIsotopes | kExplicitValences |
                                                 kRadicals | kMonomers | kWavyBonds | kCrossedDoubleBonds |
                                                 kAromaticKinds;
/// The word of building one chemical component of a picture.
inline constexpr std::uint32_t kComponent = 0x7FFF0018;
/// The word of aromatic-ring detection.
inline constexpr std::uint32_t kAromaticDetection = 0x7FFF0010;
}  // namespace conversion_option

/// The present option word; starts at conversion_option::kDrawingDefault.
std::uint32_t& ConversionOptionWord();
/// When false the drawn atoms' work mark 1 is cleared after a conversion; otherwise the caller reads it.
bool& KeepConversionMarks();

inline bool ConversionOption(std::uint32_t bit) { return (ConversionOptionWord() & bit) != 0; }

/// Sets the option word for a scope.
class TConversionOptionsScope {
 public:
  explicit TConversionOptionsScope(std::uint32_t word) : saved_(ConversionOptionWord()) {
    ConversionOptionWord() = word;
  }
  ~TConversionOptionsScope() { ConversionOptionWord() = saved_; }
  TConversionOptionsScope(const TConversionOptionsScope&) = delete;
  TConversionOptionsScope& operator=(const TConversionOptionsScope&) = delete;

 private:
  std::uint32_t saved_;
};

}  // namespace ventrolo
