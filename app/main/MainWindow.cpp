/*
 * Builds and drives the program's main window: a multiple-document workspace that holds graph,
 * view, report and input-dialog child windows, with menus and toolbars whose enabled and ticked
 * states are worked out from the current project each time a menu opens. Every command that would
 * replace or leave the project goes through QuerySaveChanges first. The single TProgramData
 * project is then swapped through newProject or readProject, and a file that is refused leaves the
 * current project in place. Recent files and the editor command are kept in QSettings, compacted
 * on read and rewritten in full on each update. An application-wide event filter folds key, mouse
 * and focus events into one deferred RefreshProjectState, and child windows hear of activation
 * changes through optional FormActivate and FormDeactivate slots looked up by name.
 */
#include "main/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaMethod>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "dialogs/InputDialogs.h"
#include "kelda/version.h"
#include "main/AnalysisRun.h"
#include "main/InstallPaths.h"
#include "main/ManualWindow.h"
#include "main/PlotResults.h"
#include "main/ToolIcons.h"
#include "views/ViewInput.h"

// Used both in the window caption and as the settings group name, so each program version keeps
// its own stored values.
const QString MainWindow::ProgramVersion = QString::fromLatin1(kelda::kVersion);
// Name of a project that has never been saved; Save treats it as needing a Save As, and
// QuerySaveChanges does not count a project still under this name as saved.
const QString MainWindow::DefaultFileName = QStringLiteral("NewKelda.kd8d");
// Fallback editor command, used when the settings hold none or cannot be read.
const QString MainWindow::DefaultEditor = QStringLiteral("xdg-open");

namespace {

// Organisation and application names under which QSettings stores the editor command and the
// recent-file list.
const char* const kOrganisation = "Velmar";
const char* const kApplication = "KELDA";
// Settings key of the external editor command; the recent files sit beside it as File1 to File10.
const char* const kEditorKey = "Word Processor";
const char* const kConfirmTitle = "Confirm";
const char* const kInformationTitle = "Information";

// The program's settings, opened on its own group.
struct TRegistry {
  // Each TRegistry opens the settings afresh, so a reader and a writer created one after the other
  // each see the stored state at that moment.
  QSettings settings{kOrganisation, kApplication};
  // Everything is read and written inside a group named for the program version, so two installed
  // versions do not share or overwrite each other's recent-file lists.
  TRegistry() { settings.beginGroup(MainWindow::ProgramVersion); }
};

// An empty path and a path naming a folder both count as missing, so callers can pass a name that
// has not been set without checking it first.
bool fileExists(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isFile();
}

// Extension with its dot, as compared by the file commands.
QString extensionOf(const QString& fileName) {
  // Only the file's own name is searched, so a dot in a folder does not count; for example
  // "/data/v1.2/bridge" gives an empty string and "bridge.tar.kd8d" gives ".kd8d".
  const QString name = QFileInfo(fileName).fileName();
  const int dot = name.lastIndexOf('.');
  return dot < 0 ? QString() : name.mid(dot);
}

// Replaces the last extension, or appends one when there is none; "site.kd8d" with ".kd8o" gives
// "site.kd8o", and "site" gives "site.kd8o".
QString withExtension(const QString& fileName, const QString& extension) {
  const QString old = extensionOf(fileName);
  return fileName.left(fileName.size() - old.size()) + extension;
}

// Numbers in captions: general format with up to 15 significant digits.
QString floatToStr(double value) {
  // Uses the 'g' format so ordinary values keep a plain decimal form; 0.25 stays "0.25", and only
  // very large or very small values reach the exponent branch below.
  QString text = QString::number(value, 'g', 15);
  // The exponent is rewritten with a capital E, its sign kept only when negative, and leading
  // zeros stripped; 1.5e-07 becomes "1.5E-7" and 1e+20 becomes "1E20".
  const int e = text.indexOf('e');
  if (e >= 0) {
    QString exponent = text.mid(e + 1);
    const bool negative = exponent.startsWith('-');
    // The bool counts as 0 or 1, so this removes one character exactly when the exponent begins
    // with a sign.
    exponent.remove(0, exponent.startsWith('-') || exponent.startsWith('+'));
    while (exponent.size() > 1 && exponent.startsWith('0')) exponent.remove(0, 1);
    // The mantissa text before the 'e' is kept as Qt produced it.
    text = text.left(e) + "E" + (negative ? "-" : "") + exponent;
  }
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  // Sets up the workspace, menus and toolbars before any project exists. The order matters:
  // createMenus and createToolBar must run before UpdatePrintEnabled, Set3DControlsVisible and
  // ClearResults, which use their actions. MethodLabel must exist before newProject, whose
  // RefreshProjectState writes to it. SetTitle and ApplyDesignMethod dereference the project, so
  // they come after newProject.
  setObjectName("MainForm");
  setAcceptDrops(true);
  wordProcessor = DefaultEditor;
  workFolder = QDir::currentPath();

  // The workspace is the central widget; every graph, view and input window becomes one of its
  // sub-windows through AddChild.
  mdiArea = new QMdiArea(this);
  mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A window the user turns to keeps its own state: a dialog opened over a
  // maximised graph opens at its own size with its title bar, and the graph
  // stays maximised behind it rather than shrinking to a corner.
  mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  setCentralWidget(mdiArea);
  // Drives the FormActivate and FormDeactivate calls to child widgets; the destructor disconnects
  // it before deleting the sub-windows.
  connect(mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::subWindowActivated);
  // The editing windows of the project's tables belong to the main window.
  tables.SetWindows(&tableForms);

  createMenus();
  createToolBar();
  // Print follows the active child window (none: disabled).
  connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdatePrintEnabled(); });
  UpdatePrintEnabled();
  Set3DControlsVisible(false);
  // Permanent status-bar label showing the computation method; RefreshProjectState keeps its text
  // current.
  actions.MethodLabel = new QLabel(this);
  statusBar()->addPermanentWidget(actions.MethodLabel);

  newProject();
  ClearResults();
  SetTitle();
  ApplyDesignMethod();
  RefreshProjectState();
  // The filter sees events for every object in the application, not just this window, so typing in
  // a floating dialog also schedules a state refresh.
  qApp->installEventFilter(this);
  resize(1000, 720);
}

// The filter is removed first so no event reaches this window while it is being destroyed. The
// sub-windows are deleted in the body, before the project member is destroyed after it.
MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  // The child windows go first, while the project they show still exists.
  mdiArea->disconnect(this);
  for (QMdiSubWindow* sub : mdiArea->subWindowList()) delete sub;
}

