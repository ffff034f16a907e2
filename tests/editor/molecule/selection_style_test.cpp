// The look of a selection of atoms, bonds and graphic objects: gathered into one record with mixed fields,
// and changed from a partial record as one undo step.
#include "editor/molecule/selection_styles.h"

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "chem/elements/element_table.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/pen_brush_styles.h"
#include "editor/molecule/graph_obj_selector.h"
#include "editor/molecule/page_molecules.h"
#include "editor/molecule/structure_edits.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/style/mol_style.h"
#include "structure_fixture.h"

namespace ventrolo::test {
namespace {

class SelectionStyleTest : public HandlerPage {
 protected:
  TGraphObject* AddRect(TColor colour) {
    const TPenStyle pen{TGrPenInfo{4, kPenSolid, colour}};
    const TBrushStyle brush{TGrBrushInfo{kBrushSolid, 0xFFFFFF}};
    return base.Page()->Insert(std::make_unique<TDrawRect>(base.Page(), 100, 100, 300, 200, &pen, &brush));
  }
  std::size_t Steps() { return base.History().UndoCount(); }
  TSelectionStyle Gather() { return GatherSelectionStyle(*base.Page(), handler->Selector()->Items()); }
  static TGrPenInfo PenOf(const TGraphObject& object) {
    TGrPenInfo pen;
    bool first = true;
    object.GetStyle(first, kStylePen, TStyleRecordRef(pen));
    return pen;
  }
};

TEST_F(SelectionStyleTest, AtomsOfDifferentElementsShowMixedAndTakeOneChargeInOneStep) {
  std::vector<TEdAtom*> atoms = Chain(3, 500, 500);
  atoms[1]->ReplaceElement(FindElement("N"));
  atoms[2]->ReplaceElement(FindElement("O"));
  SelectAll(*atoms[0]->Owner);
  TSelectionStyle style = Gather();
  ASSERT_TRUE(style.Has(kPartAtoms));
  EXPECT_EQ(style.AtomCount, 3);
  EXPECT_EQ(style.Atoms.Element, "");
  EXPECT_EQ(style.Atoms.Charge, 0);

  TSelectionStyle change;
  change.Parts = kPartAtoms;
  change.Atoms.Charge = 1;
  change.Atoms.Radical = 1;
  const std::size_t before = Steps();
  ASSERT_TRUE(handler->Edits().ApplyStyle(change));
  EXPECT_EQ(Steps(), before + 1);
  TEdMol* mol = PageMolecules(*base.Page())[0];
  for (const TEdAtom* atom : mol->Atoms()) {
    EXPECT_EQ(atom->Charge, 1) << atom->GetElementText();
    EXPECT_EQ(atom->Radical, 1) << atom->GetElementText();
  }
  EXPECT_EQ(mol->Atoms().At(1)->GetElementText(), "N") << "a mixed element stays as each atom has it";
  ASSERT_TRUE(base.Undo());
  for (const TEdAtom* atom : PageMolecules(*base.Page())[0]->Atoms()) {
    EXPECT_EQ(atom->Charge, 0);
    EXPECT_EQ(atom->Radical, 0);
  }
}

TEST_F(SelectionStyleTest, ABondAndARectangleTakeOneWidthAndOneUndoRestoresBoth) {
  std::vector<TEdAtom*> atoms = Chain(2, 500, 500);
  TEdBond* bond = atoms[0]->Owner->Bonds().At(0);
  bond->IncludeState(kStateSelected);
  TGraphObject* rect = AddRect(0xFF);
  handler->Selector()->Select(rect);
  const std::int32_t oldBond = DrawnBondPen(*bond).Width;
  const TGrPenInfo oldRect = PenOf(*rect);

  TSelectionStyle change;
  change.Parts = kPartPen;
  change.Pen.Width = 8;
  ASSERT_TRUE(handler->Edits().ApplyStyle(change));
  EXPECT_EQ(Steps(), 1u);
  TEdBond* changedBond = PageMolecules(*base.Page())[0]->Bonds().At(0);
  EXPECT_EQ(TrueRound(DrawnBondPen(*changedBond).Width * changedBond->SizeFactor), 8);
  const TGrPenInfo newRect = PenOf(*base.Page()->GetObject(1));
  EXPECT_EQ(newRect.Width, 8);
  EXPECT_EQ(newRect.Color, oldRect.Color) << "only the width was set";

  ASSERT_TRUE(base.Undo());
  const TEdBond* restored = PageMolecules(*base.Page())[0]->Bonds().At(0);
  EXPECT_EQ(TrueRound(DrawnBondPen(*restored).Width * restored->SizeFactor), oldBond);
  EXPECT_EQ(PenOf(*base.Page()->GetObject(1)).Width, oldRect.Width);
}

TEST_F(SelectionStyleTest, DifferingPensAreMixedAndAFillChangeKeepsThem) {
  TGraphObject* red = AddRect(0xFF);
  TGraphObject* blue = AddRect(0xFF0000);
  handler->Selector()->Select(red);
  handler->Selector()->Select(blue);
  TSelectionStyle style = Gather();
  EXPECT_EQ(style.Pen.Color, kMixedColor);
  EXPECT_EQ(style.Pen.Width, 4);
  TSelectionStyle change;
  change.Parts = kPartBrush;
  change.Brush.Color = 0x00FF00;
  ASSERT_TRUE(handler->Edits().ApplyStyle(change));
  EXPECT_EQ(PenOf(*base.Page()->GetObject(0)).Color, 0xFFu);
  EXPECT_EQ(PenOf(*base.Page()->GetObject(1)).Color, 0xFF0000u);
  // Gathering never changes anything.
  const std::size_t steps = Steps();
  Gather();
  EXPECT_EQ(Steps(), steps);
}

}  // namespace
}  // namespace ventrolo::test
