// "KELDA 2017.8.6 - NewKelda.kd8d" (with the project file's name): the main
// window of the window program, a multiple-document frame that owns the
// current project, its child windows (input dialogs, graph windows, views),
// the menus and toolbar, the file commands with the save-changes prompt, the
// recent-file list and the settings kept between runs. Its units: MainWindow.cpp
// (menus, file commands, project state), MainDialogs.cpp, MainResults.cpp,
// MainReports.cpp, MainExport.cpp, MainViews.cpp and MainChildWindows.cpp.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "data/DataUnit.h"
#include "dialogs/TableEditingWindow.h"
#include "main/AnalysisRun.h"
#include "main/MainActions.h"

class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QMenu;
class QToolBar;
class QUrl;
class TReportViewer;
namespace kelda {
class InputDialogs;
}
namespace kelda::views {
class ShaftViewSource;
}

class TResultGraphs;

class MainWindow : public QMainWindow, public TProjectHost {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Constants of the program.
  static const QString ProgramVersion;   // "2017.8.6"
  static const QString DefaultFileName;  // "NewKelda.kd8d"
  static const QString DefaultEditor;    // "xdg-open"

  // Start-up once the window exists: reads the settings, then opens the
  // project named by the first of `arguments` (program name excluded) or
  // creates a new project, and sets the window title.
  void StartUp(const QStringList& arguments);

  // ---- Workspace and child windows ----------------------------------------
  QMdiArea* MdiArea() const { return mdiArea; }

  // Puts `widget` into the workspace as a child window that frees itself when
  // closed; `existsFlag` (elevationViewOpen or view3dOpen, may be null) is set now
  // and cleared when the window goes. Returns the sub-window.
  QMdiSubWindow* AddChild(QWidget* widget, bool* existsFlag = nullptr);
  // Shows the child window that holds `widget` and makes it the active one.
  void ShowChild(QWidget* widget);
  // The open child window whose widget is of class T, or null.
  template <class T>
  T* FindChild() const {
    for (QMdiSubWindow* sub : mdiArea->subWindowList())
      if (T* w = qobject_cast<T*>(sub->widget())) return w;
    return nullptr;
  }
  // Shows the child window of class T, creating it first (with this window
  // as constructor argument) when it does not exist.
  template <class T>
  T* ShowChildWindow(bool& existsFlag) {
    T* w = FindChild<T>();
    if (!w) {
      w = new T(this);
      AddChild(w, &existsFlag);
    }
    ShowChild(w);
    return w;
  }
  // Closes the child window of class T if it is open.
  template <class T>
  void CloseChildWindow() {
    if (T* w = FindChild<T>()) closeChildOf(w);
  }

  // ---- The project ------------------------------------------------------------
  // The current project and the tables that hold its soil data.
  TProgramData* Project() const { return project.get(); }
  TProjectTables& Tables() { return tables; }

  // Tells the active child window to write its pending entries into the
  // project (its FormDeactivate() slot, if it has one).
  void DeactivateActiveChild();
  // Closes every child window.
  void HideAll() override;
  // Re-runs FormActivate() of every open child window, and reloads every
  // input dialog, so that they show the project's current values.
  void Updater();
  // Writes what was typed into the input dialogs into the project; false when
  // a focused field does not validate (it then shows its message).
  bool CommitInputDialogs();
  void RefreshInputDialogs() override { Updater(); }
  // An information message box with one OK button ("\r" breaks a line).
  void ShowInformation(const QString& text) override;

  // ---- Project state --------------------------------------------------------
  // Changed outside the tables (changedOutsideTables) or in any table.
  bool GetDataChanged() const;
  // Setting false also clears the changed flag of every table.
  void SetDataChanged(bool value) override;
  QString ProjectFileName() const;
  // "KELDA 2017.8.6 - " and the display name of the project file, with the
  // unsaved-changes mark.
  void SetTitle();
  // Shows the project's state: the unsaved-changes mark of the title, the
  // computation method in the status bar and as the checked item of the
  // Computation Methods menu (whose multiple-lengths and design-charts items
  // are ticked as the Data menu opens). Runs after every edit, open, save and
  // run.
  void RefreshProjectState();
  // The computation method as the status bar names it ("Method: design load",
  // "Method: shaft length", "... , multiple lengths", "... , design charts").
  QString MethodText() const;
  // The folder in which the Open and Save As dialogs start and against which
  // the recent files are shown: the current directory when the window was
  // made, then the folder of the project opened last. The program's current
  // directory itself never changes (the engine runs there).
  const QString& WorkFolder() const { return workFolder; }
  // The project file with its folder: a file name without one (a new
  // project's) is taken to be in the work folder.
  QString ProjectFilePath() const;
  QString ProjectFolder() const;
  static QString DisplayName(const QString& fileName);
  // Shows or hides the resistance-factor columns of the soil layer table for
  // the project's design method.
  void ApplyDesignMethod();

