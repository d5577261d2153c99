// The views' reading of a project.
#include <gtest/gtest.h>

#include <QApplication>

#include "data/DataUnit.h"
#include "data/Table.h"
#include "views/PileSide.h"
#include "views/ViewSource.h"

using namespace kelda::views;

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
  TGridTable* d = tables.D;
  d->SetRowCount(2);
  d->SetFloatValue(kBottomDepth, 0, 10);
  d->SetIntValue(kSoilType, 1, 2);
  d->SetFloatValue(kBottomDepth, 1, 25);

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
  // Design-load mode: the 3D shaft reaches the profile bottom.
  EXPECT_DOUBLE_EQ(in.wallLength(), 25);

  // The elevation view fills a zero shaft length with the profile depth.
  ElevationLayout layout;
  EXPECT_TRUE(layout.build(in));
  EXPECT_DOUBLE_EQ(in.shaftLength, 25);
}
