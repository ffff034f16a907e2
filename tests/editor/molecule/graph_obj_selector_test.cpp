// The selection of graphic objects beside the structures.
#include "editor/molecule/graph_obj_selector.h"

#include <gtest/gtest.h>

#include "document/shapes/basic_shapes.h"
#include "document/shapes/brackets.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/mol_pref.h"
#include "structure_fixture.h"

namespace ventrolo::test {
namespace {

class RecordingHost : public TSelectorHost {
 public:
  explicit RecordingHost(TPicture& page) : page_(page) {}
  TPicture* SelectorPage() const override { return &page_; }
  std::int32_t SelectorTolerance() const override { return 3; }
  void DrawSelectionHandles(const TGraphObject& /*object*/) override { ++handles; }
  void DrawLinkHighlight(const TGraphObject& /*object*/) override { ++highlights; }
  void DrawAtomFrame(const TEdAtom& /*atom*/) override { ++frames; }
  void SelectedObjectsDeleted() override { ++deletedNotices; }

  int handles = 0;
  int highlights = 0;
  int frames = 0;
  int deletedNotices = 0;

 private:
  TPicture& page_;
};

class GraphObjSelectorTest : public StructurePage {
 protected:
  TGraphObject* AddRect(float left, float top, float right, float bottom) {
    return page->Insert(std::make_unique<TDrawRect>(page.get(), left, top, right, bottom, &pen, &brush));
  }
  TGraphObject* AddBracket(const sys::TGUID& id, bool side) {
    auto bracket = std::make_unique<TDrawOneBracket>(kBracketSquareOne, page.get(), &pen, &brush, side, id);
    bracket->SetFromTwoPoints({100, 100}, {100, 400});
    return page->Insert(std::move(bracket));
  }