  // ---- File commands --------------------------------------------------------
  // The save-changes prompt: true when the command may go on.
  bool QuerySaveChanges();
  void FileNewClick();
  void FileOpenClick();
  // The Save command; Save As when the project has no proper name yet.
  // Failures to write propagate as exceptions; `fileSaved` tells whether a
  // Save As dialog was cancelled.
  void Save();
  void SaveAs();
  // Menu and toolbar forms of Save and Save As: failures are shown.
  void FileSaveClick();
  void FileSaveAsClick();
  void RecentFileClick(int index);  // index 0 .. 9
  // Opens a file dropped on the window or named in a recent-file entry:
  // prompt, then the reader chosen by the extension (nothing for others).
  void OpenByExtension(const QString& fileName);
  // Replaces the project by the one read from `fileName`; `filter` picks the
  // layout: 1 current, 2 the 2012 layout, 3 the 6.0 layout, 4 all files.
  // A file that cannot be read completely is refused (the reader has shown
  // why): the previous project stays current and unchanged, the file is not
  // recorded among the recent files; returns false.
  bool OpenFileName(const QString& fileName, int filter);
  // Files dropped on the window: only the first counts; its folder becomes
  // the current directory and it is opened like a recent file.
  void OpenDroppedFiles(const QList<QUrl>& urls);

  // Prints the active child window (a graph, the elevation view, the 3D view,
  // or any window with a Print() slot); enabled only while there is one.
  void FilePrintClick();
  // The child window that Print would print, or null.
  QWidget* PrintableChild() const;
  void UpdatePrintEnabled();

  // ---- Window arrangement ---------------------------------------------------
  // Cascade and Tile: every child window stays large enough to read (see
  // WindowArrange.h); maximised windows are restored first.
  void CascadeClick();
  void TileClick();
  // Keeps a child window within the visible workspace: no larger than it,
  // moved inside it, centred in it when `centre` is set.
  void FitIntoWorkspace(QMdiSubWindow* sub, bool centre);

  // ---- Installation ---------------------------------------------------------
  // The manual's start page: the installed one unless another was set (an
  // empty path returns to the installed one).
  QString ManualIndexFile() const;
  void SetManualIndexFile(const QString& path) { manualIndexFile = path; }
  // The engine library the analysis runs: the one in the program's folder
  // unless another file was set (an empty name returns to the program's).
  QString EngineLibrary() const;
  void SetEngineLibrary(const QString& path) { engineLibrary = path; }

  // ---- Recent files and settings ------------------------------------------
  void UpdatePrevFile(const QString& newFile);
  void ReadRegister();
  void UpdateRegister();
  int CountPrevFiles() const;

  // ---- Text files and the results summary (MainReports.cpp) -----------------
  // Shows a text file of the project (the report, the run notes, the project
  // data file) in the program's own viewer; a viewer that already shows the
  // file reads it again and comes to the front. When the file cannot be read
  // the result is null and the reason goes to `error`, or, without one, into
  // a message box.
  TReportViewer* ShowTextFile(const QString& path, QString* error = nullptr);
  // Starts the editor command with `path` as its own argument, never through
  // a shell. When it cannot start, or ends saying that it found nothing to
  // open the file with, the file is shown in the program's own viewer and a
  // message beginning "An error occurred in running the Word Processor" says
  // why. Returns true when the editor started.
  bool RunWordProcessor(const QString& path);
  // Shows the summary of the loaded results (one row per case), or closes it
  // when there are none.
  void ShowResultsSummary();
  // Gives the child window of `widget` the size that shows `size` of the
  // widget, within the workspace.
  void FitChild(QWidget* widget, const QSize& size);
  // The project file with its folder and another extension (".kd8o", ...).
  QString ProjectFileWithExtension(const QString& extension) const;

  // ---- Result state -----------------------------------------------------------
  // Clears ShowOutput, showtzcurves and showloadcurves and disables the
  // result buttons and "View Output".
  void ClearResults();
  // Enables "View Output" when the report exists and the result buttons for
  // the results loaded.
  void EnableResultButtons();

  // ---- Handlers filled by the input dialogs -----------------------------
  void DataTitleClick();
  void DataShaftClick();
  void DataSoilLayersClick();
  void DataFactorOfSafetyClick();
  // Each sets its method (METHOD 2 or 1) and closes the other one.
  void ShowShaftLengthDialog();
  void ShowDesignLoadDialog();
  void DataWaterTableClick();
  void DataVaryLengthClick();
  void DataDesignChartsClick();
  void DataTZPrintClick();
  void DataOptionsClick();

  // ---- Handlers filled by the analysis run and the graphs -----------------
  void CompRunClick();
  // Loads the plot data file into the graphs; true when it was read. On a
  // failure `error` (when given) receives the reader's reason.
  bool ReadPlotData(const QString& plotFile, bool reportErrors, QString* error = nullptr);
  void ShowGraph(int graph);  // TGraphIndex
  void ExportPlotsClick();
  // Number of curves of the additional t-z graph (pltTzAdd).
  int AdditionalTzCurveCount() const;
  // The result graphs (created on first use, owned by this window).
  TResultGraphs& Graphs() const;
  // The program's engine calls (one at a time).
  TAnalysisRunner& AnalysisRunner() { return analysisRunner; }

