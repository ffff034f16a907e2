// Highlight groups over the atoms tied to a key: ellipses on their labels, bands over their bonds, and
// nothing left behind when a single ellipse cannot form a group.
#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "chem/elements/element_table.h"
#include "document/shapes/draw_group.h"
#include "edmol/bridge/highlight_groups.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo::test {
namespace {

class HighlightGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterElementsAndDrawingKinds();
    nitrogen = AddEdAtom(picture, FindElement("N"), nullptr, 100, 100, 0, 1);
    mol = nitrogen->Owner;
    oxygen = AddEdAtom(picture, FindElement("O"), mol, 183, 100, 0, 1);
    AddEdSingleBond(nitrogen, oxygen, 1);
    mol->RecalcGeometry();
  }

  TPicture picture{nullptr, 300};
  TEdMol* mol = nullptr;
  TEdAtom* nitrogen = nullptr;
  TEdAtom* oxygen = nullptr;
  const sys::TGUID key = sys::NewGUID();
};

TEST_F(HighlightGroups, TwoTiedAtomsGetTwoEllipsesAndABandInAGroupWithTheKey) {
  nitrogen->AddLink(key);
  oxygen->AddLink(key);
  const std::int32_t at = BuildHighlightGroup(mol, nullptr, key);
  ASSERT_GE(at, 0);
  const auto* group = dynamic_cast<const TDrawGroup*>(picture.GetObject(at));
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->SameLinkID(key));
  EXPECT_EQ(group->Members.Count(), 3);
}

TEST_F(HighlightGroups, TheBrushIsThePreferencesRecordOfTheNesting) {
  nitrogen->AddLink(key);
  oxygen->AddLink(key);
  TGrBrushInfo& record = GetMolPref().MarkushDrawRecords[0];
  const TGrBrushInfo saved = record;
  record.Color = 0x123456;
  const std::int32_t at = BuildHighlightGroup(mol, nullptr, key);
  record = saved;
  ASSERT_GE(at, 0);
  const auto* group = dynamic_cast<const TDrawGroup*>(picture.GetObject(at));
  ASSERT_NE(group, nullptr);
  for (const TGraphObject* member : group->Members) {
    TGrBrushInfo brush;
    bool first = true;
    member->GetStyle(first, kStyleBrush, TStyleRecordRef(brush));
    EXPECT_EQ(brush.Color, 0x123456u);
  }
}

TEST_F(HighlightGroups, OneEllipseMakesNoGroupAndLeavesNothing) {
  nitrogen->AddLink(key);
  const std::int32_t before = picture.ObjectCount();
  EXPECT_EQ(BuildHighlightGroup(mol, nullptr, key), -1);
  EXPECT_EQ(picture.ObjectCount(), before);
}

}  // namespace
}  // namespace ventrolo::test
