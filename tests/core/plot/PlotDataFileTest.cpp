// The plot data file's reader: the results record read back from the file the
// engine writes equals the engine's own record to the file's precision (an
// English project with design charts and additional t-z curves, an SI project
// in LRFD), and a damaged file keeps its message and what was read.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/PlotDataFile.h"

namespace {

using kelda::core::PlotDataRead;
using kelda::core::PlotSection;
using kelda::core::ProjectFile;

// Reads the example with the engine's own reader, so the project the plot reader is given is the
// one the engine analysed; the other ProjectFile fields keep their defaults.
ProjectFile exampleProject(const char* name) {
  ProjectFile file;
  file.project = kelda::readProject(std::string(KELDA_SOURCE_DIR) + "/examples/" + name);
  return file;
}

// Writes the plot data into a string rather than a file, so the reader parses the exact text a run
// would write and no file is left behind.
std::string plotText(const kelda::Results& results) {
  std::ostringstream out;
  kelda::writePlotData(results, out);
  return out.str();
}

// The file holds three or four significant digits, or two decimals of a
// depth in ft or m (0.005 ft or m, given here in the record's units).
void expectNear(double read, double engine, const char* what, double absolute = 1e-12) {
  // The bound is relative plus absolute. Three significant digits can be off by half a unit of the
  // third digit, which is at most 5e-3 of the value: engine 100.4 written as 100 differs by 0.4,
  // under 5.1e-3 * 100.4 = 0.512. The absolute term lets zero values pass, and lets depths pass
  // with their own tolerance.
  EXPECT_LE(std::fabs(read - engine), 5.1e-3 * std::fabs(engine) + absolute)
      << what << ": read " << read << ", engine " << engine;
}

void expectCurvesEqual(const std::vector<kelda::TzCurve>& read,
                       const std::vector<kelda::TzCurve>& engine, double depthTolerance) {
  // The sizes are asserted first, so the indexed loops below never read past the shorter vector.
  ASSERT_EQ(read.size(), engine.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].number, engine[i].number);
    // Depths are rounded to decimals rather than significant digits, so the caller passes their
    // tolerance as the absolute term.
    expectNear(read[i].depth, engine[i].depth, "t-z depth", depthTolerance);
    for (int k = 0; k < kelda::kCurvePoints; ++k) {
      expectNear(read[i].t[k], engine[i].t[k], "t");
      expectNear(read[i].z[k], engine[i].z[k], "z");
    }
  }
}

