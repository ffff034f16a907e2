// Typing one character into a formatted text of 20,000 characters, with the re-breaking of its lines and
// the text's measures for the redraw: the keystroke must take well under one frame (16 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/text/format_text.h"
#include "document/text/macro_editor.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kTextChars = 20000;
constexpr std::int32_t kWidth = 1800;  // six inches at 300 units per inch

std::string Words(std::int32_t length, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string text;
  while (static_cast<std::int32_t>(text.size()) < length) {
    const int word = std::uniform_int_distribution<int>(1, 11)(random);
    for (int i = 0; i < word; ++i) text += static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(random));
    text += ' ';
  }
  text.resize(static_cast<std::size_t>(length));
  return text;
}

/// paragraphs == 1: one paragraph of 20,000 characters, the worst case for re-breaking.
void TypeOneCharacter(benchmark::State& state) {
  const auto paragraphs = static_cast<std::int32_t>(state.range(0));
  TFontStyle font(TGrFontInfo{20, 0, 0, "Arial"}, 300);
  TParStyle style(DefaultParRecord());
  TFormatText text(&style, kWidth, &font);
  TMacroEditor editor(&text, nullptr);
  const std::int32_t perParagraph = kTextChars / paragraphs;
  for (std::int32_t p = 0; p < paragraphs; ++p) {
    if (p > 0) editor.NewParagraph();
    editor.InsertString(Words(perParagraph, static_cast<std::uint32_t>(p)));
  }
  editor.GoToIndex(editor.LastIndex() / 7);  // near the start, so that the most lines follow
  std::int64_t height = 0;
  for (auto _ : state) {
    editor.InsertString("x");
    height += text.TextHeight();
    state.PauseTiming();
    editor.DeleteChars(-1);
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(height);
  state.counters["chars"] = text.CountChars();
}
BENCHMARK(TypeOneCharacter)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
