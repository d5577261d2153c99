// The engine library loader and the analysis run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <clocale>

#include "TestApp.h"
#include "main/AnalysisRun.h"
#include "main/PlotResults.h"
#include "main/dynlib.h"

namespace {

const QString kEngine = QString(KELDA_BIN_DIR) + "/libKelda2017_DLL.so";

// A host that records what the run asked of the main window.
struct RecordingHost {
  QString project;
  bool saved = true;
  bool saveThrows = false;
  QStringList messages;
  QStringList statuses;
  int loads = 0;
  bool enabled = false;
  bool closed = false;
  TResultGraphs graphs;
  TPlotReadResult read;

  TAnalysisHost Host() {
    TAnalysisHost h;
    h.save = [this] {
      if (saveThrows) throw std::runtime_error("disk full");
    };
    h.fileSaved = [this] { return saved; };
    h.projectFileName = [this] { return project; };
    h.loadPlotData = [this](const QString& file) {
      ++loads;
      TPlotReadSettings s;
      s.DSTART = 3;
      s.FST = 2.5;
      s.FSB = 3;
      s.layers = {{1, 20}, {2, 40}};
      return ReadPlotData(graphs, file, s, read);
    };
    h.clearResults = [] {};
    h.enableResults = [this] { enabled = true; };
    h.closeInputWindows = [this] { closed = true; };
    h.message = [this](const QString& text) { messages << text; };
    h.status = [this](const QString& text) { statuses << text; };
    return h;
  }
};

QString CopyProject(const QTemporaryDir& dir) {
  const QString path = dir.filePath("SandClay.kd8d");
  QFile::copy(QString(KELDA_SOURCE_DIR) + "/tests/app/graphs/data/SandClay.kd8d", path);
  return path;
}

}  // namespace

TEST(DynamicLibrary, ReportsEachKindOfFailure) {
  QTemporaryDir dir;
  TDynamicLibrary missing(dir.filePath("libnothing.so"));
  EXPECT_THROW(missing.Open(), EFileNotFoundError);
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_THROW(missing.FindProcedure("IKELDA"), EDLLNotOpenError);

  const QString text = dir.filePath("libtext.so");
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a library\n");
  f.close();
  TDynamicLibrary broken(text);
  EXPECT_THROW(broken.Open(), EInitError);
  EXPECT_FALSE(broken.LastError().isEmpty());

  TDynamicLibrary engine(kEngine, true);
  ASSERT_TRUE(engine.IsOpen());
  auto entry = reinterpret_cast<int (*)(int)>(engine.FindProcedure("IKELDA"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(5), 1);
  EXPECT_EQ(engine.FindProcedure("NoSuchProcedure"), nullptr);
  engine.SetFileName(text);
  EXPECT_FALSE(engine.IsOpen());
}

TEST(AnalysisRun, RunsTheEngineLoadsResultsAndRemovesWorkFiles) {
  TestApp();
  QTemporaryDir dir;
  RecordingHost host;
  host.project = CopyProject(dir);
  const QString before = QDir::currentPath();
  // A stand-in engine that writes every file of a run.
  const TRunOutcome outcome = RunAnalysis(host.Host(), KELDA_FAKE_ENGINE);
  ASSERT_EQ(outcome, TRunOutcome::Completed);
  ASSERT_FALSE(host.messages.isEmpty());
  EXPECT_TRUE(host.messages[0].startsWith("Computations are completed"));
  // The project's folder is the current directory afterwards.
  EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(),
            QFileInfo(dir.path()).canonicalFilePath());
  QDir::setCurrent(before);
  EXPECT_EQ(host.statuses.size(), 2);
  EXPECT_TRUE(host.statuses.last().isEmpty());
  EXPECT_TRUE(host.enabled);
  EXPECT_TRUE(host.closed);
  for (const char* gone : {"names.dat", "TZDIAM.DAT", "SandClay.kd8w", "SandClay.kd8t",
                           "SandClay.kd8q", "SandClay.kd8l"})
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(gone))) << gone;
  for (const char* kept : {"SandClay.kd8o", "SandClay.kd8p", "SandClay.kd8r", "SandClay.kd8z"})
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(kept))) << kept;
  EXPECT_EQ(host.loads, 1);
  EXPECT_TRUE(host.read.ok) << host.read.error.toStdString();
  ASSERT_EQ(host.graphs.pltTotal.LineCount(), 1);
  EXPECT_EQ(double(host.graphs.pltTotal.Data(0, 2).x), 70);
}

TEST(AnalysisRun, MissingEngineIsReportedAndNothingChanges) {
  TestApp();
  QTemporaryDir dir;
  RecordingHost host;
  host.project = CopyProject(dir);
  const std::string locale = std::setlocale(LC_NUMERIC, nullptr);
  const QString before = QDir::currentPath();
  EXPECT_EQ(RunAnalysis(host.Host(), dir.filePath("libKelda2017_DLL.so")), TRunOutcome::NoEngine);
  QDir::setCurrent(before);
  EXPECT_EQ(host.messages, QStringList{"Attempt to initialize DLL failed"});
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), locale);
  EXPECT_FALSE(host.enabled);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("names.dat")));
}

TEST(AnalysisRun, UnsavedProjectDoesNotRun) {
  TestApp();
  RecordingHost host;
  host.project = "NewKelda.kd8d";
  EXPECT_EQ(RunAnalysis(host.Host(), kEngine), TRunOutcome::NotSaved);
  EXPECT_TRUE(host.messages.isEmpty());

  QTemporaryDir dir;
  host.project = CopyProject(dir);
  host.saved = false;  // Save As cancelled
  EXPECT_EQ(RunAnalysis(host.Host(), kEngine), TRunOutcome::NotSaved);
  EXPECT_TRUE(host.messages.isEmpty());

  // A failing save is reported and the saved file still runs.
  host.saved = true;
  host.saveThrows = true;
  const QString before = QDir::currentPath();
  RunAnalysis(host.Host(), dir.filePath("nothing.so"));
  QDir::setCurrent(before);
  ASSERT_GE(host.messages.size(), 1);
  EXPECT_EQ(host.messages[0], "An error occured during saving");
}
