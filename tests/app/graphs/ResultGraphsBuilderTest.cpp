// The result graphs built from the results record: an SI project in LRFD
// read from the plot data file the engine writes shows the captions and curve
// names the graphs have always shown, and the graphs built from the engine's
// own record show the same values to the file's precision.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <fstream>

#include "TestApp.h"
#include "main/PlotResults.h"

namespace {

// The example as the main window hands it to the loader.
kelda::core::ProjectFile ProjectOf(const kelda::Project& p) {
  kelda::core::ProjectFile file;
  file.project = p;
  return file;
}

std::vector<QString> Names(const TGraphPlot& g) {
  std::vector<QString> names;
  for (int i = 0; i < g.LineCount(); ++i) names.push_back(g.Lines(i).LineName());
  return names;
}

struct SiRun {
  kelda::Project project =
      kelda::readProject(std::string(KELDA_SOURCE_DIR) + "/examples/si-sand-lrfd.kd8d");
  kelda::Results engine = kelda::analyse(project);
  QTemporaryDir dir;
  QString plotFile = dir.filePath("si-sand-lrfd.kd8p");
  SiRun() { kelda::writePlotData(engine, plotFile.toStdString()); }
};

}  // namespace

TEST(ResultGraphsBuilder, SiLrfdRunShowsItsCaptionsAndCurveNames) {
  TestApp();
  SiRun run;
  TResultGraphs g;
  TPlotReadResult r;
  ASSERT_TRUE(ReadPlotData(g, run.plotFile, ProjectOf(run.project), r)) << r.error.toStdString();
  EXPECT_TRUE(r.showtzcurves);
  EXPECT_TRUE(r.showloadcurves);
  EXPECT_EQ(r.ID2, 3);

  const std::vector<QString> byDiameter = {"Dia=0.9 m", "Dia=1.052 m", "Dia=1.204 m"};
  for (TGraphPlot* graph : {&g.pltSkin, &g.FSpltTotal, &g.pltAxial, &g.pltLower})
    EXPECT_EQ(Names(*graph), byDiameter) << graph->Caption.toStdString();
  EXPECT_EQ(g.pltSkin.Count(), 46);
  EXPECT_EQ(g.FSpltSkin.XCaption, "LRFD Side Resistance ");
  EXPECT_EQ(g.FSpltTip.XCaption, "LRFD Tip Resistance ");
  EXPECT_EQ(g.pltCombineD.XCaption, "LRFD Resistance ");
  EXPECT_EQ(g.pltSkin.YCaption, "Depth");
  EXPECT_EQ(Names(g.pltQw), (std::vector<QString>{"Dia=0.9 m", "Dia=1.05 m", "Dia=1.2 m"}));
  EXPECT_EQ(Names(g.pltTz),
            (std::vector<QString>{"H=0 m", "H=1.98 m", "H=3.96 m", "H=5.94 m", "H=7.92 m",
                                  "H=8.23 m", "H=12.19 m", "H=16.46 m", "H=20.73 m", "H=24.99 m"}));
  EXPECT_EQ(Names(g.pltLoad),
            (std::vector<QString>{"P = 0.229 kN", "P = 1.15 kN", "P = 2.29 kN", "P = 115 kN",
                                  "P = 173 kN", "P = 230 kN", "P = 576 kN", "P = 991 kN",
                                  "P = 1290 kN", "P = 1490 kN", "P = 2370 kN", "P = 3190 kN",
                                  "P = 3450 kN", "P = 3770 kN", "P = 4280 kN"}));
  EXPECT_EQ(g.pltLoad.Count(), 44);
  EXPECT_EQ(g.pltSkin.LayerLines(0).LineName(), " SAND ");
  EXPECT_EQ(g.pltSkin.LayerLines(1).LineName(), " GW ");
}

TEST(ResultGraphsBuilder, EngineRecordShowsAsItsPlotDataFile) {
  TestApp();
  SiRun run;
  const kelda::core::ProjectFile s = ProjectOf(run.project);
  TResultGraphs fromFile;
  TPlotReadResult r;
  ASSERT_TRUE(ReadPlotData(fromFile, run.plotFile, s, r)) << r.error.toStdString();

  // The engine's own record, with what the reading found of the file.
  kelda::core::PlotDataRead record = fromFile.Results;
  record.results = run.engine;
  record.results.project = run.project;
  TResultGraphs fromRecord;
  ASSERT_TRUE(BuildResultGraphs(fromRecord, record));

  const std::vector<TGraphPlot*> a = fromFile.All(), b = fromRecord.All();
  for (size_t k = 0; k < a.size(); ++k) {
    SCOPED_TRACE(a[k]->Caption.toStdString());
    EXPECT_EQ(a[k]->XCaption, b[k]->XCaption);
    ASSERT_EQ(a[k]->LineCount(), b[k]->LineCount());
    for (int i = 0; i < a[k]->LineCount(); ++i) {
      ASSERT_EQ(a[k]->Lines(i).Count(), b[k]->Lines(i).Count());
      for (int j = 0; j < a[k]->Lines(i).Count(); ++j) {
        const TFloatPoint& p = a[k]->Data(i, j);
        const TFloatPoint& q = b[k]->Data(i, j);
        EXPECT_NEAR(double(p.x), double(q.x), 5.1e-3 * std::fabs(double(q.x)) + 1e-9);
        EXPECT_NEAR(double(p.y), double(q.y), 5.1e-3 * std::fabs(double(q.y)) + 1e-9);
      }
    }
  }
}
