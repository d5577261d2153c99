// Draws the pictures of the user's manual from the program itself.
//
//   kelda_manual_figures OUTPUT_FOLDER EXAMPLES_FOLDER
//
// Runs the bundled examples through the build's runner, opens each in the main window and saves, as
// PNG files in OUTPUT_FOLDER, the main window, the input dialogs, the result graphs and the
// elevation view. Run it on a virtual display of 1280 x 1024 (xvfb-run) or with
// QT_QPA_PLATFORM=offscreen; the 3D view needs the virtual display.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <utility>

#include "dialogs/InputDialogs.h"
#include "dialogs/LayerParametersDialog.h"
#include "graphs/GraphWindow.h"
#include "main/MainWindow.h"
#include "main/PlotResults.h"
#include "views/ElevationView.h"
#include "views/View3dWindow.h"

namespace {

QString outputFolder;

// Lets the window system lay out and paint what was just shown.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Save(QWidget* widget, const QString& name) {
  Settle();
  const QString path = QDir(outputFolder).filePath(name + ".png");
  if (!widget->grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Runs the runner on an example copied into `folder` and returns the copy.
QString RunExample(const QString& examples, const QString& folder, const QString& name) {
  const QString project = QDir(folder).filePath(name + ".kd8d");
  QFile::copy(QDir(examples).filePath(name + ".kd8d"), project);
  QProcess runner;
  runner.start(KELDA_RUNNER, {project});
  runner.waitForFinished(60000);
  return project;
}

// The child window of the workspace that holds `widget`, sized and saved.
void SaveChild(MainWindow& form, QWidget* widget, const QString& name, QSize size = QSize()) {
  for (QMdiSubWindow* sub : form.MdiArea()->subWindowList()) {
    if (sub->widget() != widget) continue;
    sub->showNormal();
    if (size.isValid()) sub->resize(size);
    Save(sub, name);
    return;
  }
  Save(widget, name);
}

void SaveGraph(MainWindow& form, int graph, const QString& name) {
  form.ShowGraph(graph);
  TGraphPlot* plot = form.Graphs().ByMenuIndex(graph);
  if (plot && plot->Form()) SaveChild(form, plot->Form(), name, QSize(760, 560));
  form.Graphs().HideAll();
}

// The parameter page of a layer of the open project.
void SaveLayerPage(MainWindow& form, int layer, int soilType, const QString& name) {
  kelda::LayerParametersDialog page(*form.Project());
  page.SetLayer(layer, soilType);
  page.show();
  Save(&page, name);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: kelda_manual_figures OUTPUT_FOLDER EXAMPLES_FOLDER\n");
    return 64;
  }
  outputFolder = QString::fromLocal8Bit(argv[1]);
  const QString examples = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(outputFolder);
  QTemporaryDir work;

  MainWindow form;
  form.resize(1100, 760);
  form.show();
  form.StartUp({});

  // The worked example: sand over clay under a design load.
  form.OpenFileName(RunExample(examples, work.path(), "sand-over-clay"), 1);
  form.DataSoilLayersClick();
  Save(&form, "main-window");
  auto* layers = form.MdiArea()->activeSubWindow();
  if (layers) Save(layers, "dialog-soil-layers");
  form.HideAll();

  // The input dialogs of the Data menu, each opened by its command.
  const std::pair<void (MainWindow::*)(), const char*> dialogs[] = {
      {&MainWindow::DataShaftClick, "dialog-shaft"},
      {&MainWindow::ShowDesignLoadDialog, "dialog-design-load"},
      {&MainWindow::DataWaterTableClick, "dialog-water-table"},
      {&MainWindow::DataFactorOfSafetyClick, "dialog-safety"},
      {&MainWindow::DataOptionsClick, "dialog-options"}};
  for (const auto& [open, name] : dialogs) {
    (form.*open)();
    if (QMdiSubWindow* sub = form.MdiArea()->activeSubWindow()) Save(sub, name);
    form.HideAll();
  }
  SaveLayerPage(form, 1, 1, "dialog-layer-sand");
  SaveLayerPage(form, 2, 2, "dialog-layer-clay");

  SaveGraph(form, pltCombineIndex, "graph-combined-ultimate");
  SaveGraph(form, pltCombineDIndex, "graph-combined-allowable");
  SaveGraph(form, pltCombinedSettleIndex, "graph-settlement-combined");
  SaveGraph(form, pltTzIndex, "graph-tz");
  SaveGraph(form, pltQwIndex, "graph-qw");
  SaveGraph(form, pltLoadIndex, "graph-load-distribution");

  form.ViewElevationClick();
  if (auto* view = form.FindChild<kelda::views::ElevationView>())
    SaveChild(form, view, "view-elevation", QSize(760, 460));
  form.HideAll();
  if (QGuiApplication::platformName() != "offscreen") {
    form.Open3DView();
    if (auto* view = form.FindChild<kelda::views::View3dWindow>())
      SaveChild(form, view, "view-3d", QSize(640, 560));
    form.Close3DViewWindow();
  }

  // The rock socket.
  form.OpenFileName(RunExample(examples, work.path(), "rock-socket"), 1);
  SaveLayerPage(form, 2, 7, "dialog-layer-strong-rock");
  SaveGraph(form, pltAxialIndex, "graph-settlement-rock");
  form.SetDataChanged(false);
  return 0;
}
