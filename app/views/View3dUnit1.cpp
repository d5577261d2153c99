/*
 * Hosts the OpenGL 3D view of the shaft in a window that deletes itself when closed. The window
 * owns a ViewController whose state the GL widget reads. The widget's paint callback runs
 * glRender, which computes the extents once and, while the widget's init code is 0, rebuilds the
 * depth range, base scale and scene from the source's current input. Mouse signals go to the
 * controller and repaint only when it asks. Zoom and restart change the controller and repaint
 * without rebuilding the scene.
 */
#include "views/View3dUnit1.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <cmath>

#include "views/PileDiagrams.h"
#include "views/glWindow.h"

namespace kelda::views {

TDlgBlock::TDlgBlock(ShaftViewSource* source, QWidget* mainWindow, QWidget* parent)
    : QWidget(parent), source_(source), mainWindow_(mainWindow) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("3-D View");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  gl_ = new TglWindow(this);
  layout->addWidget(gl_);
  // The GL widget keeps the address of this window's controller, so both read and change the same
  // view state.
  gl_->setController(&controller_);
  gl_->OnPaint = [this] { glRender(); };
  connect(gl_, &TglWindow::mousePressed, this, &TDlgBlock::GLMouseDown);
  connect(gl_, &TglWindow::mouseMoved, this, &TDlgBlock::GLMouseMove);
  connect(gl_, &TglWindow::mouseReleased, this, &TDlgBlock::GLMouseUp);
  // One notch of the wheel zooms like the "Zoom In" and "Zoom Out" buttons.
  connect(gl_, &TglWindow::wheelTurned, this,
          [this](int eighths) { Zooming(std::pow(1.4142, eighths / 120.0)); });
  resize(720, 540);
}

TDlgBlock::~TDlgBlock() {
  // The "Combined Plots" dialog never outlives the view it acts on.
  if (diagrams_) diagrams_->close();
}

void TDlgBlock::GetMaxDims() {
  // Without a source the extents come from a default-constructed input.
  const ShaftViewInput input = source_ ? source_->read() : ShaftViewInput{};
  // reset replaces the extents and the view state, so any pan, zoom or rotation is lost.
  controller_.reset(computeExtents(input));
  extentsKnown_ = true;
}

void TDlgBlock::FormActivate() {
  // Extents are computed on the first activation only, and the reset init code makes the next
  // paint build the scene for them; later activations repaint the scene already built.
  if (!extentsKnown_) {
    GetMaxDims();
    gl_->ResetInitKode();
  }
  RedrawFigure();
}

void TDlgBlock::glSetupRC() {
  const ShaftViewInput input = source_ ? source_->read() : ShaftViewInput{};
  const Extents& e = controller_.extents();
  gl_->setOrthoDepth(orthoDepthRange(e, gl_->width(), gl_->height()));
  controller_.state().baseScale = computeBaseScale(e, width(), height());
  // Curves are read only when the ultimate effects are shown; otherwise the scene gets empty
  // curves.
  const CombinedCurves curves = source_ && options_.showUltimateEffects
                                    ? source_->combinedCurves(options_.showUltimateResults)
                                    : CombinedCurves{};
  gl_->setShowAxes(options_.showLocalAxes);
  gl_->setScene(buildScene(input, curves, options_, e));
}

void TDlgBlock::glRender() {
  // Runs on every paint. The scene is rebuilt only while the widget's init code is 0, so repaints
  // for pan, zoom or rotation reuse the built scene.
  if (!extentsKnown_) GetMaxDims();
  if (gl_->getInitKode() == 0) glSetupRC();
}

void TDlgBlock::RedrawFigure() {
  gl_->update();
}

void TDlgBlock::RedrawComplete() {
  // Resetting the init code before the repaint makes glRender rebuild the scene.
  gl_->ResetInitKode();
  RedrawFigure();
}

void TDlgBlock::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The depth range and base scale depend on the size, so the next paint must recompute them.
  gl_->ResetInitKode();
}

void TDlgBlock::closeEvent(QCloseEvent* e) {
  // The window deletes itself after closing, so the dialog is closed and the signal sent while it
  // still exists.
  if (diagrams_) diagrams_->close();
  emit closed();
  QWidget::closeEvent(e);
}

void TDlgBlock::Zooming(double factor) {
  // Multiplies the zoom: one wheel notch forward gives 1.4142, one back about 0.7071.
  controller_.zooming(factor);
  RedrawFigure();
}

void TDlgBlock::RestartViewButtonClick() {
  controller_.restartView();
  RedrawFigure();
}

TDlgPileDiagrams* TDlgBlock::pileDiagrams() const {
  return diagrams_;
}

void TDlgBlock::UltimateEffectsWindow() {
  // Created and placed over the main window on the first request only; later requests bring the
  // same dialog to the front.
  if (!diagrams_) {
    diagrams_ = new TDlgPileDiagrams(this, mainWindow_);
    diagrams_->placeOver(mainWindow_);
  }
  diagrams_->show();
  diagrams_->raise();
  diagrams_->activateWindow();
}

void TDlgBlock::GLMouseDown(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers) {
  if (controller_.press(x, y, button == Qt::LeftButton)) RedrawFigure();
}

void TDlgBlock::GLMouseMove(int x, int y, Qt::MouseButtons buttons,
                            Qt::KeyboardModifiers modifiers) {
  // Moves count only while the left button is held, alone or with Shift or Ctrl.
  const bool left = buttons == Qt::LeftButton &&
                    (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) == Qt::NoModifier;
  // Left with Alt, or left and right together, counts as not held; Shift is passed on separately.
  if (controller_.move(x, y, left, modifiers & Qt::ShiftModifier, gl_->width(), gl_->height()))
    RedrawFigure();
}

void TDlgBlock::GLMouseUp(int x, int y, Qt::MouseButton, Qt::KeyboardModifiers modifiers) {
  // Any button's release goes to the controller, which decides whether the drag ends.
  if (controller_.release(x, y, modifiers & Qt::ShiftModifier, gl_->width(), gl_->height()))
    RedrawFigure();
}

}  // namespace kelda::views
