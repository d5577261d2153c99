// The engine library loader and the analysis run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <clocale>
#include <cstdio>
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
  QStringList folderAtMessage;  // the project's folder when the last message showed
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
    h.message = [this](const QString& text) {
      messages << text;
      folderAtMessage = QDir(QFileInfo(project).path())
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    h.status = [this](const QString& text) { statuses << text; };
    return h;
  }
};

// A runner that starts the built program in its engine-run mode.
TAnalysisRunner BuiltRunner() {
  TAnalysisRunner runner;
  runner.SetProgram(KELDA_PROGRAM);
  return runner;
}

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

// Presses Cancel in the progress window of the run once the file
// `engineStarted` exists and the run has gone on for 300 ms, and sets
// `clicked` to the time of the press.
void CancelRunWhen(const QString& engineStarted, QElapsedTimer& clicked) {
  auto* poll = new QTimer;
  poll->setInterval(20);
  QElapsedTimer running;
  running.start();
  QObject::connect(poll, &QTimer::timeout, [poll, engineStarted, running, &clicked] {
    if (!QFileInfo::exists(engineStarted) || running.elapsed() < 300) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != kRunProgressName || !w->isVisible()) continue;
      for (QPushButton* button : w->findChildren<QPushButton*>()) {
        if (button->text() != "Cancel") continue;
        poll->deleteLater();
        clicked.start();
        button->click();
        return;
      }
    }
  });
  poll->start();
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
  TAnalysisRunner runner = BuiltRunner();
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
  EXPECT_EQ(host.folderAtMessage, kSandClayResults);  // gone before the message shows
  EXPECT_EQ(host.loads, 1);
  EXPECT_TRUE(host.read.ok) << host.read.error.toStdString();
  ASSERT_EQ(host.graphs.pltTotal.LineCount(), 1);
  EXPECT_EQ(double(host.graphs.pltTotal.Data(0, 2).x), 70);
}

TEST(AnalysisRun, MissingEngineIsReportedAndNothingChanges) {
  TestApp();
  QTemporaryDir dir;
  RecordingHost host;
  TAnalysisRunner runner = BuiltRunner();
  host.project = CopyProject(dir);
  const std::string locale = std::setlocale(LC_NUMERIC, nullptr);
  const QString before = QDir::currentPath();
  EXPECT_EQ(runner.Run(host.Host(), dir.filePath("libKelda2017_DLL.so")), TRunOutcome::NoEngine);
  QDir::setCurrent(before);
  EXPECT_EQ(host.messages, QStringList{"Attempt to initialize DLL failed"});
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), locale);
  EXPECT_FALSE(host.enabled);
  EXPECT_EQ(FolderEntries(dir), QStringList{"SandClay.kd8d"});

  // Nor when the program that calls the engine cannot be started.
  host.messages.clear();
  runner.SetProgram(dir.filePath("no-such-program"));
  EXPECT_EQ(runner.Run(host.Host(), KELDA_FAKE_ENGINE), TRunOutcome::NoEngine);
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].startsWith("The analysis cannot start: the engine's process ("))
      << host.messages[0].toStdString();
  EXPECT_EQ(FolderEntries(dir), QStringList{"SandClay.kd8d"});
}

TEST(AnalysisRun, UnsavedProjectDoesNotRun) {
  TestApp();
  RecordingHost host;
  TAnalysisRunner runner = BuiltRunner();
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

// A project with the results of a first run beside it.
class AnalysisRunAfterAFirstRun : public testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    host.project = CopyProject(dir);
    FakeEngineMode mode(0, "first run");
    ASSERT_EQ(runner.Run(host.Host(), KELDA_FAKE_ENGINE), TRunOutcome::Completed);
    for (const QString& name : kSandClayResults) files[name] = ReadAll(dir.filePath(name));
    host.messages.clear();
    host.enabled = host.closed = false;
  }

  // The project's folder holds the project and the first run's results, as
  // they were, and nothing else.
  void ExpectTheFirstRunsFiles() const {
    EXPECT_EQ(FolderEntries(dir), kSandClayResults);
    for (const QString& name : kSandClayResults)
      EXPECT_EQ(ReadAll(dir.filePath(name)), files.at(name)) << name.toStdString();
  }

  QTemporaryDir dir;
  RecordingHost host;
  TAnalysisRunner runner = BuiltRunner();
  std::map<QString, QByteArray> files;
};

