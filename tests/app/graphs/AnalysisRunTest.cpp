// The engine library loader and the analysis run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <clocale>
#include <map>

#include "TestApp.h"
#include "main/AnalysisRun.h"
#include "main/PlotResults.h"
#include "main/RunMessages.h"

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
    h.loadPlotData = [this](const QString& file, QString*) {
      ++loads;
      kelda::core::ProjectFile project;
      kelda::Project& p = project.project;
      p.METHOD = 2;
      p.NLRFD = 2;
      p.DSTART = 3;
      p.FST = 2.5;
      p.FSB = 3;
      p.layers.resize(2);
      p.layers[0].code = 1;
      p.layers[0].bottom = 20;
      p.layers[1].code = 2;
      p.layers[1].bottom = 40;
      return ReadPlotData(graphs, file, project, read);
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

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Everything in the folder, hidden entries included.
QStringList FolderEntries(const QTemporaryDir& dir) {
  return QDir(dir.path())
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Presses Cancel in the progress window of the run after `ms` milliseconds.
void CancelRunAfter(int ms) {
  QTimer::singleShot(ms, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != kRunProgressName || !w->isVisible()) continue;
      for (QPushButton* button : w->findChildren<QPushButton*>())
        if (button->text() == "Cancel") button->click();
    }
  });
}

// Sets the fake engine's environment for the life of the object.
struct FakeEngineMode {
  FakeEngineMode(int delayMs, const char* report, int result = 0) {
    qputenv("KELDA_FAKE_ENGINE_DELAY_MS", QByteArray::number(delayMs));
    qputenv("KELDA_FAKE_ENGINE_REPORT", report);
    qputenv("KELDA_FAKE_ENGINE_RESULT", QByteArray::number(result));
  }
  ~FakeEngineMode() {
    for (const char* name :
         {"KELDA_FAKE_ENGINE_DELAY_MS", "KELDA_FAKE_ENGINE_REPORT", "KELDA_FAKE_ENGINE_RESULT"})
      qunsetenv(name);
  }
};

const QStringList kSandClayResults = {"SandClay.kd8d", "SandClay.kd8o", "SandClay.kd8p",
                                      "SandClay.kd8r", "SandClay.kd8z"};

}  // namespace

TEST(AnalysisRun, RunsTheEngineLoadsResultsAndRemovesWorkFiles) {
  TestApp();
  QTemporaryDir dir;
  RecordingHost host;
  TAnalysisRunner runner;
  host.project = CopyProject(dir);
  const QString before = QDir::currentPath();
  // A stand-in engine that writes every file of a run.
  const TRunOutcome outcome = runner.Run(host.Host(), KELDA_FAKE_ENGINE);
  ASSERT_EQ(outcome, TRunOutcome::Completed);
  ASSERT_FALSE(host.messages.isEmpty());
  EXPECT_TRUE(host.messages[0].startsWith("Computations are completed"));
  // The engine ran in a folder of its own: the program's current directory
  // is the same as before.
  EXPECT_EQ(QDir::currentPath(), before);
  ASSERT_FALSE(host.statuses.isEmpty());
  EXPECT_TRUE(host.statuses.first().startsWith("Running the analysis... 0:0"));
  EXPECT_TRUE(host.statuses.last().isEmpty());
  EXPECT_TRUE(host.enabled);
  EXPECT_TRUE(host.closed);
  // The results are beside the project; names.dat, the work files, the
  // scratch files and the run folder are gone.
  EXPECT_EQ(FolderEntries(dir), kSandClayResults);
  EXPECT_EQ(host.loads, 1);
  EXPECT_TRUE(host.read.ok) << host.read.error.toStdString();
  ASSERT_EQ(host.graphs.pltTotal.LineCount(), 1);
  EXPECT_EQ(double(host.graphs.pltTotal.Data(0, 2).x), 70);
}

