#include "main/Main.h"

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

#include "dialogs/InputDialog.h"
#include "kelda/version.h"
#include "main/ManualWindow.h"
#include "main/PlotResults.h"
#include "main/ProjectSnapshot.h"
#include "main/ToolIcons.h"

TMainForm* MainForm = nullptr;

const QString TMainForm::ProgramVersion = QString::fromLatin1(kelda::kVersion);
const QString TMainForm::DefaultFileName = QStringLiteral("NewKelda.kd8d");
const QString TMainForm::DefaultEditor = QStringLiteral("xdg-open");

namespace {

const char* const kOrganisation = "Velmar";
const char* const kApplication = "KELDA";
const char* const kEditorKey = "Word Processor";
const char* const kConfirmTitle = "Confirm";
const char* const kInformationTitle = "Information";

// The program's settings, opened on its own group.
struct TRegistry {
  QSettings settings{kOrganisation, kApplication};
  TRegistry() { settings.beginGroup(TMainForm::ProgramVersion); }
};

bool fileExists(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isFile();
}

// Extension with its dot, as compared by the file commands.
QString extensionOf(const QString& fileName) {
  const QString name = QFileInfo(fileName).fileName();
  const int dot = name.lastIndexOf('.');
  return dot < 0 ? QString() : name.mid(dot);
}

QString withExtension(const QString& fileName, const QString& extension) {
  const QString old = extensionOf(fileName);
  return fileName.left(fileName.size() - old.size()) + extension;
}

// Numbers in captions: general format with up to 15 significant digits.
QString floatToStr(double value) {
  QString text = QString::number(value, 'g', 15);
  const int e = text.indexOf('e');
  if (e >= 0) {
    QString exponent = text.mid(e + 1);
    const bool negative = exponent.startsWith('-');
    exponent.remove(0, exponent.startsWith('-') || exponent.startsWith('+'));
    while (exponent.size() > 1 && exponent.startsWith('0')) exponent.remove(0, 1);
    text = text.left(e) + "E" + (negative ? "-" : "") + exponent;
  }
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  MainForm = this;
  setObjectName("MainForm");
  setAcceptDrops(true);
  WordProcessor = DefaultEditor;
  workFolder = QDir::currentPath();

  mdiArea = new QMdiArea(this);
  mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A window the user turns to keeps its own state: a dialog opened over a
  // maximised graph opens at its own size with its title bar, and the graph
  // stays maximised behind it rather than shrinking to a corner.
  mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  setCentralWidget(mdiArea);
  connect(mdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::subWindowActivated);

  createMenus();
  createToolBar();
  // Print follows the active child window (none: disabled).
  connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdatePrintEnabled(); });
  UpdatePrintEnabled();
  Set3DControlsVisible(false);
  MethodLabel = new QLabel(this);
  statusBar()->addPermanentWidget(MethodLabel);

  newProject();
  ClearResults();
  SetTitle();
  ApplyDesignMethod();
  RefreshProjectState();
  qApp->installEventFilter(this);
  resize(1000, 720);
}

TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
  // The child windows go first, while the project they show still exists.
  mdiArea->disconnect(this);
  for (QMdiSubWindow* sub : mdiArea->subWindowList()) delete sub;
  if (ProgramData == project.get()) ProgramData = nullptr;
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::createMenus() {
  auto add = [this](QMenu* menu, const QString& caption, auto slot) {
    QAction* action = menu->addAction(caption);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };

  // File
  FileMenu = menuBar()->addMenu("&File");
  FileNewItem = add(FileMenu, "&New", &TMainForm::FileNewClick);
  FileNewItem->setShortcut(QKeySequence("Ctrl+N"));
  FileOpenItem = add(FileMenu, "&Open...", &TMainForm::FileOpenClick);
  FileOpenItem->setShortcut(QKeySequence("Ctrl+O"));
  FileSaveItem = add(FileMenu, "&Save", &TMainForm::FileSaveClick);
  FileSaveItem->setShortcut(QKeySequence("Ctrl+S"));
  FileSaveAsItem = add(FileMenu, "Save &As...", &TMainForm::FileSaveAsClick);
  FileSaveAsItem->setShortcut(QKeySequence("Ctrl+Shift+S"));
  FileMenu->addSeparator();
  // Prints the active child window: a graph, a view or a report.
  FilePrintItem = add(FileMenu, "&Print...", &TMainForm::FilePrintClick);
  FilePrintItem->setShortcut(QKeySequence("Ctrl+P"));
  FileMenu->addSeparator();
  for (int i = 0; i < 10; ++i) {
    FileRecentItems[i] = FileMenu->addAction(QString());
    FileRecentItems[i]->setVisible(false);
    connect(FileRecentItems[i], &QAction::triggered, this, [this, i] { RecentFileClick(i); });
  }
  FileRecentSeparator = FileMenu->addSeparator();
  FileRecentSeparator->setVisible(false);
  FileExitItem = add(FileMenu, "E&xit", &TMainForm::close);
  FileExitItem->setShortcut(QKeySequence("Ctrl+Q"));
  connect(FileMenu, &QMenu::aboutToShow, this, &TMainForm::FileMenuShow);

  // Data
  DataMenu = menuBar()->addMenu("&Data");
  DataTitleItem = add(DataMenu, "&Title", &TMainForm::DataTitleClick);
  UnitsMenu = DataMenu->addMenu("&Units");
  UnitsEnglishItem = UnitsMenu->addAction("&English Units (lbs, ft, in)");
  UnitsSIItem = UnitsMenu->addAction("&SI Units (kN, m)");
  auto* unitsGroup = new QActionGroup(this);
  for (QAction* a : {UnitsEnglishItem, UnitsSIItem}) {
    a->setCheckable(true);
    unitsGroup->addAction(a);
  }
  connect(UnitsEnglishItem, &QAction::triggered, this, [this] { setUnits(1); });
  connect(UnitsSIItem, &QAction::triggered, this, [this] { setUnits(2); });
  DesignMethodMenu = DataMenu->addMenu("Design Method (ASD or LRFD)");
  ASDItem = DesignMethodMenu->addAction("ASD (Allowable Stress Design)");
  LRFDItem = DesignMethodMenu->addAction("LRFD (Load Resistance Factor Design)");
  // A project of the 6.0 layout has neither method, so the two are ticked
  // by hand rather than as an exclusive group.
  ASDItem->setCheckable(true);
  LRFDItem->setCheckable(true);
  connect(ASDItem, &QAction::triggered, this, [this] { setDesignMethod(2); });
  connect(LRFDItem, &QAction::triggered, this, [this] { setDesignMethod(1); });
  DataShaftItem = add(DataMenu, "&Drilled-Shaft Properties", &TMainForm::DataShaftClick);
  DataSoilLayersItem = add(DataMenu, "Soil &Layer Data", &TMainForm::DataSoilLayersClick);
  DataFSItem = add(DataMenu, "&Factor of Safety (Allowable Stress Design)",
                   &TMainForm::DataFactorOfSafetyClick);
  CompMethodsMenu = DataMenu->addMenu("&Computation Methods");
  MethodLengthItem = CompMethodsMenu->addAction("Specify the shaft length");
  MethodLoadItem = CompMethodsMenu->addAction("Specify the design load");
  MethodGroup = new QActionGroup(this);
  for (QAction* a : {MethodLengthItem, MethodLoadItem}) {
    a->setCheckable(true);
    MethodGroup->addAction(a);
  }
  connect(MethodLengthItem, &QAction::triggered, this, [this] { setMethod(2); });
  connect(MethodLoadItem, &QAction::triggered, this, [this] { setMethod(1); });
  DataWaterTableItem = add(DataMenu, "&Water Table", &TMainForm::DataWaterTableClick);
  DataVaryLengthItem =
      add(DataMenu, "Evaluate Multiple Shaft Lengths", &TMainForm::DataVaryLengthClick);
  DataVaryLengthItem->setCheckable(true);
  DataDesignChartsItem = add(DataMenu, "ASD/LRFD Design Charts", &TMainForm::DataDesignChartsClick);
  DataDesignChartsItem->setCheckable(true);
  // The two variants of the shaft-length method are ticked in the
  // Computation Methods menu too.
  CompMethodsMenu->addSeparator();
  CompMethodsMenu->addAction(DataVaryLengthItem);
  CompMethodsMenu->addAction(DataDesignChartsItem);
  connect(CompMethodsMenu, &QMenu::aboutToShow, this, &TMainForm::DataMenuShow);
  DataTZPrintItem = add(DataMenu, "Print Additional t-z curves", &TMainForm::DataTZPrintClick);
  DataTZPrintItem->setCheckable(true);
  DataTZPrintItem->setVisible(false);
  DataOptionsItem = add(DataMenu, "Control &Options...", &TMainForm::DataOptionsClick);
  connect(DataMenu, &QMenu::aboutToShow, this, &TMainForm::DataMenuShow);
  // A checkable item would tick itself when chosen; the tick shows the
  // project's state instead, set when the menu opens.
  for (QAction* a : {DataVaryLengthItem, DataDesignChartsItem, DataTZPrintItem})
    connect(a, &QAction::triggered, this, [this] { DataMenuShow(); });

  // Computation
  CompMenu = menuBar()->addMenu("&Computation");
  CompRunItem = add(CompMenu, "&Run Analysis", &TMainForm::CompRunClick);
  CompRunItem->setShortcut(QKeySequence("F5"));
  CompMenu->addSeparator();
  // The text files open in the program's own viewer, which offers the
  // external editor.
  EditInputItem = CompMenu->addAction("Edit I&nput Text");
  connect(EditInputItem, &QAction::triggered, this, [this] { ShowTextFile(ProjectFilePath()); });
  EditRunNotesItem = CompMenu->addAction("Edit &Processor-Run Notes");
  connect(EditRunNotesItem, &QAction::triggered, this,
          [this] { ShowTextFile(ProjectFileWithExtension(".kd8r")); });
  EditOutputItem = CompMenu->addAction("Edit &Output Text");
  connect(EditOutputItem, &QAction::triggered, this,
          [this] { ShowTextFile(ProjectFileWithExtension(".kd8o")); });
  ResultsSummaryItem = add(CompMenu, "Results &Summary", &TMainForm::ShowResultsSummary);
  CompMenu->addSeparator();
  ViewElevationItem = add(CompMenu, "&View Shaft Elevation", &TMainForm::ViewElevationClick);
  View3DItem = add(CompMenu, "3D View", &TMainForm::Open3DView);
  connect(CompMenu, &QMenu::aboutToShow, this, &TMainForm::CompMenuShow);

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
  GraphicsMenu = menuBar()->addMenu("&Graphics");
  for (int g = 0; g < GraphCount; ++g) {
    if (g == FSpltSkinIndex || g == pltAxialIndex || g == PltChart1Index)
      GraphicsMenu->addSeparator();
    if (g == pltTzIndex) ChartSeparator = GraphicsMenu->addSeparator();
    GraphItems[g] = GraphicsMenu->addAction(graphCaptions[g]);
    connect(GraphItems[g], &QAction::triggered, this, [this, g] { ShowGraph(g); });
  }
  GraphicsMenu->addSeparator();
  ExportItem = add(GraphicsMenu, "Export Plots to Excel", &TMainForm::ExportPlotsClick);
  connect(GraphicsMenu, &QMenu::aboutToShow, this, &TMainForm::GraphicsMenuShow);

  // Window
  WindowMenu = menuBar()->addMenu("&Window");
  CascadeItem = add(WindowMenu, "&Cascade", &TMainForm::CascadeClick);
  TileItem = add(WindowMenu, "&Tile", &TMainForm::TileClick);
  ArrangeIconsItem = add(WindowMenu, "&Arrange Icons", &TMainForm::arrangeIcons);
  WindowListSeparator = WindowMenu->addSeparator();
  WindowListSeparator->setVisible(false);
  for (int i = 0; i < 50; ++i) {
    WindowListItems[i] = WindowMenu->addAction(QString());
    WindowListItems[i]->setVisible(false);
    connect(WindowListItems[i], &QAction::triggered, this, [this, i] {
      const QList<QMdiSubWindow*> subs = mdiArea->subWindowList();
      if (i < subs.size()) ShowChild(subs[i]->widget());
    });
  }
  connect(WindowMenu, &QMenu::aboutToShow, this, &TMainForm::WindowMenuShow);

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
  View3DMenu = menuBar()->addMenu("Show 3D View");
  for (int k = 0; k < Show3DOptionCount; ++k) {
    if (k == Show3DSkinFriction) {
      View3DCombinedItem = add(View3DMenu, "Combined Plots", &TMainForm::CombinedPlots3DClick);
    }
    View3DItems[k] = View3DMenu->addAction(options3D[k]);
    View3DItems[k]->setCheckable(true);
    connect(View3DItems[k], &QAction::triggered, this, [this, k] {
      Toggle3DOption(k);
      View3DMenuShow();
    });
    if (k >= Show3DSkinFriction) View3DItems[k]->setVisible(false);
  }
  connect(View3DMenu, &QMenu::aboutToShow, this, &TMainForm::View3DMenuShow);

  // Help
  HelpMenu = menuBar()->addMenu("&Help");
  // The manual opens in a window of the program: its contents, or the methods
  // chapter for the technical manual.
  UsersManualItem = HelpMenu->addAction("&User's Manual");
  UsersManualItem->setShortcut(QKeySequence::HelpContents);
  connect(UsersManualItem, &QAction::triggered, this,
          [this] { kelda::TManualWindow::ShowPage(this, kelda::kManualContentsPage); });
  TechnicalManualItem = HelpMenu->addAction("&Technical Manual");
  connect(TechnicalManualItem, &QAction::triggered, this,
          [this] { kelda::TManualWindow::ShowPage(this, kelda::kManualMethodsPage); });
  ContentsItem = HelpMenu->addAction("&Contents");
  connect(ContentsItem, &QAction::triggered, this,
          [this] { kelda::TManualWindow::ShowPage(this, kelda::kManualContentsPage); });
  ContentsItem->setVisible(false);
  HelpMenu->addSeparator();
  AboutItem = add(HelpMenu, "&About...", &TMainForm::AboutClick);
  connect(HelpMenu, &QMenu::aboutToShow, this, &TMainForm::DeactivateActiveChild);
}

