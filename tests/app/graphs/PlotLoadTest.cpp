// Loading plot data files into the result graphs.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <tuple>

#include "TestApp.h"
#include "main/PlotResults.h"

namespace {

// Writes a plot data file in the layout the engine writes.
class PlotFile {
 public:
  PlotFile& Line(const QString& text) {
    text_ += text + "\n";
    return *this;
  }
  // A depth row of seven numbers.
  PlotFile& Row(double depth, double side, double tip, double total, double dside, double dtip,
                double dtotal) {
    return Line(QString("%1 %2 %3 %4 %5 %6 %7")
                    .arg(depth)
                    .arg(side)
                    .arg(tip)
                    .arg(total)
                    .arg(dside)
                    .arg(dtip)
                    .arg(dtotal));
  }
  // A load-settlement block of 15 rows; row k carries load = base + k and
  // movement = k / 10.
  PlotFile& Settlement(double base) {
    for (int k = 1; k <= 15; ++k)
      Line(QString("%1 %2 %3 %4").arg(base + k).arg(k / 10.0).arg(base / 2 + k).arg(k / 20.0));
    return *this;
  }
  QString Write(const QTemporaryDir& dir, const QString& name = "job.kd8p") const {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text_.toUtf8());
    return path;
  }

 private:
  QString text_;
};

// A project by shaft length, in ASD, in English units, with a sand, a clay
// and a rock layer.
kelda::core::ProjectFile SoilProject() {
  kelda::core::ProjectFile file;
  kelda::Project& p = file.project;
  p.METHOD = 2;
  p.NLRFD = 2;
  p.DSTART = 3;
  p.FST = 2;
  p.FSB = 2.5;
  for (const auto& [code, bottom] : {std::pair{1, 10.0}, {2, 25.0}, {4, 40.0}}) {
    kelda::SoilLayer& layer = p.layers.emplace_back();
    layer.code = code;
    layer.bottom = bottom;
  }
  return file;
}

// Two diameter cases in soil (both load-settlement bounds), the second with
// one depth row fewer; then design charts, t-z, q-w and load distribution.
PlotFile SoilBaseFile() {
  PlotFile f;
  f.Line("2 4 3");
  f.Row(0, 0, 0, 0, 0, 0, 0).Row(5, 0, 0, 0, 0, 0, 0);
  f.Row(6, 10, 20, 30, 5, 8, 13).Row(7, 12, 22, 34, 6, 8.8, 14.8);
  f.Settlement(100).Settlement(200).Settlement(300);
  f.Line("1 3 3");
  f.Row(0, 0, 0, 0, 0, 0, 0).Row(5, 0, 0, 0, 0, 0, 0).Row(6, 11, 0, 11, 5.5, 0, 5.5);
  f.Settlement(400).Settlement(500).Settlement(600);
  // Design charts: 2 settlements, 2 diameters, 2 lengths (inches, pounds).
  f.Line("2 2 2").Line("0.5").Line("36").Line("120 20000").Line("240 40000");
  f.Line("42").Line("120 30000").Line("240 60000");
  f.Line("1").Line("36").Line("120 24000").Line("240 48000");
  f.Line("42").Line("120 36000").Line("240 72000");
  // t-z curves: one curve of 10 points at a depth of 6.5.
  f.Line("1").Line("1 10 6.5");
  for (int k = 0; k < 10; ++k) f.Line(QString("%1 %2").arg(k * 1.5).arg(k * 0.01));
  // q-w curves: one curve, diameter 3.
  f.Line("1").Line("1 3 10");
  for (int k = 0; k < 10; ++k) f.Line(QString("%1 %2").arg(k * 10).arg(k * 0.02));
  // Load distribution: 15 blocks of P - 2 = 2 rows.
  for (int k = 0; k < 15; ++k)
    f.Line(QString("6.5 %1 0.1").arg(k * 2)).Line(QString("5.5 %1 0.2").arg(k * 3));
  return f;
}

double X(const TGraphPlot& g, int i, int j) {
  return double(g.Data(i, j).x);
}
double Y(const TGraphPlot& g, int i, int j) {
  return double(g.Data(i, j).y);
}

}  // namespace

