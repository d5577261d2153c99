// The analysis run: the saved project is handed to the engine library in this
// process, and its results are loaded afterwards.
//
// The engine runs on a thread of its own, in a run folder of its own (a
// hidden folder beside the project): it reads names.dat from its current
// directory and makes its scratch files there. Meanwhile a progress window
// shows the elapsed time and offers Cancel, and the rest of the program keeps
// repainting. Only a run that ends by itself moves its report, plot data, run
// notes and listing beside the project and has them loaded; a cancelled run
// goes on to its end in the background (the engine cannot be interrupted), and
// its run folder is then removed unread. One engine call runs at a time: a run
// started while a cancelled one is still going waits for it.
//
// The program's own current directory is never changed by a run.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

// What the run needs from the main window.
struct TAnalysisHost {
  // The Save command; may show Save As. Throws (with the reason as what())
  // when the project cannot be written.
  std::function<void()> save;
  // False after a cancelled Save As.
  std::function<bool()> fileSaved;
  // The project data file (.kd8d) with its folder.
  std::function<QString()> projectFileName;
  // Loads the plot data file into the graphs without showing a message and
  // returns the result state that enables the result views; on failure
  // `error` receives the reader's reason.
  std::function<bool(const QString& plotFile, QString* error)> loadPlotData;
  // Clears the result state before loading (ShowOutput and the curve flags).
  std::function<void()> clearResults;
  // Enables the result buttons and menus from the result state.
  std::function<void()> enableResults;
  // Closes the input windows.
  std::function<void()> closeInputWindows;
  // An information message box with an OK button.
  std::function<void(const QString& text)> message;
  // A status-bar message while the engine runs; empty clears it.
  std::function<void(const QString& text)> status;
  // The window over which the progress window is shown (may be null).
  QWidget* window = nullptr;
};

// The outcome of a run, for the caller and for tests.
enum class TRunOutcome {
  NotSaved,             // the project has no name or Save As was cancelled: nothing ran
  SaveFailed,           // the project could not be written: nothing ran
  NoRunFileList,        // the run folder or names.dat could not be written
  NoEngine,             // the engine library could not be loaded or has no entry point
  Cancelled,            // the user cancelled: project, files and loaded results unchanged
  Completed,            // the engine returned 0
  CompletedWithErrors,  // the engine returned another code
};

// The default project name, which is never run.
inline constexpr const char* kDefaultProjectName = "NewKelda.kd8d";

// The object name of the progress window (for tests that press its Cancel).
inline constexpr const char* kRunProgressName = "RunProgress";

// The engine library in the program's folder.
QString EngineLibraryPath();

class TEngineCall;

// The program's engine calls. The engine reads its run-file list from the
// process's current directory, which each call enters on its own thread, so
// calls take turns: one object serves the whole program (the main window owns
// it), and a run started while a cancelled call is still going waits for it.
class TAnalysisRunner {
 public:
  TAnalysisRunner();
  ~TAnalysisRunner();
  TAnalysisRunner(const TAnalysisRunner&) = delete;
  TAnalysisRunner& operator=(const TAnalysisRunner&) = delete;

  // Runs the analysis of the host's project with the engine library at
  // `libraryPath` and returns when the run has ended or was cancelled.
  // Restores the cursor and the status bar in every case.
  TRunOutcome Run(const TAnalysisHost& host, const QString& libraryPath);

  // True while an engine call runs (also a cancelled one still finishing).
  bool CallRunning() const;
  // Waits until no engine call runs and the folder of a cancelled one is gone.
  void WaitForCall();
  // Before the program ends while a cancelled call still runs: removes that
  // call's run folder. The process must then end without running the static
  // destructors the engine may still be using (std::_Exit).
  void DiscardRunningCall();

 private:
  // The engine call that runs now (a cancelled one included); null when none.
  QPointer<TEngineCall> fCall;
};
