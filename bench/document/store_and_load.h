// The measured loop of the store-and-load benchmarks: each iteration stores the document into memory and
// loads it back. An item is one of the range's objects, so that the rate shows whether the cost follows them.
#pragma once

#include <benchmark/benchmark.h>

#include "base/mem_stream.h"
#include "document/pages/graph_document.h"

namespace ventrolo {

inline void StoreAndLoadEachIteration(benchmark::State& state, TGraphDocument& document) {
  for (auto _ : state) {
    TMemStream stream;
    document.Store(stream);
    stream.SeekTo(0);
    auto loaded = TGraphDocument::Load("bench.vt2", stream);
    benchmark::DoNotOptimize(loaded);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace ventrolo
