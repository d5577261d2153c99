// The 3D view driven with real mouse and wheel events: pan, zoom, rotate and
// zoom window, checked on where scene points are drawn afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "views/View3dCanvas.h"
#include "views/View3dWindow.h"

using namespace kelda::views;

namespace {

void ensureApp() {
  static int argc = 1;
  static char name[] = "views_gl_mouse_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
  (void)app;
}

class View3dMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApp();
    source.input.diameter = 3;
    source.input.shaftLength = 40;
    source.input.waterDepth = 12;
    source.input.layers = {{2, 15}, {1, 35}, {6, 60}};
    view = new View3dWindow(&source);
    view->resize(640, 480);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    view->FormActivate();
    frame();
  }
  void TearDown() override { delete view; }

  View3dCanvas* gl() const { return view->GL(); }
  // Draws a frame: the mouse works with the matrix of the last frame.
  void frame() { gl()->grabFramebuffer(); }
  // Window position of a scene point in the last frame.
  QPointF at(const Vec3& p) const {
    const Vec3 w =
        projectToWindow(view->controller().modelView(), p, gl()->width(), gl()->height());
    return {w.x, w.y};
  }
  // A left-button drag from `from` to `to` through one move, then a frame.
  void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {},
            Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(gl(), button, modifiers, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), gl()->mapToGlobal(QPointF(to)), Qt::NoButton,
                     button, modifiers);
    QApplication::sendEvent(gl(), &move);
    QTest::mouseRelease(gl(), button, modifiers, to);
    frame();
  }
  void wheel(int eighths) {
    const QPointF p(100, 100);
    QWheelEvent event(p, gl()->mapToGlobal(p), QPoint(), QPoint(0, eighths), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(gl(), &event);
    frame();
  }
  // Screen distance from the ground to the depth of 40 on the axis.
  double shaftPixels() const { return at({0, 0, -40}).y() - at({0, 0, 0}).y(); }

  FixedViewSource source;
  View3dWindow* view = nullptr;
};

void expectNear(QPointF actual, QPointF expected, double tolerance = 1.0) {
  EXPECT_NEAR(actual.x(), expected.x(), tolerance);
  EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

TEST_F(View3dMouse, PanMovesTheScenePixelForPixelAndShiftKeepsOneDirection) {
  view->setMouseOption(1);
  const Vec3 point{0, 0, -20};
  QPointF before = at(point);
  drag({200, 200}, {230, 180});
  expectNear(at(point), before + QPointF(30, -20));

  before = at(point);
  drag({200, 200}, {240, 190}, Qt::ShiftModifier);
  expectNear(at(point), before + QPointF(40, 0));

  // Only the left button drags.
  before = at(point);
  drag({200, 200}, {260, 260}, {}, Qt::RightButton);
  expectNear(at(point), before, 1e-9);
}

TEST_F(View3dMouse, ZoomDragUpEnlargesByTheFractionOfTheHeight) {
  view->setMouseOption(2);
  const double before = shaftPixels();
  const int h = gl()->height();
  const double up = 1 + double(h / 4) / h;  // a quarter of the height, in whole pixels
  drag({300, 300}, {300, 300 - h / 4});
  EXPECT_NEAR(view->controller().state().zoom, up, 1e-9);
  EXPECT_NEAR(shaftPixels() / before, up, 0.01);
  // Dragging down by half the height halves it.
  drag({300, 100}, {300, 100 + h / 2});
  EXPECT_NEAR(view->controller().state().zoom, up * (1 - double(h / 2) / h), 1e-9);
}

TEST_F(View3dMouse, RotateAcrossHalfTheWidthTurnsFortyFiveDegreesAboutTheUpAxis) {
  view->setMouseOption(3);
  const QPointF axis = at({0, 0, 0});
  const double alongX = at({10, 0, 0}).x() - axis.x();
  ASSERT_GT(std::abs(alongX), 10.0);
  const int w = gl()->width();
  // Shift keeps the larger, horizontal part of a slanted drag.
  drag({100, 200}, {100 + w / 2, 230}, Qt::ShiftModifier);
  const double c = std::cos(M_PI / 4);
  EXPECT_NEAR(at({10, 0, 0}).x() - at({0, 0, 0}).x(), alongX * c, 1.0);
  EXPECT_NEAR(std::abs(at({0, 10, 0}).x() - at({0, 0, 0}).x()), std::abs(alongX) * c, 1.0);
  // The up direction stays up: the shaft is still vertical on the screen.
  EXPECT_NEAR(at({0, 0, -40}).x(), at({0, 0, 0}).x(), 1.0);
}

TEST_F(View3dMouse, ZoomWindowBringsItsCentreToTheMiddleAndFillsTheWindow) {
  view->setMouseOption(4);
  view->setZoomWindowBoxEnabled(true);
  const Vec3 target{0, 0, -20};
  const QPoint centre = at(target).toPoint();
  const double before = shaftPixels();
  // 80 x 40 pixels in a 640 x 480 control: the width limits the zoom to 8.
  drag(centre - QPoint(40, 20), centre + QPoint(40, 20));
  EXPECT_NEAR(view->controller().state().zoom, 640.0 / 80.0, 1e-9);
  expectNear(at(target), QPointF(gl()->width() / 2.0, gl()->height() / 2.0), 1.5);
  EXPECT_NEAR(shaftPixels() / before, 8.0, 0.05);

  // A click without dragging changes nothing.
  const QPointF still = at(target);
  drag(centre, centre);
  EXPECT_NEAR(view->controller().state().zoom, 8.0, 1e-9);
  expectNear(at(target), still, 1e-9);
}

TEST_F(View3dMouse, WheelZoomsLikeTheZoomButtons) {
  const double before = shaftPixels();
  wheel(120);
  EXPECT_NEAR(view->controller().state().zoom, 1.4142, 1e-9);
  EXPECT_NEAR(shaftPixels() / before, 1.4142, 0.01);
  wheel(-120);
  EXPECT_NEAR(view->controller().state().zoom, 1.0, 1e-9);
}

}  // namespace