// Builds every menu, fills the actions structure that the rest of the window reads, and connects
// each menu's aboutToShow to the routine that recomputes its enabled and ticked states. The
// generic add lambda creates an item, connects it to a member slot and returns it for storage.
void MainWindow::createMenus() {
  auto add = [this](QMenu* menu, const QString& caption, auto slot) {
    QAction* action = menu->addAction(caption);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };

  // File
  actions.FileMenu = menuBar()->addMenu("&File");
  actions.FileNewItem = add(actions.FileMenu, "&New", &MainWindow::FileNewClick);
  actions.FileNewItem->setShortcut(QKeySequence("Ctrl+N"));
  actions.FileOpenItem = add(actions.FileMenu, "&Open...", &MainWindow::FileOpenClick);
  actions.FileOpenItem->setShortcut(QKeySequence("Ctrl+O"));
  actions.FileSaveItem = add(actions.FileMenu, "&Save", &MainWindow::FileSaveClick);
  actions.FileSaveItem->setShortcut(QKeySequence("Ctrl+S"));
  actions.FileSaveAsItem = add(actions.FileMenu, "Save &As...", &MainWindow::FileSaveAsClick);
  actions.FileSaveAsItem->setShortcut(QKeySequence("Ctrl+Shift+S"));
  actions.FileMenu->addSeparator();
  // Prints the active child window: a graph, a view or a report.
  actions.FilePrintItem = add(actions.FileMenu, "&Print...", &MainWindow::FilePrintClick);
  actions.FilePrintItem->setShortcut(QKeySequence("Ctrl+P"));
  actions.FileMenu->addSeparator();
  // Ten hidden placeholders for recent files, matching the ten entries of recentFiles;
  // FileMenuShow fills in their text and shows only the used ones.
  for (int i = 0; i < 10; ++i) {
    actions.FileRecentItems[i] = actions.FileMenu->addAction(QString());
    actions.FileRecentItems[i]->setVisible(false);
    connect(actions.FileRecentItems[i], &QAction::triggered, this,
            [this, i] { RecentFileClick(i); });
  }
  actions.FileRecentSeparator = actions.FileMenu->addSeparator();
  actions.FileRecentSeparator->setVisible(false);
  // Exit goes through close(), so it meets the same save prompt in closeEvent as closing the
  // frame.
  actions.FileExitItem = add(actions.FileMenu, "E&xit", &MainWindow::close);
  actions.FileExitItem->setShortcut(QKeySequence("Ctrl+Q"));
  connect(actions.FileMenu, &QMenu::aboutToShow, this, &MainWindow::FileMenuShow);

  // Data
  actions.DataMenu = menuBar()->addMenu("&Data");
  actions.DataTitleItem = add(actions.DataMenu, "&Title", &MainWindow::DataTitleClick);
  actions.UnitsMenu = actions.DataMenu->addMenu("&Units");
  actions.UnitsEnglishItem = actions.UnitsMenu->addAction("&English Units (lbs, ft, in)");
  actions.UnitsSIItem = actions.UnitsMenu->addAction("&SI Units (kN, m)");
  auto* unitsGroup = new QActionGroup(this);
  // The exclusive group allows only one of the two unit systems to be ticked at a time; the
  // lambdas pass 1 for English and 2 for SI, the codes DataMenuShow compares project->Units()
  // against.
  for (QAction* a : {actions.UnitsEnglishItem, actions.UnitsSIItem}) {
    a->setCheckable(true);
    unitsGroup->addAction(a);
  }
  connect(actions.UnitsEnglishItem, &QAction::triggered, this, [this] { setUnits(1); });
  connect(actions.UnitsSIItem, &QAction::triggered, this, [this] { setUnits(2); });
  actions.DesignMethodMenu = actions.DataMenu->addMenu("Design Method (ASD or LRFD)");
  actions.ASDItem = actions.DesignMethodMenu->addAction("ASD (Allowable Stress Design)");
  actions.LRFDItem = actions.DesignMethodMenu->addAction("LRFD (Load Resistance Factor Design)");
  // A project of the 6.0 layout has neither method, so the two are ticked
  // by hand rather than as an exclusive group.
  actions.ASDItem->setCheckable(true);
  actions.LRFDItem->setCheckable(true);
  // ASD maps to NLRFD 2 and LRFD to NLRFD 1, the same codes DataMenuShow ticks from.
  connect(actions.ASDItem, &QAction::triggered, this, [this] { setDesignMethod(2); });
  connect(actions.LRFDItem, &QAction::triggered, this, [this] { setDesignMethod(1); });
  actions.DataShaftItem =
      add(actions.DataMenu, "&Drilled-Shaft Properties", &MainWindow::DataShaftClick);
  actions.DataSoilLayersItem =
      add(actions.DataMenu, "Soil &Layer Data", &MainWindow::DataSoilLayersClick);
  actions.DataFSItem = add(actions.DataMenu, "&Factor of Safety (Allowable Stress Design)",
                           &MainWindow::DataFactorOfSafetyClick);
  actions.CompMethodsMenu = actions.DataMenu->addMenu("&Computation Methods");
  actions.MethodLengthItem = actions.CompMethodsMenu->addAction("Specify the shaft length");
  actions.MethodLoadItem = actions.CompMethodsMenu->addAction("Specify the design load");
  actions.MethodGroup = new QActionGroup(this);
  for (QAction* a : {actions.MethodLengthItem, actions.MethodLoadItem}) {
    a->setCheckable(true);
    actions.MethodGroup->addAction(a);
  }
  // Shaft length is METHOD 2 and design load is METHOD 1; setMethod opens the matching dialog.
  connect(actions.MethodLengthItem, &QAction::triggered, this, [this] { setMethod(2); });
  connect(actions.MethodLoadItem, &QAction::triggered, this, [this] { setMethod(1); });
  actions.DataWaterTableItem =
      add(actions.DataMenu, "&Water Table", &MainWindow::DataWaterTableClick);
  actions.DataVaryLengthItem =
      add(actions.DataMenu, "Evaluate Multiple Shaft Lengths", &MainWindow::DataVaryLengthClick);
  actions.DataVaryLengthItem->setCheckable(true);
  actions.DataDesignChartsItem =
      add(actions.DataMenu, "ASD/LRFD Design Charts", &MainWindow::DataDesignChartsClick);
  actions.DataDesignChartsItem->setCheckable(true);
  // The two variants of the shaft-length method are ticked in the
  // Computation Methods menu too.
  actions.CompMethodsMenu->addSeparator();
  // The same QAction objects appear in both menus, so their tick and enabled state are shared, and
  // opening either menu runs DataMenuShow to set them.
  actions.CompMethodsMenu->addAction(actions.DataVaryLengthItem);
  actions.CompMethodsMenu->addAction(actions.DataDesignChartsItem);
  connect(actions.CompMethodsMenu, &QMenu::aboutToShow, this, &MainWindow::DataMenuShow);
  actions.DataTZPrintItem =
      add(actions.DataMenu, "Print Additional t-z curves", &MainWindow::DataTZPrintClick);
  actions.DataTZPrintItem->setCheckable(true);
  // Hidden here; its tick is still set from project->PrintTZCurves by DataMenuShow.
  actions.DataTZPrintItem->setVisible(false);
  actions.DataOptionsItem =
      add(actions.DataMenu, "Control &Options...", &MainWindow::DataOptionsClick);
  connect(actions.DataMenu, &QMenu::aboutToShow, this, &MainWindow::DataMenuShow);
  // A checkable item would tick itself when chosen; the tick shows the
  // project's state instead, set when the menu opens.
  for (QAction* a :
       {actions.DataVaryLengthItem, actions.DataDesignChartsItem, actions.DataTZPrintItem})
    connect(a, &QAction::triggered, this, [this] { DataMenuShow(); });

  // Computation
  actions.CompMenu = menuBar()->addMenu("&Computation");
  actions.CompRunItem = add(actions.CompMenu, "&Run Analysis", &MainWindow::CompRunClick);
  actions.CompRunItem->setShortcut(QKeySequence("F5"));
  actions.CompMenu->addSeparator();
  // The text files open in the program's own viewer, which offers the
  // external editor.
  actions.EditInputItem = actions.CompMenu->addAction("Edit I&nput Text");
  // Opens the project file itself, resolved against the work folder, in the text viewer.
  connect(actions.EditInputItem, &QAction::triggered, this,
          [this] { ShowTextFile(ProjectFilePath()); });
  actions.EditRunNotesItem = actions.CompMenu->addAction("Edit &Processor-Run Notes");
  connect(actions.EditRunNotesItem, &QAction::triggered, this,
          [this] { ShowTextFile(ProjectFileWithExtension(".kd8r")); });
  actions.EditOutputItem = actions.CompMenu->addAction("Edit &Output Text");
  connect(actions.EditOutputItem, &QAction::triggered, this,
          [this] { ShowTextFile(ProjectFileWithExtension(".kd8o")); });
  actions.ResultsSummaryItem =
      add(actions.CompMenu, "Results &Summary", &MainWindow::ShowResultsSummary);
  actions.CompMenu->addSeparator();
  actions.ViewElevationItem =
      add(actions.CompMenu, "&View Shaft Elevation", &MainWindow::ViewElevationClick);
  actions.View3DItem = add(actions.CompMenu, "3D View", &MainWindow::Open3DView);
  connect(actions.CompMenu, &QMenu::aboutToShow, this, &MainWindow::CompMenuShow);

  // Graphics
  static const char* const graphCaptions[GraphCount] = {
      "Ultimate &Skin Friction vs Depth",
      "Ultimate &Tip Resistance vs Depth",
      "Ultimate Total &Capacity vs Depth",
      "C&ombined Plots vs Depth (initial diameter)",
      "ASD/LRFD Skin Friction vs Depth ",
      "ASD/LRFD Tip Resistance vs Depth ",
      "ASD/LRFD Total Capacity vs Depth",
      "Combined Plots vs Depth (initial diameter)",
      "Axial Load vs Settlement (averaged)",
      "Axial Load vs Settlement (upper bound)",
      "Axial Load vs Settlement (lower bound)",
      "Combined Plots of Load vs Settlement (initial diameter)",
      "Design Chart 1",
      "Design Chart 2",
      "Design Chart 3",
      "Design Chart 4",
      "Design Chart 5",
      "Design Chart 6",
      "Design Chart 7",
      "Design Chart 8",
      "Design Chart 9",
      "Design Chart 10",
      "t-z curves (averaged, initial diameter)",
      "Q-w curves (averaged)",
      "Additional t-z curves (averaged, initial diameter)",
      "Load Distribution (averaged, initial diameter)"};
  actions.GraphicsMenu = menuBar()->addMenu("&Graphics");
  for (int g = 0; g < GraphCount; ++g) {
    // Separators split the graph list into groups, starting at the ultimate-capacity,
    // load-settlement and design-chart entries.
    if (g == FSpltSkinIndex || g == pltAxialIndex || g == PltChart1Index)
      actions.GraphicsMenu->addSeparator();
    // The separator before the t-z entries is kept, so GraphicsMenuShow can hide it along with the
    // design-chart entries.
    if (g == pltTzIndex) actions.ChartSeparator = actions.GraphicsMenu->addSeparator();
    actions.GraphItems[g] = actions.GraphicsMenu->addAction(graphCaptions[g]);
    // Each entry passes its own index to ShowGraph, so the caption table and the index constants
    // must stay in the same order.
    connect(actions.GraphItems[g], &QAction::triggered, this, [this, g] { ShowGraph(g); });
  }
  actions.GraphicsMenu->addSeparator();
  actions.ExportItem =
      add(actions.GraphicsMenu, "Export Plots to Excel", &MainWindow::ExportPlotsClick);
  connect(actions.GraphicsMenu, &QMenu::aboutToShow, this, &MainWindow::GraphicsMenuShow);

  // Window
  actions.WindowMenu = menuBar()->addMenu("&Window");
  actions.CascadeItem = add(actions.WindowMenu, "&Cascade", &MainWindow::CascadeClick);
  actions.TileItem = add(actions.WindowMenu, "&Tile", &MainWindow::TileClick);
  // Runs the window's own arrangeIcons, which lines up minimised windows, rather than a workspace
  // method.
  actions.ArrangeIconsItem = add(actions.WindowMenu, "&Arrange Icons", &MainWindow::arrangeIcons);
  actions.WindowListSeparator = actions.WindowMenu->addSeparator();
  actions.WindowListSeparator->setVisible(false);
  // Fifty fixed slots list the open child windows; a fifty-first window gets no entry in the menu.
  for (int i = 0; i < 50; ++i) {
    actions.WindowListItems[i] = actions.WindowMenu->addAction(QString());
    actions.WindowListItems[i]->setVisible(false);
    // The index is looked up in the sub-window list when the item is chosen, which matches the
    // order WindowMenuShow used to label it.
    connect(actions.WindowListItems[i], &QAction::triggered, this, [this, i] {
      const QList<QMdiSubWindow*> subs = mdiArea->subWindowList();
      if (i < subs.size()) ShowChild(subs[i]->widget());
    });
  }
  connect(actions.WindowMenu, &QMenu::aboutToShow, this, &MainWindow::WindowMenuShow);

  // Show 3D View (visible while the 3D view exists)
  static const char* const options3D[Show3DOptionCount] = {"Shaft",
                                                           "Water Level",
                                                           "Soil Layers",
                                                           "Layer Labels",
                                                           "Layer Depths",
                                                           "Global Axes",
                                                           "Ultimate Skin Friction",
                                                           "Ultimate Tip Resistance",
                                                           "Ultimate Total Capacity"};
  actions.View3DMenu = menuBar()->addMenu("Show 3D View");
  for (int k = 0; k < Show3DOptionCount; ++k) {
    // The Combined Plots item goes in just before the first result option, so it sits with the
    // result entries it relates to.
    if (k == Show3DSkinFriction) {
      actions.View3DCombinedItem =
          add(actions.View3DMenu, "Combined Plots", &MainWindow::CombinedPlots3DClick);
    }
    actions.View3DItems[k] = actions.View3DMenu->addAction(options3D[k]);
    actions.View3DItems[k]->setCheckable(true);
    connect(actions.View3DItems[k], &QAction::triggered, this, [this, k] {
      // After the toggle, the ticks are read back from the view, so a toggle that was refused or
      // that affects other options shows at once.
      Toggle3DOption(k);
      View3DMenuShow();
    });
    // The result-based options start hidden; only the display options are offered at first.
    if (k >= Show3DSkinFriction) actions.View3DItems[k]->setVisible(false);
  }
  connect(actions.View3DMenu, &QMenu::aboutToShow, this, &MainWindow::View3DMenuShow);

  // Help
  actions.HelpMenu = menuBar()->addMenu("&Help");
  // The manual opens in a window of the program: its contents, or the methods
  // chapter for the technical manual.
  actions.UsersManualItem = actions.HelpMenu->addAction("&User's Manual");
  actions.UsersManualItem->setShortcut(QKeySequence::HelpContents);
  connect(actions.UsersManualItem, &QAction::triggered, this, [this] {
    kelda::TManualWindow::ShowPage(this, ManualIndexFile(), kelda::kManualContentsPage);
  });
  actions.TechnicalManualItem = actions.HelpMenu->addAction("&Technical Manual");
  connect(actions.TechnicalManualItem, &QAction::triggered, this, [this] {
    kelda::TManualWindow::ShowPage(this, ManualIndexFile(), kelda::kManualMethodsPage);
  });
  actions.ContentsItem = actions.HelpMenu->addAction("&Contents");
  connect(actions.ContentsItem, &QAction::triggered, this, [this] {
    kelda::TManualWindow::ShowPage(this, ManualIndexFile(), kelda::kManualContentsPage);
  });
  actions.ContentsItem->setVisible(false);
  actions.HelpMenu->addSeparator();
  actions.AboutItem = add(actions.HelpMenu, "&About...", &MainWindow::AboutClick);
  // Opening Help gives the active child the same deactivation notice the other menus give it.
  connect(actions.HelpMenu, &QMenu::aboutToShow, this, &MainWindow::DeactivateActiveChild);
}

