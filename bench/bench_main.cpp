#include <benchmark/benchmark.h>

#include "support/sandbox.h"

int main(int argc, char** argv) {
  const ventrolo::test::Sandbox sandbox;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