// Every value the file holds, read against the engine's record.
void expectRecordOfRun(const char* example) {
  // The same body runs for both examples, so each failure is tagged with the example's name.
  SCOPED_TRACE(example);
  const ProjectFile project = exampleProject(example);
  // The engine's record of the same project is the reference. A run that did not complete has
  // nothing to compare, so the test stops there.
  const kelda::Results engine = kelda::analyse(project.project);
  ASSERT_EQ(engine.code, kelda::kRunCompleted);
  // The reader is given the project as well as the text, because the units and settings it
  // converts by come from the project, not from the plot text.
  const PlotDataRead read = kelda::core::readPlotDataText(plotText(engine), project);
  ASSERT_TRUE(read.complete) << read.error;
  const kelda::Results& r = read.results;
  // si chooses the unit conversion for the opening rows and the depth tolerance. lrfd chooses
  // which triple of capacity columns the file holds.
  const bool si = project.project.isSI();
  const bool lrfd = project.project.NLRFD == 1;

  ASSERT_EQ(r.cases.size(), engine.cases.size());
  for (size_t k = 0; k < r.cases.size(); ++k) {
    const kelda::CaseResult& a = r.cases[k];
    const kelda::CaseResult& b = engine.cases[k];
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.lengthCase, b.lengthCase);
    EXPECT_EQ(a.diameterCase, b.diameterCase);
    // Compared to the last few bits, not to the file's precision, so this value must reach the
    // record unrounded.
    EXPECT_DOUBLE_EQ(a.shaft.stemDiameter, b.shaft.stemDiameter) << "case " << k + 1;
    ASSERT_EQ(a.rows.size(), b.rows.size()) << "case " << k + 1;
    // The two rows without capacity that open the case: the top and the
    // shortest length.
    ASSERT_EQ(read.openingRows.at(k).size(), 2u);
    // The opening rows stay in the file's units while the capacity rows are converted to the
    // record's. An SI row of 20 m is 65.616 ft in the record, so the engine's length is divided by
    // 3.2808 before comparing.
    EXPECT_EQ(read.openingRows[k][0], 0.0);
    if (!b.rows.empty())
      expectNear(read.openingRows[k][1], si ? b.rows[0].length / 3.2808 : b.rows[0].length, "L");
    for (size_t j = 0; j < a.rows.size(); ++j) {
      const kelda::CapacityRow& x = a.rows[j];
      const kelda::CapacityRow& y = b.rows[j];
      expectNear(x.length, y.length, "L");
      expectNear(x.side, y.side, "QS");
      expectNear(x.base, y.base, "QB");
      expectNear(x.total, y.total, "QU");
      // A run writes either the LRFD columns or the safety-factor columns, never both, so only the
      // set of this project is compared.
      if (lrfd) {
        expectNear(x.lrfdSide, y.lrfdSide, "LRFD QS");
        expectNear(x.lrfdBase, y.lrfdBase, "LRFD QB");
        expectNear(x.lrfdTotal, y.lrfdTotal, "LRFD QU");
      } else {
        expectNear(x.sideOverSafetyFactor, y.sideOverSafetyFactor, "QS / FST");
        expectNear(x.baseOverSafetyFactor, y.baseOverSafetyFactor, "QB / FSB");
        expectNear(x.allowable, y.allowable, "QDN");
      }
    }
    ASSERT_EQ(a.curves.size(), b.curves.size()) << "case " << k + 1;
    // Only whether each side is load transfer is compared, not which other method it is.
    EXPECT_EQ(a.settlementMethod == kelda::SettlementMethod::kLoadTransfer,
              b.settlementMethod == kelda::SettlementMethod::kLoadTransfer);
    for (size_t line = 0; line < a.curves.size(); ++line) {
      // Every load-settlement line carries kTipSteps points, each with top and tip values of load
      // and movement.
      for (int p = 0; p < kelda::kTipSteps; ++p) {
        expectNear(a.curves[line][p].topLoad, b.curves[line][p].topLoad, "top load");
        expectNear(a.curves[line][p].topMovement, b.curves[line][p].topMovement, "top movement");
        expectNear(a.curves[line][p].tipLoad, b.curves[line][p].tipLoad, "tip load");
        expectNear(a.curves[line][p].tipMovement, b.curves[line][p].tipMovement, "tip movement");
      }
    }
    // The q-w curve of every diameter of the first length.
    if (b.lengthCase == 1 && b.settlementMethod == kelda::SettlementMethod::kLoadTransfer) {
      ASSERT_FALSE(a.lines.empty());
      EXPECT_TRUE(a.lines.front().baseCurveBuilt);
      for (int p = 0; p < kelda::kCurvePoints; ++p) {
        expectNear(a.lines.front().baseCurve.q[p], b.lines.front().baseCurve.q[p], "Q");
        expectNear(a.lines.front().baseCurve.w[p], b.lines.front().baseCurve.w[p], "w");
      }
    }
  }

  const kelda::DesignChart& chart = r.designChart;
  // When no chart was computed, nothing else of it is compared.
  ASSERT_EQ(chart.computed, engine.designChart.computed);
  if (chart.computed) {
    // The settlement levels must match exactly. Head loads are indexed by settlement, then
    // diameter, then length.
    ASSERT_EQ(chart.settlements, engine.designChart.settlements);
    ASSERT_EQ(chart.diameters.size(), engine.designChart.diameters.size());
    ASSERT_EQ(chart.lengths.size(), engine.designChart.lengths.size());
    for (size_t d = 0; d < chart.diameters.size(); ++d)
      expectNear(chart.diameters[d], engine.designChart.diameters[d], "chart diameter");
    for (size_t l = 0; l < chart.lengths.size(); ++l)
      expectNear(chart.lengths[l], engine.designChart.lengths[l], "chart length");
    for (size_t s = 0; s < chart.settlements.size(); ++s)
      for (size_t d = 0; d < chart.diameters.size(); ++d)
        for (size_t l = 0; l < chart.lengths.size(); ++l)
          expectNear(chart.headLoads[s][d][l], engine.designChart.headLoads[s][d][l], "head load");
  }

  // The t-z curves (depths to two decimals of a foot or metre) and the load
  // distribution of the first case.
  const kelda::CaseResult& first = r.cases.front();
  const kelda::CaseResult& engineFirst = engine.cases.front();
  // Both flags must be set before the first case's t-z curves and load distribution are indexed.
  ASSERT_TRUE(read.curvesRead);
  ASSERT_TRUE(read.loadDistributionRead);
  // The record holds t-z depths in inches. 0.005 m is 0.005 / 0.0254 = 0.197 in, and 0.005 ft is
  // 0.06 in.
  const double depthTolerance = si ? 0.005 / 0.0254 : 0.005 * 12;
  // Additional t-z curves exist only when PrintTZCurves is 1. Their depths get no absolute
  // allowance, only the relative one.
  if (project.project.PrintTZCurves == 1) {
    ASSERT_EQ(first.additionalTzCurves.size(), 1u);
    expectCurvesEqual(first.additionalTzCurves[0].curves, engineFirst.additionalTzCurves[0].curves,
                      1e-12);
  }
  const kelda::LoadTransferLine& line = first.lines.front();
  const kelda::LoadTransferLine& engineLine = engineFirst.lines.front();
  expectCurvesEqual(line.tzCurves, engineLine.tzCurves, depthTolerance);
  // The segment count is compared exactly, because the count of load distribution rows depends on
  // it.
  EXPECT_EQ(line.segments, engineLine.segments);
  ASSERT_EQ(line.loadDistribution.size(), engineLine.loadDistribution.size());
  for (size_t k = 0; k < line.loadDistribution.size(); ++k) {
    expectNear(line.loadDistribution[k].midDepth, engineLine.loadDistribution[k].midDepth, "depth");
    expectNear(line.loadDistribution[k].averageLoad, engineLine.loadDistribution[k].averageLoad,
               "load");
    expectNear(line.loadDistribution[k].midMovement, engineLine.loadDistribution[k].midMovement,
               "movement");
  }
}

