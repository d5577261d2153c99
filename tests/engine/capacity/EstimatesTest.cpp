/*
 * Checks the capacity estimates against hand-worked values: friction angle read from blow count
 * and overburden, the side coefficients beta and alpha with their bounds, the bearing factor Nc
 * with its cap and fallback rule, the effective-stress table built from layers and a water table,
 * and the rounding of layer depths. Each test calls one function with chosen inputs and compares
 * it with a value traced in the comments. The friction-angle cases run as one parameterised suite
 * over PhiCase rows. The functions take stress in lb/sq ft, so psi() converts the chart pressures
 * before each call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "Problem.h"
#include "capacity/Estimates.h"
#include "capacity/Profile.h"

namespace kelda {
namespace {

// Stress in lb/sq ft for a stress p in lb/sq in.
double psi(double p) {
  // There are 144 sq in in a sq ft, so 10 lb/sq in becomes 1440 lb/sq ft.
  return p * 144.0;
}

// One chart reading: a blow count, an overburden in lb/sq in, and the expected angle in degrees.
struct PhiCase {
  double n;
  double p;  // lb/sq in
  double phi;
};

// Lets gtest name a failing parameter by its blow count and pressure rather than by its raw bytes.
void PrintTo(const PhiCase& c, std::ostream* os) {
  *os << "N " << c.n << " at " << c.p << " psi";
}

class FrictionAngleTest : public testing::TestWithParam<PhiCase> {};

TEST_P(FrictionAngleTest, ReadsTheCharts) {
  const PhiCase& c = GetParam();
  EXPECT_NEAR(frictionAngleFromBlowCount(c.n, psi(c.p)), c.phi, 1e-9)
      << "N " << c.n << " p " << c.p;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrictionAngleTest,
    testing::Values(PhiCase{30, 30, 37.5},                            // 39 - 10 x (39 - 36) / 20
                    PhiCase{4, 0, 34}, PhiCase{3, 10, 33 - 0.5 * 3},  // C0(3) = 33; 33 - 10/20 x 3
                    PhiCase{10, 10, 38 - 10 * (38 - 32) / 20.0},      // between C0 and C20
                    PhiCase{20, 20, 36}, PhiCase{40, 0, 41 + 20 * 4 / 20.0}, PhiCase{60, 5, 45},
                    PhiCase{3, 30, 15}, PhiCase{8, 25, 31}, PhiCase{90, 30, 44 + 10 * 1 / 20.0},
                    PhiCase{95, 30, 45}, PhiCase{5, 50, 15}, PhiCase{72.5, 50, 42},
                    PhiCase{95, 50, 45}, PhiCase{12.5, 40, 31.5}));

TEST(Beta, SandEstimate) {
  EXPECT_NEAR(sandBeta(16.0, 10.0), (1.5 - 0.54) * 10.0 / 15.0, 1e-12);
  EXPECT_NEAR(sandBeta(16.0, 20.0), 0.96, 1e-12);
  EXPECT_DOUBLE_EQ(sandBeta(0.0, 0.0), 1.2);      // bounded above
  EXPECT_DOUBLE_EQ(sandBeta(100.0, 30.0), 0.25);  // 1.5 - 1.35 = 0.15, bounded below
}

TEST(Beta, GravellySandAndGravel) {
  // Ten metres in feet, about 32.81 ft, since these functions take depth in feet.
  const double tenMetres = 10.0 / 0.3048;
  EXPECT_NEAR(gravellySandBeta(tenMetres), 2.0 - 0.15 * std::pow(10.0, 0.75), 1e-12);
  EXPECT_NEAR(gravellySandBeta(tenMetres), 1.16, 0.005);
  EXPECT_NEAR(gravelBeta(tenMetres), 3.4 * std::exp(-0.85), 1e-12);
  EXPECT_NEAR(gravelBeta(tenMetres), 1.45, 0.005);
  EXPECT_DOUBLE_EQ(gravellySandBeta(0.0), 1.8);
  EXPECT_DOUBLE_EQ(gravelBeta(0.0), 3.0);
}

TEST(Alpha, FromShearStrength) {
  EXPECT_DOUBLE_EQ(estimatedAlpha(3175.2), 0.55);
  EXPECT_NEAR(estimatedAlpha(4233.6), 0.50, 1e-12);
  EXPECT_DOUBLE_EQ(estimatedAlpha(6350.4), 0.4);
  EXPECT_DOUBLE_EQ(boundedAlpha(0.1), 0.25);
  EXPECT_DOUBLE_EQ(boundedAlpha(1.5), 1.2);
}

TEST(Nc, EstimateAndCaps) {
  EXPECT_DOUBLE_EQ(estimatedNc(10.0, 3.0, kClay), 9.0);  // 6 x (1 + 0.2 x 10/3) = 10, capped
  EXPECT_DOUBLE_EQ(estimatedNc(10.0, 3.0, kClayShale), 7.0);
  EXPECT_NEAR(estimatedNc(3.0, 6.0, kClay), 6.6, 1e-12);
  EXPECT_DOUBLE_EQ(estimatedNc(0.0, 0.0, kClay), 9.0);
}

TEST(Nc, FallbackRule) {
  EXPECT_NEAR(fallbackNc(2500.0, 1.0), (1.0 + 1.0 / 6.0) * 2.0 / 3.0 * 9.0, 1e-12);
  EXPECT_NEAR(fallbackNc(2500.0, 1.0), 7.0, 1e-12);
  EXPECT_DOUBLE_EQ(fallbackNc(400.0, 3.0), 6.5);
  EXPECT_DOUBLE_EQ(fallbackNc(750.0, 4.0), 7.25);
  EXPECT_DOUBLE_EQ(fallbackNc(1500.0, 3.0), 8.5);
}

SoilLayer layer(double top, double bottom, double gammaTop, double gammaBottom) {
  SoilLayer l;
  l.code = kSand;
  l.top = top;
  l.bottom = bottom;
  l.unitWeight = {gammaTop, gammaBottom};
  return l;
}

TEST(StressTable, WaterTableAndDepthBeyondProfile) {
  StressTable table({layer(0, 20, 120, 120)}, 10.0);
  EXPECT_NEAR(table.at(10.0), 1200.0, 1e-9);
  // Below the 10 ft water table each foot adds 120 - 62.4 = 57.6 lb/sq ft, so 15 ft gives 1200 +
  // 288 = 1488.
  EXPECT_NEAR(table.at(15.0), 1200.0 + 5 * 57.6, 1e-9);
  EXPECT_NEAR(table.at(0.5), 60.0, 1e-9);  // line through the first two entries
  // A depth below the 20 ft profile reads as zero stress.
  EXPECT_DOUBLE_EQ(table.at(20.5), 0.0);
}

TEST(StressTable, UnitWeightGrowsThroughTheLayer) {
  StressTable table({layer(0, 10, 100, 120)}, 50.0);
  // 102 + 104 + ... + 120
  EXPECT_NEAR(table.at(10.0), 1110.0, 1e-9);
  // At 2 ft only the first two one-foot slices count: 102 + 104 = 206.
  EXPECT_NEAR(table.at(2.0), 206.0, 1e-9);
  EXPECT_DOUBLE_EQ(table.lastSliceUnitWeight(0), 120.0);
}

TEST(StressTable, TooShallowProfileHasNoStress) {
  StressTable table({layer(0, 1.5, 120, 120)}, 50.0);
  // A 1.5 ft layer yields no stress even at 1 ft, and an empty profile yields none at any depth.
  EXPECT_DOUBLE_EQ(table.at(1.0), 0.0);
  StressTable empty({}, 0.0);
  EXPECT_DOUBLE_EQ(empty.at(3.0), 0.0);
}

TEST(Profile, RoundsBottomsBelowTheTopPortion) {
  Problem p;
  p.TOPLENG = 2.0;
  p.BS = -1.5;
  p.layers = {layer(0, 1.6, 100, 100), layer(1.6, 12.5, 100, 100), layer(12.5, 20.4, 100, 100)};
  // Bottoms deeper than TOPLENG go to whole feet (12.5 to 13, 20.4 to 20), each top follows the
  // bottom above, and BS goes from -1.5 to -2.
  roundLayerDepths(p);
  EXPECT_DOUBLE_EQ(p.layers[0].bottom, 1.6);  // not deeper than TOPLENG
  EXPECT_DOUBLE_EQ(p.layers[1].top, 1.6);
  EXPECT_DOUBLE_EQ(p.layers[1].bottom, 13.0);
  EXPECT_DOUBLE_EQ(p.layers[2].top, 13.0);
  EXPECT_DOUBLE_EQ(p.layers[2].bottom, 20.0);
  EXPECT_DOUBLE_EQ(p.BS, -2.0);
}

}  // namespace
}  // namespace kelda
