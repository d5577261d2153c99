// The example projects run through the real engine from the main window: the
// loaded graphs must show the numbers of the engine's own report.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <map>
#include <memory>

#include "ExampleRun.h"
#include "data/DataUnit.h"
#include "main/AnalysisRun.h"
#include "main/MainWindow.h"
#include "main/PlotResults.h"

namespace {

using namespace kelda_test;

// The plot data file holds three significant digits; the report two decimals.
void ExpectClose(long double loaded, double report, const char* what) {
  EXPECT_NEAR(double(loaded), report, 0.006 * std::abs(report) + 0.006) << what;
}

// The point of a curve at an ordinate.
const TFloatPoint* At(const TGraphPlot& g, int curve, double y) {
  const TLine& line = g.Lines(curve);
  for (int j = 0; j < line.Count(); ++j)
    if (std::abs(double(line.Data(j).y) - y) < 0.02) return &line.Data(j);
  return nullptr;
}

// Capacity curves against the report's table of a case.
void ExpectCapacityRow(TResultGraphs& g, const Report& report, int curve, double length, double fst,
                       double fsb) {
  const std::vector<double> row = CapacityRow(report.Case(curve + 1), length);
  ASSERT_EQ(row.size(), 8u) << "no row at " << length;
  const TFloatPoint* skin = At(g.pltSkin, curve, length);
  ASSERT_NE(skin, nullptr) << "no point at " << length;
  ExpectClose(skin->x, row[2], "QS");
  ExpectClose(At(g.pltTip, curve, length)->x, row[3], "QB");
  ExpectClose(At(g.pltTotal, curve, length)->x, row[4], "QU");
  if (fst > 0) {
    ExpectClose(At(g.FSpltSkin, curve, length)->x, row[2] / fst, "QS/FS");
    ExpectClose(At(g.FSpltTip, curve, length)->x, row[3] / fsb, "QB/FS");
    ExpectClose(At(g.FSpltTotal, curve, length)->x, row[6], "QDN");
  } else {  // LRFD: the factored values are printed
    ExpectClose(At(g.FSpltSkin, curve, length)->x, row[5], "LRFD QS");
    ExpectClose(At(g.FSpltTip, curve, length)->x, row[6], "LRFD QB");
    ExpectClose(At(g.FSpltTotal, curve, length)->x, row[7], "LRFD QU");
  }
}

// A load-settlement curve against a block of the report.
void ExpectSettlement(const TGraphPlot& g, int curve, const Report& report, const char* title) {
  const auto rows = RowsAfter(report.Case(curve + 1), title, 4);
  ASSERT_EQ(rows.size(), 15u) << title;
  EXPECT_EQ(double(g.Data(curve, 0).x), 0);
  EXPECT_EQ(double(g.Data(curve, 0).y), 0);
  for (int k : {1, 8, 15}) {
    ExpectClose(g.Data(curve, k).x, rows[k - 1][0], "top load");
    ExpectClose(g.Data(curve, k).y, rows[k - 1][1], "top movement");
  }
}

}  // namespace

