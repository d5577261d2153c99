// The graph model and its drawing: ranges, layout, pixel mapping, colours.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <tuple>

#include "TestApp.h"
#include "graphs/GraphWindow.h"

namespace {

// A graph of one curve through the given points.
void SetCurve(TGraphPlot& g, int curve, std::initializer_list<std::pair<double, double>> pts) {
  if (g.LineCount() <= curve) g.SetLineCount(curve + 1);
  g.Lines(curve).SetCount(static_cast<int>(pts.size()));
  int j = 0;
  for (auto [x, y] : pts) g.Data(curve, j++) = TFloatPoint{x, y};
}

// Paints the graph into a white image of the given size at 96 pixels per inch.
QImage Paint(const TGraphPlot& g, int w, int h, TDrawArea* out = nullptr) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::red);
  QPainter p(&img);
  TDrawArea area;
  area.Canvas = &p;
  area.Bounds = TPixelRect{0, 0, w, h};
  LayoutDrawArea(g, area, TDrawTarget::Window);
  TFloatRect range;
  EXPECT_TRUE(ComputeAxisRange(g, range));
  PaintGraph(g, area, range);
  p.end();
  if (out) *out = area;
  return img;
}

}  // namespace

struct RangeCase {
  double x1, y1, x2, y2;
  bool reversed;
  double left, right, top, bottom;
};

TEST(PlotRange, RoundsOutwardsToTheStepOfTheExtent) {
  const RangeCase cases[] = {
      // 437: log10 fraction 0.64 is above log10 3, step 100.
      {0, 0, 437, 12, false, 0, 500, 0, 12},
      // 287: fraction 0.458 is below log10 3, step 10.
      {0, 0, 287, 12, false, 0, 290, 0, 12},
      // One repeated point: zero is part of the range, step 1.
      {5, 5, 5, 5, false, 0, 5, 0, 5},
      // All zero: widened by 0.01 each way, step 0.001.
      {0, 0, 0, 0, false, -0.01, 0.01, -0.01, 0.01},
      // Elevations: zero is not included and the largest value is on top.
      {10, 80, 20, 100, true, 0, 20, 100, 80},
      // Negative values round away from zero.
      {-3.2, 0, 1, 0.7, false, -4, 1, 0, 0.7},
  };
  for (const RangeCase& c : cases) {
    TGraphPlot g;
    g.Yreversed = c.reversed;
    SetCurve(g, 0, {{c.x1, c.y1}, {c.x2, c.y2}});
    TFloatRect r;
    ASSERT_TRUE(ComputeAxisRange(g, r));
    EXPECT_NEAR(double(r.Left), c.left, 1e-12) << c.x2;
    EXPECT_NEAR(double(r.Right), c.right, 1e-12) << c.x2;
    EXPECT_NEAR(double(r.Top), c.top, 1e-12) << c.x2;
    EXPECT_NEAR(double(r.Bottom), c.bottom, 1e-12) << c.x2;
  }
}

TEST(PlotRange, ScansInactiveAndHiddenCurvesToo) {
  TGraphPlot g;
  SetCurve(g, 0, {{0, 0}, {1, 1}});
  SetCurve(g, 1, {{0, 0}, {900, 3}});
  g.Lines(1).Active = false;
  TFloatRect r;
  ASSERT_TRUE(ComputeAxisRange(g, r));
  EXPECT_EQ(double(r.Right), 900);
}

