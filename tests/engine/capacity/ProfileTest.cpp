#include <gtest/gtest.h>

#include "capacity/Profile.h"

namespace kelda {
namespace {

SoilLayer layer(double top, double bottom, double gammaTop, double gammaBottom) {
  SoilLayer l;
  l.top = top;
  l.bottom = bottom;
  l.unitWeight = {gammaTop, gammaBottom};
  return l;
}

TEST(StressTable, MiddleOfSliceTakesHalfTheBottomSlice) {
  const StressTable table({layer(0.0, 20.0, 110.0, 120.0)}, 10.0);
  // Above or at the water table half of 120; below it half of 57.6.
  EXPECT_NEAR(table.midSlice(10.0, 0), table.at(10.0) - 60.0, 1e-9);
  EXPECT_NEAR(table.midSlice(15.0, 0), table.at(15.0) - 28.8, 1e-9);
}

TEST(StressTable, ThinLayerAddsNoSlice) {
  // The second layer starts at 0.6 ft: its slices end at 1.6 and 2.6 ft.
  const StressTable table({layer(0.0, 0.6, 120.0, 120.0), layer(0.6, 3.0, 100.0, 100.0)}, 99.0);
  EXPECT_DOUBLE_EQ(table.at(2.6), 200.0);
  EXPECT_DOUBLE_EQ(table.at(2.1), 150.0);
}

}  // namespace
}  // namespace kelda
