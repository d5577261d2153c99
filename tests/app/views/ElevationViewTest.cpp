// The elevation view: outline, fitting, painting and printing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "views/ElevationView.h"

using namespace kelda::views;

namespace {

void ensureApp() {
  static int argc = 1;
  static char name[] = "views_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
  (void)app;
}

ShaftViewInput twoLayers() {
  ShaftViewInput in;
  in.diameter = 2;
  in.shaftLength = 30;
  in.topExclusion = 5;
  in.bottomExclusion = 2;
  in.layers = {{1, 20}, {2, 40}};
  return in;
}

double height(const OutlinePiece& p) {
  return p.p2.y() - p.p0.y();
}

}  // namespace

TEST(ElevationLayout, StraightShaftHasFlatBellAndStacksPiecesFromTheGround) {
  for (auto [ratio, angle] : {std::pair{1.0, 30.0}, {3.0, 0.0}, {0.0, 0.0}}) {
    ShaftViewInput in = twoLayers();
    in.bellRatio = ratio;
    in.bellAngle = angle;
    ElevationLayout layout;
    layout.build(in);
    ASSERT_EQ(layout.pieces().size(), 4u);
    EXPECT_DOUBLE_EQ(layout.pieces()[0].p0.y(), 4.0);  // ground at 2 B
    EXPECT_DOUBLE_EQ(height(layout.pieces()[0]), 5.0);
    EXPECT_DOUBLE_EQ(height(layout.pieces()[1]), 23.0);
    EXPECT_DOUBLE_EQ(height(layout.pieces()[2]), 2.0);
    EXPECT_DOUBLE_EQ(height(layout.pieces()[3]), 0.0);
    EXPECT_DOUBLE_EQ(layout.pieces()[1].p0.x(), -1.0);
    EXPECT_DOUBLE_EQ(layout.pieces()[1].p3.x(), 1.0);
    // The profile is deeper than the shaft: the extent reaches its bottom.
    EXPECT_DOUBLE_EQ(layout.dBottom, 44.0);
    EXPECT_DOUBLE_EQ(layout.dTop, 0.0);
    // The flat bell piece still spans RATIO x B at its bottom.
    EXPECT_DOUBLE_EQ(layout.dRight, std::max(1.0, ratio));
    EXPECT_DOUBLE_EQ(layout.dLeft, -layout.dRight);
  }
}

TEST(ElevationLayout, BellOfRatioThreeAtFortyFiveDegrees) {
  ShaftViewInput in = twoLayers();
  in.bellRatio = 3;
  in.bellAngle = 45;
  ElevationLayout layout;
  layout.build(in);
  const OutlinePiece& bell = layout.pieces()[3];
  const double hb = 2.0 * 1.0 / std::tan(3.1416 * 45 / 180);
  EXPECT_NEAR(height(bell), 2.0, 1e-4);
  EXPECT_DOUBLE_EQ(height(bell), hb);
  EXPECT_DOUBLE_EQ(bell.p2.x(), -3.0);
  EXPECT_DOUBLE_EQ(bell.p3.x(), 3.0);
  EXPECT_DOUBLE_EQ(bell.p0.x(), -1.0);
  // The bell ends at the shaft length below the ground.
  EXPECT_NEAR(bell.p2.y(), 4.0 + 30.0, 1e-12);
  EXPECT_DOUBLE_EQ(layout.dLeft, -3.0);
}

// Without a length in the project the shaft is drawn to the design length of
// the last run's results, or else to the last layer bottom; the input itself
// keeps its zero length.
TEST(ElevationLayout, ShaftWithoutLengthIsDrawnToTheResultsOrTheProfileDepth) {
  struct Case {
    int method;
    double shaftLength, resultLength, drawnBottom;
  };
  const Case cases[] = {{1, 0, 0, 44.0},   {2, 0, 0, 44.0},  {1, 0, 26, 30.0},
                        {1, 12, 26, 30.0}, {2, 0, 26, 30.0}, {2, 12, 26, 16.0}};
  for (const Case& c : cases) {
    ShaftViewInput in = twoLayers();
    in.method = c.method;
    in.shaftLength = c.shaftLength;
    in.resultLength = c.resultLength;
    ElevationLayout layout;
    layout.build(in);
    EXPECT_DOUBLE_EQ(layout.pieces()[2].p2.y(), c.drawnBottom) << c.method << " " << c.shaftLength;
    EXPECT_DOUBLE_EQ(in.shaftLength, c.shaftLength);
  }
}