TEST(EngineResults, SoilBaseInEnglishUnits) {
  ExampleRun run("sand-over-clay.kd8d");
  ASSERT_EQ(run.messages.size(), 1);
  EXPECT_TRUE(run.messages[0].startsWith("Computations are completed."));
  TResultGraphs& g = run.Graphs();
  const Report report = run.Output();

  // Three diameter cases at the design length, each with its own rows.
  ASSERT_EQ(g.pltSkin.LineCount(), 3);
  EXPECT_EQ(g.pltSkin.Lines(0).LineName(), "Dia=3 ft");
  EXPECT_EQ(g.pltTotal.Lines(2).LineName(), "Dia=4 ft");
  EXPECT_EQ(g.pltUpper.Lines(1).LineName(), "Dia=3.5 ft");
  ExpectCapacityRow(g, report, 0, 20, 2, 2.5);
  ExpectCapacityRow(g, report, 1, 12, 2, 2.5);
  ExpectCapacityRow(g, report, 2, 9, 2, 2.5);
  // The first curve ends at the design length of the first case.
  const TLine& first = g.pltTotal.Lines(0);
  EXPECT_EQ(double(first.Data(first.Count() - 1).y), CapacityRow(report.Case(1), 33)[0]);

  for (int curve = 0; curve < 3; ++curve) {
    ExpectSettlement(g.pltAxial, curve, report, "RESULT FROM TREND (AVERAGED) LINE");
    ExpectSettlement(g.pltUpper, curve, report, "RESULT FROM UPPER-BOUND LINE");
    ExpectSettlement(g.pltLower, curve, report, "RESULT FROM LOWER-BOUND LINE");
  }
  EXPECT_EQ(g.pltCombinedSettle.Lines(2).Points().size(), 16u);
  EXPECT_EQ(double(g.pltCombinedSettle.Data(2, 15).x), double(g.pltLower.Data(0, 15).x));
  EXPECT_EQ(g.pltAxial.XCaption + "(" + ExpandUnits(g.pltAxial.XUnits, g.pltAxial.Units()) + ")",
            "Axial Load (tons)");

  // t-z curves of the listing: five per layer, the third at 10 ft.
  const QStringList tz = Report(run.File(".kd8z")).All();
  ASSERT_EQ(g.pltTz.LineCount(), 10);
  EXPECT_EQ(g.pltTz.Lines(2).LineName(), "H=10 ft");
  const auto tzRows =
      RowsAfter(tz.mid(Find(tz, "    3         10      0.1000E+02")), "0.1000E+02", 2, 10);
  ASSERT_EQ(tzRows.size(), 10u);
  for (int k : {1, 7, 9}) {
    EXPECT_NEAR(double(g.pltTz.Data(2, k).y), tzRows[k][0], 0.001) << "t";
    EXPECT_NEAR(double(g.pltTz.Data(2, k).x), tzRows[k][1], 0.0001) << "z";
  }
  // q-w curves: one per diameter case.
  ASSERT_EQ(g.pltQw.LineCount(), 3);
  EXPECT_EQ(g.pltQw.Lines(1).LineName(), "Dia=3.5 ft");

  // Load distribution of the first case: one block per tip movement, from the
  // tip upwards; the load at the tip segment lies between the tip load and
  // the top load of that step, and grows towards the top.
  ASSERT_EQ(g.pltLoad.LineCount(), 15);
  ASSERT_EQ(g.pltLoad.Count(), first.Count() - 2);
  const auto trend = RowsAfter(report.Case(1), "RESULT FROM TREND (AVERAGED) LINE", 4);
  const TLine& last = g.pltLoad.Lines(14);
  EXPECT_LT(double(last.Data(0).y), 33);
  EXPECT_GT(double(last.Data(0).y), double(last.Data(last.Count() - 1).y));
  EXPECT_GE(double(last.Data(0).x), trend[14][2] * 0.99);
  EXPECT_LE(double(last.Data(last.Count() - 1).x), trend[14][0] * 1.01);
  EXPECT_GT(double(last.Data(last.Count() - 1).x), double(last.Data(0).x));
  // Each is named by the load on the head at its step: the report's top
  // loads of the trend line, 169.9 and 198.4 tons.
  EXPECT_EQ(g.pltLoad.Lines(10).LineName(), "P = 170 tons");
  EXPECT_EQ(g.pltLoad.Lines(14).LineName(), "P = 198 tons");

  // Soil layers on the depth graphs, from the project's layer table.
  ASSERT_EQ(g.pltCombine.LayerLineCount(), 2);
  EXPECT_EQ(g.pltCombine.LayerLines(0).LineName(), " SAND ");
  EXPECT_EQ(g.pltCombine.LayerLines(1).LineName(), " CLAY ");
  EXPECT_EQ(double(g.pltCombine.LayerData(0, 0).y), 20);

  // The same results with elevations: a depth of 20 ft plots at 80.
  run.form->Project()->UseElevation = 1;
  run.form->Project()->ValElevation = 100;
  ASSERT_TRUE(run.form->ReadPlotData(run.File(".kd8p"), false));
  EXPECT_TRUE(g.pltSkin.Yreversed);
  EXPECT_EQ(g.pltCombine.YCaption, "Elevation");
  ASSERT_NE(At(g.pltSkin, 0, 80), nullptr);
  ExpectClose(At(g.pltSkin, 0, 80)->x, CapacityRow(report.Case(1), 20)[2], "QS at elevation 80");
  EXPECT_EQ(double(g.pltCombine.LayerData(0, 0).y), 80);
  EXPECT_EQ(double(g.pltCombine.LayersTop), 100);
  run.form->Project()->UseElevation = 0;
}