// Builds the main toolbar and a second toolbar, on its own row, for the 3D view.
// Set3DControlsVisible shows or hides the second toolbar as a whole.
void MainWindow::createToolBar() {
  using kelda::ProgramIcon;
  using kelda::ToolIcon;
  actions.ToolBar = addToolBar("Tools");
  actions.ToolBar->setObjectName("ToolBar");
  actions.ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  actions.ToolBar->setIconSize(QSize(24, 24));
  auto add = [this](const QIcon& icon, const QString& text, const QString& hint, auto slot) {
    QAction* action = actions.ToolBar->addAction(icon, text);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  // New and Open write the input dialogs back through the save prompt.
  actions.NewButton =
      add(ToolIcon("document-new", "document-new"), "New", "New File", &MainWindow::FileNewClick);
  actions.OpenButton = add(ToolIcon("document-open", "document-open"), "Open", "Open File",
                           &MainWindow::FileOpenClick);
  // The active child gets its FormDeactivate call before the save, as it does when a menu opens.
  actions.SaveButton = add(ToolIcon("document-save", "document-save"), "Save", "Save File", [this] {
    DeactivateActiveChild();
    FileSaveClick();
  });
  actions.PrintButton = add(ToolIcon("document-print", "document-print"), "Print",
                            "Print the Active Window", &MainWindow::FilePrintClick);
  actions.ToolBar->addSeparator();
  actions.TitleButton = add(ProgramIcon("title"), "Title", "Title", &MainWindow::DataTitleClick);
  actions.ShaftButton =
      add(ProgramIcon("shaft"), "Shaft", "Drilled Shaft Properties", &MainWindow::DataShaftClick);
  actions.SoilLayersButton = add(ProgramIcon("soil-layers"), "Layers", "Soil Layer Data",
                                 &MainWindow::DataSoilLayersClick);
  actions.FSButton = add(ProgramIcon("safety-factor"), "F.S.", "Factor of Safety (ASD)",
                         &MainWindow::DataFactorOfSafetyClick);
  actions.ToolBar->addSeparator();
  // ToolIcon takes two names here, the first a standard theme icon name; what the second stands
  // for is decided inside ToolIcon.
  actions.RunButton = add(ToolIcon("media-playback-start", "run"), "Run", "Run Data File",
                          &MainWindow::CompRunClick);
  actions.ViewOutputButton = add(ProgramIcon("report"), "Output", "View Output",
                                 [this] { ShowTextFile(ProjectFileWithExtension(".kd8o")); });
  actions.SoilProfileButton = add(ProgramIcon("elevation"), "Profile", "View Soil Profile",
                                  &MainWindow::ViewElevationClick);
  actions.View3DButton = add(ProgramIcon("view-3d"), "3D", "3D View", &MainWindow::Open3DView);
  actions.ToolBar->addSeparator();
  actions.CombineUltButton =
      add(ProgramIcon("combined-ultimate"), "Ultimate", "Combined Plot (Ultimate)",
          [this] { ShowGraph(pltCombineIndex); });
  actions.CombineDesignButton =
      add(ProgramIcon("combined-design"), "LRFD/ASD", "Combined Plot (LRFD/ASD)",
          [this] { ShowGraph(pltCombineDIndex); });
  actions.LoadSettleButton = add(ProgramIcon("load-settlement"), "Load-Settlement",
                                 "Load vs. Settlement", [this] { ShowGraph(pltAxialIndex); });
  actions.TzButton =
      add(ProgramIcon("tz-curves"), "t-z", "t-z curves", [this] { ShowGraph(pltTzIndex); });
  actions.QwButton =
      add(ProgramIcon("qw-curves"), "Q-w", "Q-w curves", [this] { ShowGraph(pltQwIndex); });

  // The 3D view's buttons, on a row of their own below the others.
  addToolBarBreak();
  actions.View3DToolBar = addToolBar("3D View");
  actions.View3DToolBar->setObjectName("View3DToolBar");
  actions.View3DToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  actions.View3DToolBar->setIconSize(QSize(24, 24));
  auto add3D = [this](const QIcon& icon, const QString& text, auto slot) {
    QAction* action = actions.View3DToolBar->addAction(icon, text);
    action->setToolTip(text);
    action->setStatusTip(text);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  actions.MouseModeGroup = new QActionGroup(this);
  // The four mouse modes form an exclusive group, and each passes its number, 1 to 4, to
  // Set3DMouseOption.
  auto addMode = [&](const QIcon& icon, const QString& text, int option) {
    QAction* action = actions.View3DToolBar->addAction(icon, text);
    action->setToolTip(text);
    action->setStatusTip(text);
    action->setCheckable(true);
    actions.MouseModeGroup->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, option] { Set3DMouseOption(option, actions.ZoomWindowButton->isChecked()); });
    return action;
  };
  actions.PanButton = addMode(ProgramIcon("pan"), "Panning", 1);
  actions.ZoomButton = addMode(ProgramIcon("zoom-drag"), "Zooming", 2);
  actions.RotateButton = addMode(ProgramIcon("rotate"), "Rotating", 3);
  actions.ZoomWindowButton = addMode(ProgramIcon("zoom-window"), "Zoom Window", 4);
  // setChecked does not emit triggered, so this only ticks Rotate and sends nothing to the 3D view
  // at start-up.
  actions.RotateButton->setChecked(true);
  actions.ZoomInButton =
      add3D(ToolIcon("zoom-in", "zoom-in"), "Zoom In", [this] { Zoom3D(1.4142); });
  actions.ZoomOutButton =
      add3D(ToolIcon("zoom-out", "zoom-out"), "Zoom Out", [this] { Zoom3D(1 / 1.4142); });
  actions.RestartViewButton =
      add3D(ProgramIcon("view-restart"), "Restart View", &MainWindow::Restart3DView);
}

