// Importing a CDX drawing whose one text object holds a long text of short lines: the import builds the
// formatted text in one pass, so 10 MB must come in well under 2 s.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "base/mem_stream.h"
#include "document/pages/picture.h"
#include "filters/cdx/cdx_processor.h"
#include "support/drawing_kinds.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kLineChars = 72;
constexpr std::int32_t kTextId = 2;

/// Words of random letters in lines of about kLineChars, each ended by a carriage return.
std::string Lines(std::int64_t length) {
  std::mt19937 random(1);
  std::string text;
  std::int32_t column = 0;
  while (static_cast<std::int64_t>(text.size()) < length) {
    const int word = std::uniform_int_distribution<int>(1, 11)(random);
    for (int i = 0; i < word; ++i) text += static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(random));
    column += word + 1;
    text += column < kLineChars ? ' ' : '\r';
    if (column >= kLineChars) column = 0;
  }
  text.resize(static_cast<std::size_t>(length));
  return text;
}

/// A document of one page with one text object; the text's property takes the long length form.
std::string CdxWithText(const std::string& chars) {
  TMemStream s;
  s.Write(cdx::kHeaderBlock.data(), cdx::kHeaderBlock.size());
  s.WriteWord(cdx::kPage);
  s.WriteLong(1);
  s.WriteWord(cdx::kText);
  s.WriteLong(kTextId);
  s.WriteWord(cdx::kPosition);
  s.WriteWord(8);
  s.WriteLong(0);
  s.WriteLong(0);
  s.WriteWord(cdx::kTextChars);
  s.WriteWord(cdx::kLongLength);
  s.WriteLong(static_cast<std::int32_t>(chars.size() + 2));
  s.WriteWord(0);
  s.Write(chars.data(), chars.size());
  for (int end = 0; end < 3; ++end) s.WriteWord(0);
  return s.ToString();
}

void ImportLongCdxText(benchmark::State& state) {
  test::RegisterDrawingKinds();
  const std::string bytes = CdxWithText(Lines(state.range(0)));
  for (auto _ : state) {
    TMemStream in(bytes);
    const std::unique_ptr<TPicture> picture = ImportCDX(in, "long.cdx", false);
    if (!picture || picture->ObjectCount() != 1) state.SkipWithError("the text did not import");
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ImportLongCdxText)
    ->Arg(200'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace ventrolo
