// A seeded run of random gestures that mixes the structure tools with the graphic tools and commands on one
// page and one history. Every step that made an edit is remembered with the stored bytes of the page's
// objects; undos and redos in between must give back exactly the page before and after that step.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "base/mem_stream.h"
#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "editor/core/edit_history.h"
#include "editor/core/editor_ids.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/graphic_tools.h"
#include "editor/modes/mode_factory.h"
#include "editor/modes/modes_fixture.h"
#include "editor/modes/tool_ids.h"
#include "edmol/settings/editor_state.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo::test {
namespace {

// Under the sanitizers a gesture costs some thirty times as much; a short run still mixes every tool.
#ifdef __SANITIZE_ADDRESS__
constexpr int kSteps = 200;
#else
constexpr int kSteps = 500;
#endif
constexpr std::array<std::uint32_t, 3> kSeeds{20261229, 11, 4242};
/// The graphic handler's id among the local handlers; the structure handler has 1.
constexpr std::uint16_t kGraphicsId = 2;
constexpr std::int32_t kSmallest = 300;
constexpr std::int32_t kLargest = 2400;

constexpr std::array kStructureTools{
    tool::kSingleBond, tool::kDoubleBond, tool::kChain,      tool::kElementO, tool::kElementN,
    tool::kSelect,     tool::kRotate,     tool::kChargePlus, tool::kFlip,     tool::kLasso,
    tool::kScale,      tool::kRadical,    tool::kWedgeBond,  tool::kHashBond,
};
constexpr std::array kShapeTools{kModeLine, kModeArrow,    kModeRect,    kModeRoundRect, kModeEllipse,
                                 kModeArc,  kModeBrackets, kModeCallout, kModeTable};
constexpr std::array kGraphicCommands{
    kCmAlignLeft,        kCmAlignTop,      kCmCentreHorizontally,
    kCmCentreVertically, kCmFlipLeftRight, kCmFlipTopBottom,
    kCmQuarterTurn,      kCmGroup,         kCmGroup,
    kCmToFront,          kCmToBack,        kCmDeleteSelection,
    kCmToPolygons,       kCmJoinLines,     kCmFitPrintableWidth,
};

class MixedGestures : public ModesPage, public ::testing::WithParamInterface<std::uint32_t> {
 protected:
  MixedGestures() {
    // The structure tools keep to structures here and leave graphic objects to the graphic tools.
    GetMolPref().GraphicSelectionOn = false;
    auto owned = std::make_unique<TDrawLocalHandler>(base);
    graphics = owned.get();
    graphics->Id = kGraphicsId;
    base.AddLocalHandler(std::move(owned));
  }
  ~MixedGestures() override {
    EditorState().CurrentElement = nullptr;
    GetMolPref() = savedPref;
  }

  /// The page after the idle recalculation has run out: the stored record of every object, with each drawn
  /// molecule held by its atoms and bonds as the structure run holds it (its record also keeps the editing
  /// state of its atoms and bonds).
  struct TStored {
    std::vector<std::string> objects;
    std::string structures;
    bool operator==(const TStored&) const = default;
  };
  TStored Stored() {
    Idle();
    TStored stored;
    for (const TGraphObject* object : base.Page()->Objects()) {
      TMemStream record;
      if (object->Kind != kGraphEdMol) WriteGraphObject(record, object);
      stored.objects.push_back(record.ToString());
    }
    stored.structures = Snapshot();
    return stored;
  }
  /// Where two pages part, for the failure message.
  static std::string Difference(const TStored& got, const TStored& expected) {
    if (got.objects.size() != expected.objects.size())
      return std::to_string(got.objects.size()) + " objects instead of " + std::to_string(expected.objects.size());
    for (std::size_t i = 0; i < got.objects.size(); ++i) {
      if (got.objects[i] != expected.objects[i])
        return "object " + std::to_string(i) + " of kind " + std::to_string(int{std::uint8_t(got.objects[i][0])}) +
               " differs";
    }
    return "the structures differ:\n" + got.structures + "instead of\n" + expected.structures;
  }

