// A seeded run of random gestures with every tool. After each round the history is undone to its start and
// redone to its end, and the page must show what it showed then.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>

#include "base/numbers.h"
#include "document/pages/picture.h"
#include "editor/core/editor_ids.h"
#include "editor/modes/click_tools.h"
#include "editor/modes/mode_factory.h"
#include "editor/modes/modes_fixture.h"
#include "editor/modes/tool_ids.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"
#include "edmol/settings/mol_pref.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {
namespace {

// Under the sanitizers a gesture costs some thirty times as much; a few rounds still walk every tool.
#ifdef __SANITIZE_ADDRESS__
constexpr int kRounds = 4;
#else
constexpr int kRounds = 75;
#endif
/// Fewer actions than the history keeps, so that a round can be undone to its start.
constexpr int kGesturesPerRound = 40;
constexpr std::uint32_t kSeed = 20261228;
/// Another seed may be chosen for a longer search: VENTROLO_GESTURE_SEED=7 test_editor_modes.
constexpr const char* kSeedVariable = "VENTROLO_GESTURE_SEED";

std::uint32_t ChosenSeed() {
  const char* chosen = std::getenv(kSeedVariable);
  if (chosen == nullptr || *chosen == '\0') return kSeed;
  return static_cast<std::uint32_t>(std::strtoul(chosen, nullptr, 10));
}

constexpr std::array kTools{
    tool::kSingleBond,     tool::kDoubleBond, tool::kTripleBond,     tool::kWedgeBond,    tool::kHashBond,
    tool::kChain,          tool::kElementO,   tool::kElementN,       tool::kAromaticBond, tool::kHollowWedgeBond,
    tool::kSelect,         tool::kLasso,      tool::kRotate,         tool::kScale,        tool::kRotate3D,
    tool::kDelete,         tool::kFlip,       tool::kChargePlus,     tool::kChargeMinus,  tool::kRadical,
    tool::kNumbering,      tool::kQueryAtom,  tool::kQueryBondRing,  tool::kMarkush,      tool::kDelocalization,
    tool::kPolymerBracket, tool::kMonomer,    tool::kChooseTemplate, tool::kTemplate,     tool::kLabel,
};

class RandomGestures : public ModesPage {
 protected:
  /// A point on an atom of the page half of the time, anywhere in the drawing area otherwise.
  TPoint SomePoint() {
    std::uniform_int_distribution<int> coin(0, 1);
    if (coin(random_) == 0) {
      std::vector<TPoint> atoms;
      for (const TEdMol* mol : Molecules())
        for (const TEdAtom* atom : mol->Atoms()) atoms.push_back(RPointToPoint(atom->Position()));
      if (!atoms.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, atoms.size() - 1);
        return atoms[pick(random_)];
      }
    }
    std::uniform_int_distribution<int> place(300, 1500);
    return {place(random_), place(random_)};
  }

  void ChooseSome() {
    std::uniform_int_distribution<std::size_t> pick(0, kTools.size() - 1);
    const std::int32_t chosen = kTools[pick(random_)];
    if (chosen == tool::kTemplate) {
      std::uniform_int_distribution<int> ring(0, 1);
      ASSERT_TRUE(ChooseTemplateTool(*handler, ring(random_) == 0 ? "BENZENE" : "RING5"));
    } else if (chosen == tool::kLabel) {
      // Every other group label is drawn out, so that undo meets merged groups as well.
      handler->SetTool(chosen, std::make_unique<TLabelToolHandler>(
                                   *handler,
                                   [](std::string& text) {
                                     text = text == "OMe" ? "Cl" : "OMe";
                                     return true;
                                   },
                                   [expand = false](std::string_view) mutable { return expand = !expand; }));
    } else {
      Choose(chosen);
    }
  }

  void SomeGesture() {
    std::uniform_int_distribution<int> kind(0, 9);
    const int gesture = kind(random_);
    const TPointerState keys = gesture == 9 ? kWithShift : gesture == 8 ? kWithControl : kNoKeys;
    if (gesture < 4) {
      Click(SomePoint(), keys);
    } else if (gesture < 7) {
      Drag(SomePoint(), SomePoint(), keys);
    } else {
      base.PointerMove(SomePoint(), {});
      std::uniform_int_distribution<int> key(0, 3);
      const std::array<std::uint16_t, 4> keysToPress{kVkTab, kVkRight, kVkShift, kVkDown};
      Key(keysToPress[static_cast<std::size_t>(key(random_))]);
    }
  }

  std::mt19937 random_{ChosenSeed()};
};

TEST_F(RandomGestures, EveryRoundUndoesToItsStartAndRedoesToItsEnd) {
  // With bond crossings on, so that crossings between molecules meet the history's kept copies.
  TMolPref& pref = GetMolPref();
  const TMolPref saved = pref;
  pref.IdleBondCrossings = true;
  pref.ShowCrossings = true;
  for (int round = 0; round < kRounds; ++round) {
    base.History().Clear();
    Idle();
    const std::string start = Snapshot();
    for (int i = 0; i < kGesturesPerRound; ++i) {
      if (i % 5 == 0) ChooseSome();
      SomeGesture();
      if (i % 3 == 0) Idle();
    }
    Choose(tool::kSelect);
    Idle();
    const std::string end = Snapshot();
    while (base.History().CanUndo()) ASSERT_TRUE(base.Undo());
    Idle();
    ASSERT_EQ(Snapshot(), start) << "round " << round;
    while (base.History().CanRedo()) ASSERT_TRUE(base.Redo());
    Idle();
    ASSERT_EQ(Snapshot(), end) << "round " << round;
    // Keep the page from growing without end.
    if (AtomCount() > 400) {
      base.History().Clear();
      while (!Molecules().empty()) base.Page()->FreeObject(Molecules().front());
      base.BroadcastObjectsDeleted();
    }
  }
  EditorState().CurrentElement = nullptr;
  pref = saved;
}

}  // namespace
}  // namespace ventrolo::test
