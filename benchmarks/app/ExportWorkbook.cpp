// Exporting every result graph of a large project into a workbook. Target:
// well under 1 s for 26 graphs of 20 curves of 100 points.
#include "graphs/ExportWorkbook.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

std::vector<kelda::xlsx::ExportGraph> LargeProject(int graphs, int curves, int points) {
  std::vector<kelda::xlsx::ExportGraph> out(static_cast<size_t>(graphs));
  for (int g = 0; g < graphs; ++g) {
    auto& graph = out[static_cast<size_t>(g)];
    graph.caption = "Graph " + std::to_string(g + 1);
    graph.xTitle = "Load (tons)";
    graph.yTitle = "Settlement (in)";
    graph.xOnTop = g % 2 == 0;
    for (int c = 0; c < curves; ++c) {
      kelda::xlsx::ExportCurve curve{"Diameter = " + std::to_string(c + 3) + " ft", {}};
      for (int p = 0; p < points; ++p) curve.points.push_back({p * 12.5L, p * 0.037L * (c + 1)});
      graph.curves.push_back(std::move(curve));
    }
  }
  return out;
}

void BM_ExportEveryGraph(benchmark::State& state) {
  const auto graphs = LargeProject(26, static_cast<int>(state.range(0)), 100);
  QTemporaryDir dir;
  const std::string path = QDir(dir.path()).filePath("plots.xlsx").toStdString();
  for (auto _ : state) {
    const auto outcome = kelda::xlsx::WriteExportWorkbook(path, graphs, true);
    if (!outcome.written) state.SkipWithError(outcome.error.c_str());
  }
}
BENCHMARK(BM_ExportEveryGraph)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