  std::int32_t Coordinate() { return std::uniform_int_distribution<std::int32_t>(kSmallest, kLargest)(random); }
  TPoint AnyPoint() { return {Coordinate(), Coordinate()}; }
  /// The middle of some object of the page half of the time, anywhere otherwise.
  TPoint SomePoint() {
    const TPicture& page = *base.Page();
    if (page.ObjectCount() == 0 || random() % 2 == 0) return AnyPoint();
    const TRect r = page.GetObject(static_cast<std::int32_t>(random() % page.ObjectCount()))->GetBoundsRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  template <typename T, std::size_t N>
  T Pick(const std::array<T, N>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
  }

  void UseStructures(std::int32_t tool) {
    gesture = "structure tool " + std::to_string(tool);
    base.SetLocalHandler(handler);
    Choose(tool);
  }
  void UseGraphics(std::int32_t tool) {
    gesture = "graphic tool " + std::to_string(tool);
    base.SetLocalHandler(graphics);
    ASSERT_TRUE(ChooseGraphicTool(*graphics, tool)) << tool;
  }
  void TypeText(std::string_view text) {
    for (const char c : text) {
      base.KeyDown(static_cast<std::uint16_t>(c), 0);
      base.KeyChar(static_cast<std::uint16_t>(c), 0);
      base.KeyUp(static_cast<std::uint16_t>(c), 0);
    }
  }

  void Gesture() {
    switch (random() % 12) {
      case 0:
      case 1:
      case 2:
        UseStructures(Pick(kStructureTools));
        if (random() % 3 == 0) {
          Click(SomePoint());
        } else {
          Drag(SomePoint(), SomePoint(), random() % 5 == 0 ? kKeysShift : 0);
        }
        break;
      case 3:
      case 4: {
        UseGraphics(Pick(kShapeTools));
        const TPoint from = AnyPoint();
        Drag(from, {from.X + 150 + static_cast<std::int32_t>(random() % 400),
                    from.Y + 100 + static_cast<std::int32_t>(random() % 300)});
        break;
      }
      case 5:
        UseGraphics(kModePolygon);
        Click(AnyPoint());
        Click(AnyPoint());
        Click(AnyPoint());
        base.LeftDoubleClick(AnyPoint(), kKeysLeftButton);
        break;
      case 6:
        UseGraphics(kModeText);
        Click(AnyPoint());
        TypeText(random() % 2 == 0 ? "H2O" : "NaCl");
        UseGraphics(kModeSelect);
        break;
      case 7:
      case 8: {
        // Select with the graphic tool, structures among the objects, and move or duplicate (Ctrl).
        UseGraphics(kModeSelect);
        const TPoint at = SomePoint();
        Click(at, random() % 3 == 0 ? kKeysShift : 0);
        if (random() % 2 == 0) Drag(at, AnyPoint(), random() % 3 == 0 ? kKeysControl : 0);
        break;
      }
      case 9:
        UseGraphics(kModeSelect);
        Drag(AnyPoint(), AnyPoint());
        break;
      default: {
        if (base.Current() != graphics) UseGraphics(kModeSelect);
        const std::int32_t command = Pick(kGraphicCommands);
        gesture = "command " + std::to_string(command);
        base.Command(command);
        break;
      }
    }
  }

  const TMolPref savedPref = GetMolPref();
  TDrawLocalHandler* graphics = nullptr;
  /// What the last gesture did, for the messages.
  std::string gesture;
  std::mt19937 random{GetParam()};
};

TEST_P(MixedGestures, UndoAndRedoGiveBackThePageBytesOfEveryStep) {
  std::vector<TStored> done{Stored()};
  std::vector<TStored> undone;
  // What made each remembered step, beside the bytes after it.
  std::vector<std::string> doneBy{""};
  std::vector<std::string> undoneBy;
  for (int step = 0; step < kSteps; ++step) {
    const auto action = random() % 10;
    if (action < 6) {
      const TUndoAction* latest = base.History().NextUndo();
      const std::size_t count = base.History().UndoCount();
      Gesture();
      TStored after = Stored();
      if (base.History().NextUndo() != latest || base.History().UndoCount() != count) {
        done.push_back(std::move(after));
        doneBy.push_back(gesture);
        undone.clear();
        undoneBy.clear();
        if (done.size() > kHistoryLimit + 1) {
          done.erase(done.begin());
          doneBy.erase(doneBy.begin());
        }
      } else {
        ASSERT_TRUE(after == done.back())
            << "step " << step << ": " << gesture
            << " changed the page without an undo step: " << Difference(after, done.back());
      }
    } else if (action < 8) {
      if (done.size() < 2) continue;
      ASSERT_TRUE(base.Undo()) << "step " << step;
      undone.push_back(done.back());
      undoneBy.push_back(doneBy.back());
      done.pop_back();
      doneBy.pop_back();
      const TStored now = Stored();
      ASSERT_TRUE(now == done.back()) << "step " << step << ": undo of " << undoneBy.back() << ": "
                                      << Difference(now, done.back());
    } else {
      if (undone.empty()) continue;
      ASSERT_TRUE(base.Redo()) << "step " << step;
      done.push_back(undone.back());
      doneBy.push_back(undoneBy.back());
      undone.pop_back();
      undoneBy.pop_back();
      const TStored now = Stored();
      ASSERT_TRUE(now == done.back()) << "step " << step << ": redo of " << doneBy.back() << ": "
                                      << Difference(now, done.back());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MixedGestures, ::testing::ValuesIn(kSeeds));

}  // namespace
}  // namespace ventrolo::test
