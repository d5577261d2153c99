#include "main/AnalysisRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <exception>

#include "main/InstallPaths.h"
#include "main/RunMessages.h"
#include "core/RunProtocol.h"
#include "kelda/kelda.h"
#include "run/RunFolder.h"

namespace {

// The largest result the engine-run mode passes on as its exit status.
constexpr int kLargestEngineResult = 63;

// The results a run leaves beside the project.
constexpr const char* kResultExtensions[] = {".kd8o", ".kd8p", ".kd8r", ".kd8z"};

// The file name with its extension replaced, as names.dat names the files of a run.
QString WithExtension(const QString& file, const char* extension) {
  return QFile::decodeName(
      kelda::runFileName(QFile::encodeName(file).toStdString(), extension).c_str());
}

QString OneLine(QString text) {
  return text.replace("\r\n", "\n").replace('\r', '\n').trimmed();
}

// The project's name in the run folder: the run's own files are named after it.
QString RunBase(const QString& runFolder, const QString& project) {
  return runFolder + "/" + QFileInfo(project).fileName();
}

// names.dat of the run: the project file where it is, the run's own files in
// the run folder.
bool WriteRunFileList(const QString& runFolder, const QString& project) {
  QSaveFile file(runFolder + "/names.dat");
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  const std::string text = kelda::core::runListText(
      QFile::encodeName(project).toStdString(),
      QFile::encodeName(RunBase(runFolder, project)).toStdString());
  file.write(text.data(), static_cast<qint64>(text.size()));
  return file.commit();
}

// Moves the run's results beside the project, each replacing the file of an
// earlier run; a result this run did not write leaves no older one behind.
// Returns the reason of a failure, or an empty string.
QString CommitResults(const QString& runFolder, const QString& project) {
  const QString base = RunBase(runFolder, project);
  for (const char* ext : kResultExtensions) {
    const QString from = WithExtension(base, ext);
    const QString to = WithExtension(project, ext);
    if (!QFileInfo::exists(from)) {
      QFile::remove(to);
      continue;
    }
    // rename() replaces the older file in one step (same file system).
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
      return to + ": " + QString::fromLocal8Bit(std::strerror(errno));
  }
  return QString();
}

// Starts this program (or `program`) in its engine-run mode in the run folder:
// its console echo of the report is discarded, its messages on the standard
// error are the program's own, and it ends with the program that started it.
void StartEngine(QProcess& engine, const QString& program, const QString& library,
                 const QString& runFolder) {
  engine.setProgram(program);
  engine.setArguments({kEngineRunOption, library});
  engine.setWorkingDirectory(runFolder);
  engine.setStandardInputFile(QProcess::nullDevice());
  engine.setStandardOutputFile(QProcess::nullDevice());
  engine.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const pid_t starter = ::getpid();
  engine.setChildProcessModifier([starter] {
    // In the new process, before the program starts: a program that ends,
    // however it ends, takes its engine with it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != starter) ::_exit(EXIT_FAILURE);
  });
  engine.start();
}

// "m:ss"
QString ElapsedText(qint64 milliseconds) {
  const qint64 seconds = milliseconds / 1000;
  return QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
}

// The progress window of a run: a busy bar, the elapsed time and Cancel,
// modal over the whole program (so that nothing changes the project while the
// engine analyses it); the status bar shows the elapsed time too. The cursor
// shows that the program is busy.
class TRunProgress {
 public:
  TRunProgress(const TAnalysisHost& host, const QString& projectName) : fHost(host) {
    fDialog = new QDialog(host.window);
    fDialog->setObjectName(kRunProgressName);
    fDialog->setWindowTitle("Analysis");
    fDialog->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(fDialog);
    fLabel = new QLabel(fDialog);
    fLabel->setMinimumWidth(340);
    layout->addWidget(fLabel);
    auto* bar = new QProgressBar(fDialog);
    bar->setRange(0, 0);  // busy
    bar->setTextVisible(false);
    layout->addWidget(bar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton("Cancel", fDialog);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, fDialog, &QDialog::reject);
    QObject::connect(fDialog, &QDialog::rejected, fDialog, [this] {
      fCancelled = true;
      if (fLoop) fLoop->quit();
    });
    QObject::connect(&fTicker, &QTimer::timeout, [this] { Update(); });
    fTicker.setInterval(250);
    fProjectName = projectName;
    fClock.start();
    QApplication::setOverrideCursor(Qt::BusyCursor);
  }
  ~TRunProgress() {
    Finish();
    delete fDialog;
  }
  TRunProgress(const TRunProgress&) = delete;
  TRunProgress& operator=(const TRunProgress&) = delete;

  // Hides the window and gives the cursor and the status bar back.
  void Finish() {
    if (fFinished) return;
    fFinished = true;
    fTicker.stop();
    fDialog->hide();
    QApplication::restoreOverrideCursor();
    if (fHost.status) fHost.status(QString());
  }

  // Shows the window until the engine's process has ended (true) or the user
  // cancelled (false).
  bool WaitFor(QProcess& engine) {
    Update();
    fDialog->show();
    fTicker.start();
    QEventLoop loop;
    QObject::connect(&engine, &QProcess::finished, &loop, &QEventLoop::quit);
    fLoop = &loop;
    if (engine.state() != QProcess::NotRunning && !fCancelled) loop.exec();
    fLoop = nullptr;
    return !fCancelled;
  }

