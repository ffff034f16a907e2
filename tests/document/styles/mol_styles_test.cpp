#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "base/settings.h"
#include "base/stream_errors.h"
#include "document/objects/kind_registry.h"
#include "document/register_document.h"
#include "document/styles/arrow_style.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "document/styles/color_scheme.h"
#include "document/styles/mol_style_defaults.h"
#include "document/styles/mol_style_registry.h"

namespace ventrolo {
namespace {

class MolStyles : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeGraphRegistry();
    RegisterDocument();
  }

  static std::string Record(const TGraphStyle& style) {
    TMemStream stream;
    WriteGraphStyle(stream, &style);
    EXPECT_TRUE(stream.IsOK());
    return stream.ToString();
  }
  static std::unique_ptr<TGraphStyle> Read(std::string_view bytes) {
    TMemStream stream(bytes);
    return ReadGraphStyle(stream);
  }
};

TEST_F(MolStyles, DefaultsDrawTenPointLabelsAndEighteenPercentDoubleBonds) {
  const TAtomStyle atom;
  EXPECT_EQ(atom.SymbolFont->Info().Size, 20);
  EXPECT_EQ(atom.SymbolFont->Info().Name, "Arial");
  EXPECT_EQ(atom.HCountFont->Info().Size, 16);
  const TBondStyle bond;
  EXPECT_EQ(bond.Pens[0]->Info.Width, 3);
  EXPECT_NEAR(static_cast<double>(bond.Dims[0]) / kStyleBondLength, 0.18, 0.01);
  // The built-in offsets are what the size rule gives for 10 and 8 points.
  TAtomStyle scaled;
  scaled.ScaleSizes(20, 16, 16);
  EXPECT_EQ(scaled.HCountShift, atom.HCountShift);
  EXPECT_EQ(scaled.ChargeShift, atom.ChargeShift);
  EXPECT_EQ(scaled.NumberOffsetY, atom.NumberOffsetY);
}

TEST_F(MolStyles, RecordsRoundTripAndSortByKind) {
  TAtomStyle atom;
  atom.Switches[10] = true;
  atom.SetFontName("Times New Roman", 0xFF, kFontBold);
  TBondStyle bond;
  bond.Dims[9] = 17;
  for (const TGraphStyle* style : {static_cast<const TGraphStyle*>(&atom), static_cast<const TGraphStyle*>(&bond)}) {
    const std::string bytes = Record(*style);
    const auto read = Read(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(*style));
    EXPECT_EQ(Record(*read), bytes);
  }
  const TPenStyle pen(TGrPenInfo{});
  EXPECT_GT(atom.Compare(pen), 0);
  EXPECT_LT(atom.Compare(bond), 0);
}

TEST_F(MolStyles, VersionZeroAtomStylesHaveNoEleventhSwitch) {
  TAtomStyle atom;
  atom.Switches[10] = true;
  std::string bytes = Record(atom);
  // The record: kind, a one-byte length, then the format and version bytes; drop the last switch.
  ASSERT_LT(bytes.size(), 256u);
  bytes[3] = 0;
  bytes.pop_back();
  bytes[1] = static_cast<char>(bytes[1] - 1);
  const auto read = Read(bytes);
  ASSERT_TRUE(read);
  EXPECT_FALSE(static_cast<const TAtomStyle&>(*read).Switches[10]);
}

TEST_F(MolStyles, NestedRecordsThatGiveNoFontOrPenAreReplaced) {
  // A bond style whose pens are fonts, and an atom style whose fonts are pens.
  TMemStream bond;
  bond.WriteByte(0);
  bond.WriteByte(0);
  const TFontStyle font(TGrFontInfo{30, 0, 0, "Arial"}, 300);
  for (int i = 0; i < 7; ++i) WriteGraphStyle(bond, &font);
  for (int i = 0; i < 11; ++i) bond.WriteSmallInt(static_cast<std::int16_t>(i));
  bond.SeekTo(0);
  const TBondStyle readBond(bond);
  for (const auto& pen : readBond.Pens) EXPECT_EQ(pen->Info.Width, 3);
  EXPECT_EQ(readBond.Dims[10], 10);

  TMemStream atom;
  atom.WriteByte(0);
  atom.WriteByte(1);
  const TPenStyle pen(TGrPenInfo{9, kPenSolid, 0});
  for (int i = 0; i < 7; ++i) WriteGraphStyle(atom, &pen);
  for (int i = 0; i < 6 + 11; ++i) atom.WriteSmallInt(0);
  atom.SeekTo(0);
  const TAtomStyle readAtom(atom);
  EXPECT_EQ(readAtom.SymbolFont->Info().Size, 20);
  EXPECT_EQ(readAtom.NumberFont->Info().Size, 16);
}

TEST_F(MolStyles, ScaleSizesFollowsTheSymbolAndStopsAtAMixedFont) {
  TAtomStyle atom;
  atom.ScaleSizes(40, 16, 16);
  EXPECT_EQ(atom.SymbolFont->Info().Size, 40);
  EXPECT_EQ(atom.HydrogenFont->Info().Size, 40);
  EXPECT_EQ(atom.MassFont->Info().Size, 16);
  EXPECT_EQ(atom.HCountShift, 8);
  EXPECT_EQ(atom.ValenceShift, 16 - 83);
  EXPECT_EQ(atom.ChargeShift, 16 - 83);
  EXPECT_EQ(atom.MassShift, 16 - 83);

  TAtomStyle unchanged;
  unchanged.ScaleSizes(kMixedStyleSize, 16, 16);
  EXPECT_TRUE(unchanged.IsEqual(TAtomStyle()));

  TAtomStyle mixed;
  TGrFontInfo info = mixed.SymbolFont->Info();
  info.Size = kMixedStyleSize;
  mixed.SymbolFont->SetInfo(info);
  mixed.ScaleSizes(30, 20, 20);
  EXPECT_EQ(mixed.SymbolFont->Info().Size, 30);
  EXPECT_EQ(mixed.HCountFont->Info().Size, 16) << "the rest stays";
}

