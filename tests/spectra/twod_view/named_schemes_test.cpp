#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "base/settings_values.h"
#include "spectra/twod/d2_settings.h"
#include "spectra/twod_view/d2_named_schemes.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

TEST(D2NamedSchemesTest, AFreshSetHasTheMultiColourSchemeFirstAndTwoColoursAfter) {
  TD2ColorSchemesColl set = TD2ColorSchemesColl::CreateDefault();
  ASSERT_EQ(set.Count(), 10);
  TD2ColorSchemes schemes = set.Schemes();
  EXPECT_EQ(schemes[0], MultiColourScheme());
  for (std::size_t i = 1; i < schemes.size(); ++i) EXPECT_EQ(schemes[i], TwoColourScheme()) << i;
  EXPECT_EQ(set.NamedAt(12).Current, kSchemeTwoColour);
  EXPECT_EQ(set.Count(), 13);
}

TEST(D2NamedSchemesTest, SmoothVariantsHoldEveryPercentage) {
  TD2NamedColorSchemes family(kSchemeTwoColour);
  family.SwitchSmooth(true);
  ASSERT_EQ(family.Current, kSchemeSmoothTwoColour);
  const TD2ScaledIntColl& smooth = *family.CurrentScheme();
  ASSERT_EQ(smooth.Count(), 201);
  for (std::int32_t key = -100; key <= 100; ++key) EXPECT_TRUE(smooth.HasKey(key)) << key;
  // Red at the top, through the zero colour, to blue at the bottom.
  EXPECT_EQ(smooth.Items().back().Color, 0x0000FFu);
  EXPECT_EQ(smooth.Items()[100].Color, TD2NamedColorSchemes::kSmoothZeroColor);
  EXPECT_EQ(smooth.Items().front().Color, 0xFF0000u);
  family.SwitchSmooth(false);
  EXPECT_EQ(family.Current, kSchemeTwoColour);
  family.SwitchSmooth(false);
  EXPECT_EQ(family.Current, kSchemeTwoColour);
}

TEST(D2NamedSchemesTest, KindsOfSchemes) {
  // Yellow through black to blue; the bent one turns red on its way from yellow.
  const TD2ScaledIntColl gradient{{100, 0x00FFFF}, {50, 0x008080}, {0, 0x000000}, {-50, 0x800000}, {-100, 0xFF0000}};
  const TD2ScaledIntColl bent{{100, 0x00FFFF}, {50, 0x0000FF}, {0, 0x000000}, {-50, 0x800000}, {-100, 0xFF0000}};
  struct TCase {
    const TD2ScaledIntColl* Scheme;
    D2SchemeKind Kind;
  };
  for (const TCase c :
       {TCase{nullptr, D2SchemeKind::MultiColour}, TCase{&MultiColourScheme(), D2SchemeKind::MultiColour},
        TCase{&TwoColourScheme(), D2SchemeKind::TwoColour}, TCase{&gradient, D2SchemeKind::TwoPartGradient},
        TCase{&bent, D2SchemeKind::Gradient}}) {
    EXPECT_EQ(TD2NamedColorSchemes::SchemeKind(c.Scheme), c.Kind) << (c.Scheme ? c.Scheme->Count() : 0);
  }
}

TEST(D2NamedSchemesTest, TheUsersSetComesFromTheSettings) {
  Sandbox sandbox;
  EXPECT_EQ(TD2ColorSchemesColl::LoadDefault().Schemes(), TD2ColorSchemesColl::CreateDefault().Schemes());
  TD2ColorSchemesColl mine = TD2ColorSchemesColl::CreateDefault(kSchemeSmoothMultiColour);
  TD2NamedColorSchemes own(kSchemeTwoColour);
  own.SetCurrentScheme({{100, 0x00FF00}, {0, 0xFFFFFF}, {-100, 0xFF00FF}});
  mine.SetNamedAt(3, own);
  mine.SaveAsDefault();
  const TD2ColorSchemesColl read = TD2ColorSchemesColl::LoadDefault();
  ASSERT_EQ(read.Count(), 10);
  EXPECT_EQ(read.Schemes(), mine.Schemes());
  EXPECT_EQ(read.Schemes()[0].Count(), 201);  // the smooth multi-colour scheme
  EXPECT_EQ(read.Schemes()[3].Items().back().Color, 0x00FF00u);
  // A damaged value gives the defaults again.
  TMemStream junk(std::string_view("\x05\x00\x00\x00\x01", 5));
  UserRegWriteStrings(kPreferencesSection, "ColorSchemes", junk);
  EXPECT_EQ(TD2ColorSchemesColl::LoadDefault().Schemes(), TD2ColorSchemesColl::CreateDefault().Schemes());
}

}  // namespace
}  // namespace ventrolo::test