TEST(EngineResults, RockBaseHasTheTrendLineOnly) {
  ExampleRun run("rock-socket.kd8d");
  TResultGraphs& g = run.Graphs();
  const Report report = run.Output();
  EXPECT_TRUE(run.form->ResultsShown());
  EXPECT_FALSE(run.form->TzCurvesShown());
  EXPECT_FALSE(run.form->LoadCurvesShown());
  EXPECT_LT(run.form->Project()->ID2, 3);
  ASSERT_EQ(g.pltTotal.LineCount(), 1);
  ExpectCapacityRow(g, report, 0, 19, 2, 2.5);
  ExpectCapacityRow(g, report, 0, 30, 2, 2.5);
  const auto rows = RowsAfter(report.Case(1), "TOP  LOAD     TOP MOVEMENT", 2);
  ASSERT_EQ(rows.size(), 15u);
  ExpectClose(g.pltAxial.Data(0, 1).x, rows[0][0], "top load");
  ExpectClose(g.pltAxial.Data(0, 1).y, rows[0][1], "top movement");
  ExpectClose(g.pltAxial.Data(0, 15).x, rows[14][0], "top load");
  EXPECT_EQ(double(g.pltUpper.Data(0, 15).x), 0);
  EXPECT_EQ(g.pltTz.LineCount(), 0);
  EXPECT_EQ(g.pltCombine.LayerLines(1).LineName(), " ROCK ");
  run.form->GraphicsMenuShow();
  EXPECT_TRUE(run.form->Actions().GraphItems[pltAxialIndex]->isEnabled());
  // No upper- or lower-bound line for a rock base: their graphs stay closed.
  for (int item : {pltUpperIndex, pltLowerIndex, pltCombinedSettleIndex})
    EXPECT_FALSE(run.form->Actions().GraphItems[item]->isEnabled()) << item;
  EXPECT_FALSE(run.form->Actions().GraphItems[pltTzIndex]->isEnabled());
  EXPECT_FALSE(run.form->Actions().GraphItems[pltLoadIndex]->isEnabled());
}

TEST(EngineResults, SiLrfdWithEveryDiameterCase) {
  ExampleRun run("si-sand-lrfd.kd8d");
  TResultGraphs& g = run.Graphs();
  const Report report = run.Output();
  // The report has three diameter cases: the last diameter lies within the
  // tolerance of the largest one. Each is a curve of its own.
  ASSERT_FALSE(report.Case(3).isEmpty());
  ASSERT_EQ(g.pltSkin.LineCount(), 3);
  EXPECT_EQ(g.pltSkin.Lines(0).LineName(), "Dia=0.9 m");
  EXPECT_EQ(g.pltSkin.Lines(2).LineName(), "Dia=1.204 m");
  ExpectCapacityRow(g, report, 0, 14.9, 0, 0);
  ExpectCapacityRow(g, report, 1, 7.9, 0, 0);
  ExpectCapacityRow(g, report, 2, 11.6, 0, 0);
  for (int curve = 0; curve < 3; ++curve)
    ExpectSettlement(g.pltAxial, curve, report, "RESULT FROM TREND (AVERAGED) LINE");
  EXPECT_EQ(g.FSpltTotal.XCaption, "LRFD Total Resistance ");
  EXPECT_EQ(ExpandUnits(g.pltTotal.XUnits, g.pltTotal.Units()), "kN");
  EXPECT_EQ(ExpandUnits(g.pltTz.YUnits, g.pltTz.Units()), "kN/m^2");

  // The t-z, q-w and load-distribution sections follow the three cases.
  EXPECT_TRUE(run.form->TzCurvesShown());
  EXPECT_TRUE(run.form->LoadCurvesShown());
  ASSERT_EQ(g.pltTz.LineCount(), 10);
  EXPECT_EQ(g.pltTz.Lines(1).LineName(), "H=1.98 m");
  ASSERT_EQ(g.pltQw.LineCount(), 3);
  EXPECT_EQ(g.pltQw.Lines(0).LineName(), "Dia=0.9 m");
  EXPECT_EQ(g.pltLoad.Count(), g.pltSkin.Lines(0).Count() - 2);
  const TLine& tipStep = g.pltLoad.Lines(14);
  EXPECT_LT(double(tipStep.Data(0).y), 14.9);
  EXPECT_GT(double(tipStep.Data(0).y), 14);
  // Named by the head load in kN: the report's 1286 and 4283 kN, which the
  // plot data file holds to three significant digits.
  EXPECT_EQ(g.pltLoad.Lines(8).LineName(), "P = 1290 kN");
  EXPECT_EQ(tipStep.LineName(), "P = 4280 kN");
}

