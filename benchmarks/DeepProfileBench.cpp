// The deepest profile a project may give (10,000 ft): a whole run of it, and
// the printed rows of its results table, stay well under a second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "EngineRun.h"
#include "Problem.h"
#include "capacity/CapacityReport.h"

namespace {

// One clay layer down to 10,000 ft; line 3 and line 5 as given.
std::string deepProject(const std::string& options, const std::string& criteria) {
  return "Deep profile\n1\n" + options + "\n3 3 1 45 0 0 3600000\n" + criteria +
         "\n2 10000\n0 120 0.0 1000 0 0 0 1 1\n0 120 0.0 1000 0 0 0 1 1\n0.5 0.5\n";
}

void runDeep(benchmark::State& state, const std::string& project, int expected) {
  kelda::benchmarks::runEngineInFolder(state, project, expected);
}

// METHOD 1 with a load no length carries: every one of the 10,000 lengths is
// computed and printed, then the rows at every foot.
void BM_DeepProfileLoadNeverReached(benchmark::State& state) {
  runDeep(state, deepProject("1 1 0.7 1 1 0 0 0 0 0 0", "1 10 1e12 2 2.5"), 7);
}
BENCHMARK(BM_DeepProfileLoadNeverReached)->Unit(benchmark::kMillisecond);

// METHOD 2 at 9,990 ft printed every 0.01 ft, with its load-settlement analysis.
void BM_DeepProfileDesignDepth(benchmark::State& state) {
  runDeep(state, deepProject("2 1 0.7 0.01 1 0 0 0 0 0 0", "1 10 9990 2 2.5"), 0);
}
BENCHMARK(BM_DeepProfileDesignDepth)->Unit(benchmark::kMillisecond);

// The rows printed every 0.1 ft from 10,000 computed lengths.
void BM_IncrementRowsOfADeepProfile(benchmark::State& state) {
  kelda::Problem p;
  p.METHOD = 2;
  p.PINC = 0.1;
  std::vector<kelda::CapacityRow> rows(10000);
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].length = i + 1.0;
    rows[i].side = 2.0 * i;
    rows[i].total = 3.0 * i;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(kelda::incrementRows(p, rows, 0.0, 0.0, 10000.0).size());
}
BENCHMARK(BM_IncrementRowsOfADeepProfile)->Unit(benchmark::kMillisecond);

}  // namespace