TEST(AnalysisRun, MissingEngineIsReportedAndNothingChanges) {
  TestApp();
  QTemporaryDir dir;
  RecordingHost host;
  TAnalysisRunner runner;
  host.project = CopyProject(dir);
  const std::string locale = std::setlocale(LC_NUMERIC, nullptr);
  const QString before = QDir::currentPath();
  EXPECT_EQ(runner.Run(host.Host(), dir.filePath("libKelda2017_DLL.so")), TRunOutcome::NoEngine);
  QDir::setCurrent(before);
  EXPECT_EQ(host.messages, QStringList{"Attempt to initialize DLL failed"});
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), locale);
  EXPECT_FALSE(host.enabled);
  EXPECT_EQ(FolderEntries(dir), QStringList{"SandClay.kd8d"});
}

TEST(AnalysisRun, UnsavedProjectDoesNotRun) {
  TestApp();
  RecordingHost host;
  TAnalysisRunner runner;
  host.project = "NewKelda.kd8d";
  EXPECT_EQ(runner.Run(host.Host(), kEngine), TRunOutcome::NotSaved);
  EXPECT_TRUE(host.messages.isEmpty());

  QTemporaryDir dir;
  host.project = CopyProject(dir);
  host.saved = false;  // Save As cancelled
  EXPECT_EQ(runner.Run(host.Host(), kEngine), TRunOutcome::NotSaved);
  EXPECT_TRUE(host.messages.isEmpty());

  // A failing save stops the run with its reason: the older file on disk is
  // not analysed.
  host.saved = true;
  host.saveThrows = true;
  EXPECT_EQ(runner.Run(host.Host(), KELDA_FAKE_ENGINE), TRunOutcome::SaveFailed);
  EXPECT_EQ(host.messages, QStringList{"An error occured during saving\ndisk full\n"
                                       "The analysis was not run."});
  EXPECT_EQ(host.loads, 0);
  EXPECT_EQ(FolderEntries(dir), QStringList{"SandClay.kd8d"});
}

// A long run keeps the program's events going and can be cancelled: the
// project, its file and the earlier results stay as they were, also after the
// engine, which cannot be interrupted, has ended in the background.
TEST(AnalysisRun, CancelledRunLeavesTheProjectItsFilesAndTheResultsAsTheyWere) {
  TestApp();
  QTemporaryDir dir;
  RecordingHost host;
  TAnalysisRunner runner;
  host.project = CopyProject(dir);
  {
    FakeEngineMode mode(0, "first run");
    ASSERT_EQ(runner.Run(host.Host(), KELDA_FAKE_ENGINE), TRunOutcome::Completed);
  }
  std::map<QString, QByteArray> files;
  for (const QString& name : kSandClayResults) files[name] = ReadAll(dir.filePath(name));
  host.messages.clear();
  host.enabled = host.closed = false;

  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(20);
  {
    FakeEngineMode mode(2000, "cancelled run");
    CancelRunAfter(300);
    EXPECT_EQ(runner.Run(host.Host(), KELDA_FAKE_ENGINE), TRunOutcome::Cancelled);
    EXPECT_TRUE(runner.CallRunning());  // still going, in the background
  }
  ticker.stop();
  EXPECT_GT(ticks, 5);  // the program's own events were handled meanwhile
  EXPECT_TRUE(host.messages.isEmpty());
  EXPECT_EQ(host.loads, 1);
  EXPECT_FALSE(host.enabled);
  EXPECT_FALSE(host.closed);
  runner.WaitForCall();
  EXPECT_FALSE(runner.CallRunning());
  EXPECT_EQ(FolderEntries(dir), kSandClayResults);  // its run folder is gone too
  for (const QString& name : kSandClayResults)
    EXPECT_EQ(ReadAll(dir.filePath(name)), files[name]) << name.toStdString();

  // A run started while a cancelled one still goes waits for it, then runs.
  {
    FakeEngineMode mode(2000, "cancelled again");
    CancelRunAfter(300);
    EXPECT_EQ(runner.Run(host.Host(), KELDA_FAKE_ENGINE), TRunOutcome::Cancelled);
  }
  {
    FakeEngineMode mode(0, "next run");
    EXPECT_TRUE(runner.CallRunning());
    EXPECT_EQ(runner.Run(host.Host(), KELDA_FAKE_ENGINE), TRunOutcome::Completed);
  }
  EXPECT_EQ(ReadAll(dir.filePath("SandClay.kd8o")), "next run\n");
  EXPECT_EQ(host.loads, 2);
  EXPECT_EQ(FolderEntries(dir), kSandClayResults);
}

