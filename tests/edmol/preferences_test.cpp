// The structure editor's preferences: the defaults a chemist expects, and values kept in the profile.
#include <gtest/gtest.h>

#include "base/profile.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo::test {
namespace {

TEST(MolPref, DefaultsWithoutAProfile) {
  TMolPref pref;
  pref.Read();
  EXPECT_EQ(pref.CrossingGap, 5);
  EXPECT_TRUE(pref.ShowCrossings);
  EXPECT_TRUE(pref.SizingByFactor);
  EXPECT_TRUE(pref.DeleteIsolatedAtoms);
  EXPECT_FALSE(pref.SnapBondAngles);
  EXPECT_EQ(pref.BondLengthStep, kStandardBondLength);
  EXPECT_EQ(pref.StandardBondLength, kStandardBondLength);
  EXPECT_EQ(pref.HighlightColour, 0xFF0000u);
  EXPECT_EQ(pref.MarkushDrawRecords[0].Kind, kBrushSolid);
}

TEST(MolPref, WrittenValuesReadBackAndUnusableLengthsFallBack) {
  TMolPref pref;
  pref.CrossingGap = 9;
  pref.ShowCrossings = false;
  pref.HighlightColour = 0x00FF00;
  pref.MarkushDrawRecords[1] = {kBrushHatched, 0x123456, 3, 0, 0};
  pref.Write();
  TMolPref read;
  read.Read();
  EXPECT_EQ(read.CrossingGap, 9);
  EXPECT_FALSE(read.ShowCrossings);
  EXPECT_EQ(read.HighlightColour, 0x00FF00u);
  EXPECT_EQ(read.MarkushDrawRecords[1].Kind, kBrushHatched);
  EXPECT_EQ(read.MarkushDrawRecords[1].Color, 0x123456u);

  WriteProfileIntText(kMolPrefSection, "StandardBondLength", 0);
  read.Read();
  EXPECT_EQ(read.StandardBondLength, kStandardBondLength);
  TMolPref().Write();
}

TEST(MolPref, TheSizingScopePutsTheSwitchBack) {
  GetMolPref().SizingByFactor = false;
  {
    const TSizingByFactorScope scope(true);
    EXPECT_TRUE(GetMolPref().SizingByFactor);
  }
  EXPECT_FALSE(GetMolPref().SizingByFactor);
  GetMolPref().SizingByFactor = true;
}

TEST(CleanPref, OffersTheFullAndTheGentleLayoutByDefaultAndRoundTrips) {
  TCleanPref pref;
  pref.Read();
  EXPECT_TRUE(pref.FullLayout);
  EXPECT_TRUE(pref.GentleLayout);
  EXPECT_FALSE(pref.MirroringLayout);
  pref.MirroringLayout = true;
  pref.Write();
  TCleanPref read;
  read.Read();
  EXPECT_TRUE(read.MirroringLayout);
}

}  // namespace
}  // namespace ventrolo::test
