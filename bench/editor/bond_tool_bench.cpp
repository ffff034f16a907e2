// The bond tool on a page that holds one honeycomb of 5,000 or of 50,000 carbons, about twice as tall as wide:
// a pointer move over the page, and a bond dragged from one of its atoms, timed from the press to the release
// with its undo step and the repaint of what changed, and with range 1 the idle recalculation that follows
// too. The edit costs what it changes: within 4 ms on 5,000 atoms and 16 ms on 50,000, and ten times the atoms
// at most one and a half times the time. Beside them, the formula that the status line takes from the page
// after each edit.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "chem/convert/ed_molecule.h"
#include "chem/elements/element_table.h"
#include "chem/formula/molecule_formula.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "editor/core/test_handlers.h"
#include "editor/modes/mode_factory.h"
#include "editor/modes/tool_ids.h"
#include "editor/molecule/extract_molecule.h"
#include "editor/molecule/mol_handler.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/register_edmol.h"
#include "graphics/raster_context.h"
#include "platform/ui/application.h"
#include "ports/port/dc_port.h"
#include "support/pointer_keys.h"

namespace ventrolo {
namespace {

constexpr float kBond = 60.0f;
/// A screen window at true size: 96 pixels show 300 page units.
constexpr int kScreenDpi = 96;
constexpr std::int32_t kPageUnitsPerInch = 300;
constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1000;

/// A base handler that repaints what is invalidated into a window-sized image through the page painter, as the
/// surface does, with the window scrolled to a place of the page.
class TRepaintingBaseHandler : public test::TTestBaseHandler {
 public:
  TRepaintingBaseHandler() : image_(kWindowWidth, kWindowHeight) {}
  /// The window shows the page around the point.
  void ScrollTo(TPoint centre) {
    origin_ = {centre.X - kWindowWidth * kPageUnitsPerInch / kScreenDpi / 2,
               centre.Y - kWindowHeight * kPageUnitsPerInch / kScreenDpi / 2};
  }
  void BeginBufferedDrag(const TRect* /*clip*/) override { BeginDrag(); }
  void FlushBufferedDrag() override {}
  void Invalidate(const TRect& rect, bool /*erase*/) override {
    auto dc = CreateRasterContext(image_, kScreenDpi);
    dc->SetMapping({.WindowOrg = origin_,
                    .WindowExt = {kPageUnitsPerInch, kPageUnitsPerInch},
                    .ViewportExt = {kScreenDpi, kScreenDpi}});
    TDCPort port;
    port.BeginDraw(dc.get());
    port.SetResolution(kPageUnitsPerInch);
    port.SetClipRect(&rect);
    port.Pen().SetNone();
    port.Brush().SetSolid(0xFFFFFF);
    port.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
    PaintPage(port);
    port.EndDraw();
  }

