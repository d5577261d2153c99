// A randomized harness for the plot data loader: the plot files the engine
// writes for the example projects, truncated and damaged, loaded into the
// main window's graphs. No file may crash or hang the loader or make it
// allocate without bound, and a file that cannot be read leaves the result
// views disabled.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "FuzzSupport.h"
#include "app/main/MainTestSupport.h"
#include "data/DataUnit.h"
#include "main/MainWindow.h"
#include "main/PlotResults.h"

namespace {

using namespace kelda_fuzz;

// The example projects and the plot files of their runs through the engine,
// made once for all tests in a private folder.
struct EngineRuns {
  QTemporaryDir dir{ScratchTemplate()};
  std::vector<QString> projects;  // project file paths
  std::vector<QByteArray> plots;  // the plot data each run wrote

  EngineRuns() {
    for (const NamedText& example : ExampleProjects()) {
      const QString project = dir.filePath(example.name);
      WriteAll(project, example.text);
      QProcess run;
      run.start(QString(KELDA_BIN_DIR) + "/kelda", {project});
      run.waitForFinished(300000);
      const QByteArray plot = ReadAll(PlotPath(project));
      if (plot.isEmpty()) continue;
      projects.push_back(project);
      plots.push_back(plot);
    }
  }
  static QString PlotPath(const QString& project) {
    const QFileInfo info(project);
    return info.path() + "/" + info.completeBaseName() + ".kd8p";
  }
};

EngineRuns& Runs() {
  static EngineRuns runs;
  return runs;
}

class PlotFileFuzz : public ::testing::Test {
 protected:
  PlotFileFuzz() {
    kelda_test::application();
    form = std::make_unique<MainWindow>();
  }
  ~PlotFileFuzz() override { form->SetDataChanged(false); }

  // The example with design charts.
  size_t ChartExample() const {
    for (size_t k = 0; k < Runs().projects.size(); ++k)
      if (Runs().projects[k].endsWith("benchmark-design-charts.kd8d")) return k;
    return 0;
  }

  // Opens example k with its own plot file; the results must load.
  void OpenExample(size_t k) {
    WriteAll(EngineRuns::PlotPath(Runs().projects[k]), Runs().plots[k]);
    form->OpenFileName(Runs().projects[k], 1);
    ASSERT_TRUE(form->ResultsShown()) << Runs().projects[k].toStdString();
  }

  // Loads text as the plot data of the open project; checks that the load
  // took no unreasonable time and holds no more points than the file could
  // describe. Returns whether it was read.
  bool Load(const QByteArray& text) {
    const QString path = dir.filePath("fuzz.kd8p");
    WriteAll(path, text);
    // The graphs start empty, so that what they hold afterwards is this file's.
    for (TGraphPlot* g : form->Graphs().All()) g->SetLineCount(0);
    QElapsedTimer clock;
    clock.start();
    const bool ok = form->ReadPlotData(path, false);
    EXPECT_LT(clock.elapsed(), 5000) << "a load took " << clock.elapsed() << " ms";
    long long points = 0;
    for (TGraphPlot* g : form->Graphs().All())
      for (int i = 0; i < g->LineCount(); ++i) points += g->Lines(i).Count();
    EXPECT_LE(points, 40LL * (WordCount(text) + 100)) << "words: " << WordCount(text);
    return ok;
  }

