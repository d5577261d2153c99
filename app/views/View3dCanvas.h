// The rendering control of the 3D view: an OpenGL 1.1 picture (compatibility
// context, fixed-function calls and display lists) of a `Scene`, with the
// labels written over it with QPainter at the positions the frame's matrix
// projects them to.
#pragma once

#include <QImage>
#include <QOpenGLWidget>
#include <functional>

#include "views/View3dScene.h"

namespace kelda::views {

class View3dCanvas : public QOpenGLWidget {
  Q_OBJECT
 public:
  explicit View3dCanvas(QWidget* parent = nullptr);
  ~View3dCanvas() override;

  // Set-up mark: 0 = a set-up is needed. getInitKode returns it and sets 1.
  void ResetInitKode() { initKode_ = 0; }
  int getInitKode() {
    const int k = initKode_;
    initKode_ = 1;
    return k;
  }

  // The view's render step, run at the start of every paint (it does the
  // set-up when one is marked and hands over the scene).
  std::function<void()> OnPaint;

  // The scene compiled into display lists at the next paint.
  void setScene(Scene scene);
  // The scene of the last set-up.
  const Scene& scene() const { return scene_; }
  // The view state every frame is drawn with.
  void setController(ViewController* controller) { controller_ = controller; }
  void setShowAxes(bool show) { showAxes_ = show; }
  void setOrthoDepth(double range) { orthoDepth_ = range; }

  // A picture of the view of `size` pixels, drawn off the screen: the model
  // scaled to fill it as it fills the window, the labels and axes to match.
  // A null image when the context cannot draw one that large.
  QImage renderImage(QSize size);

  // Timing of the last frame's GL work, milliseconds; with measuring on, the
  // frame waits until OpenGL has finished it.
  void setMeasureFrames(bool on) { measureFrames_ = on; }
  double lastFrameMilliseconds() const { return lastFrameMs_; }

 signals:
  void mousePressed(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void mouseMoved(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void mouseReleased(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  // The wheel turned by `eighths` of a degree (120 per notch, positive away
  // from the user).
  void wheelTurned(int eighths);

 protected:
  void initializeGL() override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;

 private:
  void compileLists();
  void deleteLists();
  // Axes of `pixels` length at `scale` pixels per unit.
  void drawAxes(double scale, double pixels);
  void drawSelectionBox();
  // The frame's model-view matrix, the scale multiplied by `magnification`.
  Matrix4 frameMatrix(double magnification) const;
  // One frame into the bound framebuffer of w x h pixels.
  void drawFrame(int w, int h, const Matrix4& modelView, double magnification, bool selectionBox);
  void writeLabels(class QPainter& painter, const Matrix4& modelView, int w, int h,
                   double magnification);

  int initKode_ = 0;
  Scene scene_;
  bool sceneChanged_ = false;
  unsigned shaftList_ = 0;
  unsigned soilList_ = 0;
  ViewController* controller_ = nullptr;
  bool showAxes_ = true;
  double orthoDepth_ = 1000;
  double lastFrameMs_ = 0;
  bool measureFrames_ = false;
};

}  // namespace kelda::views