TEST(PlotLoad, SoilBaseFileFillsEveryGraph) {
  TestApp();
  QTemporaryDir dir;
  TResultGraphs g;
  kelda::core::ProjectFile s = SoilProject();
  s.project.IChart = 1;
  s.project.DIAMINCR = 0.5;
  TPlotReadResult r;
  ASSERT_TRUE(ReadPlotData(g, SoilBaseFile().Write(dir), s, r)) << r.error.toStdString();
  EXPECT_TRUE(r.showtzcurves);
  EXPECT_TRUE(r.showloadcurves);
  EXPECT_EQ(r.ID2, 3);

  ASSERT_EQ(g.pltSkin.LineCount(), 2);
  ASSERT_EQ(g.pltSkin.Count(), 4);
  EXPECT_EQ(X(g.pltSkin, 0, 3), 12);
  EXPECT_EQ(Y(g.pltSkin, 0, 3), 7);
  EXPECT_EQ(X(g.pltTip, 0, 2), 20);
  EXPECT_EQ(X(g.pltTotal, 0, 3), 34);
  EXPECT_EQ(X(g.FSpltSkin, 0, 2), 5);
  EXPECT_EQ(X(g.FSpltTip, 0, 3), 8.8);
  EXPECT_EQ(X(g.FSpltTotal, 0, 3), 14.8);
  // The shorter second curve repeats its last row; its zero tip ends at 1e-5.
  EXPECT_EQ(X(g.pltSkin, 1, 3), 11);
  EXPECT_EQ(Y(g.pltSkin, 1, 3), 6);
  EXPECT_DOUBLE_EQ(X(g.pltTip, 1, 3), 0.00001);

  // Load-settlement: point 0 at the origin, then load and movement at the top.
  ASSERT_EQ(g.pltAxial.Count(), 16);
  EXPECT_EQ(X(g.pltAxial, 0, 0), 0);
  EXPECT_EQ(X(g.pltAxial, 0, 1), 101);
  EXPECT_DOUBLE_EQ(Y(g.pltAxial, 0, 15), 1.5);
  EXPECT_EQ(X(g.pltUpper, 0, 15), 215);
  EXPECT_EQ(X(g.pltLower, 0, 15), 315);
  EXPECT_EQ(X(g.pltAxial, 1, 15), 415);
  EXPECT_EQ(X(g.pltLower, 1, 1), 601);

  // Names and captions.
  EXPECT_EQ(g.pltSkin.Lines(0).LineName(), "Dia=3 ft");
  EXPECT_EQ(g.pltLower.Lines(1).LineName(), "Dia=3.5 ft");
  EXPECT_EQ(g.FSpltTip.XCaption, "Tip Resistance/F.S. ");
  EXPECT_EQ(g.pltCombineD.XCaption, "Resistance/F.S. ");
  EXPECT_EQ(g.pltCombine.Lines(1).LineName(), "  Tip Resistance");
  EXPECT_EQ(g.pltCombinedSettle.Lines(2).LineName(), "  Lower Bound");
  EXPECT_EQ(g.pltSkin.YCaption, "Depth");

  // Combined graphs copy curve 0 of their sources.
  EXPECT_EQ(X(g.pltCombine, 2, 3), 34);
  EXPECT_EQ(X(g.pltCombineD, 1, 3), 8.8);
  EXPECT_EQ(X(g.pltCombinedSettle, 1, 15), 215);

  // Design charts: feet and tons, named by diameter in feet.
  ASSERT_EQ(g.PltChart[0].LineCount(), 2);
  EXPECT_EQ(g.PltChart[0].Caption, "Design Chart (0.5-in movement)");
  EXPECT_EQ(g.PltChart[0].UserCaption, g.PltChart[0].Caption);
  EXPECT_EQ(g.PltChart[1].Caption, "Design Chart (1-in movement)");
  EXPECT_EQ(g.PltChart[0].Lines(1).LineName(), "Dia=3.5 ft");
  EXPECT_EQ(Y(g.PltChart[0], 0, 1), 20);
  EXPECT_EQ(X(g.PltChart[0], 0, 1), 20);
  EXPECT_EQ(X(g.PltChart[1], 1, 1), 36);
  EXPECT_EQ(g.PltChart[2].LineCount(), 0);

  // t-z and q-w curves: x the movement, y the transfer or load.
  ASSERT_EQ(g.pltTz.LineCount(), 1);
  EXPECT_EQ(g.pltTz.Lines(0).LineName(), "H=6.5 ft");
  EXPECT_DOUBLE_EQ(X(g.pltTz, 0, 9), 0.09);
  EXPECT_EQ(Y(g.pltTz, 0, 9), 13.5);
  EXPECT_EQ(g.pltQw.Lines(0).LineName(), "Dia=3 ft");
  EXPECT_EQ(Y(g.pltQw, 0, 9), 90);
  EXPECT_EQ(g.pltTzAdd.LineCount(), 0);

  // Load distribution: 15 curves of 2 segments.
  ASSERT_EQ(g.pltLoad.LineCount(), 15);
  ASSERT_EQ(g.pltLoad.Count(), 2);
  EXPECT_EQ(X(g.pltLoad, 14, 1), 42);
  EXPECT_EQ(Y(g.pltLoad, 14, 1), 5.5);

  // Soil layers on the depth graphs.
  ASSERT_EQ(g.pltTotal.LayerLineCount(), 3);
  EXPECT_EQ(g.pltTotal.LayerLines(1).LineName(), " CLAY ");
  EXPECT_EQ(double(g.pltTotal.LayerData(0, 0).x), 7);
  EXPECT_EQ(double(g.pltTotal.LayerData(2, 0).y), 40);
  EXPECT_EQ(g.pltAxial.LayerLineCount(), 0);
}

