// A seeded run of random gestures that mixes the structure tools with the graphic tools of the page handler,
// the two handlers taking turns as the user switches between them. The one history must retrace every
// edit: undoing a step gives back the page's stored bytes from before it, redoing gives those from after.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "document/pages/info_port.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "document/table/table_cell.h"
#include "document/table/table_object.h"
#include "document/table/table_row.h"
#include "editor/core/edit_history.h"
#include "editor/core/editor_ids.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/graphic_tools.h"
#include "editor/modes/mode_factory.h"
#include "editor/modes/modes_fixture.h"
#include "editor/modes/tool_ids.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule_fixture.h"
#include "edmol/settings/editor_state.h"
#include "edmol/settings/mol_pref.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr int kSteps = 250;
#else
constexpr int kSteps = 1200;
#endif
constexpr std::uint32_t kSeeds[] = {5, 11, 80, 99, 101, 103, 123, 2027, 31337};

constexpr std::array kStructureTools{tool::kSingleBond, tool::kDoubleBond, tool::kChain,     tool::kElementO,
                                     tool::kSelect,     tool::kRotate,     tool::kDelete,    tool::kFlip,
                                     tool::kChargePlus, tool::kNumbering,  tool::kWedgeBond, tool::kPolymerBracket};
constexpr std::array kDragTools{kModeLine, kModeArrow,    kModeRect,    kModeRoundRect, kModeEllipse,
                                kModeArc,  kModeBrackets, kModeCallout, kModeTable};
constexpr std::array kCommands{kCmToBack,        kCmToFront,       kCmAlignLeft,      kCmCentreVertically,
                               kCmFlipLeftRight, kCmFlipTopBottom, kCmQuarterTurn,    kCmGroup,
                               kCmToPolygons,    kCmJoinLines,     kCmDeleteSelection};

class MixedGestures : public ModesPage, public ::testing::WithParamInterface<std::uint32_t> {
 protected:
  MixedGestures() {
    auto owned = std::make_unique<TDrawLocalHandler>(base);
    graphics = owned.get();
    base.AddLocalHandler(std::move(owned));
    base.SetLocalHandler(handler);
  }

  TPoint AnyPoint() {
    std::uniform_int_distribution<int> place(300, 2400);
    return {place(random_), place(random_)};
  }
  /// The middle of some object of the page, or anywhere on an empty page.
  TPoint OnAnObject() {
    TPicture& page = *base.Page();
    if (page.ObjectCount() == 0) return AnyPoint();
    std::uniform_int_distribution<std::int32_t> pick(0, page.ObjectCount() - 1);
    const TRect r = page.GetObject(pick(random_))->GetBoundsRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  template <typename Array>
  auto Pick(const Array& values) {
    return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random_)];
  }

  void StructureGesture() {
    if (base.Current() != handler) base.SetLocalHandler(handler);
    Choose(Pick(kStructureTools));
    const TPoint from = random_() % 2 == 0 ? OnAnObject() : AnyPoint();
    if (random_() % 3 == 0) {
      Click(from);
    } else {
      Drag(from, {from.X + 60 + static_cast<std::int32_t>(random_() % 200), from.Y + 40});
    }
  }

  void GraphicGesture() {
    if (base.Current() != graphics) base.SetLocalHandler(graphics);
    switch (random_() % 4) {
      case 0: {
        ASSERT_TRUE(ChooseGraphicTool(*graphics, Pick(kDragTools)));
        const TPoint from = AnyPoint();
        Drag(from, {from.X + 200 + static_cast<std::int32_t>(random_() % 300), from.Y + 150});
        break;
      }
      case 1:
        ASSERT_TRUE(ChooseGraphicTool(*graphics, kModeSelect));
        Drag(OnAnObject(), AnyPoint(), random_() % 4 == 0 ? kWithControl : kNoKeys);
        break;
      case 2:
        ASSERT_TRUE(ChooseGraphicTool(*graphics, kModeSelect));
        Drag(AnyPoint(), AnyPoint());
        break;
      default:
        ASSERT_TRUE(ChooseGraphicTool(*graphics, kModeSelect));
        Click(OnAnObject());
        base.Command(Pick(kCommands));
        break;
    }
  }

  /// The page's stored bytes, with every bond drawn first: a bond keeps the segment it was last drawn with,
  /// which no window here draws, and which the page copies of the history keep as they found it. The
  /// structures in groups and in table cells are drawn too.
  std::string Bytes() {
    TGraphInfoPort port(base.Page()->Resolution());
    for (TGraphObject* object : base.Page()->Objects()) DrawBonds(*object, port);
    return StorePicture(*base.Page());
  }
  static void DrawBonds(TGraphObject& object, TGraphInfoPort& port) {
    if (auto* mol = dynamic_cast<TEdMol*>(&object)) {
      // As a paint draws them.
      mol->RebuildNeighbours();
      mol->ComputeBondEnds(false);
      for (TEdBond* bond : mol->Bonds()) bond->ComputeBondLines(port, false, false);
    } else if (auto* table = dynamic_cast<TTableObject*>(&object)) {
      for (TTableRow* row : table->Rows)
        for (TTableCell* cell : row->Cells) DrawBonds(*cell, port);
    } else if (auto* group = dynamic_cast<TDrawGroup*>(&object)) {
      for (TGraphObject* member : group->Members) DrawBonds(*member, port);
    }
  }

  TDrawLocalHandler* graphics = nullptr;
  std::mt19937 random_{GetParam()};
};

TEST_P(MixedGestures, UndoAndRedoRetraceEveryEditOfEitherKind) {
  TMolPref& pref = GetMolPref();
  const TMolPref saved = pref;
  pref.IdleBondCrossings = true;
  // Each entry: the page's bytes after the edit that the history holds at that depth.
  std::vector<std::string> done{Bytes()};
  std::vector<std::string> undone;
  for (int step = 0; step < kSteps; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    const std::uint32_t action = random_() % 10;
    if (action < 6) {
      const TUndoAction* latest = base.History().NextUndo();
      const std::size_t redoable = base.History().RedoCount();
      if (action < 3) {
        StructureGesture();
      } else {
        GraphicGesture();
      }
      Idle();
      if (base.History().NextUndo() != latest) {
        done.push_back(Bytes());
        undone.clear();
      } else {
        // Nothing recorded, or the edit joined the latest step (a move into a table): either way the latest
        // step now ends where the page is.
        done.back() = Bytes();
        if (base.History().RedoCount() != redoable) undone.clear();
      }
      // The history keeps its latest steps only.
      while (done.size() > base.History().UndoCount() + 1) done.erase(done.begin());
    } else if (action < 8) {
      if (done.size() < 2) continue;
      ASSERT_TRUE(base.Undo());
      Idle();
      undone.push_back(done.back());
      done.pop_back();
      ASSERT_EQ(Bytes(), done.back()) << "undo";
    } else {
      if (undone.empty()) continue;
      ASSERT_TRUE(base.Redo());
      Idle();
      done.push_back(undone.back());
      undone.pop_back();
      ASSERT_EQ(Bytes(), done.back()) << "redo";
    }
    // Keep the page from growing without end.
    if (base.Page()->ObjectCount() > 60) {
      base.History().Clear();
      while (base.Page()->ObjectCount() > 0) base.Page()->FreeObjectAt(0);
      base.BroadcastObjectsDeleted();
      done = {Bytes()};
      undone.clear();
    }
  }
  EditorState().CurrentElement = nullptr;
  pref = saved;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MixedGestures, ::testing::ValuesIn(kSeeds));

}  // namespace
}  // namespace ventrolo::test