 private:
  void Update() {
    const QString elapsed = ElapsedText(fClock.elapsed());
    fLabel->setText("Running the analysis of " + fProjectName + "...\nElapsed time: " + elapsed);
    if (fHost.status) fHost.status("Running the analysis... " + elapsed);
  }

  const TAnalysisHost& fHost;
  QDialog* fDialog;
  QLabel* fLabel;
  QTimer fTicker;
  QElapsedTimer fClock;
  QEventLoop* fLoop = nullptr;
  QString fProjectName;
  bool fCancelled = false;
  bool fFinished = false;
};

}  // namespace

QString EngineLibraryPath() {
  return kelda::InstalledEngineLibrary();
}

int RunEngineHere(const char* library) {
  const kelda::core::EngineCall call = kelda::core::callEngine(library);
  if (call.state != kelda::core::EngineCall::State::kCalled) {
    std::fprintf(stderr, "Kelda2017: the engine library %s cannot be used: %s\n", library,
                 call.reason.c_str());
    return kEngineRunNoEngine;
  }
  return call.result >= 0 && call.result <= kLargestEngineResult ? call.result
                                                                 : kelda::kRunStoppedUnexpectedly;
}

TRunOutcome TAnalysisRunner::Run(const TAnalysisHost& host, const QString& libraryPath) {
  // Only a project that is on disk as the user sees it is analysed: a failed
  // save stops the run with its reason.
  try {
    host.save();
  } catch (const std::exception& e) {
    host.message("An error occured during saving\n" + OneLine(QString::fromUtf8(e.what())) +
                 "\nThe analysis was not run.");
    return TRunOutcome::SaveFailed;
  } catch (...) {
    host.message("An error occured during saving\nThe analysis was not run.");
    return TRunOutcome::SaveFailed;
  }
  const QString project = host.projectFileName();
  if (!host.fileSaved() || QFileInfo(project).fileName() == kDefaultProjectName)
    return TRunOutcome::NotSaved;

  const QString projectPath = QFileInfo(project).absoluteFilePath();
  const QString folder = QFileInfo(projectPath).absolutePath();
  QTemporaryDir runFolder(folder + "/." + QFileInfo(projectPath).fileName() + ".run-XXXXXX");
  if (!runFolder.isValid()) {
    host.message("The analysis cannot start: no run folder can be made in " + folder + " (" +
                 runFolder.errorString() +
                 ").\nSave the project in a folder that can be written and run it again.");
    return TRunOutcome::NoRunFileList;
  }
  if (!WriteRunFileList(runFolder.path(), projectPath)) {
    host.message("The run-file list names.dat could not be written in " + folder + ".");
    return TRunOutcome::NoRunFileList;
  }

  // The engine's process is declared after the run folder, so that it has
  // ended before the folder goes, whatever way the run leaves.
  TRunProgress progress(host, QFileInfo(projectPath).fileName());
  QProcess engine;
  const QString program = fProgram.isEmpty() ? QCoreApplication::applicationFilePath() : fProgram;
  StartEngine(engine, program, libraryPath, runFolder.path());
  if (!engine.waitForStarted(-1)) {
    progress.Finish();
    host.message("The analysis cannot start: the engine's process (" + program +
                 ") could not be started: " + engine.errorString());
    return TRunOutcome::NoEngine;
  }
  const bool ended = progress.WaitFor(engine);
  if (!ended) {
    // Cancelled: the process ends at once, which frees all its memory; what it
    // wrote goes with the run folder, unread.
    engine.kill();
    engine.waitForFinished(-1);
    return TRunOutcome::Cancelled;
  }
  progress.Finish();
  const int code = engine.exitCode();
  if (engine.exitStatus() == QProcess::NormalExit && code == kEngineRunNoEngine) {
    host.message("Attempt to initialize DLL failed");
    return TRunOutcome::NoEngine;
  }
  // A crash, a kill by the system, or a status that is no result of the
  // engine (the program could not start its engine-run mode).
  if (engine.exitStatus() != QProcess::NormalExit || code > kLargestEngineResult) {
    host.message(
        "The analysis stopped unexpectedly: the engine's process ended abnormally (" +
        (engine.exitStatus() == QProcess::NormalExit ? "exit status " + QString::number(code)
                                                     : engine.errorString()) +
        ").\nNo results were stored; the project and the results shown before are unchanged.\n"
        "If it happens again, close other programs or analyse fewer lengths and diameters at a "
        "time.");
    return TRunOutcome::EngineStopped;
  }

  const QString commitError = CommitResults(runFolder.path(), projectPath);
  const std::vector<TRunNote> notes =
      commitError.isEmpty()
          ? ReadRunNotes(WithExtension(projectPath, ".kd8r"), WithExtension(projectPath, ".kd8o"))
          : std::vector<TRunNote>();
  // What is left of the run goes before the results are shown.
  runFolder.remove();
  host.clearResults();
  bool loaded = false;
  QString loadError;
  if (!commitError.isEmpty()) {
    loadError = "the results could not be stored beside the project (" + commitError + ")";
  } else {
    const QString plotFile = WithExtension(projectPath, ".kd8p");
    if (QFileInfo::exists(plotFile)) loaded = host.loadPlotData(plotFile, &loadError);
  }
  host.enableResults();
  host.message(RunCompletionMessage(code, notes, loaded, loadError));
  host.closeInputWindows();
  return code != 0 ? TRunOutcome::CompletedWithErrors : TRunOutcome::Completed;
}
