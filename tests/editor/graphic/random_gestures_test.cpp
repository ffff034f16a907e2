// A seeded run of random drawing gestures, commands, undos and redos, held against a mirror of the
// history: every undo brings back the page as it was before the edit, every redo as it was after.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/pages/picture.h"
#include "editor/core/edit_history.h"
#include "editor/core/editor_ids.h"
#include "editor/graphic/graphic_ids.h"
#include "graphic_fixture.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {

namespace {

constexpr int kSteps = 400;
constexpr unsigned kSeeds[] = {1, 7, 2026};

class RandomGesturesTest : public GraphicPage, public ::testing::WithParamInterface<unsigned> {
 protected:
  TPoint AnyPoint() {
    std::uniform_int_distribution<std::int32_t> coordinate(100, 3000);
    return {coordinate(random), coordinate(random)};
  }
  /// A point on an object of the page, or anywhere when the page is empty.
  TPoint OnAnObject() {
    if (Page().ObjectCount() == 0) return AnyPoint();
    std::uniform_int_distribution<std::int32_t> pick(0, Page().ObjectCount() - 1);
    const TRect r = Page().GetObject(pick(random))->GetBoundsRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }

  void Gesture() {
    static constexpr std::int32_t kDragTools[] = {kModeLine, kModeArrow,    kModeRect,    kModeRoundRect, kModeEllipse,
                                                  kModeArc,  kModeBrackets, kModeCallout, kModeTable};
    static constexpr std::int32_t kCommands[] = {
        kCmToBack,        kCmToFront,         kCmAlignLeft,        kCmAlignTop, kCmCentreVertically,
        kCmFlipLeftRight, kCmFlipTopBottom,   kCmQuarterTurn,      kCmGroup,    kCmToPolygons,
        kCmJoinLines,     kCmDeleteSelection, kCmFitPrintableWidth};
    std::uniform_int_distribution<int> kind(0, 9);
    switch (kind(random)) {
      case 0:
      case 1: {
        Choose(kDragTools[std::uniform_int_distribution<std::size_t>(0, std::size(kDragTools) - 1)(random)]);
        const TPoint from = AnyPoint();
        Drag(from, {from.X + 200 + static_cast<std::int32_t>(random() % 400),
                    from.Y + 100 + static_cast<std::int32_t>(random() % 300)});
        break;
      }
      case 2:
        Choose(kModePolygon);
        Click(AnyPoint());
        Click(AnyPoint());
        DoubleClick(AnyPoint());
        break;
      case 3:
        TypeNewText(AnyPoint(), "NaCl");
        Choose(kModeSelect);
        break;
      case 4:
      case 5: {
        Choose(kModeSelect);
        const TPoint at = OnAnObject();
        Click(at, random() % 2 == 0 ? kWithShift : kNoKeys);
        const TPoint to = AnyPoint();
        Drag(at, to, random() % 4 == 0 ? kWithControl : kNoKeys);
        break;
      }
      case 6:
        Choose(kModeSelect);
        Drag(AnyPoint(), AnyPoint());
        break;
      default:
        Command(kCommands[std::uniform_int_distribution<std::size_t>(0, std::size(kCommands) - 1)(random)]);
        break;
    }
  }

  std::mt19937 random{GetParam()};
};

}  // namespace

TEST_P(RandomGesturesTest, UndoAndRedoRetraceEveryEdit) {
  std::vector<std::string> done{Snapshot()};
  std::vector<std::string> undone;
  for (int step = 0; step < kSteps; ++step) {
    const int action = static_cast<int>(random() % 10);
    if (action < 6) {
      const TUndoAction* latest = base.History().NextUndo();
      const std::size_t count = base.History().UndoCount();
      Gesture();
      if (base.History().NextUndo() != latest || base.History().UndoCount() != count) {
        done.push_back(Snapshot());
        undone.clear();
        if (done.size() > kHistoryLimit + 1) done.erase(done.begin());
      } else {
        ASSERT_EQ(Snapshot(), done.back()) << "step " << step << ": the page changed without an undo step";
      }
    } else if (action < 8) {
      if (done.size() < 2) {
        EXPECT_FALSE(base.Undo());
        continue;
      }
      ASSERT_TRUE(base.Undo()) << "step " << step;
      undone.push_back(done.back());
      done.pop_back();
      ASSERT_EQ(Snapshot(), done.back()) << "step " << step << ": undo";
    } else {
      if (undone.empty()) {
        EXPECT_FALSE(base.Redo());
        continue;
      }
      ASSERT_TRUE(base.Redo()) << "step " << step;
      done.push_back(undone.back());
      undone.pop_back();
      ASSERT_EQ(Snapshot(), done.back()) << "step " << step << ": redo";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomGesturesTest, ::testing::ValuesIn(kSeeds));

}  // namespace ventrolo::test