// The registry is read first so that a file opened from the command line is added to the stored
// recent list rather than replacing it, since UpdatePrevFile writes all ten entries back. An
// argument without a dot in its file name gets ".kd8d" added, so "bridge" opens "bridge.kd8d".
// Only the .kd8d and .kdd extensions open, and they are compared case-sensitively; in any other
// case a new project is started.
void MainWindow::StartUp(const QStringList& arguments) {
  ReadRegister();
  bool opened = false;
  if (!arguments.isEmpty() && !arguments.first().isEmpty()) {
    QString name = arguments.first();
    // The dot is looked for in the file's own name, not in its folders.
    if (!QFileInfo(name).fileName().contains('.')) name += ".kd8d";
    if (fileExists(name)) {
      const QString ext = extensionOf(name);
      const QString path = QFileInfo(name).absoluteFilePath();
      if (ext == ".kd8d") {
        // Filter 1 reads the current .kd8d format and filter 2 the .kdd format, the same codes
        // FileOpenClick derives from the chosen name filter.
        opened = OpenFileName(path, 1);
      } else if (ext == ".kdd") {
        opened = OpenFileName(path, 2);
      }
    }
  }
  // Also covers a file that exists but was refused by readProject, so start-up always has a fresh
  // project.
  if (!opened) newProject();
  SetTitle();
  ApplyDesignMethod();
  // The shaft elevation view is open from the start.
  ViewElevationClick();
}

// ---------------------------------------------------------------------------
// Child windows
// ---------------------------------------------------------------------------

QMdiSubWindow* MainWindow::AddChild(QWidget* widget, bool* existsFlag) {
  // Both the frame and the widget are deleted on close. When a flag is given, it is set true now
  // and false when the frame is destroyed, so the flag's storage must outlive the sub-window.
  QMdiSubWindow* sub = mdiArea->addSubWindow(widget);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  widget->setAttribute(Qt::WA_DeleteOnClose);
  if (existsFlag) {
    *existsFlag = true;
    connect(sub, &QObject::destroyed, this, [existsFlag] { *existsFlag = false; });
  }
  return sub;
}

// Finds the sub-window that holds the widget, restores it if minimised and makes it active; a
// widget that is not in the workspace is ignored.
void MainWindow::ShowChild(QWidget* widget) {
  for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
    if (sub->widget() != widget) continue;
    if (sub->isMinimized()) sub->showNormal();
    sub->show();
    widget->show();
    mdiArea->setActiveSubWindow(sub);
    return;
  }
}

// Closing the frame deletes it and its widget, because AddChild set delete-on-close on both.
void MainWindow::closeChildOf(QWidget* widget) {
  for (QMdiSubWindow* sub : mdiArea->subWindowList())
    if (sub->widget() == widget) sub->close();
}