  QTemporaryDir dir{ScratchTemplate()};
  std::unique_ptr<MainWindow> form;
};

TEST_F(PlotFileFuzz, EveryTruncationOfEveryRun) {
  ASSERT_EQ(Runs().projects.size(), ExampleProjects().size());
  for (size_t k = 0; k < Runs().projects.size(); ++k) {
    SCOPED_TRACE(Runs().projects[k].toStdString());
    OpenExample(k);
    const QByteArray& plot = Runs().plots[k];
    // Cut at every byte of the head and, for files up to a few hundred
    // kilobytes, of the tail; elsewhere at places spread evenly, as many as
    // keep the text loaded near 20 MB per file by default.
    const qsizetype size = plot.size();
    const long long budget = 20'000'000LL * Iterations(1500) / 1500;
    const qsizetype spread = std::clamp<qsizetype>(2 * budget / size, 10, size);
    const qsizetype step = std::max<qsizetype>(1, size / spread);
    const qsizetype tail = size < 300'000 ? size - 200 : size;
    for (qsizetype n = 0; n < size; n += (n < 200 || n >= tail) ? 1 : step) {
      Load(plot.left(n));
      if (HasFailure()) {
        ADD_FAILURE() << "cut at " << n;
        return;
      }
    }
  }
}

TEST_F(PlotFileFuzz, DamagedRuns) {
  const long iterations = Iterations(1500);
  std::mt19937 random(20170806);
  const size_t examples = Runs().projects.size();
  ASSERT_GT(examples, 0u);
  int read = 0, failed = 0;
  for (size_t k = 0; k < examples; ++k) {
    SCOPED_TRACE(Runs().projects[k].toStdString());
    OpenExample(k);
    // The largest file (a few megabytes) takes a tenth of the share of the others.
    const long stride = static_cast<long>(examples) * (Runs().plots[k].size() > 1'000'000 ? 10 : 1);
    for (long i = static_cast<long>(k); i < iterations; i += stride) {
      ++(Load(Mutated(Runs().plots[k], random)) ? read : failed);
      if (HasFailure()) {
        ADD_FAILURE() << "iteration " << i;
        return;
      }
    }
  }
  if (iterations >= 100) {
    EXPECT_GT(read, 0);
    EXPECT_GT(failed, 0);
  }
}

// A project opened with a plot file that cannot be read has no results to
// show; one that reads (even ending after the capacity curves) has.
TEST_F(PlotFileFuzz, UnreadablePlotFileLeavesResultViewsDisabled) {
  ASSERT_FALSE(Runs().projects.empty());
  const QString project = Runs().projects.front();
  const QByteArray plot = Runs().plots.front();
  struct Case {
    const char* what;
    QByteArray text;
    bool loads;
  };
  const Case cases[] = {
      {"as written", plot, true},
      {"empty", "", false},
      {"cut inside the first curve", plot.left(plot.indexOf('\n', 200)), false},
      {"a word in the header", "two 4 3\n" + plot.mid(plot.indexOf('\n') + 1), false},
      {"negative row count", "1 -4 3\n" + plot.mid(plot.indexOf('\n') + 1), false},
      {"huge row count", "1 2147483647 3\n" + plot.mid(plot.indexOf('\n') + 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(EngineRuns::PlotPath(project), c.text);
    form->OpenFileName(project, 1);
    EXPECT_EQ(form->ResultsShown(), c.loads);
    for (QAction* button :
         {form->Actions().CombineUltButton, form->Actions().CombineDesignButton,
          form->Actions().LoadSettleButton, form->Actions().TzButton, form->Actions().QwButton})
      EXPECT_EQ(button->isEnabled(), c.loads && ((button != form->Actions().TzButton &&
                                                  button != form->Actions().QwButton) ||
                                                 form->TzCurvesShown()));
  }
  WriteAll(EngineRuns::PlotPath(project), plot);
}

// Counts that claim far more than the file holds are refused before
// anything is allocated for them.
TEST_F(PlotFileFuzz, CountsBeyondTheFileAreRefused) {
  OpenExample(ChartExample());
  // One case of three depth rows with both bound lines, as the engine writes it.
  QByteArray curve;
  for (int j = 0; j < 3; ++j) curve += "0 0 0 0 0 0 0\n";
  for (int j = 0; j < 45; ++j) curve += "1 0.1 1 0.1\n";
  struct Case {
    const char* what;
    QByteArray text;
  };
  const Case cases[] = {
      {"rows of the first case", "1 999999 3\n" + curve},
      {"rows of a later case", "2 3 3\n" + curve + "1 999999 3\n" + curve},
      {"design-chart diameters and points", "1 3 3\n" + curve + "1 100000 1000000\n0.5\n36\n"},
      {"design-chart points", "1 3 3\n" + curve + "10 1 1000000\n0.5\n36\n"},
      {"t-z curves", "1 3 3\n" + curve + "1 1 1\n0.5\n36\n10 1000\n99999\n1 10 6.5\n"},
      {"t-z points", "1 3 3\n" + curve + "1 1 1\n0.5\n36\n10 1000\n1\n1 999999 6.5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Load(c.text));
  }
}

}  // namespace
