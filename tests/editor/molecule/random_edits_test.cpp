// A seeded run of random structure edits through the molecule handler: after every step the page's
// molecules are sound, and undoing every step the history holds gives back the page as it was before them,
// redoing gives the later one.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "editor/core/test_handlers.h"
#include "editor/molecule/mode_handler.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/mol_selection.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/in_mol_object.h"
#include "structure_fixture.h"

namespace ventrolo::test {
namespace {

// Under the sanitizers each step costs some thirty times as much; fewer steps still walk every path.
#ifdef __SANITIZE_ADDRESS__
constexpr int kSteps = 700;
#else
constexpr int kSteps = 2500;
#endif
constexpr std::size_t kMostMolecules = 8;

class RandomEdits : public HandlerPage {
 protected:
  RandomEdits() : random(20261228) {}

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

  std::vector<TEdAtom*> AllAtoms() const {
    std::vector<TEdAtom*> atoms;
    for (TEdMol* mol : PageMolecules(*base.Page())) {
      for (TEdAtom* atom : mol->Atoms()) atoms.push_back(atom);
    }
    return atoms;
  }

  void PlaceStructure() {
    TPicture source(nullptr, 300);
    TEdMol drawn(&source);
    const float x = static_cast<float>(100 + Pick(2000));
    const float y = static_cast<float>(100 + Pick(2000));
    const int n = 2 + Pick(5);
    TEdAtom* previous = nullptr;
    TEdAtom* first = nullptr;
    for (int i = 0; i < n; ++i) {
      TEdAtom* atom = AddEdAtom(source, nullptr, &drawn, x + 72.0f * static_cast<float>(i), y + (i % 2) * 41.0f, 0, 1);
      if (previous != nullptr) AddEdSingleBond(previous, atom, 1);
      if (first == nullptr) first = atom;
      previous = atom;
    }
    if (n >= 5 && Pick(2) == 0) AddEdSingleBond(first, previous, 1);
    handler->PutMolecule(nullptr, &drawn, {.Kind = TPlaceSourceKind::Drawn, .Styling = TDrawnStyling::Unchanged});
  }

  void SelectRandomly() {
    handler->ClearStates(kStateSelectedOrParked);
    for (TEdMol* mol : PageMolecules(*base.Page())) {
      for (TEdAtom* atom : mol->Atoms()) {
        if (Pick(4) == 0) atom->IncludeStateWithBonds(kStateSelected);
      }
      for (TEdBond* bond : mol->Bonds()) {
        if (Pick(6) == 0) bond->IncludeState(kStateSelected);
      }
    }
  }

  void DragOntoAnAtom() {
    std::vector<TEdAtom*> atoms = AllAtoms();
    if (atoms.size() < 2) return;
    TEdAtom* moved = atoms[static_cast<std::size_t>(Pick(static_cast<int>(atoms.size())))];
    TEdAtom* onto = atoms[static_cast<std::size_t>(Pick(static_cast<int>(atoms.size())))];
    if (moved == onto) return;
    handler->ClearStates(kStateSelectedOrParked);
    moved->Owner->MarkFragmentsFrom(false, moved);
    for (TEdAtom* atom : moved->Owner->Atoms()) {
      if (atom->Mark(kMarkFragment) != 0) atom->IncludeStateWithBonds(kStateSelected);
    }
    moved->Owner->ClearAtomMark(kMarkFragment);
    if (onto->IsSelected()) {
      handler->ClearStates(kStateSelectedOrParked);
      return;
    }
    handler->Edits().BeginMove();
    handler->Edits().MoveSelectionBy(onto->X - moved->X + 1, onto->Y - moved->Y);
    SnapSelectionToAtoms(*base.Page(), *base.Page(), true, nullptr, handler->FuseCandidates());
    handler->Edits().EndMove(false);
  }

  void GrowFromAnAtom() {
    std::vector<TEdAtom*> atoms = AllAtoms();
    if (atoms.empty()) return;
    TEdAtom* atom = atoms[static_cast<std::size_t>(Pick(static_cast<int>(atoms.size())))];
    handler->Edits().ClickOnAtom(*atom, TBondTool{}, TStructureEdits::TNewBond::AsGrown);
  }