// Calls a no-argument slot by name only when the object's meta-object declares it, so children
// without FormActivate or FormDeactivate are skipped without a warning. For example,
// "FormActivate" is looked up as "FormActivate()".
void MainWindow::callSlot(QObject* object, const char* name) {
  if (!object) return;
  const QByteArray signature = QByteArray(name) + "()";
  if (object->metaObject()->indexOfMethod(signature.constData()) >= 0)
    QMetaObject::invokeMethod(object, name, Qt::DirectConnection);
}

// Sends FormDeactivate to the previously active widget, then FormActivate to the new one.
// Re-activating the same widget sends nothing.
void MainWindow::subWindowActivated(QMdiSubWindow* window) {
  // A null window means the whole frame lost focus (a message box, another
  // program); that is not a change of the active child.
  if (!window) return;
  QWidget* widget = window->widget();
  if (widget == lastActiveChild) return;
  callSlot(lastActiveChild, "FormDeactivate");
  lastActiveChild = widget;
  callSlot(widget, "FormActivate");
}

// Notifies the active child as if it had lost focus, without changing which child is recorded as
// last active.
void MainWindow::DeactivateActiveChild() {
  if (QMdiSubWindow* sub = mdiArea->activeSubWindow()) callSlot(sub->widget(), "FormDeactivate");
}

// Closes, and so deletes, every child window, input dialogs included.
void MainWindow::HideAll() {
  for (QMdiSubWindow* sub : mdiArea->subWindowList()) sub->close();
}

// Input dialogs are refreshed by the dialog set itself, so they are skipped in the loop. Every
// other child is sent FormActivate again, the same call it gets when it becomes active.
void MainWindow::Updater() {
  // Every input dialog, also those in windows of their own, shows the values
  // and unit names of the new unit system at once.
  if (inputDialogs) inputDialogs->Updater();
  for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
    if (!qobject_cast<kelda::InputDialog*>(sub->widget())) callSlot(sub->widget(), "FormActivate");
  }
}

// With a viewport 500 pixels high and two minimised windows 160 by 30, they go to (0, 470) and
// (160, 470) in one left-to-right row. Windows that are not minimised are not moved.
void MainWindow::arrangeIcons() {
  // Minimised child windows are lined up along the bottom of the workspace.
  int x = 0;
  const int bottom = mdiArea->viewport()->height();
  for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
    if (!sub->isMinimized()) continue;
    const QSize size = sub->size();
    sub->move(x, bottom - size.height());
    x += size.width();
  }
}

// ---------------------------------------------------------------------------
// Title
// ---------------------------------------------------------------------------

QString MainWindow::DisplayName(const QString& fileName) {
  // Only a ".kd8" extension, in any case, is dropped, and a leading ASCII lower-case letter is
  // capitalised. So "pier.KD8" shows as "Pier", while "pier.kd8d" shows as "Pier.kd8d".
  QString name = QFileInfo(fileName).fileName();
  if (extensionOf(name).compare(".kd8", Qt::CaseInsensitive) == 0) name.chop(4);
  if (!name.isEmpty() && name[0] >= 'a' && name[0] <= 'z') name[0] = name[0].toUpper();
  return name;
}

// The trailing "[*]" is where Qt draws the unsaved mark when setWindowModified(true) is set by
// RefreshProjectState.
void MainWindow::SetTitle() {
  // "[*]" is where the unsaved-changes mark appears; one in the file name
  // itself is doubled to be shown as it is.
  QString name = DisplayName(ProjectFileName());
  name.replace("[*]", "[*][*]");
  setWindowTitle("KELDA " + ProgramVersion + " - " + name + "[*]");
}

// The pending flag is cleared first, so events that arrive during the refresh can schedule the
// next one. It does nothing before the first project exists.
void MainWindow::RefreshProjectState() {
  stateRefreshPending = false;
  if (!project) return;
  setWindowModified(GetDataChanged());
  // Sets both ticks even though they share an exclusive group, so the menu matches METHOD after
  // any change made outside the menu.
  actions.MethodLoadItem->setChecked(project->METHOD == 1);
  actions.MethodLengthItem->setChecked(project->METHOD != 1);
  actions.MethodLabel->setText(MethodText());
}

// For METHOD 2 with IPENT 1 and IChart 0, this gives "Method: shaft length, multiple lengths";
// METHOD 1 ignores both flags.
QString MainWindow::MethodText() const {
  if (project->METHOD == 1) return "Method: design load";
  QString text = "Method: shaft length";
  if (project->IPENT != 0) text += ", multiple lengths";
  if (project->IChart != 0) text += ", design charts";
  return text;
}

// Many events in a row schedule only one refresh: the first sets the flag and a zero-delay timer,
// and the refresh runs after the current event has been handled, when the edit has taken effect.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
      // Once the input has been handled.
      if (!stateRefreshPending) {
        stateRefreshPending = true;
        QTimer::singleShot(0, this, &MainWindow::RefreshProjectState);
      }
      break;
    default:
      break;
  }
  // The event is always passed on; the filter never consumes input.
  return QMainWindow::eventFilter(watched, event);
}

// For example, the output file of "/work/pier.kd8d" is "/work/pier.kd8o"; a name without an
// extension just gets one added.
QString MainWindow::ProjectFileWithExtension(const QString& extension) const {
  return withExtension(ProjectFilePath(), extension);
}

// ---------------------------------------------------------------------------
// File commands
// ---------------------------------------------------------------------------

