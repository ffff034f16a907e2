// The edit front of the structures: each edit records its own step, the edits of one gesture make one step,
// an edit that changes nothing leaves none, and an edit repaints once, over what it changed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/pages/picture.h"
#include "editor/core/test_handlers.h"
#include "editor/molecule/atom_properties.h"
#include "editor/molecule/mode_handler.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/page_molecules.h"
#include "editor/molecule/structure_edits.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo::test {
namespace {

/// Keeps what the edits ask to repaint.
class TRepaintLog : public TTestBaseHandler {
 public:
  void Invalidate(const TRect& rect, bool erase) override {
    areas.push_back(rect);
    TTestBaseHandler::Invalidate(rect, erase);
  }
  std::vector<TRect> areas;
};

class EditFront : public ::testing::Test {
 protected:
  EditFront() {
    handler = AddCurrentMolHandler(base);
    handler->SetTool(0, std::make_unique<TModeHandler>(handler));
  }
  TStructureEdits& Edits() { return handler->Edits(); }
  std::size_t Steps() { return base.History().UndoCount(); }

  TRepaintLog base;
  TMolLocalHandler* handler = nullptr;
};

TEST_F(EditFront, AGestureIsOneStepAndAnEditOutsideOneIsAStepOfItsOwn) {
  {
    const TEditGesture gesture(Edits());
    TEdAtom* start = Edits().PlaceAtom({500, 500});
    ASSERT_NE(start, nullptr);
    ASSERT_NE(Edits().DrawBond(*start, nullptr, {583, 500}, TBondTool{}, TStructureEdits::TNewBond::WithTool), nullptr);
    EXPECT_EQ(Steps(), 0u) << "the step closes with the gesture";
  }
  ASSERT_EQ(Steps(), 1u);
  TEdAtom* end = PageMolecules(*base.Page())[0]->Atoms().At(1);
  EXPECT_TRUE(Edits().StepCharge(*end, +1));
  EXPECT_EQ(Steps(), 2u);

  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(PageMolecules(*base.Page())[0]->Atoms().At(1)->Charge, 0);
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(base.Page()->ObjectCount(), 0) << "one undo takes back the atom and the bond of the gesture";
}

TEST_F(EditFront, AnEditThatChangesNothingLeavesNoStep) {
  TEdAtom* atom = Edits().PlaceAtom({500, 500});
  ASSERT_NE(atom, nullptr);
  while (Edits().StepCharge(*atom, +1)) {
  }
  const std::size_t steps = Steps();
  EXPECT_FALSE(Edits().StepCharge(*atom, +1));
  EXPECT_EQ(Steps(), steps);
  {
    // Inside a gesture as well, and a gesture of nothing else leaves none either.
    const TEditGesture gesture(Edits());
    EXPECT_FALSE(Edits().StepCharge(*atom, +1));
  }
  EXPECT_EQ(Steps(), steps);
  // A gesture that the tool's change cuts short still closes its step.
  Edits().BeginGesture();
  EXPECT_TRUE(Edits().StepCharge(*atom, -1));
  Edits().CloseStep();
  EXPECT_EQ(Steps(), steps + 1);
  Edits().EndGesture();
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(EditFront, AnEditRepaintsOnceOverWhatItChanged) {
  TEdAtom* atom = Edits().PlaceAtom({500, 500});
  ASSERT_NE(atom, nullptr);
  base.areas.clear();
  ASSERT_TRUE(Edits().StepCharge(*atom, +1));
  ASSERT_EQ(base.areas.size(), 1u);
  const TRect& area = base.areas[0];
  EXPECT_TRUE(area.Contains({atom->LabelRect.Left, atom->LabelRect.Top}));
  EXPECT_TRUE(area.Contains({atom->LabelRect.Right - 1, atom->LabelRect.Bottom - 1})) << "the charged label";
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

TEST_F(EditFront, TheAtomDialogsValuesAndA3DShapeAreOneStepEach) {
  TEdAtom* atom = Edits().PlaceAtom({500, 500});
  ASSERT_NE(atom, nullptr);
  const std::size_t steps = Steps();
  TAtomProperties properties;
  ASSERT_EQ(ReadAtomProperties("auto", "+.", "13", "7a", properties), TAtomPropertiesError::None);
  ASSERT_TRUE(Edits().SetAtomProperties(*atom, properties, false));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(atom->Radical, 1);
  EXPECT_EQ(atom->Charge, 1);
  EXPECT_EQ(atom->MassNumber, 13);
  EXPECT_EQ(atom->NumberText, "7a");
  EXPECT_TRUE(atom->Display.ShowMass);

  TEdMol& mol = *PageMolecules(*base.Page())[0];
  const std::vector<TAtomPoint> tooFew;
  EXPECT_FALSE(Edits().MoveAtomsTo(mol, tooFew));
  EXPECT_EQ(Steps(), steps + 1);
  const std::vector<TAtomPoint> points{{520, 480, 30}};
  ASSERT_TRUE(Edits().MoveAtomsTo(mol, points));
  EXPECT_EQ(Steps(), steps + 2);
  ASSERT_TRUE(base.Undo());
  TEdAtom* back = PageMolecules(*base.Page())[0]->Atoms().At(0);
  EXPECT_FLOAT_EQ(back->Z, 0);
  ASSERT_TRUE(base.Undo());
  back = PageMolecules(*base.Page())[0]->Atoms().At(0);
  EXPECT_EQ(back->Radical, 0);
  EXPECT_EQ(back->MassNumber, kNaturalMass);
}

}  // namespace
}  // namespace ventrolo::test
