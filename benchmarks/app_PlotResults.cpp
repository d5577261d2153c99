// Loading the results of the design-chart benchmark project (the largest plot
// data file the engine writes; target under 50 ms) and exporting every graph
// that holds curves to a workbook (target under 1 s).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include "graphs/SpreadsheetExportDialog.h"
#include "main/PlotResults.h"
#include "run/Run.h"

namespace {

// The benchmark project run once by the engine in a private folder.
struct TBenchmarkResults {
  // Runs the engine once on a copy of the example project in the temporary folder. names.dat lists
  // the project file and the output files that share its base name. The working directory is
  // switched to that folder for the run and restored afterwards.
  TBenchmarkResults() {
    // argc and argv are static because QGuiApplication needs them to stay valid for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    // Set before the application object is created, since the platform plugin is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    const QString base = dir.filePath("bench");
    QFile::copy(QString(KELDA_SOURCE_DIR) + "/examples/benchmark-design-charts.kd8d",
                base + ".kd8d");
    QFile names(dir.filePath("names.dat"));
    names.open(QIODevice::WriteOnly);
    QTextStream out(&names);
    out << "2017.8.6\n1\n" << base << ".kd8d\n";
    for (const char* ext : {".kd8o", ".kd8p", ".kd8r", ".kd8z", ".kd8w", ".kd8t", ".kd8q", ".kd8l"})
      out << base << ext << "\n";
    out.flush();
    names.close();
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    kelda::runEngine(6);
    QDir::setCurrent(before);
    plotFile = base + ".kd8p";
    workbook = (base + ".xlsx").toStdString();

    // What the loader uses of the project.
    kelda::Project& p = settings.project;
    p.METHOD = 2;
    p.NLRFD = 2;
    p.IChart = 1;
    p.PrintTZCurves = 1;
    p.DSTART = 2;
    p.DIAMINCR = 0.25;
    p.DIALIM = 6.75;
    p.FST = 2;
    p.FSB = 3;
    // Forty layers with codes alternating 1, 2, 1, ... and bottoms at 2.5, 5.0, ... 100.0.
    for (int l = 0; l < 40; ++l) {
      kelda::SoilLayer& layer = p.layers.emplace_back();
      layer.code = l % 2 + 1;
      layer.bottom = 2.5 * (l + 1);
    }
  }
  // The temporary folder and the engine's files in it are removed when the shared fixture is
  // destroyed at program exit.
  QTemporaryDir dir;
  QString plotFile;
  std::string workbook;
  kelda::core::ProjectFile settings;
};

// A function-local static, so the costly engine run happens only once, on first use, and both
// benchmarks share its output.
TBenchmarkResults& Results() {
  static TBenchmarkResults results;
  return results;
}

void BM_LoadDesignChartResults(benchmark::State& state) {
  TBenchmarkResults& r = Results();
  // graphs outlives the loop so its curve count can be reported afterwards, while result is fresh
  // for each read.
  TResultGraphs graphs;
  for (auto _ : state) {
    TPlotReadResult result;
    if (!ReadPlotData(graphs, r.plotFile, r.settings, result))
      state.SkipWithError(result.error.toUtf8().constData());
  }
  state.counters["curves"] = graphs.pltSkin.LineCount();
}
BENCHMARK(BM_LoadDesignChartResults)->Unit(benchmark::kMillisecond);

void BM_ExportDesignChartResults(benchmark::State& state) {
  TBenchmarkResults& r = Results();
  TResultGraphs graphs;
  TPlotReadResult result;
  // The plot data is read once, outside the timed loop, so only graph selection and workbook
  // writing are measured.
  ReadPlotData(graphs, r.plotFile, r.settings, result);
  int exported = 0;
  for (auto _ : state) {
    std::vector<kelda::xlsx::ExportGraph> chosen;
    // Only graphs that hold at least one curve are exported.
    for (TGraphPlot* g : graphs.All())
      if (g->LineCount() > 0) chosen.push_back(GraphForExport(*g));
    exported = static_cast<int>(chosen.size());
    const auto outcome = kelda::xlsx::WriteExportWorkbook(r.workbook, chosen, true);
    if (!outcome.written) state.SkipWithError(outcome.error.c_str());
  }
  state.counters["graphs"] = exported;
}
BENCHMARK(BM_ExportDesignChartResults)->Unit(benchmark::kMillisecond);

}  // namespace