bool MainWindow::QuerySaveChanges() {
  // What was typed into the input dialogs belongs to the project being saved
  // or left; a focused field that does not validate shows its message.
  const bool entriesWritten = CommitInputDialogs();
  // A project with no unsaved changes lets the caller go ahead without asking.
  if (!GetDataChanged()) return true;
  const auto answer = QMessageBox::question(
      this, kConfirmTitle, "Do you want to save any changes?",
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  // A return of true lets the caller go on to replace or close the project; false, from Cancel or
  // closing the prompt, tells it to stop.
  if (answer == QMessageBox::No) return true;
  // Escape or closing the box counts as Cancel.
  if (answer != QMessageBox::Yes) return false;
  // An entry that does not validate cannot be saved: the dialog shows its
  // message again and keeps it for the user to correct.
  if (!entriesWritten && !CommitInputDialogs()) return false;
  // Only a project that is really saved may be replaced: a failed write or
  // a cancelled Save As keeps it, so the user's entries are never lost.
  fileSaved = true;
  try {
    Save();
  } catch (const std::exception& e) {
    QMessageBox::information(this, kInformationTitle, e.what());
    return false;
  }
  // For example, choosing Yes on an unnamed project opens Save As; if the user cancels, SaveAs
  // clears fileSaved and this returns false, so the project is not replaced.
  return fileSaved && ProjectFileName() != DefaultFileName;
}

// Only a confirmed prompt replaces the project and resets the title. The result buttons, table
// headings and 3D view are reset after the prompt in either case.
void MainWindow::FileNewClick() {
  if (QuerySaveChanges()) {
    newProject();
    SetTitle();
  }
  ClearResults();
  ApplyDesignMethod();
  if (view3dOpen) Close3DViewWindow();
}

// The chosen name filter picks the read format. "KELDA 2017" gives 1, "KELDA 2012" gives 2, "KELDA
// 6.0" gives 3 and "All Files" gives 4. A filter not in the list gives 0, which is read as 1.
void MainWindow::FileOpenClick() {
  if (!QuerySaveChanges()) return;
  static const QStringList filters = {"KELDA 2017(*.kd8d)", "KELDA 2012(*.kdd)", "KELDA 6.0(*.kdd)",
                                      "All Files(*)"};
  QFileDialog dialog(this, "Open", workFolder);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix("kd8d");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const int filter = filters.indexOf(dialog.selectedNameFilter()) + 1;
  OpenFileName(dialog.selectedFiles().first(), filter < 1 ? 1 : filter);
}

// A project still under the default name, or one whose extension is not ".kd8d" in any case, such
// as one read from a ".kdd" file, is saved through Save As so it gets a current-format name. Write
// errors are thrown to the caller.
void MainWindow::Save() {
  const QString name = ProjectFileName();
  if (name == DefaultFileName || extensionOf(name).compare(".kd8d", Qt::CaseInsensitive) != 0) {
    SaveAs();
    return;
  }
  writeProject();
}

// The proposed name keeps the old base name with ".kd8d". The extension check here is
// case-sensitive, so "Pier.KD8D" is proposed as "Pier.kd8d".
void MainWindow::SaveAs() {
  const QString oldName = ProjectFileName();
  QString proposed = oldName;
  if (extensionOf(proposed) != ".kd8d") proposed = withExtension(proposed, ".kd8d");
  QFileDialog dialog(this, "Save " + DisplayName(oldName) + " As", workFolder);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({"KELDA 2017(*.kd8d)", "All File(*)"});
  dialog.setDefaultSuffix("kd8d");
  dialog.selectFile(QFileInfo(proposed).fileName());
  const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  // The new name is set before writing, because writeProject saves under the project's own file
  // name.
  if (accepted) {
    setProjectFileName(dialog.selectedFiles().first());
    SetTitle();
    try {
      writeProject();
    } catch (...) {
      // The project keeps its previous name when it could not be written.
      setProjectFileName(oldName);
      SetTitle();
      throw;
    }
    UpdatePrevFile(ProjectFileName());
  } else {
    // Tells QuerySaveChanges that the save did not happen.
    fileSaved = false;
  }
  // Whether the dialog was accepted or cancelled, the result buttons are disabled and every child
  // window is closed.
  ClearResults();
  HideAll();
}

// Errors from the save are shown as information and the project stays as it was; the Save As
// variant below does the same.
void MainWindow::FileSaveClick() {
  try {
    Save();
  } catch (const std::exception& e) {
    QMessageBox::information(this, kInformationTitle, e.what());
  }
}

void MainWindow::FileSaveAsClick() {
  try {
    SaveAs();
  } catch (const std::exception& e) {
    QMessageBox::information(this, kInformationTitle, e.what());
  }
}

// Empty slots and indexes outside the ten entries are ignored.
void MainWindow::RecentFileClick(int index) {
  if (index < 0 || index >= 10 || recentFiles[index].isEmpty()) return;
  OpenByExtension(recentFiles[index]);
}

// Existence is checked before the save prompt, so a stale recent entry does not ask the user to
// save first. After the prompt, only ".kd8d" and ".kdd" open, compared case-sensitively; any other
// extension does nothing.
void MainWindow::OpenByExtension(const QString& fileName) {
  if (!fileExists(fileName)) {
    QMessageBox::information(this, kInformationTitle, "The file " + fileName + " does not exist.");
    return;
  }
  if (!QuerySaveChanges()) return;
  const QString ext = extensionOf(fileName);
  const QString path = QFileInfo(fileName).absoluteFilePath();
  if (ext == ".kd8d")
    OpenFileName(path, 1);
  else if (ext == ".kdd")
    OpenFileName(path, 2);
}

// Returns true only when the file was read. On failure the old project, with its title and change
// state, stays, and the status bar says so for ten seconds.
bool MainWindow::OpenFileName(const QString& fileName, int filter) {
  // A relative name is taken from the work folder; an absolute one is used as it is.
  const QString path = QDir(workFolder).absoluteFilePath(fileName);
  if (!readProject(path, filter)) {
    ApplyDesignMethod();
    RefreshProjectState();
    statusBar()->showMessage(QFileInfo(path).fileName() + " was not opened; " +
                                 DisplayName(ProjectFileName()) + " stays open.",
                             10000);
    return false;
  }
  // The work folder follows the opened file, so later relative names and the Open dialog start
  // there.
  workFolder = QFileInfo(path).absolutePath();
  SetTitle();
  resultsShown = tzCurvesShown = loadCurvesShown = false;
  const QString plotFile = ProjectFileWithExtension(".kd8p");
  // Results come from the plot file beside the project, and only a successful read turns on the
  // result buttons and the summary.
  if (fileExists(plotFile)) resultsShown = ReadPlotData(plotFile, false);
  EnableResultButtons();
  if (resultsShown) ShowResultsSummary();
  UpdatePrevFile(path);
  ApplyDesignMethod();
  if (view3dOpen) Close3DViewWindow();
  RefreshProjectState();
  return true;
}

// ---------------------------------------------------------------------------
// Results
// ---------------------------------------------------------------------------

void MainWindow::ClearResults() {
  // The flags are cleared with the buttons, so GraphicsMenuShow and the 3D menu also treat the
  // results as gone.
  resultsShown = tzCurvesShown = loadCurvesShown = false;
  for (QAction* a :
       {actions.ViewOutputButton, actions.CombineUltButton, actions.CombineDesignButton,
        actions.LoadSettleButton, actions.TzButton, actions.QwButton})
    a->setEnabled(false);
}

// The output button depends only on the .kd8o file being on disk. The three plot buttons need
// loaded results, and the t-z and Q-w buttons also need the t-z flag.
void MainWindow::EnableResultButtons() {
  actions.ViewOutputButton->setEnabled(fileExists(ProjectFileWithExtension(".kd8o")));
  for (QAction* a :
       {actions.CombineUltButton, actions.CombineDesignButton, actions.LoadSettleButton})
    a->setEnabled(resultsShown);
  for (QAction* a : {actions.TzButton, actions.QwButton})
    a->setEnabled(resultsShown && tzCurvesShown);
}

// ---------------------------------------------------------------------------
// Recent files and settings
// ---------------------------------------------------------------------------

int MainWindow::CountPrevFiles() const {
  // Counts all non-empty entries, which equals the length of the used prefix because the list is
  // kept without gaps.
  int n = 0;
  for (const QString& f : recentFiles)
    if (!f.isEmpty()) ++n;
  return n;
}

// Comparison is exact, so the same path written in different case counts as a new entry. The list
// is then saved at once.
void MainWindow::UpdatePrevFile(const QString& newFile) {
  const auto at = std::find(recentFiles.begin(), recentFiles.end(), newFile);
  if (at != recentFiles.begin()) {
    // An entry already in the list moves to the front; a new one pushes the
    // others down and the tenth drops out.
    auto last = at == recentFiles.end() ? recentFiles.end() - 1 : at;
    // For a list [A, B, C, ...], opening C shifts A and B down one place and puts C first: [C, A,
    // B, ...]. An entry already first is left alone.
    std::move_backward(recentFiles.begin(), last, last + 1);
    recentFiles[0] = newFile;
  }
  UpdateRegister();
  recentFileCount = CountPrevFiles();
}

// The editor command keeps its current value when the stored one is empty.
void MainWindow::ReadRegister() {
  {
    TRegistry reg;
    const QString editor = reg.settings.value(kEditorKey).toString();
    if (!editor.isEmpty()) wordProcessor = editor;
  }
  TRegistry reg;
  // When the settings cannot be read, the default editor and an empty list are used.
  if (reg.settings.status() != QSettings::NoError) {
    wordProcessor = DefaultEditor;
    recentFiles.fill(QString());
  } else {
    // Empty entries are dropped so the list has no gaps.
    recentFiles.fill(QString());
    int n = 0;
    // Stored keys File1 to File10 are packed into the front of the list, so stored entries 1 and 3
    // with 2 empty become entries 1 and 2.
    for (int i = 1; i <= 10; ++i) {
      const QString f = reg.settings.value("File" + QString::number(i)).toString();
      if (!f.isEmpty()) recentFiles[n++] = f;
    }
  }
  recentFileCount = CountPrevFiles();
}

// All ten entries are written, empty ones included, so a shorter list overwrites stale keys; sync
// writes them to storage at once.
void MainWindow::UpdateRegister() {
  TRegistry reg;
  reg.settings.setValue(kEditorKey, wordProcessor);
  for (int i = 0; i < 10; ++i)
    reg.settings.setValue("File" + QString::number(i + 1), recentFiles[i]);
  reg.settings.sync();
}

// ---------------------------------------------------------------------------
// About
// ---------------------------------------------------------------------------

void MainWindow::AboutClick() {
  // A modal box; it returns when the user closes it.
  QMessageBox box(QMessageBox::Information, "About KELDA", "KELDA " + ProgramVersion,
                  QMessageBox::Ok, this);
  box.setInformativeText(
      "Axial capacity and load-settlement analysis of drilled shafts "
      "(bored, cast-in-place piles, straight or belled) in layered soil and "
      "rock, with allowable stress design (ASD) or load and resistance "
      "factor design (LRFD).\n\nVelmar");
  box.exec();
}

// ---------------------------------------------------------------------------
// Menu opening: the enabling rules
// ---------------------------------------------------------------------------

void MainWindow::FileMenuShow() {
  // Recounts the list and shows the first recentFileCount entries. This relies on the list having
  // no gaps, which ReadRegister and UpdatePrevFile keep.
  DeactivateActiveChild();
  UpdatePrintEnabled();
  recentFileCount = CountPrevFiles();
  const QString prefix = workFolder + "/";
  for (int i = 0; i < 10; ++i) {
    QAction* item = actions.FileRecentItems[i];
    if (i < recentFileCount) {
      QString shown = recentFiles[i];
      // With work folder "/home/p", the entry "/home/p/sub/a.kd8d" is shown as "1 sub/a.kd8d".
      const int at = shown.indexOf(prefix);
      if (at >= 0) shown = shown.mid(at + prefix.size());
      // Doubled ampersands are shown as one, instead of marking the next letter as a shortcut key.
      shown.replace("&", "&&");
      item->setText(QString::number(i + 1) + " " + shown);
      item->setVisible(true);
    } else {
      item->setVisible(false);
    }
  }
  actions.FileRecentSeparator->setVisible(recentFileCount > 0);
}

// Each text item is enabled only while its file exists, checked each time the menu opens.
void MainWindow::CompMenuShow() {
  DeactivateActiveChild();
  actions.EditInputItem->setEnabled(fileExists(ProjectFilePath()));
  actions.EditRunNotesItem->setEnabled(fileExists(ProjectFileWithExtension(".kd8r")));
  actions.EditOutputItem->setEnabled(fileExists(ProjectFileWithExtension(".kd8o")));
  // The summary also needs the graphs to hold at least one case.
  actions.ResultsSummaryItem->setEnabled(resultsShown && Graphs().HasCases());
}

// Labels follow the workspace's sub-window order, which the item lambdas use again when an entry
// is chosen.
void MainWindow::WindowMenuShow() {
  const QList<QMdiSubWindow*> subs = mdiArea->subWindowList();
  for (int i = 0; i < 50; ++i) {
    QAction* item = actions.WindowListItems[i];
    if (i < subs.size()) {
      QString caption = subs[i]->windowTitle();
      // Doubled so an ampersand in a window caption is shown rather than taken as a shortcut
      // marker.
      item->setText(caption.replace("&", "&&"));
      item->setVisible(true);
    } else {
      item->setVisible(false);
    }
  }
  actions.WindowListSeparator->setVisible(!subs.isEmpty());
}

void MainWindow::View3DMenuShow() {
  for (int k = 0; k < Show3DOptionCount; ++k) actions.View3DItems[k]->setChecked(Get3DOption(k));
  // Layer labels and depths are only offered while the soil layers themselves are shown.
  const bool layers = Get3DOption(Show3DSoilLayers);
  actions.View3DItems[Show3DLayerLabels]->setEnabled(layers);
  actions.View3DItems[Show3DLayerDepths]->setEnabled(layers);
  // Result plots in 3D need loaded results, the plot file on disk and the shaft shown, since they
  // are drawn on the shaft.
  const bool results =
      resultsShown && Get3DOption(Show3DShaft) && fileExists(ProjectFileWithExtension(".kd8p"));
  for (int k : {Show3DSkinFriction, Show3DTipResistance, Show3DTotalCapacity})
    actions.View3DItems[k]->setEnabled(results);
  actions.View3DCombinedItem->setEnabled(results);
}

// Hides the whole Show 3D View menu and the 3D toolbar, as well as each of its buttons.
void MainWindow::Set3DControlsVisible(bool visible) {
  actions.View3DMenu->menuAction()->setVisible(visible);
  actions.View3DToolBar->setVisible(visible);
  for (QAction* a :
       {actions.PanButton, actions.ZoomButton, actions.RotateButton, actions.ZoomWindowButton,
        actions.ZoomInButton, actions.ZoomOutButton, actions.RestartViewButton})
    a->setVisible(visible);
}

// ---------------------------------------------------------------------------
// Closing and dropped files
// ---------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
  // A cancelled prompt, or a save that failed or was cancelled, keeps the window open.
  if (!QuerySaveChanges()) {
    event->ignore();
    return;
  }
  // Writes the editor command and recent list once more before the children close.
  UpdateRegister();
  HideAll();
  event->accept();
}

