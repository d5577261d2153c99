// The 3D view rendered by OpenGL into an image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdlib>

#include "views/CombinedPlotsDialog.h"
#include "views/View3dCanvas.h"
#include "views/View3dWindow.h"

using namespace kelda::views;

namespace {

// Creates a QApplication only when none exists yet. The statics keep argc and argv alive for the
// application's lifetime, and let every SetUp reuse the one instance.
void ensureApp() {
  static int argc = 1;
  static char name[] = "views_gl_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
  (void)app;
}

FixedViewSource exampleProject() {
  FixedViewSource source;
  ShaftViewInput& in = source.input;
  in.diameter = 3;
  in.bellRatio = 2;
  in.bellAngle = 30;
  in.topExclusion = 5;
  in.bottomExclusion = 3;
  in.shaftLength = 40;
  in.waterDepth = 12;
  in.layers = {{2, 15}, {1, 35}, {6, 60}};
  return source;
}

// Alpha is ignored. The tolerance absorbs rounding in blending and in the framebuffer.
bool near(const QColor& c, int r, int g, int b, int tolerance = 4) {
  return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance &&
         std::abs(c.blue() - b) <= tolerance;
}

class View3dRender : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApp();
    view = new View3dWindow(&source);
    view->resize(640, 480);
    view->show();
    view->FormActivate();
  }
  void TearDown() override { delete view; }

  // Rebuilds the scene and draws it. The drawn frame also sets the matrix that `at` projects with,
  // so call `at` only after a render or grab.
  QImage render() {
    view->RedrawComplete();
    return view->GL()->grabFramebuffer();
  }
  // Window pixel of a scene point in the last frame.
  QPoint at(const Vec3& p) {
    const Vec3 w = projectToWindow(view->controller().modelView(), p, view->GL()->width(),
                                   view->GL()->height());
    return QPoint(int(w.x), int(w.y));
  }

  FixedViewSource source = exampleProject();
  View3dWindow* view = nullptr;
};

}  // namespace

TEST_F(View3dRender, ShaftLayerColourAndWhiteBackground) {
  QImage image = render();
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.width(), view->GL()->width());
  // Background white in a corner, outside the soil block.
  EXPECT_TRUE(near(image.pixelColor(3, 3), 255, 255, 255))
      << image.pixelColor(3, 3).name().toStdString();

  // The shaft alone: dark gray on the axis, olive-dark upper zone.
  view->ShowSoilLayersOption();
  // Each Show...Option call flips its option. These two hide the soil layers and the water level,
  // which leaves the shaft alone.
  view->ShowWaterLevelOption();
  image = render();
  const QPoint middle = at({0, 0, -20});
  EXPECT_TRUE(near(image.pixelColor(middle), 64, 64, 64))
      << image.pixelColor(middle).name().toStdString();
  // Depth 2.5 lies inside the top exclusion of 5, which is drawn in the zone colour, not the shaft
  // gray.
  const QPoint zone = at({0, 0, -2.5});
  EXPECT_TRUE(near(image.pixelColor(zone), 64, 64, 0))
      << image.pixelColor(zone).name().toStdString();
  const QPoint beside = at({10, 0, -20});
  EXPECT_TRUE(near(image.pixelColor(beside), 255, 255, 255));

  // The soil alone: the first layer's colour seen through two translucent faces.
  view->ShowShaftOption();
  // The shaft is now hidden and the soil shown again; the water stays hidden.
  view->ShowSoilLayersOption();
  image = render();
  const QPoint inLayer = at({10, 0, -7});
  // Each channel becomes c·0.75 + 0.25. For red, 0.8 gives 0.85, which truncates to 216 of 255.
  const double r = 0.8 * 0.75 + 0.25, g = 0.55 * 0.75 + 0.25, b = 0.25;
  EXPECT_TRUE(near(image.pixelColor(inLayer), int(r * 255), int(g * 255), int(b * 255), 6))
      << image.pixelColor(inLayer).name().toStdString();
}

TEST_F(View3dRender, ZoomInEnlargesAndRestartRestores) {
  view->ShowSoilLayersOption();
  view->ShowWaterLevelOption();
  render();
  // Pixel span from the ground to depth 40 at the starting zoom.
  const double before = at({0, 0, -40}).y() - at({0, 0, 0}).y();
  view->Zooming(1.4142);
  view->GL()->grabFramebuffer();
  const double after = at({0, 0, -40}).y() - at({0, 0, 0}).y();
  EXPECT_NEAR(after / before, 1.4142, 0.01);
  view->RestartViewButtonClick();
  view->GL()->grabFramebuffer();
  // Restart brings the zoom back, so the span returns to within a pixel.
  EXPECT_NEAR(at({0, 0, -40}).y() - at({0, 0, 0}).y(), before, 1);
}

TEST_F(View3dRender, CombinedPlotsDialogStepsTheFactorAndClosesWithTheView) {
  view->UltimateEffectsWindow();
  // A QPointer turns null if the dialog is destroyed along with the view.
  QPointer<CombinedPlotsDialog> dialog = view->pileDiagrams();
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->SkinFriction->isEnabled());
  dialog->ShowPlots->setChecked(true);
  EXPECT_TRUE(view->options().showUltimateEffects);
  EXPECT_TRUE(dialog->SkinFriction->isEnabled());
  // One step up gives 2.0, and two steps down from there land on 0.9. The edit box shows the same
  // value.
  dialog->stepFactor(true);
  EXPECT_DOUBLE_EQ(view->options().ultimateEffectsFactor, 2.0);
  dialog->stepFactor(false);
  dialog->stepFactor(false);
  EXPECT_DOUBLE_EQ(view->options().ultimateEffectsFactor, 0.9);
  EXPECT_EQ(dialog->EditDistFactor->text(), "0.9");
  dialog->asdButton->setChecked(true);
  EXPECT_EQ(view->options().showUltimateResults, 1);
  delete view;
  view = nullptr;
  // Runs the pending deferred deletions, so a dialog queued with deleteLater is gone before the
  // check.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!dialog || !dialog->isVisible());
}