// An English project with design charts runs the whole comparison.
TEST(PlotDataFile, EnglishRunWithDesignChartsReadsAsTheEngineRecordedIt) {
  expectRecordOfRun("benchmark-design-charts.kd8d");
}

// An SI project in LRFD runs the LRFD columns and the metre-to-foot conversions.
TEST(PlotDataFile, SiRunInLrfdReadsAsTheEngineRecordedIt) {
  expectRecordOfRun("si-sand-lrfd.kd8d");
}

// The point of this test: converting an SI file's values into the record and back through
// PlotUnits gives exactly the numbers written in the file.
TEST(PlotDataFile, ReportUnitsGiveTheFileValuesBack) {
  // Values of an SI file converted into the record's units and back: the
  // last bits of the round trip do not show (10 kN is 1.124 tons, and
  // 1.124 / 0.1124 is not 10 in binary).
  ProjectFile project;
  // fUnits 2 makes the reader treat the text as SI, converting kN to tons and metres to feet.
  project.project.fUnits = 2;
  project.project.DSTART = 0.9;
  // After the header come two opening rows without capacity, then one capacity row: L 20, QS 10,
  // QB 4.47, QU 14.47, QS / FST 5.5, QB / FSB 2.25, QDN 7.75.
  std::string text = "1 3 1\n0 0 0 0 0 0 0\n20 0 0 0 0 0 0\n20 10 4.47 14.47 5.5 2.25 7.75\n";
  // Fifteen curve points follow, each top load, top movement, tip load and tip movement; the last
  // has a top load of 1500.
  for (int k = 1; k <= 15; ++k) text += std::to_string(k * 100) + " 0.0013 90 0.0011\n";
  const PlotDataRead read = kelda::core::readPlotDataText(text, project);
  ASSERT_TRUE(read.complete) << read.error;
  ASSERT_EQ(read.results.cases.size(), 1u);
  const kelda::CapacityRow& row = read.results.cases[0].rows.at(0);
  // 10 kN read as 1.124 tons shows the conversion happens on reading.
  EXPECT_NEAR(row.side, 1.124, 1e-12);  // tons
  // 20 m becomes 65.616 ft in the record.
  EXPECT_NEAR(row.length, 20 * 3.2808, 1e-12);
  // PlotUnits{true} converts back to SI. Each result must equal the written value exactly, even
  // though 1.124 / 0.1124 is not exactly 10 in binary.
  const kelda::core::PlotUnits u{true};
  EXPECT_EQ(u.force(row.side), 10.0);
  EXPECT_EQ(u.force(row.base), 4.47);
  EXPECT_EQ(u.force(row.sideOverSafetyFactor), 5.5);
  EXPECT_EQ(u.length(row.length), 20.0);
  EXPECT_EQ(read.results.cases[0].curves.at(0)[14].topLoad, 1500);
  EXPECT_EQ(read.results.cases[0].settlementMethod, kelda::SettlementMethod::kNone);
}

