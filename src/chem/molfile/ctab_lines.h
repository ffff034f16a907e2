// The three fixed-column lines of a V2000 connection table: the counts line, the atom line and the bond
// line. Each reads its fields by column from the raw line (a field that does not convert keeps its
// default) and writes them back right-justified in their columns.
//
// Counts line: atoms 1-3, bonds 4-6, atom lists 7-9, obsolete 10-12 (raw), chiral 13-15, stext entries
// 16-18, four kept numbers 19-30, property lines 31-33, version 34-39 (raw).
// Atom line: x 1-10, y 11-20, z 21-30, symbol 32-34, mass difference 35-36, charge code 37-39, parity
// 40-42, hydrogens + 1 43-45, stereo care 46-48, valence 49-51 (15 = zero), H0 52-54, two reserved
// 55-60, atom map 61-63, inversion 64-66, exact change 67-69.
// Bond line: atoms 1-3 and 4-6, type 7-9, stereo 10-12, a raw field 13-15, topology 16-18, reacting
// centre 19-21.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ventrolo {

class TTextFile;
class TCTFLineReader;

/// The largest count, atom number or bond number that the 3-column fields of V2000 hold.
inline constexpr std::int32_t kMaxV2000Count = 999;
/// The version field of each table form.
inline constexpr std::string_view kVersionV2000 = " V2000";
inline constexpr std::string_view kVersionV3000 = " V3000";
/// The valence field value that means valence 0.
inline constexpr std::int32_t kZeroValenceCode = 15;
/// The symbol (V3000: type) of an unspecified atom, which readers take as a pseudo atom.
inline constexpr std::string_view kUnspecifiedAtom = "*";
/// The symbol of an atom that stands for a numbered R-group, whose number its own line gives.
inline constexpr std::string_view kRGroupAtom = "R#";
/// Bond types, stereo values and topologies of bond lines (and of V3000 bond entries).
namespace v2000 {
inline constexpr std::int32_t kZeroOrder = 0;
inline constexpr std::int32_t kSingle = 1;
inline constexpr std::int32_t kDouble = 2;
inline constexpr std::int32_t kTriple = 3;
inline constexpr std::int32_t kAromatic = 4;
inline constexpr std::int32_t kSingleOrDouble = 5;
inline constexpr std::int32_t kSingleOrAromatic = 6;
inline constexpr std::int32_t kDoubleOrAromatic = 7;
inline constexpr std::int32_t kAny = 8;
inline constexpr std::int32_t kQueryZeroOrder = 98;
inline constexpr std::int32_t kQueryZeroOrderDirected = 99;
/// A coordination bond from its donor (atom 1) and a hydrogen bond. Both forms of the format have them; the
/// V2000 form of old writers says a coordination bond as a zero-order line from its target instead.
inline constexpr std::int32_t kCoordination = 9;
inline constexpr std::int32_t kHydrogenBond = 10;
inline constexpr std::int32_t kStereoUp = 1;
inline constexpr std::int32_t kStereoEitherDouble = 3;
inline constexpr std::int32_t kStereoEither = 4;
inline constexpr std::int32_t kStereoDown = 6;
inline constexpr std::int32_t kTopologyRing = 1;
inline constexpr std::int32_t kTopologyChain = 2;
}  // namespace v2000

/// The CTfile format defines an alias as the text shown in place of its atom. On an atom whose symbol (V3000:
/// type) names an element, the element is the atom's chemistry and the alias only its name in the file (the
/// atom names of a ligand: "CA", "HD15"); only on a pseudo atom ("R", "R#", "*", "A", "Q", "L", a blank
/// symbol or any other text) does the alias stand for what the atom is.
bool AliasIsAtomName(std::string_view symbol);

/// The label of the atom that an R-group line ("M  RGP") gives a group number: "R1" for group 1.
std::string RGroupLabel(std::int32_t group);
/// The group number that a label of that form names; 0 for any other label.
std::int32_t RGroupOfLabel(std::string_view label);

/// The charge code of an atom line that marks a doublet radical; codes 1 to 7 are the charges 3 to -3.
inline constexpr std::int32_t kDoubletChargeCode = 4;
/// The charge of a charge code; 0 for code 0, the doublet code and codes outside 1..7.
std::int32_t ChargeOfCode(std::int32_t code);
/// The charge code of a charge; 0 for a charge outside -3..3 (the property lines carry it).
std::int32_t CodeOfCharge(std::int32_t charge);

struct TCountsLine {
  std::string Obsolete = "  0";
  std::int32_t AtomCount = 0;
  std::int32_t BondCount = 0;
  std::int32_t AtomListCount = 0;
  std::int32_t STextCount = 0;
  bool Chiral = false;
  std::int32_t Field19 = 0;
  std::int32_t Field22 = 0;
  std::int32_t Field25 = 0;
  std::int32_t Field28 = 0;
  std::int32_t PropertyLineCount = 0;
  std::string Version = std::string(kVersionV2000);

  /// Reads one line; EFail when there is none.
  static TCountsLine Read(TTextFile& file, TCTFLineReader& reader);
  static TCountsLine FromLine(std::string_view line);
  /// The line as written: counts beyond 999 in the property field are written as 999.
  std::string Format() const;
  bool IsV3000() const { return Version == kVersionV3000; }
};

struct TAtomLine {
  float X = 0;
  float Y = 0;
  float Z = 0;
  std::string Symbol;
  std::int32_t MassDiff = 0;
  std::int32_t Charge = 0;  ///< the charge code: 4 - charge for -3..3, 4 a doublet radical
  std::int32_t Parity = 0;
  std::int32_t HCount = 0;  ///< hydrogen count plus one; 0 none given
  std::int32_t StereoCare = 0;
  std::int32_t Valence = 0;  ///< 15 means zero
  std::int32_t H0 = 0;
  std::int32_t Reserved55 = 0;
  std::int32_t Reserved58 = 0;
  std::int32_t Mapping = 0;
  std::int32_t Inversion = 0;
  std::int32_t ExactChange = 0;
  /// Set by the conversion to a molecule on a pseudo atom that did not become an atom; never stored.
  bool Dropped = false;

  /// EFail when there is no line or it is shorter than 32 characters.
  static TAtomLine Read(TTextFile& file, TCTFLineReader& reader);
  static TAtomLine FromLine(std::string_view line);
  /// EFail when a coordinate does not fit its 10 columns even without decimals.
  std::string Format() const;
};

struct TBondLine {
  std::string Text = "  0";  ///< columns 13-15 as read
  std::int32_t Atom1 = 0;
  std::int32_t Atom2 = 0;
  std::int32_t BondType = 0;
  std::int32_t Stereo = 0;
  std::int32_t Topology = 0;
  std::int32_t ReactingCenter = 0;

  static TBondLine Read(TTextFile& file, TCTFLineReader& reader);
  static TBondLine FromLine(std::string_view line);
  std::string Format() const;
};

}  // namespace ventrolo