TEST(PlotLayout, FrameOfAWindowOfKnownSize) {
  TGraphPlot g;
  TDrawArea a;
  a.Bounds = TPixelRect{0, 0, 800, 600};
  // H = 14 at 96 pixels per inch: left = 2H + 96/8 + H/8 = 41.
  LayoutDrawArea(g, a, TDrawTarget::Window);
  EXPECT_EQ(a.GraphArea.left, 41);
  EXPECT_EQ(a.GraphArea.top, 41);
  EXPECT_EQ(a.GraphArea.right, 800 - 24 - 7);
  EXPECT_EQ(a.GraphArea.bottom, 600 - 24 - 7);

  g.XOnTop = false;
  g.UserCaption = "Pile A";
  g.ShowLayers = true;
  LayoutDrawArea(g, a, TDrawTarget::Window);
  EXPECT_EQ(a.GraphArea.top, 7 + 24);
  EXPECT_EQ(a.GraphArea.bottom, 600 - 28 - 12 - 1 - 14);
  EXPECT_EQ(a.GraphArea.right, 769 - 96);
  EXPECT_EQ(a.LayersArea.left, 769 - 96 + 19);
  EXPECT_EQ(a.LayersArea.right, 769);

  // Doubling the text doubles the text height unit.
  g.SizeFont = 20;
  g.XOnTop = true;
  g.UserCaption.clear();
  g.ShowLayers = false;
  LayoutDrawArea(g, a, TDrawTarget::Window);
  EXPECT_EQ(a.GraphArea.left, 56 + 12 + 3);
}

TEST(PlotLayout, PrinterFrameStartsInsideTheMargins) {
  TGraphPlot g;
  TDrawArea a;
  a.PixelsPerInchX = a.PixelsPerInchY = 600;
  a.FontHeight = BaseFontHeight(600);  // 88
  a.Bounds = TPixelRect{600, 600, 4500, 6000};
  LayoutDrawArea(g, a, TDrawTarget::Printer);
  EXPECT_EQ(a.GraphArea.left, 600 + 176 + 75 + 11);
  EXPECT_EQ(a.GraphArea.top, 600 + 176 + 75 + 11);
  EXPECT_EQ(a.GraphArea.right, 4500);
  EXPECT_EQ(a.GraphArea.bottom, 6000);
}

TEST(PlotTicks, LabelsOfFiveDigitLoadsNeverRunTogether) {
  TestApp();
  // Loads up to 12,345 and 98,765 tons against depth, in windows from
  // narrow to wide, at every text size of the Font Size menu, on screen and
  // on paper.
  for (double load : {1234.5, 12345.0, 98765.0}) {
    TGraphPlot g;
    SetCurve(g, 0, {{0, 0}, {load * 0.6, 40}, {load, 95}});
    TFloatRect range;
    ASSERT_TRUE(ComputeAxisRange(g, range));
    for (int sizeFont : {10, 15, 20, 30, 40}) {
      g.SizeFont = sizeFont;
      for (int width = 300; width <= 1600; width += 37) {
        for (int ppi : {96, 600}) {
          TDrawArea a;
          a.PixelsPerInchX = a.PixelsPerInchY = ppi;
          a.FontHeight = BaseFontHeight(ppi);
          a.Bounds = TPixelRect{0, 0, width * ppi / 96, 560 * ppi / 96};
          LayoutDrawArea(g, a, TDrawTarget::Bitmap);
          const std::vector<TTickLabel> labels = TickLabels(g, a, range);
          for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = 0; j < i; ++j)
              ASSERT_FALSE(labels[i].rect.intersects(labels[j].rect))
                  << load << " size " << sizeFont << " width " << width << " ppi " << ppi << ": "
                  << labels[j].text.toStdString() << " and " << labels[i].text.toStdString();
          // Loads are written out, not in exponent form.
          for (const TTickLabel& label : labels) EXPECT_FALSE(label.text.contains('E'));
        }
      }
    }
  }
}

TEST(PlotTicks, LabelTextFollowsTheStep) {
  const std::tuple<double, double, const char*> cases[] = {
      {12500, 2500, "12500"}, {0, 2500, "0"},       {0.5, 0.5, "0.5"},
      {1.25, 0.25, "1.25"},   {40, 10, "40"},       {-0.2, 0.1, "-0.2"},
      {2e6, 5e5, "2E6"},      {1e-9, 1e-9, "1E-9"}, {0.30000000000000004, 0.1, "0.3"}};
  for (auto [value, step, text] : cases) EXPECT_EQ(TickLabel(value, step), text) << value;
}

