// The look of many atoms and bonds at once: merged records that mark what differs, and fonts and pens
// applied to a whole molecule.
#include <gtest/gtest.h>

#include "base/numbers.h"
#include "document/objects/kinds.h"
#include "document/objects/style_record.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "document/styles/font_style.h"
#include "edmol/drawn/sketch.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/style/mol_style.h"
#include "edmol/style/panel_actor.h"
#include "edmol/style/style_records.h"

namespace ventrolo::test {
namespace {

TEST(StyleRecords, MarkWhatDiffersAndApplyOnlyWhatIsSet) {
  struct TriCase {
    std::uint8_t panel;
    bool value;
    std::uint8_t merged;
  };
  for (const TriCase c : {TriCase{kTriOff, true, kTriMixed}, TriCase{kTriOn, false, kTriMixed},
                          TriCase{kTriOn, true, kTriOn}, TriCase{kTriMixed, false, kTriMixed}}) {
    std::uint8_t panel = c.panel;
    MergeTriState(panel, c.value);
    EXPECT_EQ(panel, c.merged);
  }
  bool flag = true;
  ApplyTriState(flag, kTriMixed);
  EXPECT_TRUE(flag);
  ApplyTriState(flag, kTriOff);
  EXPECT_FALSE(flag);

  // Size factors 1 and 2 on the same 10-point font give a mixed size (20 against 40 half-points).
  TGrFontInfo panel;
  const TGrFontInfo font{20, 0, 0, "Arial"};
  CollectFontRecord(true, panel, font, 1.0);
  CollectFontRecord(false, panel, font, 2.0);
  EXPECT_EQ(panel.Size, kMixedSize);
  EXPECT_EQ(panel.Name, "Arial");
  TGrFontInfo other{20, 1, 0xFF, "Times"};
  MergeFontRecord(panel, other, 1.0);
  EXPECT_TRUE(panel.Name.empty());
  EXPECT_EQ(panel.Style, kMixedFontStyle);
  EXPECT_EQ(panel.Color, kMixedColor);
  TGrFontInfo applied{24, 1, 0x00FF00, "Courier"};
  ApplyFontRecord(applied, panel, 0.5);
  EXPECT_EQ(applied.Size, 12) << "a mixed size scales the object's own";
  EXPECT_EQ(applied.Name, "Courier");
  EXPECT_EQ(applied.Color, 0x00FF00u);

  std::int32_t value = 7;
  ApplyScaledInt(value, kMixedSize, 2.0);
  EXPECT_EQ(value, 14);
  ApplyScaledInt(value, 3, 2.0);
  EXPECT_EQ(value, 3);
}

TEST(MolStyle, AFontOfTwiceTheSizeDoublesEveryFontAndOffset) {
  TSketch s;
  TEdAtom* n = s.Atom("N", 100, 100);
  Branch(s, n, 0, "O");
  s.Refresh();
  const TAtomStyle before(n->Style());
  bool first = true;
  TGrFontInfo gathered;
  s.Mol->GetStyle(first, kStyleFont, TStyleRecordRef(gathered));
  EXPECT_FALSE(first);
  TGrFontInfo font = gathered;
  font.Size = 2 * before.SymbolFont->Info().Size;
  s.Mol->SetStyle(kStyleFont, TStyleRecordRef(font));
  for (const TEdAtom* atom : s.Mol->Atoms()) {
    EXPECT_EQ(atom->Style().SymbolFont->Info().Size, 2 * before.SymbolFont->Info().Size);
    EXPECT_EQ(atom->Style().HCountFont->Info().Size, 2 * before.HCountFont->Info().Size);
    EXPECT_EQ(atom->Style().NumberOffsetY, 2 * before.NumberOffsetY);
    EXPECT_FLOAT_EQ(atom->SizeFactor, 1.0f);
  }
}

TEST(MolStyle, APenOfWidthZeroScalesAsIfItWereOne) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 100, 100);
  TEdAtom* b = Branch(s, a, 0, "C");
  s.Refresh();
  TEdBond* bond = FindBondBetween(a, b);
  const std::int32_t width = bond->Style().Pens[0]->Info.Width;
  ASSERT_GT(width, 1);
  const std::int32_t spacing = bond->Style().Dims[0];
  TGrPenInfo pen{0, kPenSolid, 0x0000FF};
  s.Mol->SetStyle(kStylePen, TStyleRecordRef(pen));
  EXPECT_EQ(bond->Style().Pens[0]->Info.Width, 1);
  EXPECT_EQ(bond->Style().Pens[0]->Info.Color, 0x0000FFu);
  EXPECT_EQ(bond->Style().Dims[0], TrueRound(static_cast<double>(spacing) / width));
  TGrPenInfo wide{2 * width, kPenSolid, kMixedColor};
  ApplyPenToBond(*bond, wide);
  EXPECT_EQ(bond->Style().Pens[0]->Info.Width, 2 * width);
  EXPECT_EQ(bond->Style().Pens[0]->Info.Color, 0x0000FFu) << "a mixed colour keeps the bond's own";
}