void TMainForm::createToolBar() {
  using kelda::ProgramIcon;
  using kelda::ToolIcon;
  ToolBar = addToolBar("Tools");
  ToolBar->setObjectName("ToolBar");
  ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolBar->setIconSize(QSize(24, 24));
  auto add = [this](const QIcon& icon, const QString& text, const QString& hint, auto slot) {
    QAction* action = ToolBar->addAction(icon, text);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  // New and Open write the input dialogs back through the save prompt.
  NewButton =
      add(ToolIcon("document-new", "document-new"), "New", "New File", &TMainForm::FileNewClick);
  OpenButton = add(ToolIcon("document-open", "document-open"), "Open", "Open File",
                   &TMainForm::FileOpenClick);
  SaveButton = add(ToolIcon("document-save", "document-save"), "Save", "Save File", [this] {
    DeactivateActiveChild();
    FileSaveClick();
  });
  PrintButton = add(ToolIcon("document-print", "document-print"), "Print",
                    "Print the Active Window", &TMainForm::FilePrintClick);
  ToolBar->addSeparator();
  TitleButton = add(ProgramIcon("title"), "Title", "Title", &TMainForm::DataTitleClick);
  ShaftButton =
      add(ProgramIcon("shaft"), "Shaft", "Drilled Shaft Properties", &TMainForm::DataShaftClick);
  SoilLayersButton =
      add(ProgramIcon("soil-layers"), "Layers", "Soil Layer Data", &TMainForm::DataSoilLayersClick);
  FSButton = add(ProgramIcon("safety-factor"), "F.S.", "Factor of Safety (ASD)",
                 &TMainForm::DataFactorOfSafetyClick);
  ToolBar->addSeparator();
  RunButton = add(ToolIcon("media-playback-start", "run"), "Run", "Run Data File",
                  &TMainForm::CompRunClick);
  ViewOutputButton = add(ProgramIcon("report"), "Output", "View Output",
                         [this] { ShowTextFile(ProjectFileWithExtension(".kd8o")); });
  SoilProfileButton =
      add(ProgramIcon("elevation"), "Profile", "View Soil Profile", &TMainForm::ViewElevationClick);
  View3DButton = add(ProgramIcon("view-3d"), "3D", "3D View", &TMainForm::Open3DView);
  ToolBar->addSeparator();
  CombineUltButton = add(ProgramIcon("combined-ultimate"), "Ultimate", "Combined Plot (Ultimate)",
                         [this] { ShowGraph(pltCombineIndex); });
  CombineDesignButton = add(ProgramIcon("combined-design"), "LRFD/ASD", "Combined Plot (LRFD/ASD)",
                            [this] { ShowGraph(pltCombineDIndex); });
  LoadSettleButton = add(ProgramIcon("load-settlement"), "Load-Settlement", "Load vs. Settlement",
                         [this] { ShowGraph(pltAxialIndex); });
  TzButton = add(ProgramIcon("tz-curves"), "t-z", "t-z curves", [this] { ShowGraph(pltTzIndex); });
  QwButton = add(ProgramIcon("qw-curves"), "Q-w", "Q-w curves", [this] { ShowGraph(pltQwIndex); });

  // The 3D view's buttons, on a row of their own below the others.
  addToolBarBreak();
  View3DToolBar = addToolBar("3D View");
  View3DToolBar->setObjectName("View3DToolBar");
  View3DToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  View3DToolBar->setIconSize(QSize(24, 24));
  auto add3D = [this](const QIcon& icon, const QString& text, auto slot) {
    QAction* action = View3DToolBar->addAction(icon, text);
    action->setToolTip(text);
    action->setStatusTip(text);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  MouseModeGroup = new QActionGroup(this);
  auto addMode = [&](const QIcon& icon, const QString& text, int option) {
    QAction* action = View3DToolBar->addAction(icon, text);
    action->setToolTip(text);
    action->setStatusTip(text);
    action->setCheckable(true);
    MouseModeGroup->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, option] { Set3DMouseOption(option, ZoomWindowButton->isChecked()); });
    return action;
  };
  PanButton = addMode(ProgramIcon("pan"), "Panning", 1);
  ZoomButton = addMode(ProgramIcon("zoom-drag"), "Zooming", 2);
  RotateButton = addMode(ProgramIcon("rotate"), "Rotating", 3);
  ZoomWindowButton = addMode(ProgramIcon("zoom-window"), "Zoom Window", 4);
  RotateButton->setChecked(true);
  ZoomInButton = add3D(ToolIcon("zoom-in", "zoom-in"), "Zoom In", [this] { Zoom3D(1.4142); });
  ZoomOutButton =
      add3D(ToolIcon("zoom-out", "zoom-out"), "Zoom Out", [this] { Zoom3D(1 / 1.4142); });
  RestartViewButton = add3D(ProgramIcon("view-restart"), "Restart View", &TMainForm::Restart3DView);
}

