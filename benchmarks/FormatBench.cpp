// Speed of the fixed-width fields of the report, listing and plot files, on
// values spread as the files' loads, movements and depths are (1e-4 to 1e4,
// a few negative).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "run/Format.h"

namespace {

using namespace kelda;

const std::vector<double>& fileValues() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> logMagnitude(-4.0, 4.0);
    std::vector<double> v(1024);
    for (double& x : v) x = std::pow(10.0, logMagnitude(random)) * (random() % 8 == 0 ? -1 : 1);
    return v;
  }();
  return values;
}

// One field at a time, returned as a string (the form before line buffers).
void BM_Field(benchmark::State& state, std::string (*field)(double, int, int), int width,
              int decimals) {
  const std::vector<double>& values = fileValues();
  for (auto _ : state)
    for (double v : values) benchmark::DoNotOptimize(field(v, width, decimals));
  state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK_CAPTURE(BM_Field, fixed_9_2, fixedField, 9, 2);
BENCHMARK_CAPTURE(BM_Field, scientific_10_3, scientificField, 10, 3);

// Fields appended to one line buffer.
void BM_Append(benchmark::State& state, void (*append)(std::string&, double, int, int),
               int width, int decimals) {
  const std::vector<double>& values = fileValues();
  std::string line;
  for (auto _ : state) {
    line.clear();
    for (double v : values) append(line, v, width, decimals);
    benchmark::DoNotOptimize(line.data());
  }
  state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK_CAPTURE(BM_Append, fixed_9_2, appendFixed, 9, 2);
BENCHMARK_CAPTURE(BM_Append, scientific_10_3, appendScientific, 10, 3);
BENCHMARK_CAPTURE(BM_Append, scientific_17_4, appendScientific, 17, 4);

// Lines of the plot data file: five fields, each one blank and scientific
// notation, built in one buffer. Items are fields.
void BM_PlotDataLines(benchmark::State& state) {
  const std::vector<double>& values = fileValues();
  std::string line;
  for (auto _ : state) {
    for (size_t i = 0; i + 5 <= values.size(); i += 5) {
      line.clear();
      for (size_t k = i; k < i + 5; ++k) {
        appendBlanks(line, 1);
        appendScientific(line, values[k], 10, 3);
      }
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * (values.size() / 5 * 5));
}
BENCHMARK(BM_PlotDataLines);

}  // namespace