TEST(PanelActor, CollectsWhatAtomsShareAndAppliesOnlyThat) {
  TSketch s;
  TEdAtom* plus = s.Atom("N", 100, 100);
  TEdAtom* minus = Branch(s, plus, 0, "N");
  plus->Charge = 1;
  plus->ChargeGiven = true;
  minus->Charge = -1;
  minus->ChargeGiven = true;
  minus->SizeFactor = 2.0f;
  s.Refresh();
  const std::uint8_t modeBefore = plus->LabelMode;
  TPanelActor actor(plus->Style(), FindBondBetween(plus, minus)->Style());
  bool first = true;
  actor.CollectAtom(*plus, first);
  actor.CollectAtom(*minus, first);
  EXPECT_EQ(actor.Sample.Charge, kMixedByte);
  EXPECT_EQ(actor.Sample.Radical, 0);
  EXPECT_EQ(actor.Fonts[0].Size, kMixedSize) << "10 points at size factors 1 and 2";
  EXPECT_FALSE(actor.Bytes.SingleAtom);
  actor.Bytes.LabelVisible = kTriMixed;
  actor.Bytes.ShowMass = kTriOn;
  for (TEdAtom* atom : {plus, minus}) actor.ApplyToAtom(*atom, true, false);
  EXPECT_EQ(plus->Charge, 1);
  EXPECT_EQ(minus->Charge, -1);
  EXPECT_EQ(plus->LabelMode, modeBefore) << "a mixed label byte leaves a nitrogen's label mode";
  EXPECT_TRUE(plus->Display.ShowMass);
}

TEST(PanelActor, ASingleAtomGivesItsNumberTextBack) {
  TSketch s;
  TEdAtom* c = s.Atom("C", 100, 100);
  Branch(s, c, 0, "C");
  c->SetNumberText("5");
  s.Refresh();
  TPanelActor actor(c->Style(), s.Mol->Bonds().At(0)->Style());
  bool first = true;
  actor.CollectAtom(*c, first);
  c->SetNumberText(std::nullopt);
  actor.ApplyToAtom(*c, false, false);
  ASSERT_TRUE(c->NumberText.has_value());
  EXPECT_EQ(*c->NumberText, "5");
}

TEST(PanelActor, AChargeSetOnTheSampleStaysThroughTheValenceCheck) {
  TSketch s;
  TEdAtom* n = s.Atom("N", 100, 100);
  Branch(s, n, 0, "C");
  s.Refresh();
  TPanelActor actor(n->Style(), s.Mol->Bonds().At(0)->Style());
  bool first = true;
  actor.CollectAtom(*n, first);
  actor.Sample.Charge = 1;
  actor.ApplyToAtom(*n, true, false);
  n->CheckValence();
  EXPECT_EQ(n->Charge, 1);
  EXPECT_EQ(n->Hydrogens, 3) << "an ammonium nitrogen";
}

TEST(PanelActor, TheStyleOptionsOfChargeAndValencePlaceAreCollectedAndApplied) {
  TSketch s;
  TEdAtom* first = s.Atom("N", 100, 100);
  TEdAtom* second = Branch(s, first, 0, "N");
  TAtomStyle chargeAfter(second->Style());
  chargeAfter.Switches[1] = !first->Style().ChargeAfterHydrogens();
  second->SetAtomStyle(chargeAfter);
  s.Refresh();
  TPanelActor actor(first->Style(), s.Mol->Bonds().At(0)->Style());
  bool start = true;
  actor.CollectAtom(*first, start);
  actor.CollectAtom(*second, start);
  EXPECT_EQ(actor.Bytes.ChargeAfterHydrogens, kTriMixed);
  EXPECT_EQ(actor.Bytes.ValenceAfterHydrogens, first->Style().ValenceAfterHydrogens() ? kTriOn : kTriOff);
  const bool secondBefore = second->Style().ChargeAfterHydrogens();
  actor.ApplyAtomStyle(*second);
  EXPECT_EQ(second->Style().ChargeAfterHydrogens(), secondBefore) << "a mixed option stays as each atom has it";
  actor.Bytes.ChargeAfterHydrogens = kTriOn;
  actor.Bytes.ValenceAfterHydrogens = kTriOn;
  for (TEdAtom* atom : {first, second}) {
    actor.ApplyAtomStyle(*atom);
    EXPECT_TRUE(atom->Style().ChargeAfterHydrogens());
    EXPECT_TRUE(atom->Style().ValenceAfterHydrogens());
  }
}

}  // namespace
}  // namespace ventrolo::test