// Any drag carrying URLs is accepted here; the first local file is picked when it is dropped.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Only the first URL is used, and only when it is a local file.
void MainWindow::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasUrls()) return;
  event->acceptProposedAction();
  // Opened once the drop has finished, so the prompt and any message box do
  // not run inside the drag-and-drop exchange.
  const QList<QUrl> urls = event->mimeData()->urls();
  QTimer::singleShot(0, this, [this, urls] { OpenDroppedFiles(urls); });
}

void MainWindow::OpenDroppedFiles(const QList<QUrl>& urls) {
  // A non-local first URL, such as a web link, is ignored, even if later URLs are local.
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  // The work folder moves to the dropped file's folder before it opens, even if the prompt is then
  // cancelled.
  const QString path = urls.first().toLocalFile();
  workFolder = QFileInfo(path).absolutePath();
  OpenByExtension(path);
}

// ---------------------------------------------------------------------------
// The project
// ---------------------------------------------------------------------------

void MainWindow::SetResultState(bool shown, bool tzCurves, bool loadCurves) {
  // Sets the three flags without touching the buttons; the menus read them when they next open.
  resultsShown = shown;
  tzCurvesShown = tzCurves;
  loadCurvesShown = loadCurves;
}

// The project counts as changed if an edit outside the tables was flagged or any table reports a
// change.
bool MainWindow::GetDataChanged() const {
  return changedOutsideTables || tables.AnyChanged();
}

// Clearing also clears every table's own flag, while setting leaves the tables as they are. Either
// way, the title mark and status bar update at once.
void MainWindow::SetDataChanged(bool value) {
  changedOutsideTables = value;
  if (!value) tables.ResetChanged();
  RefreshProjectState();
}

// The name may be relative, as the default name is; ProjectFilePath resolves it.
QString MainWindow::ProjectFileName() const {
  return project->FileName;
}

// Folder of the resolved project path, which for an unnamed project is the work folder.
QString MainWindow::ProjectFolder() const {
  return QFileInfo(ProjectFilePath()).absolutePath();
}

// With work folder "/home/p" and the default name, this gives "/home/p/NewKelda.kd8d".
QString MainWindow::ProjectFilePath() const {
  return QDir(workFolder).absoluteFilePath(ProjectFileName());
}

void MainWindow::setProjectFileName(const QString& fileName) {
  project->FileName = fileName;
}

// True when there are no input dialogs, so callers without dialogs never see a refusal.
bool MainWindow::CommitInputDialogs() {
  return !inputDialogs || inputDialogs->CommitAll();
}

// The input dialogs of the old project close without writing anything (what
// the user typed was written back before the save prompt); a dialog whose
// focused field does not validate must not survive into the next project.
void MainWindow::closeProjectWindows() {
  // Closing the dialogs first hands their ownership over before HideAll deletes the remaining
  // children.
  if (inputDialogs) inputDialogs->CloseAll();
  HideAll();
}