// Cancel ends a long run at once: the engine's process is gone, and with it
// its memory and its run folder. The project, its file and the earlier
// results stay as they were, the program's events go on meanwhile, and the
// next run starts at once.
TEST_F(AnalysisRunAfterAFirstRun, CancelledRunLeavesTheProjectItsFilesAndTheResultsAsTheyWere) {
  QTemporaryDir elsewhere;
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(20);
  const QString pidFile = elsewhere.filePath("engine.pid");
  QElapsedTimer cancelled;
  {
    FakeEngineMode mode(60000, "cancelled run");  // a minute's analysis
    qputenv("KELDA_FAKE_ENGINE_PID_FILE", QFile::encodeName(pidFile));
    CancelRunWhen(pidFile, cancelled);
    EXPECT_EQ(runner.Run(host.Host(), KELDA_FAKE_ENGINE), TRunOutcome::Cancelled);
    qunsetenv("KELDA_FAKE_ENGINE_PID_FILE");
  }
  ASSERT_TRUE(cancelled.isValid());
  // Half a second is the aim; the bound leaves room for a busy machine.
  EXPECT_LT(cancelled.elapsed(), 5000);
  ticker.stop();
  EXPECT_GT(ticks, 5);  // the program's own events were handled meanwhile

  // The engine's process no longer exists, and its run folder is gone.
  const pid_t engine = ReadAll(pidFile).trimmed().toInt();
  ASSERT_GT(engine, 0);
  errno = 0;
  EXPECT_EQ(::kill(engine, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  ExpectTheFirstRunsFiles();
  EXPECT_TRUE(host.messages.isEmpty());
  EXPECT_EQ(host.loads, 1);
  EXPECT_FALSE(host.enabled);
  EXPECT_FALSE(host.closed);

  {
    FakeEngineMode mode(0, "next run");
    EXPECT_EQ(runner.Run(host.Host(), KELDA_FAKE_ENGINE), TRunOutcome::Completed);
  }
  EXPECT_EQ(ReadAll(dir.filePath("SandClay.kd8o")), "next run\n");
  EXPECT_EQ(host.loads, 2);
  EXPECT_EQ(FolderEntries(dir), kSandClayResults);
}

// An engine whose process is killed before it returns (as the system does
// when memory runs out) stores nothing: the program goes on, the earlier
// results stay, and the message says what happened.
TEST_F(AnalysisRunAfterAFirstRun, AnEngineKilledBeforeItReturnsStoresNothing) {
  {
    FakeEngineMode mode(0, "killed run");
    qputenv("KELDA_FAKE_ENGINE_KILLED", "1");
    EXPECT_EQ(runner.Run(host.Host(), KELDA_FAKE_ENGINE), TRunOutcome::EngineStopped);
    qunsetenv("KELDA_FAKE_ENGINE_KILLED");
  }
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].startsWith("The analysis stopped unexpectedly"))
      << host.messages[0].toStdString();
  EXPECT_EQ(host.loads, 1);
  EXPECT_FALSE(host.enabled);
  ExpectTheFirstRunsFiles();
}

// The engine's echo of the report on the console is the runner's: a run of
// the window program writes nothing to the program's standard output.
TEST(AnalysisRun, TheEnginesConsoleEchoStaysOffTheProgramsOutput) {
  TestApp();
  QTemporaryDir dir;
  RecordingHost host;
  TAnalysisRunner runner = BuiltRunner();
  host.project = dir.filePath("Pier.kd8d");
  QFile::copy(QString(KELDA_SOURCE_DIR) + "/examples/sand-over-clay.kd8d", host.project);
  const QString captured = dir.filePath("stdout.txt");
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int file = ::open(QFile::encodeName(captured).constData(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, STDOUT_FILENO);
  ::close(file);
  const TRunOutcome outcome = runner.Run(host.Host(), kEngine);
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  EXPECT_EQ(outcome, TRunOutcome::Completed);
  EXPECT_TRUE(ReadAll(dir.filePath("Pier.kd8o")).contains("COMPUTATION RESULTS"));
  EXPECT_EQ(ReadAll(captured), QByteArray());
}

// A run that ends with a result other than 0 says why and what to do, and
// lists what the engine noted; its results are still loaded.
TEST(AnalysisRun, ResultCodeAndEngineNotesAreShownInWords) {
  TestApp();
  QTemporaryDir dir;
  RecordingHost host;
  TAnalysisRunner runner = BuiltRunner();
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