TEST(PlotLoad, RockBaseFileEndingAfterTheCurvesLoadsWithoutCurveViews) {
  TestApp();
  QTemporaryDir dir;
  PlotFile f;
  f.Line("1 3 1");
  f.Row(0, 0, 0, 0, 0, 0, 0).Row(5, 0, 0, 0, 0, 0, 0).Row(6, 10, 20, 30, 5, 8, 13);
  f.Settlement(100);
  TResultGraphs g;
  TPlotReadResult r;
  ASSERT_TRUE(ReadPlotData(g, f.Write(dir), SoilProject(), r)) << r.error.toStdString();
  EXPECT_FALSE(r.showtzcurves);
  EXPECT_FALSE(r.showloadcurves);
  EXPECT_EQ(r.ID2, 1);
  EXPECT_EQ(X(g.pltAxial, 0, 15), 115);
  EXPECT_EQ(X(g.pltUpper, 0, 15), 0);
}

TEST(PlotLoad, EachCurveTakesItsBlockSizeAndRowCountFromItsOwnHeader) {
  TestApp();
  QTemporaryDir dir;
  // Three length cases: the first ends in rock (trend block only), the second
  // in soil (all three blocks) with more rows than the first, the third in
  // rock again.
  PlotFile f;
  f.Line("3 3 1");
  f.Row(0, 0, 0, 0, 0, 0, 0).Row(5, 0, 0, 0, 0, 0, 0).Row(6, 10, 20, 30, 5, 8, 13);
  f.Settlement(100);
  f.Line("2 5 3");
  f.Row(0, 0, 0, 0, 0, 0, 0).Row(5, 0, 0, 0, 0, 0, 0).Row(6, 11, 21, 32, 5, 8, 13);
  f.Row(7, 12, 22, 34, 6, 9, 15).Row(8, 13, 23, 36, 7, 9, 16);
  f.Settlement(200).Settlement(300).Settlement(400);
  f.Line("1 3 1");
  f.Row(0, 0, 0, 0, 0, 0, 0).Row(5, 0, 0, 0, 0, 0, 0).Row(6, 14, 24, 38, 5, 8, 13);
  f.Settlement(500);
  TResultGraphs g;
  kelda::core::ProjectFile s = SoilProject();
  s.project.IPENT = 1;
  TPlotReadResult r;
  ASSERT_TRUE(ReadPlotData(g, f.Write(dir), s, r)) << r.error.toStdString();
  ASSERT_EQ(g.pltSkin.Count(), 5);
  // The longer curve keeps all its rows; the first is padded with its last.
  EXPECT_EQ(X(g.pltSkin, 1, 4), 13);
  EXPECT_EQ(Y(g.pltSkin, 1, 4), 8);
  EXPECT_EQ(X(g.pltSkin, 0, 4), 10);
  EXPECT_EQ(Y(g.pltSkin, 0, 4), 6);
  EXPECT_EQ(X(g.pltSkin, 2, 2), 14);
  EXPECT_EQ(X(g.pltAxial, 1, 15), 215);
  EXPECT_EQ(X(g.pltUpper, 1, 15), 315);
  EXPECT_EQ(X(g.pltLower, 1, 15), 415);
  EXPECT_EQ(X(g.pltAxial, 2, 15), 515);
  EXPECT_EQ(X(g.pltUpper, 2, 15), 0);
  EXPECT_EQ(g.pltSkin.Lines(1).LineName(), "L =8 ft");
  EXPECT_EQ(g.pltAxial.Lines(2).LineName(), "L =6 ft");
}

