/*
 * Shows the 3D view of the shaft in a self-deleting window whose menu prints the picture or saves
 * it to disk. The window owns a ViewController whose state the canvas reads. The canvas's paint
 * callback runs glRender, which computes extents when they are unknown and, while the canvas's
 * init code is 0, rebuilds the depth range, base scale and scene from the source's current input.
 * The extents are kept with the unit system they were computed in and are recomputed when that
 * changes. Printing and saving render an off-screen image of the requested size through the
 * canvas.
 */
#include "views/View3dWindow.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "graphs/SaveAttributesDialog.h"
#include "views/CombinedPlotsDialog.h"
#include "views/View3dCanvas.h"

namespace kelda::views {

View3dWindow::View3dWindow(ShaftViewSource* source, QWidget* mainWindow, QWidget* parent)
    : QWidget(parent), source_(source), mainWindow_(mainWindow) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("3-D View");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The picture can be printed and saved like a graph's.
  auto* menuBar = new QMenuBar(this);
  QMenu* menu = menuBar->addMenu("&3D View");
  menu->addAction("&Print...", this, &View3dWindow::PrintClick);
  menu->addAction("&Save To Disk...", this, &View3dWindow::SaveClick);
  layout->setMenuBar(menuBar);
  gl_ = new View3dCanvas(this);
  layout->addWidget(gl_);
  // The canvas keeps the address of this window's controller, so both read and change the same
  // view state.
  gl_->setController(&controller_);
  gl_->OnPaint = [this] { glRender(); };
  connect(gl_, &View3dCanvas::mousePressed, this, &View3dWindow::GLMouseDown);
  connect(gl_, &View3dCanvas::mouseMoved, this, &View3dWindow::GLMouseMove);
  connect(gl_, &View3dCanvas::mouseReleased, this, &View3dWindow::GLMouseUp);
  // One notch of the wheel zooms like the "Zoom In" and "Zoom Out" buttons.
  connect(gl_, &View3dCanvas::wheelTurned, this,
          [this](int eighths) { Zooming(std::pow(1.4142, eighths / 120.0)); });
  resize(720, 540);
}

View3dWindow::~View3dWindow() {
  // The "Combined Plots" dialog never outlives the view it acts on.
  if (diagrams_) diagrams_->close();
}

void View3dWindow::GetMaxDims() {
  // Without a source the extents come from a default-constructed input.
  const ShaftViewInput input = source_ ? source_->read() : ShaftViewInput{};
  controller_.reset(computeExtents(input));
  extentsKnown_ = true;
  // The unit system is recorded so FormActivate and glSetupRC can tell when the extents are stale.
  extentsUnits_ = input.units;
}

void View3dWindow::FormActivate() {
  // The extents hold while the window lives, except after a switch of the
  // unit system: lengths in metres need extents in metres. Every activation
  // draws the project as it is now.
  const int units = source_ ? source_->read().units : extentsUnits_;
  if (!extentsKnown_ || units != extentsUnits_) GetMaxDims();
  RedrawComplete();
}

void View3dWindow::glSetupRC() {
  const ShaftViewInput input = source_ ? source_->read() : ShaftViewInput{};
  // Recomputing also resets the controller, so a switch of units discards pan, zoom and rotation
  // before the scene is built in the new units.
  if (extentsKnown_ && input.units != extentsUnits_) GetMaxDims();
  const Extents& e = controller_.extents();
  gl_->setOrthoDepth(orthoDepthRange(e, gl_->width(), gl_->height()));
  controller_.state().baseScale = computeBaseScale(e, gl_->width(), gl_->height());
  // Curves are read only when the ultimate effects are shown; otherwise the scene gets empty
  // curves.
  const CombinedCurves curves = source_ && options_.showUltimateEffects
                                    ? source_->combinedCurves(options_.showUltimateResults)
                                    : CombinedCurves{};
  gl_->setShowAxes(options_.showLocalAxes);
  gl_->setScene(buildScene(input, curves, options_, e));
}

void View3dWindow::glRender() {
  // Runs on every paint. The scene is rebuilt only while the canvas's init code is 0, so repaints
  // for pan, zoom or rotation reuse the built scene.
  if (!extentsKnown_) GetMaxDims();
  if (gl_->getInitKode() == 0) glSetupRC();
}

void View3dWindow::RedrawFigure() {
  gl_->update();
}

void View3dWindow::RedrawComplete() {
  // Resetting the init code before the repaint makes glRender rebuild the scene.
  gl_->ResetInitKode();
  RedrawFigure();
}

void View3dWindow::resizeEvent(QResizeEvent* e) {
  // The depth range and base scale depend on the size, so the next paint must recompute them.
  QWidget::resizeEvent(e);
  gl_->ResetInitKode();
}

