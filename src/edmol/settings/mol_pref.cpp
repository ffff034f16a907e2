#include "edmol/settings/mol_pref.h"

#include <array>
#include <string_view>

#include "base/profile.h"
#include "chem/elements/element_table.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

constexpr std::string_view kCleanSection = "CLEAN";

bool ReadFlag(std::string_view section, std::string_view key, bool value) {
  return ReadProfileInt(section, key, value ? 1 : 0) != 0;
}

void WriteFlag(std::string_view section, std::string_view key, bool value) {
  WriteProfileIntText(section, key, value ? 1 : 0);
}

std::int32_t ReadColour(std::string_view key, TColor value) {
  return ReadProfileIntText(kMolPrefSection, key, static_cast<std::int32_t>(value));
}

/// A brush record as "kind,colour,hatch,shade,level".
void ReadBrush(std::string_view key, TGrBrushInfo& brush) {
  std::array<std::int32_t, 5> values{brush.Kind, static_cast<std::int32_t>(brush.Color), brush.Hatch, brush.Shade,
                                     brush.Level};
  if (ReadProfileInts(kMolPrefSection, key, values) != values.size()) return;
  brush = {static_cast<std::uint8_t>(values[0]), static_cast<TColor>(values[1]), static_cast<std::uint8_t>(values[2]),
           static_cast<std::uint8_t>(values[3]), values[4]};
}

void WriteBrush(std::string_view key, const TGrBrushInfo& brush) {
  const std::array<std::int32_t, 5> values{brush.Kind, static_cast<std::int32_t>(brush.Color), brush.Hatch, brush.Shade,
                                           brush.Level};
  WriteProfileInts(kMolPrefSection, key, values);
}

constexpr std::array<std::string_view, 3> kMarkushKeys{"MarkushBrush", "MarkushBrush2", "MarkushBrush3"};

/// The Boolean fields with their profile keys.
template <typename Pref, typename Visit>
void ForEachFlag(Pref& pref, Visit&& visit) {
  visit("FirstWedgeOption", pref.FirstWedgeOption);
  visit("SecondWedgeOption", pref.SecondWedgeOption);
  visit("ShowCrossings", pref.ShowCrossings);
  visit("SizingByFactor", pref.SizingByFactor);
  visit("DrawTemplateWhileMoving", pref.DrawTemplateWhileMoving);
  visit("GraphicSelection", pref.GraphicSelectionOn);
  visit("HighlightFilled", pref.HighlightFilled);
  visit("DeleteIsolatedAtoms", pref.DeleteIsolatedAtoms);
  visit("Draw3DHydrogens", pref.DrawOptimizerHydrogens);
  visit("SnapBondAngles", pref.SnapBondAngles);
  visit("SnapBondLengths", pref.SnapBondLengths);
  visit("IdleBondCrossings", pref.IdleBondCrossings);
  visit("AtomMarksOnly", pref.AtomMarksOnly);
  visit("SelectBondsOfFlaggedAtoms", pref.SelectBondsOfFlaggedAtoms);
  visit("FlipByDefault", pref.FlipByDefault);
  visit("SelectBondsWithAtoms", pref.SelectBondsWithAtoms);
  visit("CleanAssignsBondOrders", pref.CleanAssignsBondOrders);
  visit("QueryLabels", pref.QueryLabelsOn);
  visit("SearchArrowInExport", pref.SearchArrowInExport);
}

template <typename Pref, typename Visit>
void ForEachInt(Pref& pref, Visit&& visit) {
  visit("CrossingGap", pref.CrossingGap);
  visit("BondLengthStep", pref.BondLengthStep);
  visit("AtomNumberDistance", pref.AtomNumberDistance);
  visit("StandardBondLength", pref.StandardBondLength);
}

}  // namespace

void TMolPref::Read() {
  ForEachFlag(*this, [](std::string_view key, bool& flag) { flag = ReadFlag(kMolPrefSection, key, flag); });
  ForEachInt(*this,
             [](std::string_view key, std::int32_t& value) { value = ReadProfileInt(kMolPrefSection, key, value); });
  HighlightColour = static_cast<TColor>(ReadColour("HighlightColour", HighlightColour));
  AtomNumberColour = static_cast<TColor>(ReadColour("AtomNumberColour", AtomNumberColour));
  // A standard length that no drawing could use falls back to the usual one.
  if (StandardBondLength <= 0) StandardBondLength = kStandardBondLength;
  if (BondLengthStep <= 0) BondLengthStep = kStandardBondLength;
  ReadMarkushDrawRecords();
}

void TMolPref::Write() const {
  ForEachFlag(*this, [](std::string_view key, const bool& flag) { WriteFlag(kMolPrefSection, key, flag); });
  ForEachInt(*this,
             [](std::string_view key, const std::int32_t& value) { WriteProfileIntText(kMolPrefSection, key, value); });
  WriteProfileIntText(kMolPrefSection, "HighlightColour", static_cast<std::int32_t>(HighlightColour));
  WriteProfileIntText(kMolPrefSection, "AtomNumberColour", static_cast<std::int32_t>(AtomNumberColour));
  for (std::size_t i = 0; i < kMarkushKeys.size(); ++i) WriteBrush(kMarkushKeys[i], MarkushDrawRecords[i]);
}

void TMolPref::ReadMarkushDrawRecords() {
  for (std::size_t i = 0; i < kMarkushKeys.size(); ++i) ReadBrush(kMarkushKeys[i], MarkushDrawRecords[i]);
}

void TCleanPref::Read() {
  FullLayout = ReadFlag(kCleanSection, "FullLayout", FullLayout);
  Refine = ReadFlag(kCleanSection, "Refine", Refine);
  GentleLayout = ReadFlag(kCleanSection, "GentleLayout", GentleLayout);
  MirroringLayout = ReadFlag(kCleanSection, "MirroringLayout", MirroringLayout);
}

void TCleanPref::Write() const {
  WriteFlag(kCleanSection, "FullLayout", FullLayout);
  WriteFlag(kCleanSection, "Refine", Refine);
  WriteFlag(kCleanSection, "GentleLayout", GentleLayout);
  WriteFlag(kCleanSection, "MirroringLayout", MirroringLayout);
}

TMolPref& GetMolPref() {
  static TMolPref pref = [] {
    TMolPref read;
    read.Read();
    return read;
  }();
  return pref;
}

TCleanPref& GetCleanPref() {
  static TCleanPref pref = [] {
    TCleanPref read;
    read.Read();
    return read;
  }();
  return pref;
}

TEditorState& EditorState() {
  static TEditorState state;
  return state;
}

const TElement* ReferenceElement() {
  constexpr std::int32_t kNitrogenPosition = 6;
  return ElementTable().At(kNitrogenPosition);
}

}  // namespace ventrolo
