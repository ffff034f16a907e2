// Writing and freeing records of a container in memory, with a free list of many holes: a record finds
// its hole by a search of the list by size, so ten times the holes must not cost ten times per record.
// A commit writes the whole list, so its cost follows the number of holes.
#include <benchmark/benchmark.h>

#include <random>

#include "store/hole_stream.h"

namespace ventrolo {
namespace {

void WriteAndFreeAmongHoles(benchmark::State& state) {
  const auto holes = static_cast<int>(state.range(0));
  auto stream = THoleStream::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(HoleAccess::Create));
  std::mt19937 random(5);
  std::vector<THole> records;
  // Every other record freed: as many holes as asked, of sizes 10 to 400.
  for (int i = 0; i < 2 * holes; ++i) {
    stream->ResetBuffer();
    stream->Buffer().WriteZeros(1 + random() % 400);
    THole location;
    stream->WriteRecord(location, 0, false);
    records.push_back(location);
  }
  for (std::size_t i = 0; i < records.size(); i += 2) {
    stream->FreeRecord(records[i].Pos, records[i].Size, 0, false);
  }
  for (auto _ : state) {
    stream->ResetBuffer();
    stream->Buffer().WriteZeros(1 + random() % 400);
    THole location;
    stream->WriteRecord(location, 0, false);
    stream->FreeRecord(location.Pos, location.Size, 0, false);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteAndFreeAmongHoles)->Arg(100)->Arg(1000)->Arg(10000);

void CommitAFileOfRecords(benchmark::State& state) {
  TMemStream memory;
  auto stream = THoleStream::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(&memory, HoleAccess::Create));
  std::vector<THole> records;
  for (int i = 0; i < state.range(0); ++i) {
    stream->ResetBuffer();
    stream->Buffer().WriteZeros(100);
    THole location;
    stream->WriteRecord(location, 0, false);
    records.push_back(location);
  }
  // Every other record freed: half as many holes as records.
  for (std::size_t i = 0; i < records.size(); i += 2) {
    stream->FreeRecord(records[i].Pos, records[i].Size, 0, false);
  }
  for (auto _ : state) {
    stream->SetCompressFlag(!stream->GetCompressFlag());
    benchmark::DoNotOptimize(stream->Commit());
  }
  state.counters["holes"] = stream->Holes().Count();
}
BENCHMARK(CommitAFileOfRecords)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace ventrolo
