/*
 * Draws a `Scene` with fixed-function OpenGL and writes its labels over the picture with QPainter.
 * `setScene` only stores the scene and marks it changed; the next `drawFrame` runs inside the GL
 * context and compiles the shaft shapes and the soil shapes into two display lists, then draws
 * them under an orthographic projection of one unit per pixel centred on the window, with the
 * controller's model-view matrix. `paintGL` and `renderImage` both go through `drawFrame` and then
 * `writeLabels`, which positions text with `placeLabels` from the same matrix. Mouse and wheel
 * events are passed on as signals without being interpreted.
 */
#include "views/View3dCanvas.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QSurfaceFormat>
#include <cmath>

namespace kelda::views {

namespace {

// Number of straight segments that stand for every circle (discs, rings and frustum sides): 20
// segments of 18 degrees each.
constexpr int kSegments = 20;

void color(const Rgba& c) {
  glColor4f(c.r, c.g, c.b, c.a);
}

// Translucent faces are drawn from both sides and without writing depth, so
// every layer stays visible through the ones in front of it.
void beginFaces(const Rgba& c) {
  color(c);
  if (c.a < 1) {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
  }
}

// Restores the depth writes and culling that `beginFaces` turned off, keyed on the same alpha, so
// each pair must be called with the same colour.
void endFaces(const Rgba& c) {
  if (c.a < 1) {
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
  }
}

// Point i of a circle on the shaft axis (x = y = 0) at height z; i = kSegments lands on the same
// point as i = 0, which lets a fan close.
void circlePoint(double diameter, int i, double z) {
  const double a = 2 * M_PI * i / kSegments;
  glVertex3d(diameter / 2 * std::cos(a), diameter / 2 * std::sin(a), z);
}

// Six faces as quads, then the twelve edges as lines in the edge colour.
void draw(const SceneBox& b) {
  const double x[2] = {b.min.x, b.max.x}, y[2] = {b.min.y, b.max.y}, z[2] = {b.min.z, b.max.z};
  beginFaces(b.face);
  glBegin(GL_QUADS);
  for (int k = 0; k < 2; ++k) {  // bottom and top
    glVertex3d(x[0], y[0], z[k]);
    glVertex3d(x[1], y[0], z[k]);
    glVertex3d(x[1], y[1], z[k]);
    glVertex3d(x[0], y[1], z[k]);
  }
  for (int k = 0; k < 2; ++k) {  // the two faces across x
    glVertex3d(x[k], y[0], z[0]);
    glVertex3d(x[k], y[1], z[0]);
    glVertex3d(x[k], y[1], z[1]);
    glVertex3d(x[k], y[0], z[1]);
  }
  for (int k = 0; k < 2; ++k) {  // the two faces across y
    glVertex3d(x[0], y[k], z[0]);
    glVertex3d(x[1], y[k], z[0]);
    glVertex3d(x[1], y[k], z[1]);
    glVertex3d(x[0], y[k], z[1]);
  }
  glEnd();
  endFaces(b.face);
  color(b.edge);
  glBegin(GL_LINES);
  // Each (i, j) pass adds one edge along x, one along y and one along z: four passes give the
  // twelve edges.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      glVertex3d(x[0], y[i], z[j]);
      glVertex3d(x[1], y[i], z[j]);
      glVertex3d(x[i], y[0], z[j]);
      glVertex3d(x[i], y[1], z[j]);
      glVertex3d(x[i], y[j], z[0]);
      glVertex3d(x[i], y[j], z[1]);
    }
  glEnd();
}

// A flat rectangle at constant z with its outline as a closed loop.
void draw(const SceneRect& r) {
  beginFaces(r.face);
  glBegin(GL_QUADS);
  glVertex3d(r.minX, r.minY, r.z);
  glVertex3d(r.maxX, r.minY, r.z);
  glVertex3d(r.maxX, r.maxY, r.z);
  glVertex3d(r.minX, r.maxY, r.z);
  glEnd();
  endFaces(r.face);
  color(r.edge);
  glBegin(GL_LINE_LOOP);
  glVertex3d(r.minX, r.minY, r.z);
  glVertex3d(r.maxX, r.minY, r.z);
  glVertex3d(r.maxX, r.maxY, r.z);
  glVertex3d(r.minX, r.maxY, r.z);
  glEnd();
}

// Apex at `p.apex`, square base of side `side` centred under it at z = apex.z + height; four side
// triangles, the base quad, then the side and base edges.
void draw(const ScenePyramid& p) {
  const double h = p.side / 2, zb = p.apex.z + p.height;
  const double cx[4] = {p.apex.x - h, p.apex.x + h, p.apex.x + h, p.apex.x - h};
  const double cy[4] = {p.apex.y - h, p.apex.y - h, p.apex.y + h, p.apex.y + h};
  beginFaces(p.face);
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < 4; ++i) {
    glVertex3d(p.apex.x, p.apex.y, p.apex.z);
    glVertex3d(cx[i], cy[i], zb);
    glVertex3d(cx[(i + 1) % 4], cy[(i + 1) % 4], zb);
  }
  glEnd();
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) glVertex3d(cx[i], cy[i], zb);
  glEnd();
  endFaces(p.face);
  color(p.edge);
  glBegin(GL_LINES);
  for (int i = 0; i < 4; ++i) {
    glVertex3d(p.apex.x, p.apex.y, p.apex.z);
    glVertex3d(cx[i], cy[i], zb);
    glVertex3d(cx[i], cy[i], zb);
    glVertex3d(cx[(i + 1) % 4], cy[(i + 1) % 4], zb);
  }
  glEnd();
}