void View3dWindow::closeEvent(QCloseEvent* e) {
  // The window deletes itself after closing, so the dialog is closed and the signal sent while it
  // still exists.
  if (diagrams_) diagrams_->close();
  emit closed();
  QWidget::closeEvent(e);
}

void View3dWindow::Zooming(double factor) {
  // Multiplies the zoom: one wheel notch forward gives 1.4142, one back about 0.7071.
  controller_.zooming(factor);
  RedrawFigure();
}

void View3dWindow::RestartViewButtonClick() {
  controller_.restartView();
  RedrawFigure();
}

QImage View3dWindow::RenderImage(double heightInches, double widthInches, int ppi) {
  // The print size times ppi, rounded: 8.5 by 11 inches at 300 ppi gives 2550 by 3300 pixels. Note
  // the height comes first in the arguments.
  const double w = std::nearbyint(ppi * widthInches), h = std::nearbyint(ppi * heightInches);
  // A side under one pixel, a NaN from the sizes, or a side over 30000 pixels gives a null image,
  // which PrintTo treats as failure.
  if (!(w >= 1 && h >= 1) || w > 30000 || h > 30000) return QImage();
  QImage image = gl_->renderImage(QSize(static_cast<int>(w), static_cast<int>(h)));
  if (!image.isNull()) {
    // The resolution is stored in dots per metre so the image carries its print size: 300 ppi over
    // 0.0254 rounds to 11811.
    const int dpm = static_cast<int>(std::lround(ppi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
  }
  return image;
}

bool View3dWindow::PrintTo(QPrinter& printer) {
  printer.setDocName(windowTitle());
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The paint rectangle in printer pixels; over the resolution it gives inches. At 1200 dpi a 9600
  // pixel width is 8 inches, rendered at 300 ppi as 2400 pixels and scaled up to fill the
  // rectangle.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // Drawn at up to 300 pixels per inch (OpenGL draws no larger pictures),
  // then laid on the page at its size.
  const int ppi = std::min(printer.resolution(), 300);
  const double widthInches = double(page.width()) / printer.resolution();
  const double heightInches = double(page.height()) / printer.resolution();
  const QImage image = RenderImage(heightInches, widthInches, ppi);
  // The painter is ended before reporting failure so the printer job is closed.
  if (image.isNull()) {
    painter.end();
    return false;
  }
  painter.drawImage(QRect(0, 0, page.width(), page.height()), image);
  painter.end();
  return true;
}

void View3dWindow::PrintClick() {
  QPrinter printer(QPrinter::HighResolution);
  // Orientation follows the window's shape: a window wider than tall prints landscape.
  printer.setPageOrientation(width() > height() ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPrintDialog dialog(&printer, this);
  // Cancelling prints nothing and shows no message.
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PrintTo(printer))
    QMessageBox::information(this, windowTitle(), "The 3-D view could not be printed.");
}

void View3dWindow::SaveClick() {
  // An unset SaveFolder gives an empty folder. The callback renders at whatever size and
  // resolution the save dialog asks for.
  SavePictureToDisk(
      this, SaveFolder ? SaveFolder() : QString(),
      [this](double height, double width, int ppi) { return RenderImage(height, width, ppi); });
}

CombinedPlotsDialog* View3dWindow::pileDiagrams() const {
  return diagrams_;
}

void View3dWindow::UltimateEffectsWindow() {
  // Created and placed over the main window on the first request only; later requests bring the
  // same dialog to the front.
  if (!diagrams_) {
    // The dialog gets the display options and a callback that rebuilds the scene through
    // RedrawComplete.
    diagrams_ = new CombinedPlotsDialog(
        this, options_, [this] { RedrawComplete(); }, mainWindow_);
    diagrams_->placeOver(mainWindow_);
  }
  diagrams_->show();
  diagrams_->raise();
  diagrams_->activateWindow();
}

void View3dWindow::GLMouseDown(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers) {
  if (controller_.press(x, y, button == Qt::LeftButton)) RedrawFigure();
}

void View3dWindow::GLMouseMove(int x, int y, Qt::MouseButtons buttons,
                               Qt::KeyboardModifiers modifiers) {
  // Moves count only while the left button is held, alone or with Shift or Ctrl.
  const bool left = buttons == Qt::LeftButton &&
                    (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) == Qt::NoModifier;
  // Left with Alt, or left and right together, counts as not held; Shift is passed on separately.
  if (controller_.move(x, y, left, modifiers & Qt::ShiftModifier, gl_->width(), gl_->height()))
    RedrawFigure();
}

void View3dWindow::GLMouseUp(int x, int y, Qt::MouseButton, Qt::KeyboardModifiers modifiers) {
  // Any button's release goes to the controller, which decides whether the drag or zoom window
  // ends.
  if (controller_.release(x, y, modifiers & Qt::ShiftModifier, gl_->width(), gl_->height()))
    RedrawFigure();
}

}  // namespace kelda::views
