// Abbreviation labels read as the groups they stand for and expanded into the structure: the group takes the
// label's place on its bond and is laid out by the clean-up, without the attachment atom of the text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "edmol/drawn/library_cleaner.h"
#include "edmol/drawn/sheet_render.h"
#include "edmol/drawn/sketch.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/repaint_area.h"
#include "engines/layout/layout_module.h"

namespace ventrolo::test {
namespace {

struct TGroupCase {
  const char* Label;
  std::int32_t HeavyAtoms;
  const char* AnchorElement;
};

const TGroupCase kGroups[] = {{"Ph", 6, "C"}, {"CO2Et", 5, "C"}, {"OMe", 2, "O"}, {"Boc", 7, "C"}};

class ExpandedGroup : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLayoutEngine(); }
  TCleanerScope scope_{std::make_unique<TLibraryCleaner>()};
};

/// The shortest distance between two atoms of the molecule.
float ClosestAtoms(const TEdMol& mol) {
  float closest = 1e9f;
  for (std::int32_t i = 0; i < mol.Atoms().Count(); ++i)
    for (std::int32_t j = i + 1; j < mol.Atoms().Count(); ++j) {
      const TEdAtom* a = mol.Atoms().At(i);
      const TEdAtom* b = mol.Atoms().At(j);
      closest = std::min(closest, std::hypot(a->X - b->X, a->Y - b->Y));
    }
  return closest;
}

TEST_F(ExpandedGroup, ReadsTheLabelAsItsGroupWithoutTheAttachmentAtom) {
  for (const TGroupCase& group : kGroups) {
    SCOPED_TRACE(group.Label);
    TSketch s;
    TEdAtom* label = Branch(s, s.Atom("C", 200, 200), 0, group.Label);
    s.Refresh();
    ASSERT_EQ(label->InterpretLabel(false), kLabelInterpreted);
    ASSERT_NE(label->Group, nullptr);
    EXPECT_EQ(label->Group->Atoms().Count(), group.HeavyAtoms);
    ASSERT_NE(label->Group->AnchorAtom, nullptr);
    EXPECT_EQ(label->Group->AnchorAtom->GetElementText(), group.AnchorElement);
    for (const TEdAtom* atom : label->Group->Atoms()) EXPECT_FALSE(atom->HasLabel()) << "no attachment atom";
    EXPECT_TRUE(label->HasLabel()) << "reading alone keeps the label";
  }
}

TEST_F(ExpandedGroup, ExpandsOntoTheOldBondLaidOut) {
  for (const TGroupCase& group : kGroups) {
    SCOPED_TRACE(group.Label);
    TSketch s;
    std::vector<TEdAtom*> ring = Ring(s, 200, 200, 6, -90);
    TEdAtom* label = Branch(s, ring[1], -30, group.Label);
    s.Refresh();
    const TRPoint bond{label->X - ring[1]->X, label->Y - ring[1]->Y};
    TRect invalid;
    ResetBounds(invalid);
    const TRepaintCollector repaint(invalid);
    ASSERT_EQ(label->InterpretLabel(true), kLabelInterpreted);
    TEdMol& mol = *label->Owner;
    EXPECT_EQ(s.Picture.ObjectCount(), 1) << "the group joined the molecule";
    EXPECT_EQ(mol.Atoms().Count(), 6 + group.HeavyAtoms);
    // The ring, the old bond, and the group's own bonds: a chain, or the phenyl's ring.
    EXPECT_EQ(mol.Bonds().Count(), 6 + group.HeavyAtoms + (std::string(group.Label) == "Ph" ? 1 : 0));
    EXPECT_FALSE(label->HasLabel());
    EXPECT_EQ(label->GetElementText(), group.AnchorElement);
    // The molecule may move as a whole to stay on the page; the old bond keeps its length and direction.
    EXPECT_NEAR(label->X - ring[1]->X, bond.X, 0.5f);
    EXPECT_NEAR(label->Y - ring[1]->Y, bond.Y, 0.5f);
    EXPECT_GT(ClosestAtoms(mol), 0.6f * kBond) << "the group is laid out, not heaped";
    for (const TEdBond* bond : mol.Bonds()) {
      const float length = std::hypot(bond->Atom1->X - bond->Atom2->X, bond->Atom1->Y - bond->Atom2->Y);
      EXPECT_NEAR(length, kBond, 0.25f * kBond);
    }
    EXPECT_FALSE(invalid.IsEmpty()) << "the changed area is told";
  }
}

TEST_F(ExpandedGroup, ALabelThatCannotStandForAGroupHereLosesIt) {
  TSketch s;
  TEdAtom* c = s.Atom("C", 200, 200);
  TEdAtom* label = Branch(s, c, 0, "COOH");
  s.Refresh();
  ASSERT_EQ(label->InterpretLabel(false), kLabelInterpreted);
  EXPECT_NE(label->Group, nullptr);
  Branch(s, label, 90, "C");
  EXPECT_EQ(label->InterpretLabel(true), kLabelNotAGroup);
  EXPECT_EQ(label->Group, nullptr);
  EXPECT_TRUE(label->HasLabel());
  EXPECT_EQ(s.Mol->Atoms().Count(), 3);
}

TEST_F(ExpandedGroup, SheetShowsLabelsBesideTheirExpandedGroups) {
  TSketch s;
  float x = 120;
  for (const TGroupCase& group : kGroups) {
    std::vector<TEdAtom*> drawn = Ring(s, x, 170, 6, -90);
    Branch(s, drawn[1], -30, group.Label);
    std::vector<TEdAtom*> expanded = Ring(s, x, 470, 6, -90);
    TEdAtom* label = Branch(s, expanded[1], -30, group.Label);
    s.Refresh();
    EXPECT_EQ(label->InterpretLabel(true), kLabelInterpreted) << group.Label;
    x += 330;
  }
  s.Refresh();
  CheckSheet(s, 1400, 680, "expanded_groups.png");
}

}  // namespace
}  // namespace ventrolo::test
