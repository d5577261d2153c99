// Speed of the load-transfer analysis: one case's three lines (trend, upper and
// lower bound) for a 60 ft shaft of 4 ft in a ten-layer profile, one segment
// per foot.
#include <benchmark/benchmark.h>

#include "settlement/LoadTransfer.h"

namespace {

using namespace kelda::settlement;

LoadTransferInput benchmarkShaft(int line) {
  LoadTransferInput in;
  in.line = line;
  in.length = 60.0 * 12.0;
  in.shaftDiameter = 48.0;
  in.baseDiameter = 48.0;
  in.modulus = 3.6e6;
  in.segments = 60;
  in.topIgnored = 60.0;
  for (int i = 0; i < 10; ++i) {
    const double top = i * 84.0, bottom = (i + 1) * 84.0;
    const int code = i % 3 == 0 ? 1 : (i % 3 == 1 ? 2 : 8);
    in.layers.push_back({top, bottom, code});
    in.layerProfile.push_back({top, 2.0 + 0.3 * i});
    in.layerProfile.push_back({bottom, 2.2 + 0.3 * i});
  }
  for (int l = 6; l <= 60; ++l) in.fineProfile.push_back({12.0 * l, 2.0 + 0.04 * l});
  in.ultimateBaseLoad = 400000.0;
  return in;
}

// As the engine solves them: the trend line from the input, the upper and
// lower bound from the trend line's solver. Target: under 50 microseconds of
// CPU.
void BM_ThreeLinesOfOneCase(benchmark::State& state) {
  const LoadTransferInput input = benchmarkShaft(kTrendLine);
  LoadTransferResult result;  // its room reused, as the engine reuses it
  for (auto _ : state) {
    const LoadTransferSolver trend(input);
    solveMainPass(trend, result);
    benchmark::DoNotOptimize(result.steps);
    for (int line : {kUpperLine, kLowerLine}) {
      const LoadTransferSolver solver(trend, line);
      solveMainPass(solver, result);
      benchmark::DoNotOptimize(result.steps);
    }
  }
}
BENCHMARK(BM_ThreeLinesOfOneCase)->Unit(benchmark::kMicrosecond);

}  // namespace