TEST(PlotLoad, ElevationsSiUpliftAndOldRows) {
  TestApp();
  QTemporaryDir dir;
  // Rows of five numbers: design values from the factors of safety; in
  // uplift the design tip is the self-weight itself.
  PlotFile f;
  f.Line("1 3 1");
  f.Line("0 0 0 0 0").Line("5 0 0 0 0").Line("20 10 4 14 99");
  f.Settlement(100);
  f.Line("1 1 1").Line("0.01").Line("0.9").Line("39.37 224.82014388489208633");
  TResultGraphs g;
  kelda::core::ProjectFile s = SoilProject();
  s.project.fUnits = 2;
  s.project.KCYCL = 2;
  s.project.NLRFD = 1;
  s.newVersion = 0;
  s.project.UseElevation = 1;
  s.project.ValElevation = 100;
  s.project.IPENT = 1;
  s.project.IChart = 1;
  TPlotReadResult r;
  ASSERT_TRUE(ReadPlotData(g, f.Write(dir), s, r)) << r.error.toStdString();
  EXPECT_EQ(Y(g.pltSkin, 0, 2), 80);
  EXPECT_TRUE(g.pltSkin.Yreversed);
  EXPECT_EQ(g.pltCombineD.YCaption, "Elevation");
  EXPECT_EQ(X(g.FSpltSkin, 0, 2), 5);
  EXPECT_EQ(X(g.FSpltTip, 0, 2), 4);
  EXPECT_EQ(X(g.FSpltTotal, 0, 2), 9);
  EXPECT_EQ(g.FSpltTip.XCaption, "Self-Weight");
  EXPECT_EQ(g.FSpltSkin.XCaption, "LRFD Side Resistance ");
  EXPECT_EQ(g.pltCombine.Lines(1).LineName(), "  Self-Weight");
  // The name gives the length, not the elevation of the tip.
  EXPECT_EQ(g.pltSkin.Lines(0).LineName(), "L =20 m");
  EXPECT_EQ(double(g.pltSkin.LayerData(1, 0).y), 75);
  EXPECT_EQ(double(g.pltSkin.LayersTop), 100);
  EXPECT_EQ(g.PltChart[0].Caption, "Design Chart (0.01-m movement)");
  EXPECT_EQ(g.PltChart[0].Lines(0).LineName(), "Dia=0.9 m");
  EXPECT_NEAR(Y(g.PltChart[0], 0, 0), 1, 1e-12);
  EXPECT_NEAR(X(g.PltChart[0], 0, 0), 1, 1e-12);
  for (TGraphPlot* graph : g.All()) EXPECT_EQ(graph->Units(), 2);
}

