/*
 * Checks the depth-profile lookups of the settlement code. Layer profiles interpolate within a
 * layer and reach a little past both ends. Fine profiles start from zero. Lookups that reuse a
 * cursor must match full searches. The tip check has no tolerance, and the range warnings must
 * match their exact text.
 */
#include <gtest/gtest.h>

#include "settlement/StrengthProfile.h"

namespace kelda::settlement {
namespace {

// Two layers: 0-120 in (2 to 4 psi) and 120-240 in (6 to 10 psi).
const std::vector<ProfilePoint> kLayers = {{0, 2}, {120, 4}, {120, 6}, {240, 10}};

TEST(LayerProfile, BoundaryTakesTheLayerBelowAndEndsHaveTolerance) {
  EXPECT_DOUBLE_EQ(*layerProfileValue(kLayers, 60.0), 3.0);
  EXPECT_DOUBLE_EQ(*layerProfileValue(kLayers, 120.0), 6.0);
  // 240.0625 in lies past the last point and is extrapolated along the last segment's slope of
  // 4/120 psi per inch; 240.125 in lies beyond the tolerance and gives no value.
  EXPECT_DOUBLE_EQ(*layerProfileValue(kLayers, 240.0625), 10.0 + 0.0625 * 4.0 / 120.0);
  EXPECT_FALSE(layerProfileValue(kLayers, 240.125).has_value());
  EXPECT_DOUBLE_EQ(*layerProfileValue(kLayers, -12.0), 2.0 - 12.0 * 2.0 / 120.0);
}

// 60 in falls on the line from (0, 0) to (120, 6), giving 3; 138 in lies midway between 7 and 9,
// giving 8.
TEST(FineProfile, StartsFromZeroAndHoldsItsLastValue) {
  const std::vector<ProfilePoint> fine = {{120, 6}, {132, 7}, {144, 9}};
  EXPECT_DOUBLE_EQ(fineProfileValue(fine, 60.0), 3.0);
  EXPECT_DOUBLE_EQ(fineProfileValue(fine, 138.0), 8.0);
  EXPECT_DOUBLE_EQ(fineProfileValue(fine, 144.0), 9.0);
  EXPECT_DOUBLE_EQ(fineProfileValue(fine, 500.0), 9.0);
}

TEST(ProfileCursor, LookUpsFromTheLastIntervalGiveTheValuesOfAFullSearch) {
  // Depths up and down, on points, between them and beyond both ends; an
  // ascending profile with repeated depths and one that goes back up.
  const double depths[] = {0.0,   60.0, 120.0, 119.99, 130.0, 240.0, 240.05, 90.0,
                           300.0, -5.0, 120.0, 240.0,  1e9,   -1e9,  200.0};
  const std::vector<ProfilePoint> backUp = {{0, 2}, {120, 4}, {100, 6}, {240, 10}};
  for (const std::vector<ProfilePoint>* profile : {&kLayers, &backUp}) {
    // Each cursor is told whether its profile's depths ascend, so the back-up profile's cursor
    // cannot assume sorted depths.
    ProfileCursor layerCursor{depthsAscending(*profile)}, fineCursor{depthsAscending(*profile)};
    for (double x : depths) {
      EXPECT_EQ(layerProfileValue(*profile, x, layerCursor), layerProfileValue(*profile, x)) << x;
      EXPECT_EQ(fineProfileValue(*profile, x, fineCursor), fineProfileValue(*profile, x)) << x;
    }
  }
  EXPECT_TRUE(depthsAscending(kLayers));
  EXPECT_FALSE(depthsAscending(backUp));
}

TEST(TipCheck, NoToleranceBelowTheLastLayer) {
  EXPECT_FALSE(tipBeyondLayerProfile(kLayers, 240.0));
  // Unlike layerProfileValue, which still accepts 240.0625 in, 240.01 in already counts as beyond.
  EXPECT_TRUE(tipBeyondLayerProfile(kLayers, 240.01));
}

// The side warning prints three significant digits, the tip warning two.
TEST(RangeWarnings, TextAndFields) {
  EXPECT_EQ(sideRangeWarning(250.0),
            "\n                             **** WARNING ****\n"
            "     THE VALUE OF X = 0.250E+03 IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE 1\n");
  EXPECT_EQ(tipRangeWarning(250.0),
            "\n                             **** WARNING ****\n"
            "     THE VALUE OF X = 0.25E+03 IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE\n");
}

}  // namespace
}  // namespace kelda::settlement