// The child windows are closed while the old project still exists.
void MainWindow::newProject() {
  // The next project is built from the window's tables and becomes the current one. The open
  // dialogs are pointed at it, so none keeps a pointer to the old project once it is destroyed.
  closeProjectWindows();
  auto next = std::make_unique<TProgramData>(tables, this);
  project = std::move(next);
  if (inputDialogs) inputDialogs->SetProject(project.get());
  RefreshProjectState();
}

// The file is read into a project of its own; when it is refused, the current project stays,
// and the window's tables, which define the grids' headings, take its unit system back.
bool MainWindow::readProject(const QString& fileName, int filter) {
  // The change state is taken after the windows close, so it includes what they last wrote back.
  closeProjectWindows();
  const bool wasChanged = GetDataChanged();
  bool complete = false;
  // The complete flag, not the return value, decides whether the file is accepted. A partial read
  // is thrown away even though a project object was made.
  auto next = TProgramData::CreateFromFile(tables, this, fileName, filter, &complete);
  if (!complete) {
    next.reset();
    // Reading into the shared tables may have changed their units and change flags, so both are
    // restored to match the project that stays.
    project->ApplyUnitsToTables();
    SetDataChanged(wasChanged);
    return false;
  }
  project = std::move(next);
  if (inputDialogs) inputDialogs->SetProject(project.get());
  RefreshProjectState();
  return true;
}

void MainWindow::writeProject() {
  project->Save();
}

// A set path takes priority; an empty one falls back to the installed manual.
QString MainWindow::ManualIndexFile() const {
  return manualIndexFile.isEmpty() ? kelda::ManualIndexPath() : manualIndexFile;
}

// The same rule as the manual path: a set value wins, and an empty one falls back to the default
// location.
QString MainWindow::EngineLibrary() const {
  return engineLibrary.isEmpty() ? EngineLibraryPath() : engineLibrary;
}

void MainWindow::ShowInformation(const QString& text) {
  QString shown = text;
  // CR-LF pairs are changed first; turning lone CRs into line feeds before that would split each
  // pair into two line breaks. "a\r\nb\rc" becomes "a\nb\nc".
  shown.replace("\r\n", "\n").replace('\r', '\n');
  QMessageBox::information(this, kInformationTitle, shown);
}

// Passes the project's NLRFD code to the tables, which use it for their headings.
void MainWindow::ApplyDesignMethod() {
  tables.ApplyDesignMethod(project->NLRFD);
}

// Choosing the unit system already in use changes nothing and does not mark the project modified.
void MainWindow::setUnits(int units) {
  if (units == project->Units()) return;
  project->SetUnits(units);
  SetDataChanged(true);
}

// Re-ticks the menu afterwards, because the two items are not in an exclusive group and a clicked
// item would otherwise tick itself.
void MainWindow::setDesignMethod(int nlrfd) {
  if (nlrfd != project->NLRFD) SetDataChanged(true);
  project->SetDesignMethod(nlrfd);
  DataMenuShow();
}

// The dialog of the method sets the method as it opens (and closes the other
// one); the menu and the status bar show it at once, and the dialog's caption
// tells when the method changed.
void MainWindow::setMethod(int method) {
  // The dialog sets METHOD as it opens, so comparing before and after shows whether the method
  // changed. Show may return null, in which case only the change flag and menu update.
  const int before = project->METHOD;
  QWidget* dialog = InputDialogs()->Show(method == 2 ? kelda::InputDialogs::kShaftLength
                                                     : kelda::InputDialogs::kDesignLoad);
  const bool changed = project->METHOD != before;
  if (changed) SetDataChanged(true);
  if (dialog) markMethodDialog(dialog, changed);
  RefreshProjectState();
}

// The first caption is kept in a dynamic property, so the suffix never builds up. "Shaft Length"
// becomes "Shaft Length - Method Changed", and a later call with no change restores "Shaft
// Length".
void MainWindow::markMethodDialog(QWidget* dialog, bool changed) {
  QVariant caption = dialog->property("kelda_caption");
  if (!caption.isValid()) {
    caption = dialog->windowTitle();
    dialog->setProperty("kelda_caption", caption);
  }
  dialog->setWindowTitle(caption.toString() + (changed ? " - Method Changed" : ""));
}

void MainWindow::DataMenuShow() {
  DeactivateActiveChild();
  actions.UnitsEnglishItem->setChecked(project->Units() == 1);
  actions.UnitsSIItem->setChecked(project->Units() == 2);
  actions.ASDItem->setChecked(project->NLRFD == 2);
  actions.LRFDItem->setChecked(project->NLRFD == 1);
  // The factor of safety applies only to ASD, NLRFD 2.
  actions.DataFSItem->setEnabled(project->NLRFD == 2);
  actions.DataTZPrintItem->setChecked(project->PrintTZCurves == 1);
  RefreshProjectState();
  // Multiple lengths and design charts apply only to the shaft-length method, so with design load
  // both are unticked and disabled.
  if (project->METHOD == 1) {
    actions.DataVaryLengthItem->setEnabled(false);
    actions.DataVaryLengthItem->setChecked(false);
    actions.DataDesignChartsItem->setEnabled(false);
    actions.DataDesignChartsItem->setChecked(false);
  } else {
    actions.DataVaryLengthItem->setChecked(project->IPENT != 0);
    // The two options are exclusive: each is enabled only while the other is off, so with IPENT 1
    // the design-charts item is greyed out.
    actions.DataVaryLengthItem->setEnabled(project->IChart == 0);
    actions.DataDesignChartsItem->setChecked(project->IChart != 0);
    actions.DataDesignChartsItem->setEnabled(project->IPENT == 0);
  }
}

// Each graph needs loaded results and the plot file on disk, and some also need the flags checked
// below.
void MainWindow::GraphicsMenuShow() {
  const bool results = resultsShown && fileExists(ProjectFileWithExtension(".kd8p"));
  for (QAction* item : actions.GraphItems) item->setEnabled(results);
  actions.ExportItem->setEnabled(results);
  if (results) {
    // The bound lines exist only when the results carry them (indicator 3);
    // a rock base has the trend line alone.
    if (project->ID2 < 3)
      for (int g : {pltUpperIndex, pltLowerIndex, pltCombinedSettleIndex})
        actions.GraphItems[g]->setEnabled(false);
    actions.GraphItems[pltLoadIndex]->setEnabled(loadCurvesShown);
    actions.GraphItems[pltTzIndex]->setEnabled(tzCurvesShown);
    actions.GraphItems[pltQwIndex]->setEnabled(tzCurvesShown);
    actions.GraphItems[pltTzAddIndex]->setEnabled(tzCurvesShown && project->PrintTZCurves == 1 &&
                                                  AdditionalTzCurveCount() > 0);
  }
  // The combined-plot captions say "Initial Length" when IPENT is 1, and "Initial Diameter"
  // otherwise.
  const QString initial = project->IPENT == 1 ? "(Initial Length)" : "(Initial Diameter)";
  actions.GraphItems[pltCombineIndex]->setText("Combined Plots vs Depth " + initial);
  actions.GraphItems[pltCombineDIndex]->setText("Combined Plots vs Depth " + initial);
  actions.GraphItems[pltCombinedSettleIndex]->setText("Combined Plots of Load vs Settlement " +
                                                      initial);
  const bool charts = project->IChart == 1;
  // Up to ten chart entries, shown only when charts are on and only as many as NPOINTPD. The
  // separator before the t-z entries is hidden along with them.
  for (int k = 0; k < 10; ++k) {
    QAction* item = actions.GraphItems[PltChart1Index + k];
    const bool shown = charts && k < project->NPOINTPD;
    item->setVisible(shown);
    item->setEnabled(shown && results);
    if (shown)
      item->setText("Design Chart (" + floatToStr(project->PDSETT[k]) +
                    (project->Units() == 2 ? "-m" : "-in") + " movement)");
  }
  actions.ChartSeparator->setVisible(charts && project->NPOINTPD > 0);
}