TEST(ElevationLayout, OverlappingPiecesAreKept) {
  ShaftViewInput in = twoLayers();
  in.shaftLength = 5;
  in.topExclusion = 4;
  in.bottomExclusion = 3;
  ElevationLayout layout;
  layout.build(in);
  EXPECT_DOUBLE_EQ(height(layout.pieces()[1]), -2.0);
  EXPECT_DOUBLE_EQ(layout.pieces()[2].p2.y(), 4.0 + 5.0);
}

TEST(ElevationLayout, NoLayersUsesTheInitialExtents) {
  ShaftViewInput in;
  in.diameter = 3;
  ElevationLayout layout;
  layout.build(in);
  EXPECT_TRUE(layout.pieces().empty());
  ASSERT_TRUE(layout.fit(200, 100));
  // a = 2 / (20 / 10) = 1: nothing widened.
  EXPECT_DOUBLE_EQ(layout.left, -10);
  EXPECT_DOUBLE_EQ(layout.right, 10);
  EXPECT_DOUBLE_EQ(layout.bottom, 10);
}

TEST(ElevationLayout, FittingGivesEqualPixelsPerUnitBothWays) {
  ShaftViewInput in = twoLayers();
  ElevationLayout layout;
  layout.build(in);
  // Wide window: the horizontal range grows symmetrically about the axis.
  ASSERT_TRUE(layout.fit(800, 400));
  EXPECT_DOUBLE_EQ(layout.left, -layout.right);
  EXPECT_NEAR(800 / (layout.right - layout.left), 400 / (layout.bottom - layout.top), 1e-9);
  EXPECT_DOUBLE_EQ(layout.top, 0.0);
  EXPECT_DOUBLE_EQ(layout.bottom, 44.0);
  // A window narrower than the drawing extends the range downwards only.
  ShaftViewInput wide = twoLayers();
  wide.diameter = 30;
  wide.layers = {{1, 5}};
  layout.build(wide);
  ASSERT_TRUE(layout.fit(100, 400));
  EXPECT_DOUBLE_EQ(layout.top, 0.0);
  EXPECT_GT(layout.bottom, layout.dBottom);
  EXPECT_DOUBLE_EQ(layout.left, -15.0);
  EXPECT_NEAR(100 / (layout.right - layout.left), 400 / (layout.bottom - layout.top), 1e-9);
}

TEST(ElevationLayout, DegenerateClientAreaSkipsFittingUntilTheSizeIsValid) {
  ShaftViewInput in = twoLayers();
  ElevationLayout layout;
  layout.build(in);
  EXPECT_FALSE(layout.fit(300, 0));
  EXPECT_FALSE(layout.valid());
  EXPECT_TRUE(layout.fit(300, 200));
  EXPECT_TRUE(layout.valid());
  // A zero diameter with no bell gives zero width: no drawing, no crash.
  ShaftViewInput thin = twoLayers();
  thin.diameter = 0;
  layout.build(thin);
  EXPECT_FALSE(layout.fit(300, 200));
}

TEST(ElevationLayout, PointerReadOutIsZeroAtTheGroundLine) {
  ShaftViewInput in = twoLayers();
  ElevationLayout layout;
  layout.build(in);
  ASSERT_TRUE(layout.fit(440, 440));  // 10 pixels per unit, ground at 40
  EXPECT_NEAR(layout.depthAtPixel(40, 440), 0.0, 1e-12);
  EXPECT_LT(layout.depthAtPixel(10, 440), 0.0);
  EXPECT_NEAR(layout.depthAtPixel(240, 440), 20.0, 1e-12);
}