TEST(PlotLegend, DefaultCornerLeavesTheCurveEndsFree) {
  TestApp();
  struct Shape {
    const char* name;
    bool xOnTop;
    std::vector<std::pair<double, double>> points;
  } shapes[] = {
      // Capacity against depth: from the ground to the lower right corner.
      {"capacity", true, {{0, 0}, {30, 10}, {80, 30}, {150, 40}}},
      // Load against settlement: along the top, then down at the right.
      {"load-settlement", true, {{0, 0}, {100, 0.05}, {180, 0.4}, {195, 2.0}, {200, 2.5}}},
      // t-z: rising from the lower left to a plateau at the upper right.
      {"t-z", false, {{0, 0}, {0.05, 8}, {0.1, 10}, {0.4, 10.2}}},
  };
  for (const Shape& shape : shapes) {
    TGraphPlot g;
    g.XOnTop = shape.xOnTop;
    for (int i = 0; i < 3; ++i) {
      g.SetLineCount(i + 1);
      g.Lines(i).SetCount(static_cast<int>(shape.points.size()));
      for (size_t j = 0; j < shape.points.size(); ++j)
        g.Data(i, static_cast<int>(j)) =
            TFloatPoint{shape.points[j].first * (1 - 0.1 * i), shape.points[j].second};
    }
    TFloatRect range;
    ASSERT_TRUE(ComputeAxisRange(g, range));
    TDrawArea a;
    a.Bounds = TPixelRect{0, 0, 900, 600};
    LayoutDrawArea(g, a, TDrawTarget::Window);
    const QSize size(160, 60);
    const QRect box(DefaultLegendPosition(g, range, a.GraphArea, size, 96), size);
    EXPECT_TRUE(
        QRect(a.GraphArea.left, a.GraphArea.top, a.GraphArea.Width() + 1, a.GraphArea.Height() + 1)
            .contains(box))
        << shape.name;
    // No point of any curve, ends included, lies under the box.
    for (int i = 0; i < g.LineCount(); ++i)
      for (int j = 0; j + 1 < g.Lines(i).Count(); ++j)
        for (int k = 0; k <= 50; ++k) {
          const long double t = k / 50.0L;
          const TFloatPoint& p = g.Data(i, j);
          const TFloatPoint& q = g.Data(i, j + 1);
          const QPoint at =
              ValueToPixel(g, range, a.GraphArea, p.x + t * (q.x - p.x), p.y + t * (q.y - p.y));
          EXPECT_FALSE(box.contains(at)) << shape.name << " curve " << i << " segment " << j;
        }
  }
}

TEST(PlotMapping, ValuesToPixelsAndBack) {
  TGraphPlot g;
  const TFloatRect r{0, 100, 0, 50};
  const TPixelRect frame{41, 41, 769, 569};
  // Half way: 41 + 364, 41 + 264.
  EXPECT_EQ(ValueToPixel(g, r, frame, 50, 25), QPoint(405, 305));
  // Ties round to even: 0.5 of a width of 9 is 4.5, drawn at 4.
  EXPECT_EQ(ValueToPixel(g, r, TPixelRect{0, 0, 9, 9}, 50, 0).x(), 4);
  EXPECT_EQ(ValueToPixel(g, r, TPixelRect{0, 0, 7, 7}, 50, 0).x(), 4);
  g.XOnTop = false;
  EXPECT_EQ(ValueToPixel(g, r, frame, 0, 50).y(), 41);
  const TFloatPoint back = PixelToValue(g, r, frame, QPoint(405, 305));
  EXPECT_NEAR(double(back.x), 50, 1e-9);
  EXPECT_NEAR(double(back.y), 25, 1e-9);
  const TFloatPoint outside = PixelToValue(g, r, frame, QPoint(20, 305));
  EXPECT_EQ(double(outside.x), 0);
  EXPECT_EQ(double(outside.y), 0);
}

