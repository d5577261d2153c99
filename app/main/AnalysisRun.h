// The analysis run: the saved project is handed to the engine library in this
// process, and its results are loaded afterwards.
#pragma once

#include <QString>
#include <functional>

// What the run needs from the main window.
struct TAnalysisHost {
  // The Save command; may show Save As. Throws on a write failure.
  std::function<void()> save;
  // False after a cancelled Save As.
  std::function<bool()> fileSaved;
  // The project data file (.kd8d) with its folder.
  std::function<QString()> projectFileName;
  // Loads the plot data file with error messages on; returns the result
  // state that enables the result views.
  std::function<bool(const QString& plotFile)> loadPlotData;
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
};

// The outcome of a run, for the caller and for tests.
enum class TRunOutcome {
  NotSaved,             // the project has no name or Save As was cancelled: nothing ran
  NoRunFileList,        // names.dat could not be written
  NoEngine,             // the engine library could not be loaded or has no entry point
  Completed,            // the engine returned 0
  CompletedWithErrors,  // the engine returned another code
};

// The default project name, which is never run.
inline constexpr const char* kDefaultProjectName = "NewKelda.kd8d";

// The engine library: the one in the program's folder unless another file
// was set (an empty name returns to the program's folder).
QString EngineLibraryPath();
void SetEngineLibraryPath(const QString& path);

// Runs the analysis of the host's project with the engine library at
// `libraryPath`. Restores the cursor, the status bar and the number format
// in every case.
TRunOutcome RunAnalysis(const TAnalysisHost& host, const QString& libraryPath);