TEST(PlotLoad, DamagedFilesFailAndKeepWhatWasRead) {
  TestApp();
  QTemporaryDir dir;
  TResultGraphs g;
  TPlotReadResult r;
  EXPECT_FALSE(ReadPlotData(g, dir.filePath("missing.kd8p"), SoilProject(), r));

  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"truncated", "1 3 1\n0 0 0 0 0 0 0\n5 0 0 0 0 0 0\n6 10 20 30 5 8 13\n101 0.1 0 0\n"},
      {"word", "1 3 1\n0 0 0 0 0 0 0\n5 0 0 0 0 0 0\n6 ten 20 30 5 8 13\n"},
      {"fraction", "1.5 3 1\n"},
      {"negative", "-2 3 1\n"},
  };
  for (const auto& c : cases) {
    PlotFile f;
    f.Line(c.text);
    EXPECT_FALSE(ReadPlotData(g, f.Write(dir, c.name), SoilProject(), r)) << c.name;
    EXPECT_FALSE(r.error.isEmpty());
  }
  // The truncated file had filled its depth rows before failing.
  PlotFile f;
  f.Line(cases[0].text);
  ReadPlotData(g, f.Write(dir), SoilProject(), r);
  EXPECT_EQ(X(g.pltTotal, 0, 2), 30);
  EXPECT_EQ(X(g.pltAxial, 0, 1), 101);
}

TEST(PlotLoad, LengthCasesOverSeveralDiametersShowTheInitialDiameter) {
  TestApp();
  QTemporaryDir dir;
  // Two length cases (8 and 6 ft) of two diameters each, then a design
  // chart. The first header counts only the length cases, as files of
  // earlier versions do: every block is read all the same.
  PlotFile f;
  const int lengths[4] = {8, 8, 6, 6};
  for (int k = 0; k < 4; ++k) {
    f.Line(QString("%1 %2 3").arg(k == 0 ? 2 : 2 - k / 2).arg(lengths[k] - 3));
    f.Row(0, 0, 0, 0, 0, 0, 0).Row(5, 0, 0, 0, 0, 0, 0);
    for (int L = 6; L <= lengths[k]; ++L) f.Row(L, 10 * k + L, 1, 10 * k + L + 1, 1, 1, 1);
    f.Settlement(100 * k).Settlement(100 * k + 50).Settlement(100 * k + 70);
  }
  f.Line("1 2 2").Line("0.5");
  f.Line("36").Line("96 20000").Line("72 10000");
  f.Line("42").Line("96 30000").Line("72 16000");
  TResultGraphs g;
  kelda::core::ProjectFile s = SoilProject();
  s.project.IPENT = 1;
  s.project.IChart = 1;
  s.project.DIAMINCR = 0.5;
  s.project.DIALIM = 3.5;
  TPlotReadResult r;
  ASSERT_TRUE(ReadPlotData(g, f.Write(dir), s, r)) << r.error.toStdString();
  ASSERT_EQ(g.pltSkin.LineCount(), 2);
  EXPECT_EQ(g.pltSkin.Lines(0).LineName(), "L =8 ft");
  EXPECT_EQ(g.pltSkin.Lines(1).LineName(), "L =6 ft");
  EXPECT_EQ(X(g.pltSkin, 0, 4), 8);   // first block: 3 ft at 8 ft
  EXPECT_EQ(X(g.pltSkin, 1, 3), 26);  // third block: 3 ft at 6 ft
  EXPECT_EQ(X(g.pltAxial, 1, 1), 201);
  ASSERT_EQ(g.PltChart[0].LineCount(), 2);
  EXPECT_EQ(X(g.PltChart[0], 1, 1), 8);
  EXPECT_EQ(Y(g.PltChart[0], 1, 1), 6);
}

TEST(PlotLoad, LoadDistributionNamesGiveTheHeadLoad) {
  const std::tuple<double, int, const char*> cases[] = {
      {120, 1, "P = 120 tons"},   {1067.6, 2, "P = 1068 kN"},
      {37.5, 1, "P = 37.5 tons"}, {0.01895, 1, "P = 0.01895 tons"},
      {99.996, 2, "P = 100 kN"},  {12345.4, 2, "P = 12345 kN"},
      {0, 1, "P = 0 tons"}};
  for (auto [load, units, name] : cases) EXPECT_EQ(HeadLoadName(load, units), name) << load;
}