// The fan runs i up to kSegments inclusive so that its last triangle meets the first rim point.
void draw(const SceneDisc& d) {
  color(d.color);
  glDisable(GL_CULL_FACE);  // seen from above at the head, from below at the base
  glBegin(GL_TRIANGLE_FAN);
  glVertex3d(0, 0, d.z);
  for (int i = 0; i <= kSegments; ++i) circlePoint(d.diameter, i, d.z);
  glEnd();
  glEnable(GL_CULL_FACE);
}

void draw(const SceneRing& r) {
  color(r.color);
  glBegin(GL_LINE_LOOP);
  // Only kSegments points: GL_LINE_LOOP joins the last point back to the first itself.
  for (int i = 0; i < kSegments; ++i) circlePoint(r.diameter, i, r.z);
  glEnd();
}

// Side surface between a top and a bottom circle; equal diameters give a cylinder. It has no edge
// lines and no end caps of its own.
void draw(const SceneFrustum& f) {
  color(f.color);
  // Strips wound counter-clockwise seen from outside, so the side stays solid.
  glBegin(GL_QUADS);
  for (int i = 0; i < kSegments; ++i) {
    circlePoint(f.diameterTop, i, f.zTop);
    circlePoint(f.diameterBottom, i, f.zBottom);
    circlePoint(f.diameterBottom, i + 1, f.zBottom);
    circlePoint(f.diameterTop, i + 1, f.zTop);
  }
  glEnd();
}

void draw(const SceneStrip& s) {
  color(s.color);
  glBegin(GL_LINE_STRIP);
  for (const Vec3& p : s.points) glVertex3d(p.x, p.y, p.z);
  glEnd();
}

// std::visit sends each variant alternative to its `draw` overload, so every alternative of
// SceneShape needs one above.
void drawAll(const std::vector<SceneShape>& shapes) {
  for (const SceneShape& shape : shapes) std::visit([](const auto& s) { draw(s); }, shape);
}

}  // namespace

// A 2.1 compatibility context keeps glBegin and display lists available; 24 depth bits serve the
// depth test. Without mouse tracking, move events arrive only while a button is held.
View3dCanvas::View3dCanvas(QWidget* parent) : QOpenGLWidget(parent) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  setFormat(format);
  setMouseTracking(false);
}

// The display lists belong to the GL context and can only be deleted while it is current; with no
// context none were ever made.
View3dCanvas::~View3dCanvas() {
  if (context()) {
    makeCurrent();
    deleteLists();
    doneCurrent();
  }
}

// Compilation is deferred to the next `drawFrame`, where a GL context is current.
void View3dCanvas::setScene(Scene scene) {
  scene_ = std::move(scene);
  sceneChanged_ = true;
}

// A fresh context holds none of the old lists, so their names are forgotten without deleting and
// the scene is compiled again at the next frame.
void View3dCanvas::initializeGL() {
  glClearColor(1, 1, 1, 1);
  shaftList_ = soilList_ = 0;
  sceneChanged_ = true;
}

// 0 is never a list name, so it stands for "no list" here and in the destructor.
void View3dCanvas::deleteLists() {
  if (shaftList_) glDeleteLists(shaftList_, 1);
  if (soilList_) glDeleteLists(soilList_, 1);
  shaftList_ = soilList_ = 0;
}

