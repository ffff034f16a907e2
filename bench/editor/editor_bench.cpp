// The editor surface with 5,000 atoms on the page: a pointer move, idle or dragging a band in XOR, must
// stay well under 4 ms, so that the pointer never lags; a whole repaint and the repaint of an edited area are
// measured beside it.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "editor_window/editor_fixture.cpp"  // NOLINT(bugprone-suspicious-include): the tests' editor
#include "edmol/molecule_fixture.cpp"        // NOLINT(bugprone-suspicious-include): the tests' molecules
#include "support/pointer_keys.h"

namespace ventrolo::test {
namespace {

constexpr int kChains = 100;
constexpr int kAtomsPerChain = 50;

/// The tests' editor window, with a page of 100 chains of 50 atoms.
class TEditorBench : public EditorTest {
 public:
  TEditorBench() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    SetUp();
    TPicture& page = *Handler().Page();
    for (int chain = 0; chain < kChains; ++chain) {
      AddChain(page, kAtomsPerChain, 100.0f, 100.0f + 60.0f * static_cast<float>(chain));
    }
    Handler().InvalidateAll();
  }
  ~TEditorBench() override { TearDown(); }
  void TestBody() override {}

  using EditorTest::Handler;
  using EditorTest::Mouse;
  using EditorTest::Repainted;
};

TEditorBench& Editor() {
  static TEditorBench* editor = new TEditorBench;
  return *editor;
}

void BM_PointerMoveIdle(benchmark::State& state) {
  TEditorBench& editor = Editor();
  int step = 0;
  for (auto _ : state) {
    editor.Mouse(ui::PointerAction::Move, {100 + step % 300, 100 + step % 200});
    ++step;
  }
}
BENCHMARK(BM_PointerMoveIdle)->Unit(benchmark::kMicrosecond);

void BM_PointerMoveDraggingBand(benchmark::State& state) {
  TEditorBench& editor = Editor();
  editor.Mouse(ui::PointerAction::Press, {40, 40}, kLeftHeld);
  int step = 0;
  for (auto _ : state) {
    editor.Mouse(ui::PointerAction::Move, {100 + step % 300, 100 + step % 200}, kLeftHeld);
    ++step;
  }
  // Outside the timed loop: the band ends as a line, which goes again.
  editor.Mouse(ui::PointerAction::Release, {100, 100});
  editor.Handler().Page()->FreeObjectAt(editor.Handler().Page()->ObjectCount() - 1);
}
BENCHMARK(BM_PointerMoveDraggingBand)->Unit(benchmark::kMicrosecond);

void BM_RepaintAll(benchmark::State& state) {
  TEditorBench& editor = Editor();
  for (auto _ : state) benchmark::DoNotOptimize(editor.Repainted());
}
BENCHMARK(BM_RepaintAll)->Unit(benchmark::kMillisecond);

/// The repaint that follows an edit: the area of a bond among the chains, page background first.
void BM_RepaintEditedArea(benchmark::State& state) {
  TEditorBench& editor = Editor();
  const TRect bond{400, 400, 460, 440};
  for (auto _ : state) editor.Handler().Invalidate(bond, true);
}
BENCHMARK(BM_RepaintEditedArea)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ventrolo::test