// A run that ends with a result other than 0 says why and what to do, and
// lists what the engine noted; its results are still loaded.
TEST(AnalysisRun, ResultCodeAndEngineNotesAreShownInWords) {
  TestApp();
  QTemporaryDir dir;
  RecordingHost host;
  TAnalysisRunner runner;
  host.project = CopyProject(dir);
  FakeEngineMode mode(0, "REPORT", 7);
  EXPECT_EQ(runner.Run(host.Host(), KELDA_FAKE_ENGINE), TRunOutcome::CompletedWithErrors);
  ASSERT_EQ(host.messages.size(), 1);
  const QStringList lines = host.messages[0].split('\n');
  EXPECT_EQ(lines.value(0),
            "The soil profile ends before the shaft carries the design load: add a deeper "
            "layer, or lower the design load");
  // The rock warning of every step is one note; case data are no notes.
  EXPECT_TRUE(
      lines.contains("- Case 1: WARNING: SOCKET LENGTH/SOCKET DIAMETER = 1.50 L/D "
                     "SHOULD BE GREATER THAN 2.0 AND LESS THAN 20.0 (twice)"))
      << host.messages[0].toStdString();
  EXPECT_TRUE(lines.contains("- Case 1: NEED ANOTHER SOIL LAYER"));
  EXPECT_FALSE(host.messages[0].contains("DIAMETER OF STEM"));
  EXPECT_EQ(host.loads, 1);
}

// The range warnings: the tip check is written to the run notes and the
// report, the look-up beyond the strength curve to the report only.
TEST(RunMessages, RangeWarningsOfTheReportAreNotesOnce) {
  QTemporaryDir dir;
  const QByteArray tip =
      "\n                             **** WARNING ****\n"
      "     THE VALUE OF X = 8.41E+02 IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE\n";
  const QByteArray side =
      "\n                             **** WARNING ****\n"
      "     THE VALUE OF X = 9.600E+02 IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE 1\n";
  for (const auto& [name, text] : {std::pair{"p.kd8r", tip}, std::pair{"p.kd8o", tip + side}}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  const std::vector<TRunNote> notes = ReadRunNotes(dir.filePath("p.kd8r"), dir.filePath("p.kd8o"));
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].text,
            "WARNING: THE VALUE OF X = 8.41E+02 IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE");
  EXPECT_EQ(notes[0].count, 1);
  EXPECT_EQ(notes[1].text,
            "WARNING: THE VALUE OF X = 9.600E+02 IS BEYOND THE EXTENT OF THE INPUT STRENGTH "
            "CURVE 1");
}

TEST(RunMessages, EveryResultOfTheEngineHasACauseOfItsOwn) {
  EXPECT_TRUE(RunResultCause(0).isEmpty());
  QStringList causes;
  for (int result : {2, 4, 7, 10, 11, 12, 13, 14, 15, 16}) {
    const QString cause = RunResultCause(result);
    EXPECT_FALSE(causes.contains(cause)) << result;
    causes << cause;
  }
  EXPECT_TRUE(RunResultCause(99).contains("99"));
  // More than ten notes: the rest are counted.
  std::vector<TRunNote> notes;
  for (int i = 0; i < 12; ++i) notes.push_back({QString("NOTE %1").arg(QChar('A' + i)), 0, 1});
  const QString message = RunCompletionMessage(0, notes, true, QString());
  EXPECT_TRUE(message.startsWith("Computations are completed.\n"));
  EXPECT_TRUE(message.contains("- NOTE J\n"));
  EXPECT_FALSE(message.contains("NOTE K"));
  EXPECT_TRUE(
      message.endsWith("... and 2 more in the run notes (Computation > Edit "
                       "Processor-Run Notes)."));
}