  // ---- Handlers filled by the views ----------------------------------------
  void ViewElevationClick();
  // Creates the 3D view on first use and shows it; calls Set3DControlsVisible.
  void Open3DView();
  // Called when the 3D view goes (also on New and Open).
  void Close3DView();
  // Closes the 3D view window if it exists (its closing calls Close3DView).
  void Close3DViewWindow();
  bool Get3DOption(int option) const;  // T3DOption
  void Toggle3DOption(int option);     // T3DOption
  void CombinedPlots3DClick();
  void Set3DMouseOption(int option, bool zoomWindowBox);
  void Zoom3D(double factor);
  void Restart3DView();
  // Shows or hides the "Show 3D View" menu and the seven 3D buttons.
  void Set3DControlsVisible(bool visible);
  // The combined plot graph the 3D diagrams read: 0 pltCombine, 1 pltCombineD (null before
  // results).
  const class TGraphPlot* CombinedPlotGraph(int which) const;

  // ---- State ------------------------------------------------------------------
  // The input dialogs of the Data menu (MainDialogs.cpp), created on first use.
  kelda::InputDialogs* InputDialogs();
  // The editor command of Edit Text and Open in Editor ("Word Processor" in
  // the settings).
  const QString& WordProcessor() const { return wordProcessor; }
  void SetWordProcessor(const QString& editor) { wordProcessor = editor; }
  // False after a Save As was cancelled.
  bool FileSaved() const { return fileSaved; }
  // Results are loaded (the result buttons and views), with t-z curves and
  // with load curves (their graphs).
  bool ResultsShown() const { return resultsShown; }
  bool TzCurvesShown() const { return tzCurvesShown; }
  bool LoadCurvesShown() const { return loadCurvesShown; }
  void SetResultState(bool shown, bool tzCurves, bool loadCurves);
  // The recent files, most recent first (empty names at the end), and how
  // many there are.
  const std::array<QString, 10>& RecentFiles() const { return recentFiles; }
  int RecentFileCount() const { return recentFileCount; }
  // The elevation view and the 3D view are open.
  bool ElevationViewOpen() const { return elevationViewOpen; }
  bool View3dOpen() const { return view3dOpen; }

  // The menus, toolbars and actions (made by this window).
  const MainActions& Actions() const { return actions; }

  // Menu-opening updates (the enabling rules); public so tests can run them.
  void FileMenuShow();
  void DataMenuShow();
  void CompMenuShow();
  void GraphicsMenuShow();
  void WindowMenuShow();
  void View3DMenuShow();

  // The About window (modal).
  void AboutClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Refreshes the project's state shown after the user's input (table edits
  // reach the project without telling the window).
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void createMenus();
  void createToolBar();
  void closeChildOf(QWidget* widget);
  void subWindowActivated(QMdiSubWindow* window);
  void setUnits(int units);
  void setDesignMethod(int nlrfd);
  void setMethod(int method);
  // Tells in the caption of the dialog just opened by a method item that the
  // method changed (`changed`), or gives it back its own caption.
  void markMethodDialog(QWidget* dialog, bool changed);
  void closeProjectWindows();
  void newProject();
  // False when the file was refused; the tables then hold the current project
  // again.
  bool readProject(const QString& fileName, int filter);
  void writeProject();
  void setProjectFileName(const QString& fileName);
  void arrangeIcons();
  // Cascade (`tile` false) or Tile of the shown, not minimised child windows.
  void arrangeWindows(bool tile);
  static void callSlot(QObject* object, const char* name);
  // What the elevation and 3D views read (MainViews.cpp).
  kelda::views::ShaftViewSource* ViewSource();

  MainActions actions;
  // The project changed outside the tables (in a dialog or by a command).
  bool changedOutsideTables = false;
  // The elevation view and the 3D view exist.
  bool elevationViewOpen = false, view3dOpen = false;
  bool fileSaved = true;
  QString wordProcessor;
  bool resultsShown = false, tzCurvesShown = false, loadCurvesShown = false;
  std::array<QString, 10> recentFiles;
  int recentFileCount = 0;
  TTableEditingWindows tableForms{this};  // the editing windows of the tables
  TProjectTables tables;
  std::unique_ptr<TProgramData> project;
  QMdiArea* mdiArea;
  QPointer<QWidget> lastActiveChild;
  kelda::InputDialogs* inputDialogs = nullptr;
  // What the elevation and 3D views read: this window's project and results
  // (made on first use).
  std::unique_ptr<kelda::views::ShaftViewSource> viewSource;
  // The export dialog, one for the window's lifetime, so that its choices
  // stay as the user left them.
  QPointer<QDialog> exportDialog;
  QString workFolder;
  QString manualIndexFile;
  QString engineLibrary;
  bool stateRefreshPending = false;
  TAnalysisRunner analysisRunner;
};