void TMainForm::StartUp(const QStringList& arguments) {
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
        opened = OpenFileName(path, 1);
      } else if (ext == ".kdd") {
        opened = OpenFileName(path, 2);
      }
    }
  }
  if (!opened) newProject();
  SetTitle();
  ApplyDesignMethod();
  // The shaft elevation view is open from the start.
  ViewElevationClick();
}

// ---------------------------------------------------------------------------
// Child windows
// ---------------------------------------------------------------------------

QMdiSubWindow* TMainForm::AddChild(QWidget* widget, bool* existsFlag) {
  QMdiSubWindow* sub = mdiArea->addSubWindow(widget);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  widget->setAttribute(Qt::WA_DeleteOnClose);
  if (existsFlag) {
    *existsFlag = true;
    connect(sub, &QObject::destroyed, this, [existsFlag] { *existsFlag = false; });
  }
  return sub;
}

void TMainForm::ShowChild(QWidget* widget) {
  for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
    if (sub->widget() != widget) continue;
    if (sub->isMinimized()) sub->showNormal();
    sub->show();
    widget->show();
    mdiArea->setActiveSubWindow(sub);
    return;
  }
}

void TMainForm::closeChildOf(QWidget* widget) {
  for (QMdiSubWindow* sub : mdiArea->subWindowList())
    if (sub->widget() == widget) sub->close();
}

