#include "main/AnalysisRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "main/InstallPaths.h"
#include "main/RunMessages.h"
#include "core/RunProtocol.h"
#include "run/RunFolder.h"

namespace {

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

}  // namespace

// One call of the engine on a thread of its own. The thread enters the run
// folder for the call (the engine reads names.dat there and makes its scratch
// files there) and returns to the previous directory afterwards; the library
// is loaded for the call and unloaded only after the call has returned.
class TEngineCall : public QThread {
 public:
  enum TState { NotStarted, NoRunFolder, NoEngine, Called };

  // runBase: the project's name in the run folder, whose extension names.dat
  // replaces for the files of the run.
  TEngineCall(const QString& library, const QString& runFolder, const QString& runBase)
      : fLibrary(library), fRunFolder(runFolder), fRunBase(runBase) {}

  TState State() const { return fState; }
  int Result() const { return fResult; }
  const QString& RunFolder() const { return fRunFolder; }

  // Cancelled by the user: the folder goes when the call ends, unread.
  bool abandoned = false;
  // The run folder has been removed and the object is going.
  bool ended = false;

 protected:
  void run() override {
    const QString previous = QDir::currentPath();
    if (!QDir::setCurrent(fRunFolder)) {
      fState = NoRunFolder;
      return;
    }
    const kelda::core::EngineCall call =
        kelda::core::callEngine(QFile::encodeName(fLibrary).toStdString());
    if (call.state == kelda::core::EngineCall::State::kCalled) {
      fResult = call.result;
      fState = Called;
    } else {
      fState = NoEngine;
    }
    // What the run leaves besides its results goes with its folder; the
    // scratch files go at once all the same.
    kelda::core::removeRunScratch(QFile::encodeName(fRunFolder).toStdString(),
                                  QFile::encodeName(fRunBase).toStdString());
    QDir::setCurrent(previous);
  }

 private:
  QString fLibrary;
  QString fRunFolder;
  QString fRunBase;
  TState fState = NotStarted;
  int fResult = -1;
};

namespace {

// A call that has ended: its run folder goes (what a cancelled run wrote is
// never read), and so does the call.
void EndCall(TEngineCall* call) {
  if (!call || call->ended) return;
  call->ended = true;
  QDir(call->RunFolder()).removeRecursively();
  call->deleteLater();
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

  // Shows the window until `call` has ended (true) or the user cancelled
  // (false). `waiting`: the call is a cancelled one this run waits for; the
  // time of the run itself is counted from its start.
  bool WaitFor(TEngineCall* call, bool waiting) {
    if (fWaiting && !waiting) fClock.restart();
    fWaiting = waiting;
    Update();
    if (!fDialog->isVisible()) fDialog->show();
    fTicker.start();
    QEventLoop loop;
    QObject::connect(call, &QThread::finished, &loop, &QEventLoop::quit);
    fLoop = &loop;
    if (!call->isFinished() && !fCancelled) loop.exec();
    fLoop = nullptr;
    if (fCancelled) return false;
    // The call may end while its signal is still on its way.
    call->wait();
    return true;
  }

 private:
  void Update() {
    const QString elapsed = ElapsedText(fClock.elapsed());
    fLabel->setText((fWaiting ? "Waiting for the cancelled analysis to end before this one "
                                "starts..."
                              : "Running the analysis of " + fProjectName + "...") +
                    "\nElapsed time: " + elapsed);
    if (fHost.status) fHost.status("Running the analysis... " + elapsed);
  }

  const TAnalysisHost& fHost;
  QDialog* fDialog;
  QLabel* fLabel;
  QTimer fTicker;
  QElapsedTimer fClock;
  QEventLoop* fLoop = nullptr;
  QString fProjectName;
  bool fWaiting = false;
  bool fCancelled = false;
  bool fFinished = false;
};

}  // namespace

QString EngineLibraryPath() {
  return kelda::InstalledEngineLibrary();
}

TAnalysisRunner::TAnalysisRunner() = default;
TAnalysisRunner::~TAnalysisRunner() = default;

bool TAnalysisRunner::CallRunning() const {
  TEngineCall* call = fCall;
  return call && !call->ended && !call->isFinished();
}

void TAnalysisRunner::WaitForCall() {
  if (TEngineCall* call = fCall) {
    call->wait();
    EndCall(call);
  }
  fCall = nullptr;
}

void TAnalysisRunner::DiscardRunningCall() {
  if (TEngineCall* call = fCall) QDir(call->RunFolder()).removeRecursively();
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

  TRunProgress progress(host, QFileInfo(projectPath).fileName());
  // One engine call at a time: a cancelled one still going is waited for.
  if (TEngineCall* previous = fCall; previous && !previous->ended) {
    if (!progress.WaitFor(previous, true)) return TRunOutcome::Cancelled;
    EndCall(previous);
  }

  auto* call =
      new TEngineCall(libraryPath, runFolder.path(), RunBase(runFolder.path(), projectPath));
  // From here on the call owns its folder: a cancelled call removes it when
  // it ends.
  runFolder.setAutoRemove(false);
  fCall = call;
  // Queued to this thread; dropped if the call is gone by then.
  QObject::connect(call, &QThread::finished, call, [call] {
    if (call->abandoned) EndCall(call);
  });
  call->start();
  const bool ended = progress.WaitFor(call, false);
  progress.Finish();
  if (!ended) {
    call->abandoned = true;
    if (call->isFinished()) EndCall(call);
    return TRunOutcome::Cancelled;
  }

  const TEngineCall::TState state = call->State();
  const int code = call->Result();
  QString commitError;
  if (state == TEngineCall::Called) commitError = CommitResults(call->RunFolder(), projectPath);
  const std::vector<TRunNote> notes =
      state == TEngineCall::Called && commitError.isEmpty()
          ? ReadRunNotes(WithExtension(projectPath, ".kd8r"), WithExtension(projectPath, ".kd8o"))
          : std::vector<TRunNote>();
  EndCall(call);
  fCall = nullptr;
  if (state == TEngineCall::NoEngine) {
    host.message("Attempt to initialize DLL failed");
    return TRunOutcome::NoEngine;
  }
  if (state != TEngineCall::Called) {
    host.message("The analysis cannot start: the run folder in " + folder + " cannot be entered.");
    return TRunOutcome::NoRunFileList;
  }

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