TEST(EngineResults, DesignChartsAndAdditionalTzCurves) {
  ExampleRun run("benchmark-design-charts.kd8d");
  TResultGraphs& g = run.Graphs();
  const Report report = run.Output();

  // The capacity graphs show the diameters at the first length (100 ft),
  // not the cases of the shorter lengths that follow in the file.
  ASSERT_EQ(g.pltSkin.LineCount(), 20);
  EXPECT_EQ(g.pltSkin.Lines(19).LineName(), "Dia=6.75 ft");
  ExpectCapacityRow(g, report, 0, 95, 2, 3);
  ExpectCapacityRow(g, report, 19, 100, 2, 3);
  ExpectSettlement(g.pltLower, 19, report, "RESULT FROM LOWER-BOUND LINE");

  // Design charts: one per settlement, one curve per diameter, one point per
  // length, in feet and tons as the report's chart tables.
  ASSERT_EQ(g.PltChart[0].LineCount(), 20);
  EXPECT_EQ(g.PltChart[0].Caption, "Design Chart (0.25-in movement)");
  EXPECT_EQ(g.PltChart[2].Caption, "Design Chart (1-in movement)");
  EXPECT_EQ(g.PltChart[3].LineCount(), 0);
  EXPECT_EQ(g.PltChart[0].Lines(6).LineName(), "Dia=3.5 ft");
  ASSERT_EQ(g.PltChart[0].Count(), 18);
  const QStringList& all = report.All();
  const QStringList chart = all.mid(Find(all, "DESIGN CHART CURVES"));
  const auto table = RowsAfter(chart, "- SETTLEMENT,     1.000 IN", 8, 18);
  ASSERT_EQ(table.size(), 18u);
  for (int row : {0, 17}) {
    const double length = table[row][0];
    bool found = false;
    for (const TFloatPoint& p : g.PltChart[2].Lines(6).Points())
      if (std::abs(double(p.y) - length) < 1e-6) {
        found = true;
        EXPECT_NEAR(double(p.x), table[row][7], 0.006) << length;
      }
    EXPECT_TRUE(found) << length;
  }

  // Additional t-z curves: the trend block of the report.
  ASSERT_EQ(g.pltTzAdd.LineCount(), 3);
  EXPECT_EQ(g.pltTzAdd.Lines(1).LineName(), "H=20 ft");
  const auto added = RowsAfter(all.mid(Find(all, "ADDITIONAL TZ")), "0.2000E+02", 2, 10);
  ASSERT_EQ(added.size(), 10u);
  for (int k : {1, 5, 9}) {
    EXPECT_NEAR(double(g.pltTzAdd.Data(1, k).y), added[k][0], 0.001);
    EXPECT_NEAR(double(g.pltTzAdd.Data(1, k).x), added[k][1], 0.0001);
  }
  EXPECT_EQ(g.pltQw.LineCount(), 20);
  EXPECT_EQ(g.pltLoad.Count(), 98);
  run.form->GraphicsMenuShow();
  EXPECT_TRUE(run.form->Actions().GraphItems[pltTzAddIndex]->isEnabled());
  EXPECT_TRUE(run.form->Actions().GraphItems[PltChart1Index + 2]->isEnabled());
  EXPECT_FALSE(run.form->Actions().GraphItems[PltChart1Index + 3]->isEnabled());
}