// The blending state is recorded inside the soil list, so it is on only while the translucent soil
// draws; the shaft list draws without it.
void View3dCanvas::compileLists() {
  deleteLists();
  shaftList_ = glGenLists(1);
  glNewList(shaftList_, GL_COMPILE);
  drawAll(scene_.shaft);
  glEndList();
  soilList_ = glGenLists(1);
  glNewList(soilList_, GL_COMPILE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  drawAll(scene_.soil);
  glDisable(GL_BLEND);
  glEndList();
  sceneChanged_ = false;
}

// `length` is in model units: 80 pixels at 4 pixels per unit give an axis 20 units long. Depth
// runs along -z, so the D axis points down.
void View3dCanvas::drawAxes(double scale, double pixels) {
  if (scale == 0) return;
  const double length = pixels / scale;
  glBegin(GL_LINES);
  glColor3f(0, 0, 1);
  glVertex3d(0, 0, 0);
  glVertex3d(length, 0, 0);
  glColor3f(0, 1, 0);
  glVertex3d(0, 0, 0);
  glVertex3d(0, length, 0);
  glColor3f(1, 0, 0);
  glVertex3d(0, 0, 0);
  glVertex3d(0, 0, -length);
  glEnd();
}

// With an identity model-view and the projection centred on the window, pixel (x, y) from the top
// left maps to (x - w/2, h/2 - y); at w = 800, pixel x 100 gives -300.
void View3dCanvas::drawSelectionBox() {
  const int w = width(), h = height();
  const ViewController& c = *controller_;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3f(0, 1, 0);
  glBegin(GL_LINE_LOOP);
  glVertex2d(c.x0() - w / 2.0, h / 2.0 - c.y0());
  glVertex2d(c.x1() - w / 2.0, h / 2.0 - c.y0());
  glVertex2d(c.x1() - w / 2.0, h / 2.0 - c.y1());
  glVertex2d(c.x0() - w / 2.0, h / 2.0 - c.y1());
  glEnd();
}

// The pixel size grows with the magnification (14 px in the window, 28 px at 2x) and never drops
// below 1.
void View3dCanvas::writeLabels(QPainter& painter, const Matrix4& modelView, int w, int h,
                               double magnification) {
  QFont font("Times New Roman");
  font.setStyleHint(QFont::Serif);
  font.setBold(true);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(14 * magnification))));
  painter.setFont(font);
  const QFontMetricsF metrics(font, painter.device());
  // A copy, so that the axis labels can be appended without touching the scene; they come after
  // the scene's labels.
  std::vector<SceneLabel> labels = scene_.labels;
  if (showAxes_ && controller_) {
    const ViewState& v = controller_->state();
    const double scale = v.zoom * v.baseScale * magnification;
    if (scale != 0) {
      // Same 80-pixel length as `drawAxes`, so each letter stands at the end of its axis.
      const double length = 80 * magnification / scale;
      labels.push_back({{length, 0, 0}, "X", {0, 0, 1, 1}});
      labels.push_back({{0, length, 0}, "Y", {0, 1, 0, 1}});
      labels.push_back({{0, 0, -length}, "D", {1, 0, 0, 1}});
    }
  }
  // One box per label, in the same order; each text is measured with the painter's metrics.
  const std::vector<LabelBox> boxes = placeLabels(
      labels, modelView, w, h,
      [&](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
      },
      metrics.ascent(), metrics.descent());
  for (size_t i = 0; i < labels.size(); ++i) {
    if (!boxes[i].shown) continue;
    // The scene's labels stand on a light ground of their own, readable over
    // the coloured layers.
    if (i < scene_.labels.size())
      painter.fillRect(QRectF(boxes[i].x - 2, boxes[i].y, boxes[i].width + 4, boxes[i].height),
                       QColor(255, 255, 255, 200));
    // Alpha is dropped here: a label is drawn fully opaque in its colour.
    const Rgba& c = labels[i].color;
    painter.setPen(QColor::fromRgbF(c.r, c.g, c.b));
    painter.drawText(QPointF(boxes[i].x, boxes[i].y + metrics.ascent()),
                     QString::fromStdString(labels[i].text));
  }
}

// Without a controller the default state and extents are used. The magnification multiplies the
// base scale, so the model fills a larger image as it fills the window.
Matrix4 View3dCanvas::frameMatrix(double magnification) const {
  if (!controller_) return frameModelView(ViewState{}, Extents{});
  ViewState v = controller_->state();
  v.baseScale *= magnification;
  return frameModelView(v, controller_->extents());
}

