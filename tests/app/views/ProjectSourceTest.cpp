// The views' reading of a project.
#include <gtest/gtest.h>

#include <QApplication>

#include "data/DataUnit.h"
#include "data/Table.h"
#include "graphs/GraphModel.h"
#include "views/ViewSource.h"

using namespace kelda::views;

// The application object is made only when none exists yet; argc and argv are static because
// QApplication needs them to stay valid for as long as it lives.
TEST(ProjectSource, ReadsShaftLayersAndWaterTable) {
  static int argc = 1;
  static char name[] = "views_test";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  TProjectTables tables;
  TProgramData project(tables);
  project.DSTART = 2;
  project.RATIO = 3;
  project.BELANGL = 45;
  project.TOPLENG = 4;
  project.BS = 1;
  project.WTD = 7;
  project.METHOD = 1;
  project.UseElevation = 1;
  project.ValElevation = 100;
  // The sand layer reads back as model 1 and the clay layer as model 2, each layer keeping its own
  // bottom depth.
  project.SoilLayers = {project.NewLayer(kelda::kSand), project.NewLayer(kelda::kClay)};
  project.SoilLayers[0].bottom = 10;
  project.SoilLayers[1].bottom = 25;

  // readProject maps DSTART to diameter, RATIO to bellRatio, BELANGL to bellAngle, TOPLENG to
  // topExclusion, BS to bottomExclusion and WTD to waterDepth, and copies the elevation settings.
  ShaftViewInput in = readProject(project);
  EXPECT_DOUBLE_EQ(in.diameter, 2);
  EXPECT_DOUBLE_EQ(in.bellRatio, 3);
  EXPECT_DOUBLE_EQ(in.bellAngle, 45);
  EXPECT_DOUBLE_EQ(in.topExclusion, 4);
  EXPECT_DOUBLE_EQ(in.bottomExclusion, 1);
  EXPECT_DOUBLE_EQ(in.waterDepth, 7);
  EXPECT_EQ(in.units, 1);
  EXPECT_EQ(in.useElevation, 1);
  EXPECT_DOUBLE_EQ(in.valElevation, 100);
  ASSERT_EQ(in.layers.size(), 2u);
  EXPECT_EQ(in.layers[0].model, 1);
  EXPECT_EQ(in.layers[1].model, 2);
  EXPECT_DOUBLE_EQ(in.layers[1].bottomDepth, 25);
  // Design-load mode before a run: the shaft reaches the profile bottom.
  EXPECT_DOUBLE_EQ(in.wallLength(), 25);
  // The fallback lives only in wallLength: the stored shaftLength keeps the project's zero.
  EXPECT_DOUBLE_EQ(in.shaftLength, 0);
}

TEST(ProjectSource, DesignLengthOfTheResultsIsTheLastDepthOfTheFirstCurve) {
  TGraphPlot graph;
  // An empty graph and a null graph both give 0, so no design length is taken from them.
  EXPECT_DOUBLE_EQ(designLengthFromGraph(&graph, 0, 0), 0);
  EXPECT_DOUBLE_EQ(designLengthFromGraph(nullptr, 0, 0), 0);
  graph.SetLineCount(2);
  graph.Lines(0).Points() = {{0, 0}, {10, 5}, {40, 23}};
  graph.Lines(1).Points() = {{0, 0}, {10, 50}};
  // Only the first line counts: its last ordinate, 23, is returned, and the second line's 50 is
  // ignored.
  EXPECT_DOUBLE_EQ(designLengthFromGraph(&graph, 0, 0), 23);
  // With elevations the ordinate is the elevation of the shaft bottom.
  graph.Lines(0).Points().back().y = 77;
  // With elevations switched on and the head at 100, a last ordinate of 77 gives 100 − 77 = 23.
  EXPECT_DOUBLE_EQ(designLengthFromGraph(&graph, 1, 100), 23);
}