TEST(ElevationPainting, BandsShaftAndGroundLineWhereTheMappingPutsThem) {
  ensureApp();
  ShaftViewInput in = twoLayers();
  ElevationLayout layout;
  layout.build(in);
  const int cw = 880, ch = 440;  // 10 pixels per unit down, ground at y = 40
  ASSERT_TRUE(layout.fit(cw, ch));
  for (bool omit : {false, true}) {
    QImage image(cw, ch, QImage::Format_RGB32);
    QPainter painter(&image);
    paintElevation(painter, layout, in, cw, ch, omit);
    painter.end();
    // The ground line is black across the width, away from the shaft.
    const int yG = layout.py(4, ch);
    EXPECT_EQ(yG, 40);
    EXPECT_EQ(image.pixelColor(700, yG), QColor(Qt::black));
    // The upper exclusion zone is red on the axis, the middle gray, the lower zone blue.
    const int xAxis = layout.px(0, cw);
    EXPECT_EQ(image.pixelColor(xAxis, layout.py(6.5, ch)), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(xAxis, layout.py(20, ch)), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(xAxis, layout.py(33, ch)), QColor(0, 0, 255));
    // The clay band (second layer) shows its olive hatch, or white with "Omit Hatches".
    int olive = 0, silver = 0;
    for (int x = 300; x < 400; ++x) {
      olive += image.pixelColor(x, layout.py(35, ch)) == QColor(128, 128, 0);
      silver += image.pixelColor(x, layout.py(15, ch)) == QColor(192, 192, 192);
    }
    if (omit) {
      EXPECT_EQ(olive + silver, 0);
      EXPECT_EQ(image.pixelColor(350, layout.py(35, ch)), QColor(Qt::white));
    } else {
      EXPECT_GT(olive, 5);
      EXPECT_GT(silver, 5);
    }
    // The layer boundary at depth 20 is a line across the width.
    EXPECT_EQ(image.pixelColor(700, layout.py(24, ch)), QColor(Qt::black));
  }
}

TEST(ElevationPainting, ModelTable) {
  EXPECT_EQ(elevationModelName(5), "Decomposed Rock/Gravel");
  EXPECT_EQ(elevationModelColor(4), QColor(166, 202, 240));
  EXPECT_EQ(elevationModelHatch(1), Qt::VerPattern);
  EXPECT_EQ(elevationModelHatch(8), Qt::DiagCrossPattern);
  EXPECT_EQ(elevationPieceColor(3), QColor(128, 128, 128));
  EXPECT_EQ(elevationPieceColor(7), QColor(128, 128, 128));
}

TEST(ElevationView, WindowRebuildsOnActivationAndPrintsToPdf) {
  ensureApp();
  FixedViewSource source;
  source.input = twoLayers();
  source.input.shaftLength = 0;
  ElevationView view(&source);
  view.FormActivate();
  EXPECT_TRUE(view.layout().valid());
  view.resize(0, 0);
  view.resize(600, 300);
  EXPECT_TRUE(view.layout().valid());
  QTemporaryDir dir;
  const QString path = dir.filePath("profile.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  ASSERT_TRUE(view.printTo(printer));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(4) == "%PDF");
}

TEST(ElevationView, PointerReadOutFollowsTheMouseAndStaysWhenItLeaves) {
  ensureApp();
  FixedViewSource source;
  source.input = twoLayers();
  ElevationView view(&source);
  view.resize(440, 440);  // 10 pixels per unit, the ground line 40 pixels down
  view.show();
  view.FormActivate();
  struct Case {
    int y;
    const char* caption;
  } cases[] = {
      {40, "  Depth: 0.0"}, {240, "  Depth: 20.0"}, {10, "  Depth: -3.0"}, {415, "  Depth: 37.5"}};
  for (const Case& c : cases) {
    QTest::mouseMove(&view, QPoint(100, c.y));
    EXPECT_EQ(view.windowTitle(), c.caption) << c.y;
  }
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&view, &leave);
  EXPECT_EQ(view.windowTitle(), "  Depth: 37.5");
}