TEST(PlotPaint, CurvesLandWhereTheMappingPutsThemInTheirColours) {
  TestApp();
  TGraphPlot g;
  g.Markers = 0;
  SetCurve(g, 0, {{0, 0}, {100, 100}});
  SetCurve(g, 1, {{0, 55}, {100, 55}});
  SetCurve(g, 2, {{35, 0}, {35, 100}});
  TDrawArea a;
  QImage img = Paint(g, 800, 600, &a);
  TFloatRect r;
  ComputeAxisRange(g, r);
  const QPoint diag = ValueToPixel(g, r, a.GraphArea, 40, 40);
  EXPECT_EQ(img.pixelColor(diag).name(), "#000000");
  const QPoint horiz = ValueToPixel(g, r, a.GraphArea, 85, 55);
  EXPECT_EQ(img.pixelColor(horiz).name(), "#0000ff");
  const QPoint vert = ValueToPixel(g, r, a.GraphArea, 35, 85);
  EXPECT_EQ(img.pixelColor(vert).name(), "#ff0000");
  // The frame outline and the white margin right of it.
  EXPECT_EQ(img.pixelColor(a.GraphArea.right, 300), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(a.GraphArea.right + 3, 300), QColor(Qt::white));

  // A hidden curve keeps its colour slot; an inactive one gives it up.
  g.Lines(1).Visible = false;
  img = Paint(g, 800, 600);
  EXPECT_EQ(img.pixelColor(horiz).name(), "#ffffff");
  EXPECT_EQ(img.pixelColor(vert).name(), "#ff0000");
  g.Lines(1).Active = false;
  img = Paint(g, 800, 600);
  EXPECT_EQ(img.pixelColor(vert).name(), "#0000ff");
}

TEST(PlotPaint, PictureBelowOneInchIsBlank) {
  TestApp();
  TGraphPlot g;
  SetCurve(g, 0, {{0, 0}, {10, 10}});
  for (QSize size : {QSize(95, 400), QSize(400, 95)}) {
    const QImage img = Paint(g, size.width(), size.height());
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        ASSERT_EQ(img.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
  }
  const QImage img = Paint(g, 96, 96);
  bool anyBlack = false;
  for (int y = 0; y < img.height() && !anyBlack; ++y)
    for (int x = 0; x < img.width() && !anyBlack; ++x) anyBlack = img.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_TRUE(anyBlack);
}

TEST(PlotPaint, SingleLayerColumnIsHatchedBelowTheGround) {
  TestApp();
  TGraphPlot g;
  g.Markers = 0;
  g.ShowLayers = true;
  SetCurve(g, 0, {{0, 0}, {100, 40}});
  g.SetLayerLineCount(2);
  g.SetLayerCount(1);
  g.LayerData(0, 0) = TFloatPoint{7, 20};
  g.LayerData(1, 0) = TFloatPoint{3, 40};
  g.LayerLines(0).Name = " SAND ";
  g.LayerLines(1).Name = " SHALE ";
  TDrawArea a;
  const QImage img = Paint(g, 800, 600, &a);
  TFloatRect r;
  ComputeAxisRange(g, r);
  // Both bands are filled in part: black covers some, not all, of each.
  auto blackShare = [&](double from, double to) {
    const int y0 = ValueToPixel(g, r, a.GraphArea, 0, from).y() + 2;
    const int y1 = ValueToPixel(g, r, a.GraphArea, 0, to).y() - 2;
    int black = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = a.LayersArea.left + 2; x < a.LayersArea.right - 2; ++x, ++all)
        black += img.pixel(x, y) == qRgb(0, 0, 0);
    return double(black) / all;
  };
  EXPECT_GT(blackShare(0, 20), 0.01);
  EXPECT_LT(blackShare(0, 20), 0.6);
  EXPECT_GT(blackShare(20, 40), 0.05);
  EXPECT_LT(blackShare(20, 40), 0.6);
}

