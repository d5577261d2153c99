/*
 * Checks the curve builders against fixed numbers. tipMovementSteps gives a diameter-scaled table
 * of tip movements. buildSideCurve fills a shaft-side curve from the soil code, diameter and fMax,
 * and curveValue reads it. buildBaseCurve and baseLoad do the same for the base.
 */
#include <gtest/gtest.h>

#include "settlement/Curves.h"

namespace kelda::settlement {
namespace {

TEST(TipMovementSteps, LargeStepsFollowTheDiameterWithTheirFloors) {
  const auto d60 = tipMovementSteps(60.0);
  // For D = 60 the last two steps are 0.025 D = 1.5 and 0.05 D = 3.0.
  EXPECT_DOUBLE_EQ(d60[3], 0.005);
  EXPECT_DOUBLE_EQ(d60[11], 0.5);
  EXPECT_DOUBLE_EQ(d60[12], 0.6);
  EXPECT_DOUBLE_EQ(d60[13], 1.5);
  EXPECT_DOUBLE_EQ(d60[14], 3.0);
  const auto d20 = tipMovementSteps(20.0);
  // For D = 20, steps 12 and 13 would be 0.2 and 0.5 by the same fractions; they stay at the
  // higher 0.625 and 0.78125, while step 14 still equals 0.05 D = 1.0.
  EXPECT_DOUBLE_EQ(d20[12], 0.625);
  EXPECT_DOUBLE_EQ(d20[13], 0.78125);
  EXPECT_DOUBLE_EQ(d20[14], 1.0);
}

TEST(SideCurves, FamilyFollowsTheSoilCode) {
  struct Case {
    int code;
    int line;
    int point;  // 0-based
    double zOverD;
    double tOverF;
  };
  const Case cases[] = {
      {2, kTrendLine, 9, 0.02, 0.835}, {3, kUpperLine, 5, 0.006, 1.02},
      {7, kTrendLine, 9, 0.02, 0.835}, {5, kLowerLine, 1, 0.001, 0.29},
      {1, kTrendLine, 9, 0.1, 0.95},   {1, kLowerLine, 4, 0.005, 0.74},
      {8, kTrendLine, 5, 0.008, 0.70}, {8, kUpperLine, 9, 0.1, 1.0},
      {9, kTrendLine, 9, 0.1, 0.999},  {9, kLowerLine, 1, 0.001, 0.06},
  };
  for (const Case& c : cases) {
    TzCurve curve;
    curve.soilCode = c.code;
    curve.fMax = 20.0;
    buildSideCurve(curve, 30.0, c.line);
    // Movements scale with the diameter and transfers with fMax: code 2 at point 9 gives z = 30 x
    // 0.02 = 0.6 and t = 20 x 0.835 = 16.7.
    EXPECT_DOUBLE_EQ(curve.z[c.point], 30.0 * c.zOverD) << "code " << c.code;
    EXPECT_DOUBLE_EQ(curve.t[c.point], 20.0 * c.tOverF) << "code " << c.code;
    EXPECT_EQ(curve.z[0], 0.0);
    EXPECT_EQ(curve.t[0], 0.0);
  }
}

TEST(SideCurves, LastTransferHeldBeyondTheLastPoint) {
  TzCurve clay;
  clay.soilCode = 2;
  clay.fMax = 10.0;
  buildSideCurve(clay, 24.0, kTrendLine);
  // 0.48 is 0.02 D for D = 24, where clay reaches 0.835 fMax = 8.35; the value at 5.0 shows the
  // plateau.
  EXPECT_DOUBLE_EQ(curveValue(clay, 0.48), 8.35);
  EXPECT_DOUBLE_EQ(curveValue(clay, 5.0), 8.35);
  // Between 0.003 D (0.90) and 0.005 D (0.925).
  EXPECT_NEAR(curveValue(clay, 0.1), 10.0 * (0.90 + 0.025 * 0.028 / 0.048), 1e-12);
  EXPECT_EQ(curveValue(clay, 0.0), 0.0);
}

TEST(BaseCurves, SandTipsRisePastTheUltimateLoadClayTipsLevelOff) {
  struct Case {
    int code;
    int line;
    double ratio;
  };
  const Case cases[] = {{1, kTrendLine, 1.46},  {1, kUpperLine, 1.61}, {1, kLowerLine, 1.32},
                        {8, kTrendLine, 1.46},  {9, kLowerLine, 1.32}, {2, kTrendLine, 0.991},
                        {3, kUpperLine, 0.992}, {7, kLowerLine, 0.99}};
  for (const Case& c : cases) {
    const QwCurve base = buildBaseCurve(c.code, 1000.0, 36.0, 36.0, c.line);
    // Point 9 lies at 0.1 D = 3.6 in; sand codes 1, 8 and 9 end above the ultimate load, clay
    // codes 2, 3 and 7 just below it.
    EXPECT_DOUBLE_EQ(base.w[9], 3.6) << c.code;
    EXPECT_DOUBLE_EQ(base.q[9], 1000.0 * c.ratio) << c.code;
  }
  // A bell scales the movements with the base diameter.
  EXPECT_DOUBLE_EQ(buildBaseCurve(2, 1000.0, 72.0, 36.0, kTrendLine).w[1], 0.36);
}

TEST(BaseCurves, LoadInterpolatedAndHeldBeyondTheLastPoint) {
  const QwCurve base = buildBaseCurve(2, 100000.0, 24.0, 24.0, kTrendLine);
  // Below 0.005 D = 0.12 in the load rises linearly from zero to 0.395 of the ultimate.
  EXPECT_NEAR(baseLoad(base, 0.1), 100000.0 * 0.395 * 0.1 / 0.12, 1e-9);
  EXPECT_DOUBLE_EQ(baseLoad(base, 1.2), 97000.0);
  EXPECT_DOUBLE_EQ(baseLoad(base, 10.0), 99100.0);
}

}  // namespace
}  // namespace kelda::settlement
