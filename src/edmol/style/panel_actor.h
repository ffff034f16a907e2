// The model behind editing the look of several atoms and bonds at once. Collecting gathers what the
// selected atoms, bonds and Markush shadows have in common into a sample atom, a sample bond and copies of
// their styles, marking every setting in which they differ as mixed; applying writes back only what is set,
// leaving mixed settings as each object has them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/geometry.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TEdAtom;
class TEdBond;
struct TElement;

/// Mixed markers of the sample atom's signed bytes, its hydrogen side and the sample bond's placement.
inline constexpr std::int32_t kMixedByte = -128;
inline constexpr std::uint8_t kMixedHydrogenSide = 5;
inline constexpr std::uint8_t kMixedPlacement = 4;

/// What the collected atoms share.
struct TPanelSample {
  const TElement* Element = nullptr;
  std::string Label;
  std::int32_t ExplicitValence = 0;
  std::int32_t Charge = 0;
  std::uint8_t Radical = 0;
  std::int32_t MassNumber = 0;
  std::uint8_t ForcedHydrogenSide = 0;
  std::int32_t HydrogenCount = 0;
  /// None when the texts differ or are missing.
  std::optional<std::string> NumberText;
};

/// The tri-state panel bytes (kTriOff, kTriOn, kTriMixed).
struct TPanelBytes {
  /// Two options of the atom styles: the charge and the valence written after the hydrogens.
  std::uint8_t ChargeAfterHydrogens = 0;
  std::uint8_t ValenceAfterHydrogens = 0;
  std::uint8_t AllCarbons = 0;
  std::uint8_t TerminalCarbons = 0;
  std::uint8_t ShowZeroCharge = 0;
  std::uint8_t MarkValenceErrors = 0;
  std::uint8_t LabelVisible = 0;
  std::uint8_t ShowHydrogens = 0;
  std::uint8_t ShowValence = 0;
  std::uint8_t ChargeKept = 0;
  std::uint8_t ShowMass = 0;
  std::uint8_t ShowNumber = 0;
  std::uint8_t NumberAbove = 0;
  std::uint8_t ShadowBrush = 0;
  bool SingleAtom = false;
};

class TPanelActor {
 public:
  TPanelActor(const TAtomStyle& atomStyle, const TBondStyle& bondStyle);

  /// The first atom sets the sample, later ones merge into it.
  void CollectAtom(const TEdAtom& atom, bool& first);
  void CollectBond(const TEdBond& bond, bool& first);
  /// The brush of the atom's Markush shadow, when its molecule has one for the atom's tag.
  void CollectShadowBrush(const TEdAtom& atom, bool& first);

  /// Element, charge, radical, valence, mass, hydrogen side, label, display switches and number. With
  /// partial, a labelled sample changes no element, and several atoms keep their own elements.
  void ApplyToAtom(TEdAtom& atom, bool partial, bool renumber);
  /// The panel's fonts, sizes and style options into the atom's style.
  void ApplyAtomStyle(TEdAtom& atom);
  void ApplyToBond(TEdBond& bond);
  void ApplyBondStyle(TEdBond& bond);
  void ApplyShadowBrush(TEdAtom& atom);

  TPanelSample Sample;
  TPanelBytes Bytes;
  /// The collected styles at size factor 1; mixed parts hold the markers.
  std::array<TGrFontInfo, 7> Fonts{};
  std::array<std::int32_t, 6> Offsets{};
  std::array<TGrPenInfo, 7> Pens{};
  std::array<std::int32_t, 11> Dims{};
  std::uint8_t Placement = 0;
  TGrBrushInfo ShadowBrush;

 private:
  void InitFromAtom(const TEdAtom& atom);
  void MergeDisplay(const TEdAtom& atom);
  void TakeAtomStyle(const TAtomStyle& style, float factor, bool first);
  void TakeBondStyle(const TBondStyle& style, float factor, bool first);
};

}  // namespace ventrolo