TEST(PlotModel, CountsNamesAndUnits) {
  TGraphPlot g;
  g.SetLineCount(2);
  g.SetCount(3);
  g.SetLineCount(3);  // a new curve gets the current point count
  EXPECT_EQ(g.Lines(2).Count(), 3);
  EXPECT_EQ(double(g.Lines(2).Value), 3);
  EXPECT_EQ(g.Lines(0).LineName(), "Curve #1");
  g.DefLineNames << "first";
  EXPECT_EQ(g.Lines(0).LineName(), "first");
  EXPECT_EQ(g.Lines(1).LineName(), "Curve #2");
  g.Lines(1).Name = "own";
  EXPECT_EQ(g.Lines(1).LineName(), "own");
  g.SetCount(-4);
  EXPECT_EQ(g.Count(), 0);
  g.SetLineCount(-1);
  EXPECT_EQ(g.LineCount(), 0);
  g.SetUnits(0);
  EXPECT_EQ(g.Units(), 1);
  g.SetUnits(7);
  EXPECT_EQ(g.Units(), 3);

  const struct {
    const char* codes;
    int units;
    const char* text;
  } units[] = {{"F2", 1, "tons"},      {"L1", 2, "mm"},   {"L", 2, "m"},   {"F/L^2", 1, "lbs/in^2"},
               {"F/L^2", 2, "kN/m^2"}, {"F1", 1, "kips"}, {"L2", 1, "ft"}, {"F2", 3, "F2"}};
  for (const auto& u : units) EXPECT_EQ(ExpandUnits(u.codes, u.units), u.text) << u.codes;

  // Curve 18 has the colour of curve 1; gray repeats in the list.
  EXPECT_EQ(CurveColor(17), CurveColor(0));
  EXPECT_EQ(CurveColor(12), QColor(0x80, 0x80, 0x80));
}

namespace {

// The relative luminance of a colour and its contrast with white, as the
// accessibility guidelines define them.
double ContrastWithWhite(const QColor& c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const double l =
      0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
  return 1.05 / (l + 0.05);
}

}  // namespace

TEST(PlotModel, EveryCurveColourReadsOnWhite) {
  // Lines and legend texts need a contrast of 3 to 1 at least: silver (1.8),
  // yellow (1.1), lime (1.4) and aqua (1.3) would not be read.
  for (int k = 0; k < kCurveColorCount; ++k)
    EXPECT_GE(ContrastWithWhite(CurveColor(k)), 3.0)
        << "colour " << k << " " << CurveColor(k).name().toStdString();
  EXPECT_LT(ContrastWithWhite(QColor(0xC0, 0xC0, 0xC0)), 3.0);
}

TEST(PlotPaint, MarkersFallOnEveryNthPoint) {
  TestApp();
  TGraphPlot g;
  g.Markers = 3;
  g.SetLineCount(2);
  g.SetCount(10);
  for (int j = 0; j < 10; ++j) g.Data(0, j) = TFloatPoint{double(j * 10 + 5), 55};
  g.Data(1, 9) = TFloatPoint{0, 100};
  g.Lines(1).Visible = false;
  TDrawArea a;
  const QImage img = Paint(g, 800, 600, &a);
  TFloatRect r;
  ComputeAxisRange(g, r);
  // Curve 1 has a triangle pointing down: its top edge runs 1/32 inch above
  // the point, off the curve.
  auto markerAt = [&](int j) {
    const QPoint p = ValueToPixel(g, r, a.GraphArea, j * 10 + 5, 55);
    return img.pixel(p.x(), p.y() + 3) == qRgb(0, 0, 0);
  };
  EXPECT_TRUE(markerAt(0));
  EXPECT_TRUE(markerAt(3));
  EXPECT_TRUE(markerAt(6));
  EXPECT_FALSE(markerAt(4));
  EXPECT_FALSE(markerAt(5));
}