TEST_F(MolStyles, BondStylesScaleByTheirGroupsAndCompareWithAFactor) {
  TBondStyle a;
  TBondStyle b;
  b.Dims[0] += 5;
  EXPECT_TRUE(a.SameAs(b, 1.0));
  EXPECT_FALSE(a.IsEqual(b));
  TBondStyle doubled;
  doubled.ScaleSizes(6, a.Dims[0] * 2);
  EXPECT_TRUE(a.SameAs(doubled, 2.0));
  EXPECT_EQ(doubled.Pens[6]->Info.Width, 6);
  TBondStyle grouped;
  grouped.ScaleAllSizes(3, a.Dims[4] * 2, a.Dims[6]);
  EXPECT_EQ(grouped.Dims[0], a.Dims[0] * 2);
  EXPECT_EQ(grouped.Dims[6], a.Dims[6]);
  EXPECT_EQ(grouped.Dims[10], a.Dims[10]);

  std::int32_t extra = 60;
  auto sizes = a.GetSizes(extra);
  TBondStyle::ScaleSizeArray(sizes, 0.5f);
  a.SetSizes(sizes, extra);
  EXPECT_EQ(extra, 30);
  EXPECT_EQ(a.Pens[0]->Info.Width, 2) << "never below 1, rounded half away from zero";
}

TEST_F(MolStyles, StoredDimensionsMustFitTheirField) {
  TBondStyle bond;
  bond.Dims[3] = 40000;
  TMemStream stream;
  bond.Store(stream);
  EXPECT_EQ(stream.Status(), kStreamBadData);
}

TEST(ColorSchemes, TheBuiltInSchemeAndStoredTexts) {
  const auto scheme = TCSScheme::CreateDefault();
  EXPECT_EQ(scheme->Count(), 55);
  EXPECT_EQ(scheme->FindElementColor("O "), 0x0000E1u);
  EXPECT_EQ(scheme->FindElementColor("O"), 0u) << "symbols are padded";
  EXPECT_EQ(scheme->FindElementColor("Fe"), 0x96C100u);
  EXPECT_EQ(scheme->FindElementColor("C "), 0u);
  EXPECT_TRUE(IsDefaultColorSchemeName(scheme->Name));

  TCSScheme user("Mine", ";;C ,$123456;;N ,nonsense;C ,$FFFFFF");
  EXPECT_EQ(user.Count(), 2);
  EXPECT_EQ(user.FindElementColor("C "), 0x123456u) << "the first entry of an element wins";
  EXPECT_EQ(user.FindElementColor("N "), 0u);
  EXPECT_FALSE(user.LoadFromText(""));
  EXPECT_EQ(user.Count(), 2);
  EXPECT_EQ(user.ItemAt(2), nullptr);
}

TEST(MolStyleSettings, DefaultsAndIdentifiers) {
  UserRegDeleteKeyTree(kMolStyleKey);
  EXPECT_TRUE(TMolStyleRegistry::GetDefaultMolDrawing());
  EXPECT_EQ(TMolStyleRegistry::GetStyleName(), "__Default__");
  EXPECT_FALSE(TMolStyleRegistry::GetUseColorsForDrawing());
  EXPECT_EQ(TMolStyleRegistry::GetColorSchemeName(), "Default Color Scheme");
  EXPECT_FALSE(TMolStyleRegistry::GetIdentifier());
  EXPECT_FALSE(TMolStyleRegistry::GetColorScheme("Pastel"));
  EXPECT_FALSE(IsDefaultStyleName("__default__"));
  TMolStyleRegistry::NewIdentifier();
  const auto first = TMolStyleRegistry::GetIdentifier();
  TMolStyleRegistry::NewIdentifier();
  ASSERT_TRUE(first);
  EXPECT_NE(TMolStyleRegistry::GetIdentifier(), first);
  EXPECT_EQ(first->front(), '{');
}

TEST(ArrowStyle, RegistryDefaultsRecordsAndEnds) {
  UserRegDeleteKeyTree("Common Settings\\DrawStyle\\Arrow");
  const auto style = TArrowStyle::CreateFromRegistry("Common Settings\\DrawStyle\\Arrow", 300);
  EXPECT_EQ(style->Heads, (TArrowHeads{kHeadFull | kHeadFilled, 0, 0, 0, 0, 8, 2}));
  TArrowHeads heads{1, 2, 3, 4, 5, 6, 7};
  style->Heads = heads;
  style->WriteToRegistry("Common Settings\\DrawStyle\\Arrow");
  EXPECT_EQ(TArrowStyle::CreateFromRegistry("Common Settings\\DrawStyle\\Arrow", 300)->Heads, heads);
  SwapArrowEnds(heads);
  EXPECT_EQ(heads.EndHead, 3);
  SwapArrowEnds(heads);
  EXPECT_EQ(heads, (TArrowHeads{1, 2, 3, 4, 5, 6, 7}));

  TArrowHeads gathered = heads;
  MarkArrowDifferences(gathered, TArrowHeads{1, 0, 3, 4, 5, 9, 7});
  TArrowHeads applied{};
  MergeArrowHeads(applied, gathered);
  EXPECT_EQ(applied, (TArrowHeads{1, 0, 3, 4, 5, 0, 7}));
}

}  // namespace
}  // namespace ventrolo