void TMainForm::callSlot(QObject* object, const char* name) {
  if (!object) return;
  const QByteArray signature = QByteArray(name) + "()";
  if (object->metaObject()->indexOfMethod(signature.constData()) >= 0)
    QMetaObject::invokeMethod(object, name, Qt::DirectConnection);
}

void TMainForm::subWindowActivated(QMdiSubWindow* window) {
  // A null window means the whole frame lost focus (a message box, another
  // program); that is not a change of the active child.
  if (!window) return;
  QWidget* widget = window->widget();
  if (widget == lastActiveChild) return;
  callSlot(lastActiveChild, "FormDeactivate");
  lastActiveChild = widget;
  callSlot(widget, "FormActivate");
}

void TMainForm::DeactivateActiveChild() {
  if (QMdiSubWindow* sub = mdiArea->activeSubWindow()) callSlot(sub->widget(), "FormDeactivate");
}

void TMainForm::HideAll() {
  for (QMdiSubWindow* sub : mdiArea->subWindowList()) sub->close();
}

void TMainForm::Updater() {
  // Every input dialog, also those in windows of their own, shows the values
  // and unit names of the new unit system at once.
  if (inputDialogs) inputDialogs->Updater();
  for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
    if (!qobject_cast<kelda::TInputDialog*>(sub->widget())) callSlot(sub->widget(), "FormActivate");
  }
}

