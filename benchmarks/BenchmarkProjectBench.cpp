// The design-chart benchmark project (examples/benchmark-design-charts.kd8d:
// 40 layers, 20 diameters, 20 lengths, design charts): a whole run with its
// files, the analysis alone, and the writers alone.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "EngineRun.h"
#include "kelda/kelda.h"
#include "run/Outputs.h"

namespace {

const char* kProject = KELDA_SOURCE_DIR "/examples/benchmark-design-charts.kd8d";

std::string projectText() {
  std::ifstream in(kProject, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The whole run through the engine's files, as IKELDA runs it. Target: under
// 60 ms of CPU.
void BM_BenchmarkProjectRun(benchmark::State& state) {
  kelda::benchmarks::runEngineInFolder(state, projectText(), 0);
}
BENCHMARK(BM_BenchmarkProjectRun)->Unit(benchmark::kMillisecond);

// Reading and analysing the project; no file, no text. Target: under 30 ms of
// CPU.
void BM_BenchmarkProjectAnalysis(benchmark::State& state) {
  const std::string text = projectText();
  for (auto _ : state) {
    const kelda::Results results = kelda::analyse(kelda::parseProject(text));
    benchmark::DoNotOptimize(results.cases.size());
  }
}
BENCHMARK(BM_BenchmarkProjectAnalysis)->Unit(benchmark::kMillisecond);

// The texts of every file of the run from the results.
void BM_BenchmarkProjectWriters(benchmark::State& state) {
  const kelda::Results results = kelda::analyse(kelda::parseProject(projectText()));
  kelda::RunHeader header;
  header.time = std::tm{};
  for (auto _ : state) {
    kelda::RunOutputs out;
    kelda::writeRunOutputs(results, header, out);
    benchmark::DoNotOptimize(out.report.str().size());
  }
}
BENCHMARK(BM_BenchmarkProjectWriters)->Unit(benchmark::kMillisecond);

}  // namespace
