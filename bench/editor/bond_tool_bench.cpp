// The bond tool on a page that holds 5,000 atoms: a pointer move over the page, and a bond drawn from one of
// its atoms with its undo record, the idle recalculation and the repaint of what changed, must stay within a
// frame (4 ms and 16 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "editor/core/test_handlers.h"
#include "editor/modes/mode_factory.h"
#include "editor/modes/tool_ids.h"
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
constexpr int kAtoms = 5000;
constexpr int kPerRow = 50;
/// A screen window at true size: 96 pixels show 300 page units.
constexpr int kScreenDpi = 96;
constexpr std::int32_t kPageUnitsPerInch = 300;
constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1000;

/// A base handler that repaints what is invalidated into a window-sized image, as the surface does.
class TRepaintingBaseHandler : public test::TTestBaseHandler {
 public:
  TRepaintingBaseHandler() : image_(kWindowWidth, kWindowHeight) {}
  void BeginBufferedDrag(const TRect* /*clip*/) override { BeginDrag(); }
  void FlushBufferedDrag() override {}
  void Invalidate(const TRect& rect, bool /*erase*/) override {
    auto dc = CreateRasterContext(image_, kScreenDpi);
    dc->SetMapping({.WindowExt = {kPageUnitsPerInch, kPageUnitsPerInch}, .ViewportExt = {kScreenDpi, kScreenDpi}});
    TDCPort port;
    port.BeginDraw(dc.get());
    port.SetResolution(kPageUnitsPerInch);
    port.SetClipRect(&rect);
    port.Pen().SetNone();
    port.Brush().SetSolid(0xFFFFFF);
    port.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
    Page()->Paint(port);
    port.EndDraw();
  }

 private:
  TRasterImage image_;
};

/// Rows of zigzag chains joined at every other atom: a honeycomb of the given number of carbons.
std::vector<TEdAtom*> AddLattice(TPicture& picture, int n) {
  std::vector<TEdAtom*> atoms;
  std::vector<TEdAtom*> above;
  TEdMol* mol = nullptr;
  for (int r = 0; r * kPerRow < n; ++r) {
    std::vector<TEdAtom*> row;
    for (int i = 0; i < kPerRow && r * kPerRow + i < n; ++i) {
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
  TBusyPage() {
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
    atoms = AddLattice(*base.Page(), kAtoms);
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
  TBusyPage page;
  int step = 0;
  for (auto _ : state) {
    const TEdAtom* atom = page.atoms[static_cast<std::size_t>(step++ * 37 % kAtoms)];
    page.base.PointerMove({static_cast<std::int32_t>(atom->X) + (step % 2) * 20, static_cast<std::int32_t>(atom->Y)},
                          {});
  }
}
BENCHMARK(BM_PointerMoveOverBusyPage)->Unit(benchmark::kMillisecond);

/// With range 1 the idle recalculation that follows the edit is timed too.
void BM_AddBondOnBusyPage(benchmark::State& state) {
  TBusyPage page;
  const bool withIdle = state.range(0) == 1;
  // The last atom of the first row has room to its right.
  const TEdAtom* start = page.atoms[kPerRow - 1];
  const TPoint from{static_cast<std::int32_t>(start->X), static_cast<std::int32_t>(start->Y)};
  const TPoint to{from.X + 52, from.Y - 30};
  for (auto _ : state) {
    page.base.PointerMove(from, {});
    page.base.LeftButtonDown(from, test::kLeftHeld);
    page.base.PointerMove({(from.X + to.X) / 2, (from.Y + to.Y) / 2}, test::kLeftHeld);
    page.base.PointerMove(to, test::kLeftHeld);
    page.base.LeftButtonUp(to, {});
    if (withIdle) page.Idle();
    state.PauseTiming();
    page.Idle();
    page.base.Undo();
    page.Idle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddBondOnBusyPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