void TMainForm::arrangeIcons() {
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

QString TMainForm::DisplayName(const QString& fileName) {
  QString name = QFileInfo(fileName).fileName();
  if (extensionOf(name).compare(".kd8", Qt::CaseInsensitive) == 0) name.chop(4);
  if (!name.isEmpty() && name[0] >= 'a' && name[0] <= 'z') name[0] = name[0].toUpper();
  return name;
}

void TMainForm::SetTitle() {
  // "[*]" is where the unsaved-changes mark appears; one in the file name
  // itself is doubled to be shown as it is.
  QString name = DisplayName(ProjectFileName());
  name.replace("[*]", "[*][*]");
  setWindowTitle("KELDA " + ProgramVersion + " - " + name + "[*]");
}

void TMainForm::RefreshProjectState() {
  stateRefreshPending = false;
  if (!project) return;
  setWindowModified(GetDataChanged());
  MethodLoadItem->setChecked(project->METHOD == 1);
  MethodLengthItem->setChecked(project->METHOD != 1);
  MethodLabel->setText(MethodText());
}

QString TMainForm::MethodText() const {
  if (project->METHOD == 1) return "Method: design load";
  QString text = "Method: shaft length";
  if (project->IPENT != 0) text += ", multiple lengths";
  if (project->IChart != 0) text += ", design charts";
  return text;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
      // Once the input has been handled.
      if (!stateRefreshPending) {
        stateRefreshPending = true;
        QTimer::singleShot(0, this, &TMainForm::RefreshProjectState);
      }
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

QString TMainForm::ProjectFileWithExtension(const QString& extension) const {
  return withExtension(ProjectFilePath(), extension);
}

// ---------------------------------------------------------------------------
// File commands
// ---------------------------------------------------------------------------

bool TMainForm::QuerySaveChanges() {
  // What was typed into the input dialogs belongs to the project being saved
  // or left; a focused field that does not validate shows its message.
  const bool entriesWritten = CommitInputDialogs();
  if (!GetDataChanged()) return true;
  const auto answer = QMessageBox::question(
      this, kConfirmTitle, "Do you want to save any changes?",
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (answer == QMessageBox::No) return true;
  if (answer != QMessageBox::Yes) return false;
  // An entry that does not validate cannot be saved: the dialog shows its
  // message again and keeps it for the user to correct.
  if (!entriesWritten && !CommitInputDialogs()) return false;
  // Only a project that is really saved may be replaced: a failed write or
  // a cancelled Save As keeps it, so the user's entries are never lost.
  filesaved = true;
  try {
    Save();
  } catch (const std::exception& e) {
    QMessageBox::information(this, kInformationTitle, e.what());
    return false;
  }
  return filesaved && ProjectFileName() != DefaultFileName;
}

void TMainForm::FileNewClick() {
  if (QuerySaveChanges()) {
    newProject();
    SetTitle();
  }
  ClearResults();
  ApplyDesignMethod();
  if (BlockExists) Close3DViewWindow();
}

void TMainForm::FileOpenClick() {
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

void TMainForm::Save() {
  const QString name = ProjectFileName();
  if (name == DefaultFileName || extensionOf(name).compare(".kd8d", Qt::CaseInsensitive) != 0) {
    SaveAs();
    return;
  }
  writeProject();
}

void TMainForm::SaveAs() {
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
    filesaved = false;
  }
  ClearResults();
  HideAll();
}

void TMainForm::FileSaveClick() {
  try {
    Save();
  } catch (const std::exception& e) {
    QMessageBox::information(this, kInformationTitle, e.what());
  }
}

void TMainForm::FileSaveAsClick() {
  try {
    SaveAs();
  } catch (const std::exception& e) {
    QMessageBox::information(this, kInformationTitle, e.what());
  }
}

void TMainForm::RecentFileClick(int index) {
  if (index < 0 || index >= 10 || PrevFile[index].isEmpty()) return;
  OpenByExtension(PrevFile[index]);
}

void TMainForm::OpenByExtension(const QString& fileName) {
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

bool TMainForm::OpenFileName(const QString& fileName, int filter) {
  const QString path = QDir(workFolder).absoluteFilePath(fileName);
  if (!readProject(path, filter)) {
    ApplyDesignMethod();
    RefreshProjectState();
    statusBar()->showMessage(QFileInfo(path).fileName() + " was not opened; " +
                                 DisplayName(ProjectFileName()) + " stays open.",
                             10000);
    return false;
  }
  workFolder = QFileInfo(path).absolutePath();
  SetTitle();
  ShowOutput = showtzcurves = showloadcurves = false;
  const QString plotFile = ProjectFileWithExtension(".kd8p");
  if (fileExists(plotFile)) ShowOutput = ReadPlotData(plotFile, false);
  EnableResultButtons();
  if (ShowOutput) ShowResultsSummary();
  UpdatePrevFile(path);
  ApplyDesignMethod();
  if (BlockExists) Close3DViewWindow();
  RefreshProjectState();
  return true;
}

// ---------------------------------------------------------------------------
// Results
// ---------------------------------------------------------------------------

void TMainForm::ClearResults() {
  ShowOutput = showtzcurves = showloadcurves = false;
  for (QAction* a : {ViewOutputButton, CombineUltButton, CombineDesignButton, LoadSettleButton,
                     TzButton, QwButton})
    a->setEnabled(false);
}

void TMainForm::EnableResultButtons() {
  ViewOutputButton->setEnabled(fileExists(ProjectFileWithExtension(".kd8o")));
  for (QAction* a : {CombineUltButton, CombineDesignButton, LoadSettleButton})
    a->setEnabled(ShowOutput);
  for (QAction* a : {TzButton, QwButton}) a->setEnabled(ShowOutput && showtzcurves);
}

// ---------------------------------------------------------------------------
// Recent files and settings
// ---------------------------------------------------------------------------

int TMainForm::CountPrevFiles() const {
  int n = 0;
  for (const QString& f : PrevFile)
    if (!f.isEmpty()) ++n;
  return n;
}

void TMainForm::UpdatePrevFile(const QString& newFile) {
  const auto at = std::find(PrevFile.begin(), PrevFile.end(), newFile);
  if (at != PrevFile.begin()) {
    // An entry already in the list moves to the front; a new one pushes the
    // others down and the tenth drops out.
    auto last = at == PrevFile.end() ? PrevFile.end() - 1 : at;
    std::move_backward(PrevFile.begin(), last, last + 1);
    PrevFile[0] = newFile;
  }
  UpdateRegister();
  NumberPrevFile = CountPrevFiles();
}

void TMainForm::ReadRegister() {
  {
    TRegistry reg;
    const QString editor = reg.settings.value(kEditorKey).toString();
    if (!editor.isEmpty()) WordProcessor = editor;
  }
  TRegistry reg;
  if (reg.settings.status() != QSettings::NoError) {
    WordProcessor = DefaultEditor;
    PrevFile.fill(QString());
  } else {
    // Empty entries are dropped so the list has no gaps.
    PrevFile.fill(QString());
    int n = 0;
    for (int i = 1; i <= 10; ++i) {
      const QString f = reg.settings.value("File" + QString::number(i)).toString();
      if (!f.isEmpty()) PrevFile[n++] = f;
    }
  }
  NumberPrevFile = CountPrevFiles();
}

void TMainForm::UpdateRegister() {
  TRegistry reg;
  reg.settings.setValue(kEditorKey, WordProcessor);
  for (int i = 0; i < 10; ++i) reg.settings.setValue("File" + QString::number(i + 1), PrevFile[i]);
  reg.settings.sync();
}

// ---------------------------------------------------------------------------
// About
// ---------------------------------------------------------------------------

void TMainForm::AboutClick() {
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

void TMainForm::FileMenuShow() {
  DeactivateActiveChild();
  UpdatePrintEnabled();
  NumberPrevFile = CountPrevFiles();
  const QString prefix = workFolder + "/";
  for (int i = 0; i < 10; ++i) {
    QAction* item = FileRecentItems[i];
    if (i < NumberPrevFile) {
      QString shown = PrevFile[i];
      const int at = shown.indexOf(prefix);
      if (at >= 0) shown = shown.mid(at + prefix.size());
      shown.replace("&", "&&");
      item->setText(QString::number(i + 1) + " " + shown);
      item->setVisible(true);
    } else {
      item->setVisible(false);
    }
  }
  FileRecentSeparator->setVisible(NumberPrevFile > 0);
}

void TMainForm::CompMenuShow() {
  DeactivateActiveChild();
  EditInputItem->setEnabled(fileExists(ProjectFilePath()));
  EditRunNotesItem->setEnabled(fileExists(ProjectFileWithExtension(".kd8r")));
  EditOutputItem->setEnabled(fileExists(ProjectFileWithExtension(".kd8o")));
  ResultsSummaryItem->setEnabled(ShowOutput && !Graphs().Cases.empty());
}

void TMainForm::WindowMenuShow() {
  const QList<QMdiSubWindow*> subs = mdiArea->subWindowList();
  for (int i = 0; i < 50; ++i) {
    QAction* item = WindowListItems[i];
    if (i < subs.size()) {
      QString caption = subs[i]->windowTitle();
      item->setText(caption.replace("&", "&&"));
      item->setVisible(true);
    } else {
      item->setVisible(false);
    }
  }
  WindowListSeparator->setVisible(!subs.isEmpty());
}

void TMainForm::View3DMenuShow() {
  for (int k = 0; k < Show3DOptionCount; ++k) View3DItems[k]->setChecked(Get3DOption(k));
  const bool layers = Get3DOption(Show3DSoilLayers);
  View3DItems[Show3DLayerLabels]->setEnabled(layers);
  View3DItems[Show3DLayerDepths]->setEnabled(layers);
  const bool results =
      ShowOutput && Get3DOption(Show3DShaft) && fileExists(ProjectFileWithExtension(".kd8p"));
  for (int k : {Show3DSkinFriction, Show3DTipResistance, Show3DTotalCapacity})
    View3DItems[k]->setEnabled(results);
  View3DCombinedItem->setEnabled(results);
}

void TMainForm::Set3DControlsVisible(bool visible) {
  View3DMenu->menuAction()->setVisible(visible);
  View3DToolBar->setVisible(visible);
  for (QAction* a : {PanButton, ZoomButton, RotateButton, ZoomWindowButton, ZoomInButton,
                     ZoomOutButton, RestartViewButton})
    a->setVisible(visible);
}

// ---------------------------------------------------------------------------
// Closing and dropped files
// ---------------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!QuerySaveChanges()) {
    event->ignore();
    return;
  }
  UpdateRegister();
  HideAll();
  event->accept();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasUrls()) return;
  event->acceptProposedAction();
  // Opened once the drop has finished, so the prompt and any message box do
  // not run inside the drag-and-drop exchange.
  const QList<QUrl> urls = event->mimeData()->urls();
  QTimer::singleShot(0, this, [this, urls] { OpenDroppedFiles(urls); });
}

void TMainForm::OpenDroppedFiles(const QList<QUrl>& urls) {
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  const QString path = urls.first().toLocalFile();
  workFolder = QFileInfo(path).absolutePath();
  OpenByExtension(path);
}

// ---------------------------------------------------------------------------
// The project
// ---------------------------------------------------------------------------

bool TMainForm::GetDataChanged() const {
  return FChanged || tables.AnyChanged();
}

void TMainForm::SetDataChanged(bool value) {
  FChanged = value;
  if (!value) tables.ResetChanged();
  RefreshProjectState();
}

QString TMainForm::ProjectFileName() const {
  return project->FileName;
}

QString TMainForm::ProjectFolder() const {
  return QFileInfo(ProjectFilePath()).absolutePath();
}

QString TMainForm::ProjectFilePath() const {
  return QDir(workFolder).absoluteFilePath(ProjectFileName());
}

void TMainForm::setProjectFileName(const QString& fileName) {
  project->FileName = fileName;
}

bool TMainForm::CommitInputDialogs() {
  return !inputDialogs || inputDialogs->CommitAll();
}

// The input dialogs of the old project close without writing anything (what
// the user typed was written back before the save prompt); a dialog whose
// focused field does not validate must not survive into the next project.
void TMainForm::closeProjectWindows() {
  if (inputDialogs) inputDialogs->CloseAll();
  HideAll();
}

// The child windows are closed while the old project still exists.
void TMainForm::newProject() {
  closeProjectWindows();
  auto next = std::make_unique<TProgramData>(tables, this);
  project = std::move(next);
  ProgramData = project.get();
  RefreshProjectState();
}

// The file is read into the window's tables, which the current project
// shares: they are copied first and given back when the file is refused.
bool TMainForm::readProject(const QString& fileName, int filter) {
  closeProjectWindows();
  const bool wasChanged = GetDataChanged();
  const TTablesSnapshot tablesBefore(tables);
  bool complete = false;
  auto next = TProgramData::CreateFromFile(tables, this, fileName, filter, &complete);
  if (!complete) {
    next.reset();
    tablesBefore.Restore(tables);
    SetDataChanged(wasChanged);
    return false;
  }
  project = std::move(next);
  ProgramData = project.get();
  RefreshProjectState();
  return true;
}

void TMainForm::writeProject() {
  project->Save();
}

void TMainForm::ShowInformation(const QString& text) {
  QString shown = text;
  shown.replace("\r\n", "\n").replace('\r', '\n');
  QMessageBox::information(this, kInformationTitle, shown);
}

void TMainForm::ApplyDesignMethod() {
  tables.ApplyDesignMethod(project->NLRFD);
}

void TMainForm::setUnits(int units) {
  if (units == project->Units()) return;
  project->SetUnits(units);
  SetDataChanged(true);
}

void TMainForm::setDesignMethod(int nlrfd) {
  if (nlrfd != project->NLRFD) SetDataChanged(true);
  project->SetDesignMethod(nlrfd);
  DataMenuShow();
}

// The dialog of the method sets the method as it opens (and closes the other
// one); the menu and the status bar show it at once, and the dialog's caption
// tells when the method changed.
void TMainForm::setMethod(int method) {
  const int before = project->METHOD;
  QWidget* dialog = InputDialogs()->Show(method == 2 ? kelda::TInputDialogs::kShaftLength
                                                     : kelda::TInputDialogs::kDesignLoad);
  const bool changed = project->METHOD != before;
  if (changed) SetDataChanged(true);
  if (dialog) markMethodDialog(dialog, changed);
  RefreshProjectState();
}

void TMainForm::markMethodDialog(QWidget* dialog, bool changed) {
  QVariant caption = dialog->property("kelda_caption");
  if (!caption.isValid()) {
    caption = dialog->windowTitle();
    dialog->setProperty("kelda_caption", caption);
  }
  dialog->setWindowTitle(caption.toString() + (changed ? " - Method Changed" : ""));
}

void TMainForm::DataMenuShow() {
  DeactivateActiveChild();
  UnitsEnglishItem->setChecked(project->Units() == 1);
  UnitsSIItem->setChecked(project->Units() == 2);
  ASDItem->setChecked(project->NLRFD == 2);
  LRFDItem->setChecked(project->NLRFD == 1);
  DataFSItem->setEnabled(project->NLRFD == 2);
  DataTZPrintItem->setChecked(project->PrintTZCurves == 1);
  RefreshProjectState();
  if (project->METHOD == 1) {
    DataVaryLengthItem->setEnabled(false);
    DataVaryLengthItem->setChecked(false);
    DataDesignChartsItem->setEnabled(false);
    DataDesignChartsItem->setChecked(false);
  } else {
    DataVaryLengthItem->setChecked(project->IPENT != 0);
    DataVaryLengthItem->setEnabled(project->IChart == 0);
    DataDesignChartsItem->setChecked(project->IChart != 0);
    DataDesignChartsItem->setEnabled(project->IPENT == 0);
  }
}

void TMainForm::GraphicsMenuShow() {
  const bool results = ShowOutput && fileExists(ProjectFileWithExtension(".kd8p"));
  for (QAction* item : GraphItems) item->setEnabled(results);
  ExportItem->setEnabled(results);
  if (results) {
    // The bound lines exist only when the results carry them (indicator 3);
    // a rock base has the trend line alone.
    if (project->ID2 < 3)
      for (int g : {pltUpperIndex, pltLowerIndex, pltCombinedSettleIndex})
        GraphItems[g]->setEnabled(false);
    GraphItems[pltLoadIndex]->setEnabled(showloadcurves);
    GraphItems[pltTzIndex]->setEnabled(showtzcurves);
    GraphItems[pltQwIndex]->setEnabled(showtzcurves);
    GraphItems[pltTzAddIndex]->setEnabled(showtzcurves && project->PrintTZCurves == 1 &&
                                          AdditionalTzCurveCount() > 0);
  }
  const QString initial = project->IPENT == 1 ? "(Initial Length)" : "(Initial Diameter)";
  GraphItems[pltCombineIndex]->setText("Combined Plots vs Depth " + initial);
  GraphItems[pltCombineDIndex]->setText("Combined Plots vs Depth " + initial);
  GraphItems[pltCombinedSettleIndex]->setText("Combined Plots of Load vs Settlement " + initial);
  const bool charts = project->IChart == 1;
  for (int k = 0; k < 10; ++k) {
    QAction* item = GraphItems[PltChart1Index + k];
    const bool shown = charts && k < project->NPOINTPD;
    item->setVisible(shown);
    item->setEnabled(shown && results);
    if (shown)
      item->setText("Design Chart (" + floatToStr(project->PDSETT[k]) +
                    (project->Units() == 2 ? "-m" : "-in") + " movement)");
  }
  ChartSeparator->setVisible(charts && project->NPOINTPD > 0);
}