 private:
  TRasterImage image_;
  TPoint origin_{0, 0};
};

/// Atoms in a row of the honeycomb: about twice as many rows as atoms in a row, whatever its size.
int AtomsPerRow(int n) { return static_cast<int>(std::lround(std::sqrt(n / 2.0))); }

/// Rows of zigzag chains joined at every other atom: a honeycomb of the given number of carbons.
std::vector<TEdAtom*> AddLattice(TPicture& picture, int n) {
  const int perRow = AtomsPerRow(n);
  std::vector<TEdAtom*> atoms;
  std::vector<TEdAtom*> above;
  TEdMol* mol = nullptr;
  for (int r = 0; r * perRow < n; ++r) {
    std::vector<TEdAtom*> row;
    for (int i = 0; i < perRow && r * perRow + i < n; ++i) {
      const float x = 200.0f + static_cast<float>(i) * kBond * 0.866f;
      const float y = 200.0f + static_cast<float>(r) * kBond * 1.5f + ((i + r) % 2 == 0 ? 0.0f : kBond * 0.5f);
      TEdAtom* atom = AddEdAtom(picture, CarbonElement(), mol, x, y, 0, 1);
      mol = atom->Owner;
      if (!row.empty()) AddEdSingleBond(row.back(), atom, 1);
      if (r > 0 && (i + r) % 2 == 0 && i < static_cast<int>(above.size())) AddEdSingleBond(above[i], atom, 1);
      row.push_back(atom);
      atoms.push_back(atom);
    }
    above = std::move(row);
  }
  return atoms;
}

struct TBusyPage {
  explicit TBusyPage(int atomCount) {
    static const bool registered = [] {
      // The window benchmarks of this program need the widget toolkit: made here first, before any drawing
      // makes a toolkit without widgets.
      setenv("QT_QPA_PLATFORM", "offscreen", 0);
      ui::Application::Initialize();
      RegisterChemElements();
      RegisterDocument();
      RegisterEdMol();
      return true;
    }();
    (void)registered;
    auto owned = std::make_unique<TMolLocalHandler>(base);
    handler = owned.get();
    handler->Id = 1;
    base.AddLocalHandler(std::move(owned));
    base.SetLocalHandler(handler);
    base.ActivateLocal();
    atoms = AddLattice(*base.Page(), atomCount);
    ChooseStructureTool(*handler, tool::kSingleBond);
    // The page as the editor leaves it after its first edit: laid out, rings checked, crossings settled.
    handler->GetSelectionRect(false, true);
    handler->StructuresChanged();
    Idle();
  }
  /// The idle loop of the window: the base handler's own work, then the current handler's.
  void Idle() {
    while (base.QueryLocalIdleWork()) base.RunLocalIdleWork();
  }
  TRepaintingBaseHandler base;
  TMolLocalHandler* handler = nullptr;
  std::vector<TEdAtom*> atoms;
};

void BM_PointerMoveOverBusyPage(benchmark::State& state) {
  TBusyPage page(static_cast<int>(state.range(0)));
  int step = 0;
  for (auto _ : state) {
    const TEdAtom* atom = page.atoms[static_cast<std::size_t>(step++ * 37) % page.atoms.size()];
    page.base.PointerMove({static_cast<std::int32_t>(atom->X) + (step % 2) * 20, static_cast<std::int32_t>(atom->Y)},
                          {});
  }
}
BENCHMARK(BM_PointerMoveOverBusyPage)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

/// The measured step: a bond dragged from one point to another, from the press to the release. Kept out of
/// line so that a profile can be limited to it (callgrind --toggle-collect='*DragBond*').
[[gnu::noinline]] void DragBond(TBusyPage& page, TPoint from, TPoint to, bool withIdle) {
  page.base.PointerMove(from, {});
  page.base.LeftButtonDown(from, test::kLeftHeld);
  page.base.PointerMove({(from.X + to.X) / 2, (from.Y + to.Y) / 2}, test::kLeftHeld);
  page.base.PointerMove(to, test::kLeftHeld);
  page.base.LeftButtonUp(to, {});
  if (withIdle) page.Idle();
}

/// The untimed step between two edits: the bond taken back, and the idle work after it.
[[gnu::noinline]] void UndoBond(TBusyPage& page) {
  page.Idle();
  page.base.Undo();
  page.Idle();
}

/// Ranges: the atoms of the page; 1 to time the idle recalculation that follows the edit too.
void BM_AddBondOnBusyPage(benchmark::State& state) {
  const int atomCount = static_cast<int>(state.range(0));
  TBusyPage page(atomCount);
  const bool withIdle = state.range(1) == 1;
  // The last atom of the first row has room to its right.
  const TEdAtom* start = page.atoms[static_cast<std::size_t>(AtomsPerRow(atomCount) - 1)];
  const TPoint from{static_cast<std::int32_t>(start->X), static_cast<std::int32_t>(start->Y)};
  const TPoint to{from.X + 52, from.Y - 30};
  page.base.ScrollTo(from);
  for (auto _ : state) {
    DragBond(page, from, to, withIdle);
    state.PauseTiming();
    UndoBond(page);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddBondOnBusyPage)->ArgsProduct({{5000, 50000}, {0, 1}})->Unit(benchmark::kMillisecond);

/// The formula that the status line shows after an edit, taken as the document window takes it.
void BM_StatusFormulaOfBusyPage(benchmark::State& state) {
  TBusyPage page(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<TEdMolecule> molecule =
        ExtractMolecule(*page.base.Page(), kRequestParts | kRequestSeveral | kRequestBare);
    benchmark::DoNotOptimize(FormulaTextPlain(*molecule, false));
  }
}
BENCHMARK(BM_StatusFormulaOfBusyPage)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
