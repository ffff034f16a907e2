// Every public edit call of the molecule handler and its edit front records its own step: whatever one of
// them changes on the page, Undo gives back the page's stored bytes from before it and Redo those from after.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "editor/core/edit_history.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/graphic_tools.h"
#include "editor/modes/modes_fixture.h"
#include "editor/modes/tool_ids.h"
#include "editor/molecule/page_molecules.h"
#include "editor/molecule/structure_edits.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule_fixture.h"

namespace ventrolo::test {
namespace {

class RecordedEdits : public ModesPage {
 public:
  RecordedEdits() {
    Choose(tool::kSelect);
    AddRing(*base.Page(), 6, 1000, 1000);
    AddChain(*base.Page(), 4, 2000, 1000);
    const TPenStyle pen{TGrPenInfo{4, kPenSolid, 0}};
    const TBrushStyle brush{TGrBrushInfo{kBrushSolid, 0xFF}};
    base.Page()->Insert(std::make_unique<TDrawRect>(base.Page(), 600, 1600, 900, 1800, &pen, &brush));
    Ring()->IncludeStateInAll(kStateSelected);
  }
  TEdMol* Ring() const { return PageMolecules(*base.Page())[0]; }
  TEdMol* Chain() const { return PageMolecules(*base.Page())[1]; }
  TEdAtom* ChainEnd() const { return Chain()->Atoms().At(3); }
  TStructureEdits& Edits() const { return handler->Edits(); }
  TMolLocalHandler& Handler() const { return *handler; }
};

struct TEditCase {
  const char* name;
  std::function<void(RecordedEdits&)> edit;
};

/// Runs each case on the page that the cases before it left: it changes the page, as one step of the
/// history, which Undo and Redo retrace byte for byte. prepare runs before each case, outside its step.
void ExpectEachIsOneRecordedStep(RecordedEdits& t, TGrBaseHandler& base, const std::vector<TEditCase>& cases,
                                 const std::function<void()>& prepare) {
  for (const TEditCase& c : cases) {
    SCOPED_TRACE(c.name);
    prepare();
    const std::size_t steps = base.History().UndoCount();
    const std::string before = StorePicture(*base.Page());
    c.edit(t);
    const std::string after = StorePicture(*base.Page());
    ASSERT_TRUE(after != before) << "the case changes the page";
    ASSERT_EQ(base.History().UndoCount(), steps + 1) << "one step of its own";
    ASSERT_TRUE(base.Undo());
    EXPECT_TRUE(StorePicture(*base.Page()) == before) << "Undo gives back the page from before";
    ASSERT_TRUE(base.Redo());
    EXPECT_TRUE(StorePicture(*base.Page()) == after) << "Redo gives back the page from after";
  }
}

TEST_F(RecordedEdits, EveryPublicEditIsOneStepThatUndoAndRedoRetrace) {
  // Each case runs on the page that the cases before it left, so later edits meet earlier changes.
  const std::vector<TEditCase> cases = {
      {"selection moved outside a drag", [](RecordedEdits& t) { t.Edits().MoveSelectionBy(40, -25); }},
      {"selection turned outside a drag",
       [](RecordedEdits& t) {
         t.Edits().TurnSelection({1000, 1000}, 0.5f);
       }},
      {"selection scaled outside a drag",
       [](RecordedEdits& t) {
         t.Edits().ScaleSelection({1.5f, 1.5f}, {-500, -500});
       }},
      {"selection turned in space",
       [](RecordedEdits& t) {
         t.Edits().TurnSelectionInSpace({1000, 1000}, 0.4f, 0.2f);
       }},
      {"selection flipped", [](RecordedEdits& t) { t.Edits().Flip(false); }},
      {"charge stepped", [](RecordedEdits& t) { t.Edits().StepCharge(*t.ChainEnd(), +1); }},
      {"radical", [](RecordedEdits& t) { t.Edits().NextRadical(*t.ChainEnd()); }},
      {"atom text", [](RecordedEdits& t) { t.Edits().SetAtomText(*t.ChainEnd(), "N", nullptr); }},
      {"atom numbered", [](RecordedEdits& t) { t.Edits().ToggleNumber(*t.ChainEnd()); }},
      {"atoms bracketed",
       [](RecordedEdits& t) {
         const std::vector<TEdAtom*> unit{t.Chain()->Atoms().At(1), t.Chain()->Atoms().At(2)};
         t.Edits().Bracket(unit, "n");
       }},
      {"bond drawn to a new atom",
       [](RecordedEdits& t) {
         const TEdAtom& end = *t.ChainEnd();
         t.Edits().DrawBond(*t.ChainEnd(), nullptr, {end.X + 60, end.Y + 30}, TBondTool{.Order = kOrderDouble},
                            TStructureEdits::TNewBond::WithTool);
       }},
      {"bond tool put onto a bond",
       [](RecordedEdits& t) {
         t.Edits().ApplyBondTool(*t.Chain()->Bonds().At(0), TBondTool{.Order = kOrderTriple}, false);
       }},
      {"query atom", [](RecordedEdits& t) { t.Edits().NextQueryAtom(*t.Chain()->Atoms().At(1)); }},
      {"structure cleaned", [](RecordedEdits& t) { t.Edits().Clean(*t.Chain()); }},
      {"page changed as one step",
       [](RecordedEdits& t) { t.Edits().ChangePage([&t] { t.Chain()->Atoms().At(0)->X += 25; }); }},
      {"atom placed",
       [](RecordedEdits& t) {
         t.Edits().PlaceAtom({3000, 1500});
       }},
      {"letter typed onto the hot atom",
       [](RecordedEdits& t) {
         t.Handler().SetHotObject(t.Chain()->Atoms().At(0), nullptr, true);
         t.Handler().TypeElement('S', false);
       }},
      {"hydrogens drawn", [](RecordedEdits& t) { t.Handler().AddHydrogens(false); }},
      {"hydrogens taken back", [](RecordedEdits& t) { t.Handler().RemoveHydrogens(false); }},
      {"text lines added",
       [](RecordedEdits& t) {
         t.Handler().AddTextLines({"C6H12", "84.16"}, {900, 900, 1100, 1100});
       }},
      {"picture pasted",
       [](RecordedEdits& t) {
         TPicture clip(nullptr, 300);
         AddChain(clip, 3, 400, 2400);
         t.Handler().InsertPicture(clip);
       }},
      {"molecule of the page replaced by its copy", [](RecordedEdits& t) { t.Handler().PlaceMoleculeCopy(t.Chain()); }},
      {"selection deleted", [](RecordedEdits& t) { t.Handler().DeleteSelection(); }},
  };
  ExpectEachIsOneRecordedStep(*this, base, cases, [this] {
    handler->Edits().CloseStep();
    // The selection is not part of a step: Undo and Redo may leave it off.
    handler->ClearStates(kStateSelectedOrParked);
    Ring()->IncludeStateInAll(kStateSelected);
  });
}

TEST_F(RecordedEdits, AMoveEndedByAToolChangeLeavesTheNextMoveAStepOfItsOwn) {
  Edits().BeginMove();
  Choose(tool::kRotate);
  const std::size_t steps = base.History().UndoCount();
  const std::string before = StorePicture(*base.Page());
  Ring()->IncludeStateInAll(kStateSelected);
  Edits().MoveSelectionBy(30, 0);
  EXPECT_EQ(base.History().UndoCount(), steps + 1);
  ASSERT_TRUE(base.Undo());
  EXPECT_TRUE(StorePicture(*base.Page()) == before);
}

TEST_F(RecordedEdits, EveryPublicEditOfTheGraphicsIsOneStepThatUndoAndRedoRetrace) {
  TDrawLocalHandler* graphics = AddCurrentDrawHandler(base);
  ASSERT_TRUE(ChooseGraphicTool(*graphics, kModeSelect));
  const std::vector<TEditCase> cases = {
      {"line colour", [graphics](RecordedEdits&) { graphics->SetLineColor(0x00FF00); }},
      {"fill colour", [graphics](RecordedEdits&) { graphics->SetFillColor(0x00FFFF); }},
      {"fill removed", [graphics](RecordedEdits&) { graphics->RemoveFill(); }},
      {"turned by the command", [this](RecordedEdits&) { base.Command(kCmQuarterTurn); }},
      {"objects changed",
       [graphics](RecordedEdits&) {
         graphics->ChangeSelectedObjects([](TGraphObject& object) { object.Move(30, 20); });
       }},
      {"an edit as one step",
       [this, graphics](RecordedEdits&) {
         graphics->EditAsOneStep(kActStyle, [this] { base.Page()->GetObject(2)->Move(-15, 0); });
       }},
      {"picture pasted",
       [graphics](RecordedEdits&) {
         TPicture clip(nullptr, 300);
         const TPenStyle pen{TGrPenInfo{4, kPenSolid, 0}};
         const TBrushStyle brush{TGrBrushInfo{kBrushSolid, 0xFF}};
         clip.Insert(std::make_unique<TDrawRect>(&clip, 100, 100, 200, 150, &pen, &brush));
         graphics->InsertPicture(clip);
       }},
      {"new object placed",
       [this, graphics](RecordedEdits&) {
         const TPenStyle pen{TGrPenInfo{4, kPenSolid, 0}};
         const TBrushStyle brush{TGrBrushInfo{kBrushSolid, 0xFF}};
         graphics->Selector().PlaceNew(std::make_unique<TDrawRect>(base.Page(), 1200, 1600, 1300, 1700, &pen, &brush));
       }},
      {"selection deleted", [graphics](RecordedEdits&) { graphics->DeleteSelection(); }},
  };
  ExpectEachIsOneRecordedStep(*this, base, cases, [this, graphics] {
    TGraphObject* rect = base.Page()->GetObject(2);
    graphics->SetSelection();
    graphics->TakeSelection({rect});
  });
}

/// Typing is an edit of the selection like any other: a run of it is one step, and whatever else the history
/// records or takes back in between ends the run, so the next character opens a step of its own.
TEST_F(RecordedEdits, ARunOfTypingIsOneStepThatAnyOtherStepEnds) {
  TDrawLocalHandler* graphics = AddCurrentDrawHandler(base);
  ASSERT_TRUE(ChooseGraphicTool(*graphics, kModeText));
  const auto type = [this](std::string_view chars) {
    for (const char c : chars) base.KeyChar(static_cast<unsigned char>(c), false);
  };
  const auto typedText = [this]() -> std::string {
    const auto* text = dynamic_cast<const TDrawText*>(base.Page()->GetObject(base.Page()->ObjectCount() - 1));
    return text != nullptr ? text->Text->PlainText() : std::string();
  };
  const std::size_t steps = base.History().UndoCount();
  const std::string empty = StorePicture(*base.Page());
  base.LeftButtonDown({1500, 2400}, kLeftHeld);
  base.LeftButtonUp({1500, 2400}, {});
  type("CH");
  EXPECT_EQ(base.History().UndoCount(), steps + 1) << "the new text and its characters are one step";
  Edits().MoveSelectionBy(10, 0);
  type("4");
  EXPECT_EQ(typedText(), "CH4");
  EXPECT_EQ(base.History().UndoCount(), steps + 3) << "an edit in between ends the run";
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(typedText(), "CH");
  const TRect bounds = base.Page()->GetObject(base.Page()->ObjectCount() - 1)->GetBoundsRect();
  const TPoint inText{(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2};
  base.LeftButtonDown(inText, kLeftHeld);
  base.LeftButtonUp(inText, {});
  type("3");
  EXPECT_EQ(typedText().size(), 3u) << "the 3 went into the text";
  EXPECT_EQ(base.History().UndoCount(), steps + 3) << "an undo in between ends the run too";
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(typedText(), "CH");
  ASSERT_TRUE(base.Undo());
  ASSERT_TRUE(base.Undo());
  EXPECT_TRUE(StorePicture(*base.Page()) == empty) << "three undos take back the whole run";
}

}  // namespace
}  // namespace ventrolo::test
