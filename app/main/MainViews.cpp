// The shaft elevation view and the 3D view, opened from the main window.
#include <QMdiSubWindow>

#include "data/DataUnit.h"
#include "graphs/GraphModel.h"
#include "main/MainWindow.h"
#include "main/PlotResults.h"
#include "views/ElevationView.h"
#include "views/View3dWindow.h"
#include "views/ViewSource.h"

using namespace kelda::views;

namespace {

// The views read the current project of the main window each time they ask,
// with the design length of the loaded results.
class MainViewSource : public ShaftViewSource {
 public:
  explicit MainViewSource(const MainWindow& window) : window(window) {}

  // The results are in the units of their run; the views show the
  // project's, which may have been switched since.
  ShaftViewInput read() const override {
    ShaftViewInput in = readProject(*window.Project());
    if (window.ResultsShown()) {
      const TGraphPlot* graph = window.CombinedPlotGraph(0);
      const double valElevation = lengthInUnits(in.valElevation, in.units, graph->Units());
      in.resultLength = lengthInUnits(designLengthFromGraph(graph, in.useElevation, valElevation),
                                      graph->Units(), in.units);
    }
    return in;
  }
  CombinedCurves combinedCurves(int which) const override {
    const TGraphPlot* graph = window.CombinedPlotGraph(which);
    return curvesInUnits(curvesFromGraph(graph), graph->Units(), window.Project()->Units());
  }

 private:
  const MainWindow& window;
};

}  // namespace

ShaftViewSource* MainWindow::ViewSource() {
  if (!viewSource) viewSource = std::make_unique<MainViewSource>(*this);
  return viewSource.get();
}

// The 3D diagrams draw the combined plots against depth: by initial length
// (which = 1) or by initial diameter.
const TGraphPlot* MainWindow::CombinedPlotGraph(int which) const {
  return which == 1 ? &Graphs().pltCombineD : &Graphs().pltCombine;
}

void MainWindow::ViewElevationClick() {
  ElevationView* view = FindChild<ElevationView>();
  if (!view) {
    view = new ElevationView(ViewSource(), this);
    QMdiSubWindow* sub = AddChild(view, &elevationViewOpen);
    sub->adjustSize();
    FitIntoWorkspace(sub, false);
  }
  ShowChild(view);
}

void MainWindow::Open3DView() {
  View3dWindow* view = FindChild<View3dWindow>();
  if (!view) {
    view = new View3dWindow(ViewSource(), this);
    view->SaveFolder = [this] { return ProjectFolder(); };
    connect(view, &View3dWindow::closed, this, &MainWindow::Close3DView);
    QMdiSubWindow* sub = AddChild(view, &view3dOpen);
    sub->adjustSize();
    // The 3D buttons take a row of their own first: the view then opens
    // within what is left of the workspace.
    Set3DControlsVisible(true);
    FitIntoWorkspace(sub, true);
    // The view starts in the mouse mode whose button is down.
    const int option = actions.PanButton->isChecked()          ? 1
                       : actions.ZoomButton->isChecked()       ? 2
                       : actions.RotateButton->isChecked()     ? 3
                       : actions.ZoomWindowButton->isChecked() ? 4
                                                               : 0;
    view->setMouseOption(option);
    view->setZoomWindowBoxEnabled(actions.ZoomWindowButton->isChecked());
  }
  Set3DControlsVisible(true);
  ShowChild(view);
}

void MainWindow::Close3DView() {
  Set3DControlsVisible(false);
  view3dOpen = false;
}

void MainWindow::Close3DViewWindow() {
  CloseChildWindow<View3dWindow>();
}

bool MainWindow::Get3DOption(int option) const {
  const View3dWindow* view = FindChild<View3dWindow>();
  if (!view) return false;
  const SceneOptions& o = view->options();
  switch (option) {
    case Show3DShaft:
      return o.showShaft;
    case Show3DWaterLevel:
      return o.showWaterLevel;
    case Show3DSoilLayers:
      return o.showSoilLayers;
    case Show3DLayerLabels:
      return o.showSoilLayerLabels;
    case Show3DLayerDepths:
      return o.showSoilLayerDepthLabels;
    case Show3DGlobalAxes:
      return o.showLocalAxes;
    case Show3DSkinFriction:
      return o.showSkinFriction;
    case Show3DTipResistance:
      return o.showTipResistance;
    case Show3DTotalCapacity:
      return o.showTotalCapacity;
    default:
      return false;
  }
}

void MainWindow::Toggle3DOption(int option) {
  View3dWindow* view = FindChild<View3dWindow>();
  if (!view) return;
  switch (option) {
    case Show3DShaft:
      view->ShowShaftOption();
      break;
    case Show3DWaterLevel:
      view->ShowWaterLevelOption();
      break;
    case Show3DSoilLayers:
      view->ShowSoilLayersOption();
      break;
    case Show3DLayerLabels:
      view->ShowSoilLayerLabelsOption();
      break;
    case Show3DLayerDepths:
      view->ShowSoilLayerDepthLabelsOption();
      break;
    case Show3DGlobalAxes:
      view->ShowLocalAxesOption();
      break;
    case Show3DSkinFriction:
      view->ShowSkinFrictionOption();
      break;
    case Show3DTipResistance:
      view->ShowTipResistanceOption();
      break;
    case Show3DTotalCapacity:
      view->ShowTotalCapacityOption();
      break;
    default:
      break;
  }
}

void MainWindow::CombinedPlots3DClick() {
  if (View3dWindow* view = FindChild<View3dWindow>()) view->UltimateEffectsWindow();
}

void MainWindow::Set3DMouseOption(int option, bool zoomWindowBox) {
  if (View3dWindow* view = FindChild<View3dWindow>()) {
    view->setMouseOption(option);
    view->setZoomWindowBoxEnabled(zoomWindowBox);
  }
}

void MainWindow::Zoom3D(double factor) {
  if (View3dWindow* view = FindChild<View3dWindow>()) view->Zooming(factor);
}

void MainWindow::Restart3DView() {
  if (View3dWindow* view = FindChild<View3dWindow>()) view->RestartViewButtonClick();
}
