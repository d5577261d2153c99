// The analysis run: the saved project is handed to the engine library, and its
// results are loaded afterwards.
//
// The engine runs in a process of its own: this program, started in its
// engine-run mode in a run folder of its own (a hidden folder beside the
// project), loads the library and calls its entry point there. The engine
// reads names.dat from that folder and makes its scratch files there; its
// echo of the report on the console is discarded. Meanwhile a progress window
// shows the elapsed time and offers Cancel, and the rest of the program keeps
// repainting. Cancel ends the engine's process at once, which frees all its
// memory. Only a run that ends by itself moves its report, plot data, run
// notes and listing beside the project and has them loaded; a cancelled run,
// or one whose engine ended abnormally, leaves the project, its files and the
// loaded results as they were. The run folder goes with every run.
//
// The program's own current directory is never changed by a run.
#pragma once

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
  NoEngine,             // the engine library could not be loaded or has no entry point, or
                        // the engine's process could not be started
  Cancelled,            // the user cancelled: project, files and loaded results unchanged
  EngineStopped,        // the engine's process ended abnormally (a crash, or killed by the
                        // system): project, files and loaded results unchanged
  Completed,            // the engine returned 0
  CompletedWithErrors,  // the engine returned another code
};

// The default project name, which is never run.
inline constexpr const char* kDefaultProjectName = "NewKelda.kd8d";

// The object name of the progress window (for tests that press its Cancel).
inline constexpr const char* kRunProgressName = "RunProgress";

// The engine library in the program's folder.
QString EngineLibraryPath();

// The option of this program's engine-run mode: "Kelda2017 --engine-run
// LIBRARY" calls the engine library at LIBRARY in the current directory.
inline constexpr const char* kEngineRunOption = "--engine-run";
// The exit status of the engine-run mode when the library cannot be loaded or
// has no entry point (the runner's status for the same failure).
inline constexpr int kEngineRunNoEngine = 66;

// The engine-run mode, before any window exists: loads the library at
// `library`, calls IKELDA(6) in the current directory, and returns the exit
// status: the engine's result (a result outside 0 to 63, which the engine
// never returns, as 16, an unexpected failure), or kEngineRunNoEngine with the
// reason on the standard error.
int RunEngineHere(const char* library);

// The program's analysis runs. A run blocks the caller (the progress window is
// modal over the whole program) and leaves nothing running when it returns.
class TAnalysisRunner {
 public:
  // Runs the analysis of the host's project with the engine library at
  // `libraryPath` and returns when the run has ended or was cancelled.
  // Restores the cursor and the status bar in every case.
  TRunOutcome Run(const TAnalysisHost& host, const QString& libraryPath);

  // The program started in its engine-run mode for each run: this program by
  // default (a test names the built program).
  void SetProgram(const QString& program) { fProgram = program; }

 private:
  QString fProgram;
};