  /// The page as a chemist sees it: per molecule its atoms' positions and its bonds' orders and ends.
  std::string Snapshot() const {
    std::ostringstream out;
    for (const TEdMol* mol : PageMolecules(*base.Page())) {
      std::vector<std::string> atoms;
      for (const TEdAtom* atom : mol->Atoms()) {
        atoms.push_back(std::to_string(TrueRound(atom->X)) + "," + std::to_string(TrueRound(atom->Y)));
      }
      std::vector<std::string> bonds;
      for (const TEdBond* bond : mol->Bonds()) {
        std::string a = atoms[static_cast<std::size_t>(mol->IndexOfAtom(bond->Atom1))];
        std::string b = atoms[static_cast<std::size_t>(mol->IndexOfAtom(bond->Atom2))];
        if (b < a) std::swap(a, b);
        bonds.push_back(a + "-" + b + ":" + std::to_string(bond->Order));
      }
      std::sort(atoms.begin(), atoms.end());
      std::sort(bonds.begin(), bonds.end());
      out << "[";
      for (const std::string& a : atoms) out << a << ";";
      out << "|";
      for (const std::string& b : bonds) out << b << ";";
      out << "]";
    }
    return out.str();
  }

  void ExpectSoundPage(int step) const {
    for (const TEdMol* mol : PageMolecules(*base.Page())) {
      EXPECT_FALSE(mol->Atoms().IsEmpty() && !mol->HasPendingObjects()) << "an emptied molecule stays, step " << step;
      std::set<std::pair<const TEdAtom*, const TEdAtom*>> pairs;
      for (const TEdBond* bond : mol->Bonds()) {
        ASSERT_EQ(bond->Atom1->Owner, mol) << "step " << step;
        ASSERT_EQ(bond->Atom2->Owner, mol) << "step " << step;
        ASSERT_GE(mol->IndexOfAtom(bond->Atom1), 0) << "step " << step;
        ASSERT_GE(mol->IndexOfAtom(bond->Atom2), 0) << "step " << step;
        const auto pair = std::minmax(bond->Atom1, bond->Atom2);
        EXPECT_TRUE(pairs.insert(pair).second) << "two bonds join the same atoms, step " << step;
      }
    }
    if (const TEdAtom* hot = handler->HotAtom()) {
      const std::vector<TEdAtom*> atoms = AllAtoms();
      EXPECT_NE(std::find(atoms.begin(), atoms.end(), hot), atoms.end()) << "the hot atom was freed, step " << step;
    }
  }

  std::mt19937 random;
};

TEST_F(RandomEdits, EveryStepLeavesSoundMoleculesAndTheHistoryWalksBackAndForth) {
  std::vector<std::string> before;  // the snapshot before each recorded step, in history order
  std::vector<int> kinds;
  for (int step = 0; step < kSteps; ++step) {
    const TUndoAction* top = base.History().NextUndo();
    const std::string snapshot = Snapshot();
    bool undone = false;
    const int kind = Pick(10);
    switch (kind) {
      case 0:
      case 1:
        // The page stays the size of a real drawing, so that the run is about edits, not about size.
        if (PageMolecules(*base.Page()).size() < kMostMolecules) {
          PlaceStructure();
        } else {
          SelectRandomly();
          handler->DeleteSelection();
        }
        break;
      case 2:
      case 3:
        SelectRandomly();
        handler->DeleteSelection();
        break;
      case 4:
      case 5:
        DragOntoAnAtom();
        break;
      case 6:
      case 7:
        GrowFromAnAtom();
        break;
      case 8:
        undone = base.Undo();
        if (undone) {
          before.pop_back();
          kinds.pop_back();
        }
        break;
      default:
        while (handler->HasIdleWork()) handler->DoIdleWork();
        break;
    }
    // A new action tops the history: the page before the step is what undoing it gives back. The oldest
    // actions fall out of the history at its limit.
    if (!undone && base.History().NextUndo() != top) {
      before.push_back(snapshot);
      kinds.push_back(kind);
    }
    const std::size_t held = base.History().UndoCount();
    if (before.size() > held) before.erase(before.begin(), before.end() - static_cast<std::ptrdiff_t>(held));
    if (kinds.size() > held) kinds.erase(kinds.begin(), kinds.end() - static_cast<std::ptrdiff_t>(held));
    if (Pick(7) == 0) {
      const std::vector<TEdAtom*> atoms = AllAtoms();
      if (!atoms.empty())
        handler->SetHotObject(atoms[static_cast<std::size_t>(Pick(static_cast<int>(atoms.size())))], nullptr, true);
    }
    ExpectSoundPage(step);
    if (HasFailure()) return;
  }
  while (handler->HasIdleWork()) handler->DoIdleWork();
  const std::string latest = Snapshot();
  const std::size_t steps = base.History().UndoCount();
  ASSERT_GT(steps, 10u);
  ASSERT_EQ(before.size(), steps);
  for (std::size_t i = steps; i-- > 0;) {
    ASSERT_TRUE(base.Undo());
    ASSERT_EQ(Snapshot(), before[i]) << "undo step " << i << " kind " << kinds[i];
    ExpectSoundPage(-1);
  }
  for (std::size_t i = 0; i < steps; ++i) ASSERT_TRUE(base.Redo());
  EXPECT_EQ(Snapshot(), latest);
}

}  // namespace
}  // namespace ventrolo::test
