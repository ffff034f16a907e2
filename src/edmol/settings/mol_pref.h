// The preferences of the structure editor: how crossings, selections, highlights and Markush parts are
// drawn, how new bonds snap, what deleting and flipping do, and the clean-up switches. One program-wide
// object, read from the profile section "MOLEDIT" on first use; every field has the default a chemist
// expects when the key is absent.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "document/styles/mol_style_defaults.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

inline constexpr std::string_view kMolPrefSection = "MOLEDIT";

/// The standard bond length in page units (1/300 inch at true size): the bond that the default atom and bond
/// styles are drawn for, 0.2 inch (14.4 points), so that new structures keep the 18 % double-bond spacing.
inline constexpr std::int32_t kStandardBondLength = kStyleBondLength;

struct TMolPref {
  /// How the ends of a wedge follow a cut at a label; copied into every new bond.
  bool FirstWedgeOption = true;
  bool SecondWedgeOption = false;
  /// The margin in page units that the crossing search puts around bonds.
  std::int32_t CrossingGap = 5;
  bool ShowCrossings = true;
  /// While on, sizes of atoms and bonds follow scaling; zooms and recalculations switch it on for their call.
  bool SizingByFactor = true;
  /// The Markush brush and the two further drawing records of nested Markush groups.
  std::array<TGrBrushInfo, 3> MarkushDrawRecords{{
      {kBrushSolid, 0xC0FFFF, 0, 0, 0},
      {kBrushSolid, 0xFFE0C0, 0, 0, 0},
      {kBrushSolid, 0xC0FFC0, 0, 0, 0},
  }};
  /// Markush shadows also cover the atom that carries the group's tag, not only the atoms linked to it.
  bool MarkushShadowsIncludeTagged = false;
  bool DrawTemplateWhileMoving = true;
  bool GraphicSelectionOn = true;
  bool HighlightFilled = true;
  bool DeleteIsolatedAtoms = true;
  bool SnapBondAngles = false;
  bool SnapBondLengths = false;
  std::int32_t BondLengthStep = kStandardBondLength;
  bool IdleBondCrossings = true;
  bool AtomMarksOnly = true;
  /// 0xBBGGRR: blue.
  TColor HighlightColour = 0xFF0000;
  bool SelectBondsOfFlaggedAtoms = false;
  bool FlipByDefault = true;
  /// Selecting an atom selects the bonds between selected atoms too.
  bool SelectBondsWithAtoms = true;
  /// The 2D clean-up may assign bond orders.
  bool CleanAssignsBondOrders = false;
  /// 0xBBGGRR: dark red.
  TColor AtomNumberColour = 0x000080;
  /// From the atom centre to its number, in page units.
  std::int32_t AtomNumberDistance = 20;
  bool QueryLabelsOn = true;
  /// The standard length of new bonds, page units.
  std::int32_t StandardBondLength = kStandardBondLength;
  /// A reaction export looks for the arrow among the exported objects only, not on the whole page, so that
  /// a selection exports the scheme of its own arrow.
  bool SearchArrowInExport = false;
  /// Clean in 3D draws the hydrogens that the optimiser added to the structure.
  bool DrawOptimizerHydrogens = true;

  /// Fills the fields from the profile; absent keys keep their values.
  void Read();
  void Write() const;
  /// The three Markush records again from the stored settings.
  void ReadMarkushDrawRecords();
};

/// The structure clean-up switches passed to the clean-up library, in the order the fitting hands them on.
struct TCleanPref {
  /// The full layout may be chosen.
  bool FullLayout = true;
  /// The library refines its layouts (a final force-field pass).
  bool Refine = true;
  /// The gentle layout, which keeps the drawing's orientation, may be chosen.
  bool GentleLayout = true;
  /// The gentle layout that may also mirror the drawing may be chosen.
  bool MirroringLayout = false;

  void Read();
  void Write() const;
};

/// The one preferences object, read on first use.
TMolPref& GetMolPref();
TCleanPref& GetCleanPref();

/// Sets SizingByFactor for a scope and puts the old value back.
class TSizingByFactorScope {
 public:
  explicit TSizingByFactorScope(bool on) : old_(GetMolPref().SizingByFactor) { GetMolPref().SizingByFactor = on; }
  ~TSizingByFactorScope() { GetMolPref().SizingByFactor = old_; }
  TSizingByFactorScope(const TSizingByFactorScope&) = delete;
  TSizingByFactorScope& operator=(const TSizingByFactorScope&) = delete;

 private:
  bool old_;
};

}  // namespace ventrolo