void View3dCanvas::drawFrame(int w, int h, const Matrix4& modelView, double magnification,
                             bool selectionBox) {
  // Compiled here because the lists need a current context.
  if (sceneChanged_) compileLists();
  glViewport(0, 0, w, h);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Eye-space z grows with the scale, so the depth range grows with the magnification as well.
  const double depth = orthoDepth_ * magnification;
  // One unit per pixel with the origin at the centre, the same mapping `projectToWindow` uses for
  // the labels.
  glOrtho(-w / 2.0, w / 2.0, -h / 2.0, h / 2.0, -depth, depth);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadMatrixd(modelView.data());
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  // The opaque shaft writes depth first; the translucent soil is then depth-tested against it
  // without writing depth, so it blends over the shaft and is hidden where it lies behind it.
  glCallList(shaftList_);
  glCallList(soilList_);
  // Axes and the selection box are drawn with the depth test off, so the model never hides them.
  glDisable(GL_DEPTH_TEST);
  if (showAxes_ && controller_) {
    const ViewState& v = controller_->state();
    drawAxes(v.zoom * v.baseScale * magnification, 80 * magnification);
  }
  if (selectionBox && controller_ && controller_->drawingZoomWindow()) drawSelectionBox();
  // The pushes above are undone in reverse order, which leaves both matrix stacks as they were
  // before the frame.
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_CULL_FACE);
}

// `OnPaint` runs first because it may hand over a new scene. The timer covers only the GL work;
// with measuring on, glFinish makes the time include finishing it. The labels are written after
// native painting ends, so QPainter and the raw GL calls do not share state.
void View3dCanvas::paintGL() {
  if (OnPaint) OnPaint();
  QElapsedTimer timer;
  timer.start();
  QPainter painter(this);
  painter.beginNativePainting();
  // The controller refreshes its stored matrix before `modelView()` reads it.
  if (controller_) controller_->captureModelView();
  const Matrix4 modelView = controller_ ? controller_->modelView() : frameMatrix(1);
  drawFrame(width(), height(), modelView, 1, true);
  if (measureFrames_) glFinish();
  painter.endNativePainting();
  lastFrameMs_ = timer.nsecsElapsed() / 1e6;
  writeLabels(painter, modelView, width(), height(), 1);
}

QImage View3dCanvas::renderImage(QSize size) {
  if (size.isEmpty() || width() <= 0 || height() <= 0) return QImage();
  // The set-up of a window that has not painted yet needs its context.
  if (!context()) return QImage();
  makeCurrent();
  // The size limit is the smaller of the largest renderbuffer (4096 when 0 is reported) and the
  // smaller viewport dimension; a larger request returns a null image.
  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  const int limit = std::min<int>(largest > 0 ? largest : 4096, std::min(viewport[0], viewport[1]));
  if (size.width() > limit || size.height() > limit) {
    doneCurrent();
    return QImage();
  }
  if (OnPaint) OnPaint();
  QOpenGLFramebufferObjectFormat format;
  format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
  QOpenGLFramebufferObject fbo(size, format);
  QImage image;
  if (fbo.isValid() && fbo.bind()) {
    // The picture shows what the window shows, scaled to fill it the same way.
    const double magnification =
        std::min(double(size.width()) / width(), double(size.height()) / height());
    const Matrix4 modelView = frameMatrix(magnification);
    drawFrame(size.width(), size.height(), modelView, magnification, false);
    glFinish();
    // The window shows the colours the frame holds, whatever alpha the
    // translucent layers left: the picture takes them as they are.
    image = fbo.toImage();
    image.reinterpretAsFormat(QImage::Format_RGB32);
    image = image.copy();
    fbo.release();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    writeLabels(painter, modelView, size.width(), size.height(), magnification);
  }
  // Binds the widget's own framebuffer again so the next paint draws into the window and not into
  // the released object.
  context()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
  doneCurrent();
  return image;
}

void View3dCanvas::mousePressEvent(QMouseEvent* e) {
  // Positions are cut to whole pixels and sent on unchanged; the controller interprets them.
  emit mousePressed(int(e->position().x()), int(e->position().y()), e->button(), e->modifiers());
}

void View3dCanvas::mouseMoveEvent(QMouseEvent* e) {
  emit mouseMoved(int(e->position().x()), int(e->position().y()), e->buttons(), e->modifiers());
}

void View3dCanvas::mouseReleaseEvent(QMouseEvent* e) {
  emit mouseReleased(int(e->position().x()), int(e->position().y()), e->button(), e->modifiers());
}

void View3dCanvas::wheelEvent(QWheelEvent* e) {
  // A horizontal scroll gives 0 here; the event is then ignored and passed on to the parent.
  const int eighths = e->angleDelta().y();
  if (eighths == 0) return e->ignore();
  e->accept();
  emit wheelTurned(eighths);
}

}  // namespace kelda::views
