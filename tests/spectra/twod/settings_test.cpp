#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "base/profile.h"
#include "base/settings.h"
#include "spectra/twod/d2_settings.h"
#include "spectra/version_support.h"
#include "support/stored_bytes.h"

namespace ventrolo::test {
namespace {

TEST(VersionSupportTest, FlagChainsAndSkippingTheBody) {
  TVersionSupportInfo info;
  EXPECT_FALSE(info.HasFlag(1));
  info.SetFlag(0x0201);
  EXPECT_EQ(info.Chain(), (std::vector<std::uint8_t>{0x80, 0x80, 0x01}));
  EXPECT_TRUE(info.HasFlag(0x0201));
  EXPECT_FALSE(info.HasFlag(0x0001));
  EXPECT_FALSE(info.HasFlag(0x0501));

  TMemStream stream;
  info.BeginWrite(stream);
  stream.WriteLong(7);
  stream.WriteLong(8);
  info.EndWrite(stream);
  stream.WriteByte(0x55);
  EXPECT_EQ(stream.ToString().substr(0, 7), std::string("\x80\x80\x01\x08\x00\x00\x00", 7));
  stream.SeekTo(0);
  TVersionSupportInfo read;
  read.BeginRead(stream);
  EXPECT_TRUE(read.HasFlag(0x0201));
  EXPECT_EQ(stream.ReadLong(), 7);
  read.EndRead(stream);
  EXPECT_EQ(stream.ReadByte(), 0x55);
}

TEST(ShowMaskTest, OlderMasksGetTheNewBitsAndAreSavedMarked) {
  WriteProfileIntText(kShowMaskSection, "SHOWMASK", 0x8000);
  auto params = TD2SharedShowParams::CreateFromProfile();
  EXPECT_EQ(params->Mask, 0x798000u);
  params->SetBit(4, true);
  EXPECT_EQ(static_cast<std::uint32_t>(ReadProfileInt(kShowMaskSection, "SHOWMASK", 0)), 0x798010u | 0x60000u);
  TMemStream stream;
  params->Store(stream);
  stream.SeekTo(0);
  TD2SharedShowParams read;
  read.Load(stream);
  EXPECT_EQ(read.Mask, params->Mask);
  EXPECT_FALSE(read.SaveToProfile);
}

TEST(EnvParamsTest, LabelSetsAndColoursOutsideTheTableReadSetZero) {
  TD2EnvParams env({}, false);
  TGrFontInfo font = env.LabelFont(0);
  font.Size = 40;
  env.SetLabelFont(3, font);
  env.SetLabelFont(10, TGrFontInfo{99, 0, 0, "X"});
  env.SetLabelPen(-1, TGrPenInfo{5, 0, 0});
  EXPECT_EQ(env.LabelFont(3).Size, 40);
  EXPECT_EQ(env.LabelFont(10).Size, env.LabelFont(0).Size);
  EXPECT_EQ(env.LabelFont(-4).Name, env.LabelFont(0).Name);
  EXPECT_EQ(env.LabelPen(12).Width, env.LabelPen(0).Width);
  env.SetPositiveColor(0, 0x123456);
  env.SetPositiveColor(10, 0x654321);
  EXPECT_EQ(env.PositiveColor(12), 0x123456u);
}

TEST(EnvParamsTest, StoredSectionsOfOlderAndNewerWriters) {
  TD2EnvParams env({}, false);
  env.SetContours(9);
  env.SetNegativeContours(4);
  env.DarkRegionsColor = 0x112233;
  env.ShowMatchFactorOnStructure = true;
  env.SetLabelPen(9, TGrPenInfo{3, 2, 0xAA});

  const std::shared_ptr<TD2EnvParams> same = [&] {
    TMemStream stream;
    env.Store(stream);
    stream.SeekTo(0);
    return TD2EnvParams::Load(stream);
  }();
  EXPECT_TRUE(TD2EnvParams::SameSettings(env, *same));

  // A writer of four sections: the later ones keep their defaults.
  TMemStream four;
  WriteVersionedSections(four, 4, true, [&env](TBaseStream& out, int section) { env.WriteSection(out, section); });
  four.SeekTo(0);
  const auto older = TD2EnvParams::Load(four);
  EXPECT_TRUE(four.IsOK());
  EXPECT_EQ(older->Contours, 9);
  EXPECT_EQ(older->NegativeContours, 6);
  EXPECT_EQ(older->DarkRegionsColor, 0xB5E6E6u);
  EXPECT_EQ(older->LabelPen(9).Width, TD2EnvParams({}, false).LabelPen(9).Width);

  // A writer of fourteen: the fourteenth is skipped and the stream ends after the whole form.
  TMemStream fourteen;
  WriteVersionedSections(fourteen, 14, true, [&env](TBaseStream& out, int section) {
    if (section == 14) {
      out.WriteLong(-1);
      out.WriteLong(-1);
    } else {
      env.WriteSection(out, section);
    }
  });
  fourteen.WriteByte(0x5A);
  fourteen.SeekTo(0);
  const auto newer = TD2EnvParams::Load(fourteen);
  EXPECT_TRUE(TD2EnvParams::SameSettings(env, *newer));
  EXPECT_EQ(fourteen.ReadByte(), 0x5A);
}

TEST(EnvParamsTest, ColourCountsOtherThanTenReadThatManyPairsAndDropThoseBeyondTheTable) {
  const TD2EnvParams defaults({}, false);
  for (const std::int32_t count : {4, 12}) {
    TMemStream stream;
    WriteVersionedSections(stream, 3, true, [&](TBaseStream& out, int section) {
      if (section != 3) return defaults.WriteSection(out, section);
      for (int i = 0; i < 3; ++i) out.WriteSingle(0.5f);
      out.WriteLong(count);
      for (int i = 1; i < count; ++i) {
        out.WriteDWord(0x100 + i);
        out.WriteDWord(0x200 + i);
      }
    });
    stream.SeekTo(0);
    const auto read = TD2EnvParams::Load(stream);
    ASSERT_TRUE(stream.IsOK()) << count;
    EXPECT_EQ(read->NegativeColor(1), 0x101u) << count;
    EXPECT_EQ(read->PositiveColor(3), 0x203u) << count;
    // Pairs the file lacks keep their defaults; those beyond the ten of the table are passed over.
    EXPECT_EQ(read->PositiveColor(5), count == 4 ? defaults.PositiveColor(5) : 0x205u) << count;
    EXPECT_EQ(read->PositiveColor(9), count == 4 ? defaults.PositiveColor(9) : 0x209u) << count;
    EXPECT_EQ(read->VertCurveWidth, 0.5f) << count;
    EXPECT_TRUE(stream.AtEnd()) << count;
  }
}

TEST(EnvParamsTest, SettingsReachTheProfileExceptTheTemporaryStyle) {
  const std::string key = ProfileRegKeyPath(kPreferencesSection);
  TD2EnvParams env({}, true);
  env.SetPlotStyle(6);
  std::int32_t stored = 0;
  EXPECT_FALSE(UserRegReadInt(key, "Plot Style", stored));
  EXPECT_EQ(env.ColourMode(), 0);
  env.SetPlotStyle(2);
  EXPECT_TRUE(UserRegReadInt(key, "Plot Style", stored));
  EXPECT_EQ(stored, 2 | 0x100);
  env.SetContours(11);
  TD2EnvParams again({}, true);
  EXPECT_EQ(again.Contours, 11);
  EXPECT_EQ(again.PlotStyle, 2);
  EXPECT_EQ(again.ContourCount(), 11);
}

TEST(ThresholdAndIntegrationTest, ClampAndPerDimensionNames) {
  TD2ThresholdParams threshold;
  threshold.SetLowerFactor(1.5f);
  threshold.SetUpperFactor(0.0005f);
  EXPECT_EQ(threshold.Lower(), 1.0f);
  EXPECT_EQ(threshold.Upper(), 0);
  TMemStream stream;
  threshold.Store(stream);
  EXPECT_EQ(stream.GetSize(), 4 + 4 + 4 + 1 + 2);

  UserRegWriteInt(ProfileRegKeyPath(kIntegrationSection), "F2 Number of Buckets", 64);
  TD2IntegrationParameters integration;
  EXPECT_EQ(integration.BucketCount[0], 128);
  EXPECT_EQ(integration.BucketCount[1], 64);
  TD2IntegrationParameters copy(integration);
  EXPECT_EQ(copy.BucketCount[1], 64);
  EXPECT_EQ(copy.KeyPath(), integration.KeyPath());
}

TEST(ViewSettingsTest, UnitsByDomainAndTheirStoredOrder) {
  TD2IndividualShowParams view({}, false);
  EXPECT_EQ(view.Units(kDomainFrequency, 2), kUnitPpm);
  view.SetUnits(kDomainFrequency, 2, kUnitHz);
  EXPECT_EQ(view.HorizontalUnits(kDomainFrequency, false), kUnitHz);
  EXPECT_EQ(view.VerticalUnits(kDomainFrequency, true), kUnitHz);
  const std::string bytes = Stored(view);
  EXPECT_EQ(bytes.size(), 4u + 4 + 6 + 2);
  EXPECT_EQ(bytes[8], static_cast<char>(kUnitHz));
  EXPECT_EQ(bytes[9], static_cast<char>(kUnitPpm));
}

}  // namespace
}  // namespace ventrolo::test