  const TPenStyle pen{TGrPenInfo{4, kPenSolid, 0}};
  const TBrushStyle brush{TGrBrushInfo{kBrushSolid, 0xFF}};
  RecordingHost host{*page};
  TGraphObjSelector selector{host};
};

TEST_F(GraphObjSelectorTest, HoldsAnObjectOnceAndNothingWhileTheOptionIsOff) {
  TGraphObject* rect = AddRect(10, 10, 100, 100);
  selector.Select(rect);
  selector.Select(rect);
  EXPECT_EQ(selector.Count(), 1);
  EXPECT_FALSE(selector.IsEmpty());

  GetMolPref().GraphicSelectionOn = false;
  EXPECT_TRUE(selector.IsEmpty());
  selector.Deselect(rect);
  TRect area;
  ResetBounds(area);
  selector.DeleteSelected(area);
  GetMolPref().GraphicSelectionOn = true;
  EXPECT_EQ(page->ObjectCount(), 1);
  EXPECT_EQ(selector.Count(), 1);
}

TEST_F(GraphObjSelectorTest, DeletingOneBracketHalfTakesThePairAndItsLinksFromEveryAtom) {
  const sys::TGUID id = sys::NewGUID();
  auto chain = Chain(3, 400, 400);
  for (TEdAtom* atom : chain) atom->AddLink(id);
  TGraphObject* first = AddBracket(id, true);
  AddBracket(id, false);
  AddRect(600, 600, 700, 700);
  selector.Select(first);
  TRect area;
  ResetBounds(area);
  selector.DeleteSelected(area);
  EXPECT_EQ(page->ObjectCount(), 2);
  for (TEdAtom* atom : chain) EXPECT_FALSE(atom->HasLink(id));
  EXPECT_TRUE(selector.IsEmpty());
  EXPECT_EQ(host.deletedNotices, 1);
  EXPECT_FALSE(area.IsEmpty());
}

TEST_F(GraphObjSelectorTest, ARubberBandTakesBackWhatItNoLongerCoversAndLeavesParkedObjects) {
  TGraphObject* rect = AddRect(10, 10, 100, 100);
  TGraphObject* parked = AddRect(20, 20, 50, 50);
  selector.Select(parked);
  selector.BeginSetAside();
  selector.SetAside(parked, TSetAsideDirection::Park);
  EXPECT_FALSE(selector.Holds(parked));

  selector.BeginRubberBand();
  const TRect wide{0, 0, 200, 200};
  const TRect narrow{150, 150, 200, 200};
  selector.RubberBandTest(*rect, wide, nullptr);
  selector.RubberBandTest(*parked, wide, nullptr);
  EXPECT_TRUE(selector.Holds(rect));
  EXPECT_FALSE(selector.Holds(parked));
  selector.RubberBandTest(*rect, narrow, nullptr);
  EXPECT_FALSE(selector.Holds(rect));
  selector.EndRubberBand();
  EXPECT_EQ(host.handles, 1) << "the changed object's marks are redrawn once";

  selector.SetAside(parked, TSetAsideDirection::Restore);
  EXPECT_TRUE(selector.Holds(parked));
}

TEST_F(GraphObjSelectorTest, HandlesAreNumberedClockwiseFromTheTopLeft) {
  TGraphObject* rect = AddRect(100, 100, 300, 200);
  selector.Select(rect);
  const TRect bounds = rect->GetBoundsRect();
  const std::int32_t grow = 2 * host.SelectorTolerance();
  struct Case {
    TPoint point;
    TSelectorHandle handle;
  };
  const std::int32_t left = bounds.Left - grow;
  const std::int32_t right = bounds.Right + grow;
  const std::int32_t top = bounds.Top - grow;
  const std::int32_t bottom = bounds.Bottom + grow;
  const std::int32_t midX = left + (right - left) / 2;
  const std::int32_t midY = top + (bottom - top) / 2;
  for (const Case& c :
       {Case{{left, top}, TSelectorHandle::TopLeft}, Case{{midX, top}, TSelectorHandle::TopMiddle},
        Case{{right, top}, TSelectorHandle::TopRight}, Case{{right, midY}, TSelectorHandle::RightMiddle},
        Case{{right, bottom}, TSelectorHandle::BottomRight}, Case{{midX, bottom}, TSelectorHandle::BottomMiddle},
        Case{{left, bottom}, TSelectorHandle::BottomLeft}, Case{{left, midY}, TSelectorHandle::LeftMiddle},
        Case{{midX, midY}, TSelectorHandle::None},
        Case{{left, midY + host.SelectorTolerance()}, TSelectorHandle::None}}) {
    TGraphObject* hit = nullptr;
    EXPECT_EQ(selector.HitHandle(c.point, hit), c.handle) << c.point.X << "," << c.point.Y;
    EXPECT_EQ(hit, c.handle == TSelectorHandle::None ? nullptr : rect);
  }
}

TEST_F(GraphObjSelectorTest, TheCurrentBracketHighlightsItsPartnerAndLinkedAtomsWithoutFlicker) {
  const sys::TGUID id = sys::NewGUID();
  auto chain = Chain(2, 400, 400);
  chain[0]->AddLink(id);
  TGraphObject* first = AddBracket(id, true);
  AddBracket(id, false);
  selector.SetCurrentBracket(first);
  EXPECT_EQ(selector.LinkedAtoms().size(), 1u);
  EXPECT_EQ(selector.LinkedObjects().size(), 1u);
  EXPECT_EQ(host.highlights, 2);
  EXPECT_EQ(host.frames, 1);
  selector.SetCurrentBracket(first);
  EXPECT_EQ(host.highlights, 2);
  selector.Forget(first);
  EXPECT_EQ(selector.CurrentBracket(), nullptr);
}

TEST_F(GraphObjSelectorTest, IndexesRestoreTheSelectionAndSkipWhatIsGone) {
  TGraphObject* a = AddRect(10, 10, 20, 20);
  AddRect(30, 30, 40, 40);
  TGraphObject* c = AddRect(50, 50, 60, 60);
  selector.Select(c);
  selector.Select(a);
  const std::vector<std::int32_t> indexes = selector.SaveIndexes();
  EXPECT_EQ(indexes, (std::vector<std::int32_t>{2, 0}));
  selector.Clear();
  selector.RestoreIndexes({2, 0, 7, -1});
  EXPECT_EQ(selector.Count(), 2);
  EXPECT_TRUE(selector.Holds(a));
  EXPECT_TRUE(selector.Holds(c));
}

}  // namespace
}  // namespace ventrolo::test