TEST(PlotDataFile, DamagedFilesKeepTheirMessageAndWhatWasRead) {
  ProjectFile project;
  // With no fUnits set, the values are read as written.
  project.project.DSTART = 3;
  const std::string head = "1 3 1\n0 0 0 0 0 0 0\n5 0 0 0 0 0 0\n";
  const struct {
    const char* name;
    std::string text;
    const char* message;
    PlotSection reached;
    size_t rows;
  } cases[] = {
      {"truncated", head + "6 10 20 30 5 8 13\n101 0.1 0 0\n",
       "This file either invalid or incomplete.", PlotSection::kCases, 1},
      {"word", head + "6 ten 20 30 5 8 13\n",
       "Error on Line 4 Item 2\rA floating point number was expected but not found.",
       PlotSection::kCases, 0},
      {"fraction", "1.5 3 1\n", "Error on Line 1 Item 1\rAn integer was expected but not found.",
       PlotSection::kHeader, 0},
      {"negative", "-2 3 1\n", "This file either invalid or incomplete.", PlotSection::kHeader, 0},
  };
  // Each damaged text must end incomplete, with its message, the section it reached and the count
  // of capacity rows it kept. "truncated" ends inside a curve. "negative" parses as an integer but
  // is refused with the general message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PlotDataRead read = kelda::core::readPlotDataText(c.text, project);
    EXPECT_FALSE(read.complete);
    EXPECT_EQ(read.error, c.message);
    EXPECT_EQ(read.reached, c.reached);
    // A text that fails before any case is read counts as zero rows, so cases[0] is never indexed
    // when it does not exist.
    const size_t rows = read.results.cases.empty() ? 0 : read.results.cases[0].rows.size();
    EXPECT_EQ(rows, c.rows);
  }
  // The truncated file had read its row and the first point of its curve.
  const PlotDataRead read = kelda::core::readPlotDataText(cases[0].text, project);
  EXPECT_EQ(read.results.cases.at(0).rows.at(0).total, 30);
  EXPECT_EQ(read.results.cases.at(0).curves.at(0)[0].topLoad, 101);

  // A path that cannot be opened gives a message naming it, and kNone because not one section was
  // begun.
  const PlotDataRead missing = kelda::core::readPlotDataFile("/nonexistent/job.kd8p", project);
  EXPECT_FALSE(missing.complete);
  EXPECT_EQ(missing.error, "Cannot open /nonexistent/job.kd8p");
  EXPECT_EQ(missing.reached, PlotSection::kNone);
}

}  // namespace
