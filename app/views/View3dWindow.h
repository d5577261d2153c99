// "3-D View": the soil block, the water table, the shaft and the combined
// plot diagrams, with pan, zoom, rotate and zoom window by mouse.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "views/View3dScene.h"
#include "views/ViewInput.h"

class QPrinter;

namespace kelda::views {

class View3dCanvas;
class CombinedPlotsDialog;

class View3dWindow : public QWidget {
  Q_OBJECT
 public:
  // `mainWindow` places the "Combined Plots" dialog; the source gives the project.
  explicit View3dWindow(ShaftViewSource* source, QWidget* mainWindow = nullptr,
                        QWidget* parent = nullptr);
  ~View3dWindow() override;

  View3dCanvas* GL() const { return gl_; }
  SceneOptions& options() { return options_; }
  const SceneOptions& options() const { return options_; }
  ViewController& controller() { return controller_; }

  // Main window operations.
  void Zooming(double factor);
  void RestartViewButtonClick();
  void UltimateEffectsWindow();
  CombinedPlotsDialog* pileDiagrams() const;
  void setMouseOption(int option) { controller_.mouseOption = option; }
  void setZoomWindowBoxEnabled(bool enabled) { controller_.zoomWindowBoxEnabled = enabled; }

  void ShowShaftOption() { toggle(options_.showShaft); }
  void ShowWaterLevelOption() { toggle(options_.showWaterLevel); }
  void ShowSoilLayersOption() { toggle(options_.showSoilLayers); }
  void ShowSoilLayerLabelsOption() { toggle(options_.showSoilLayerLabels); }
  void ShowSoilLayerDepthLabelsOption() { toggle(options_.showSoilLayerDepthLabels); }
  void ShowLocalAxesOption() { toggle(options_.showLocalAxes); }
  void ShowSkinFrictionOption() { toggle(options_.showSkinFriction); }
  void ShowTipResistanceOption() { toggle(options_.showTipResistance); }
  void ShowTotalCapacityOption() { toggle(options_.showTotalCapacity); }

  // Prints the view through the print dialog, on one page.
  void PrintClick();
  // Prints onto a printer that is already set up (a PDF file works without
  // a printer); false when nothing could be drawn.
  bool PrintTo(QPrinter& printer);
  // Saves a picture of the view: the file, then its size, resolution and
  // colours as a graph's picture asks for them.
  void SaveClick();
  // A picture of height x width inches at `ppi` pixels per inch; a null
  // image when it cannot be drawn.
  QImage RenderImage(double heightInches, double widthInches, int ppi);
  // The folder in which "Save To Disk" starts (the project's); none: the
  // file dialog's own choice.
  std::function<QString()> SaveFolder;

  // A new set-up (the geometry read again from the project) and a repaint.
  void RedrawComplete();
  // A repaint only.
  void RedrawFigure();
  QSize sizeHint() const override { return QSize(720, 540); }

 public slots:
  // First activation computes the extents; every activation repaints.
  void FormActivate();

 signals:
  // The window is closing (the main window's Close3DView).
  void closed();

 protected:
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  void toggle(bool& flag) {
    flag = !flag;
    RedrawComplete();
  }
  void GetMaxDims();
  void glRender();
  void glSetupRC();
  void GLMouseDown(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void GLMouseMove(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void GLMouseUp(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

  ShaftViewSource* source_;
  QWidget* mainWindow_;
  View3dCanvas* gl_;
  SceneOptions options_;
  ViewController controller_;
  bool extentsKnown_ = false;
  int extentsUnits_ = 0;  // the unit system the extents were computed in
  QPointer<CombinedPlotsDialog> diagrams_;
};

}  // namespace kelda::views
