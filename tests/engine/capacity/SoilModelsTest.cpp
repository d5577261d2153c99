#include <gtest/gtest.h>

#include <cmath>

#include "capacity/Cohesionless.h"
#include "capacity/Cohesive.h"
#include "capacity/StrongRock.h"
#include "engine/capacity/NoteText.h"

namespace kelda {
namespace {

// One layer from 0 to 40 ft of 120 lb/cu ft, dry, under a 3 ft straight shaft.
class OneLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    layer.top = 0.0;
    layer.bottom = 40.0;
    layer.unitWeight = {120.0, 120.0};
    state.shaft.stemDiameter = 3.0;
    state.shaft.baseDiameter = 3.0;
    state.shaft.baseArea = kPi / 4.0 * 9.0;
    state.shaft.minDiameter = 3.0;
    state.shaft.waterTableDepth = 100.0;
    state.notes = &notes;
  }
  void finish() {
    layers = {layer};
    stress = StressTable(layers, 100.0);
    state.layers = &layers;
    state.stress = &stress;
  }
  DepthStep stepAt(double z) {
    DepthStep s;
    s.layer = &layers[0];
    s.depth = z;
    s.position = z;
    s.fraction = z / 40.0;
    s.effectiveStress = stress.at(z);
    s.shaftLength = z;
    return s;
  }
  SoilLayer layer;
  std::vector<SoilLayer> layers;
  StressTable stress{{}, 0.0};
  CapacityState state;
  std::vector<Note> notes;
  NoteText report{notes, kToReport}, runtime{notes, kToRuntime}, rock{notes, kToRockMessages};
};

TEST(CohesionlessBase, BlowCountOrFrictionAngle) {
  struct Case {
    double n, phi, unitBase;
  } cases[] = {{60, 0, 30.0}, {40, 0, 24.0},  {55, 0, 30.0}, {49, 0, 29.4},
               {0, 38, 21.6}, {0, 33, 8.001}, {0, 45, 30.0}, {0, 30, -1.0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(cohesionlessUnitBase(c.n, c.phi), c.unitBase, 1e-9) << c.n << " " << c.phi;
  }
}

TEST(CohesionlessBase, WideAndShallowBaseReductions) {
  const double area = kPi / 4.0 * 36.0;
  // A 6 ft base at 30 ft: 50 / 72 for the width and 30 / 60 for the depth.
  EXPECT_NEAR(cohesionlessBase(40, 0, area, 6.0, 30.0, true), 24.0 * area * 50.0 / 72.0 * 0.5,
              1e-9);
  EXPECT_NEAR(cohesionlessBase(40, 0, area, 6.0, 30.0, false), 24.0 * area, 1e-9);
  // 4 ft base at 50 ft: neither reduction.
  EXPECT_NEAR(cohesionlessBase(40, 0, 12.568, 4.0, 50.0, true), 24.0 * 12.568, 1e-9);
}

TEST(SideCoefficient, FromTheEndsGiven) {
  EXPECT_DOUBLE_EQ(workingCoefficient({0.4, 0.8}, 0.5, 9.0), 0.6);
  EXPECT_DOUBLE_EQ(workingCoefficient({0.4, 0.0}, 0.5, 9.0), 0.4);
  EXPECT_DOUBLE_EQ(workingCoefficient({0.0, 0.8}, 0.25, 9.0), 0.8);
  EXPECT_DOUBLE_EQ(workingCoefficient({0.0, 0.0}, 0.5, 9.0), 9.0);
}

TEST_F(OneLayer, SandSideFrictionByMethod) {
  layer.code = kSand;
  layer.interfaceAngle = {30.0, 30.0};
  layer.frictionAngle = {35.0, 35.0};
  layer.blowCount = {10.0, 10.0};
  layer.methodParameter = {0.5, 0.5};
  finish();
  SandModel sand(state);
  // Ko: 0.5 x 1200 x tan(30 / 57.29) / 2000.
  layers[0].sandMethod = kKoMethod;
  EXPECT_NEAR(sand.unitSideResistance(stepAt(10.0)), 0.1732262, 1e-7);
  // Kulhawy-Chen with m 0.5: sigma'p = 994.379 x sqrt(10) = 3144.50, OCR 2.62042,
  // K = (1 - sin 35) x OCR^sin 35 = 0.740932 (below tan^2(62.5) = 3.69),
  // f = 0.740932 x 1200 x tan(30 / 57.29) / 2000 = 0.256698.
  layers[0].sandMethod = kKulhawyChenMethod;
  EXPECT_NEAR(sand.unitSideResistance(stepAt(10.0)), 0.740932 * 1200 * 0.5774207 / 2000, 1e-6);
  // Beta given 0.5: 0.5 x (1200 - 60) / 2000.
  layers[0].sandMethod = kBetaMethod;
  EXPECT_NEAR(sand.unitSideResistance(stepAt(10.0)), 0.285, 1e-12);
  // Beta supplied at 16 ft with N 10: 0.64 x (1920 - 60) / 2000.
  layers[0].methodParameter = {0.0, 0.0};
  EXPECT_NEAR(sand.unitSideResistance(stepAt(16.0)), 0.64 * 1860 / 2000, 1e-12);
  EXPECT_TRUE(runtime.str().empty());
}

TEST_F(OneLayer, KulhawyChenEstimatesAMissingFrictionAngleAtTheStep) {
  layer.code = kSand;
  layer.sandMethod = kKulhawyChenMethod;
  layer.interfaceAngle = {30.0, 30.0};
  layer.blowCount = {20.0, 20.0};
  layer.methodParameter = {0.5, 0.5};
  finish();
  SandModel sand(state);
  // At 10 ft sigma'v = 1200 lb/sq ft, p = 8.333 lb/sq in, N 20:
  // phi = 45 - 8.333 x (45 - 36) / 20 = 41.25 degrees, estimated at the step.
  // OCR = 994.37897 x 20^0.5 / 1200 = 3.705832; K = (1 - sin phi) x OCR^sin phi
  // = 0.807919 (below tan^2(45 + phi / 2) = 4.87). The interface angle stays
  // 30 degrees: f = 0.807919 x 1200 x tan(30 / 57.29) / 2000 = 0.279905
  // (0.425178 if the estimate replaced it).
  EXPECT_NEAR(SandModel::frictionAngle(stepAt(10.0)), 41.25, 1e-9);
  EXPECT_NEAR(sand.unitSideResistance(stepAt(10.0)), 0.279905, 1e-6);
}

TEST_F(OneLayer, SandUpliftAndCap) {
  layer.code = kSand;
  layer.interfaceAngle = {30.0, 30.0};
  layer.blowCount = {10.0, 10.0};
  layer.methodParameter = {0.5, 0.5};
  state.shaft.uplift = true;
  state.shaft.upliftFactor = 0.7;
  state.shaft.bellRatio = 2.0;
  finish();
  SandModel sand(state);
  EXPECT_NEAR(sand.unitSideResistance(stepAt(10.0)), 0.1732262 * 0.7 * 2.0, 1e-7);
  // Beta of a belled shaft in uplift takes RCYCL only; and at most 2.1 tons/sq ft.
  layers[0].sandMethod = kBetaMethod;
  EXPECT_NEAR(sand.unitSideResistance(stepAt(10.0)), 0.285 * 0.7, 1e-12);
  layers[0].methodParameter = {50.0, 50.0};
  layers[0].beta = {50.0, 50.0};
  EXPECT_DOUBLE_EQ(sand.unitSideResistance(stepAt(10.0)), 2.1);
  // Gravel has no such cap; gravelly sand has.
  layers[0].code = kGravel;
  EXPECT_NEAR(GravelModel(state, true).unitSideResistance(stepAt(10.0)), 50 * 1140 * 0.7 / 2000,
              1e-9);
  EXPECT_DOUBLE_EQ(GravelModel(state, false).unitSideResistance(stepAt(10.0)), 2.1);
}

TEST_F(OneLayer, SandWithoutBlowCountOrFrictionAngleIsAnError) {
  layer.code = kSand;
  finish();
  SandModel sand(state);
  sand.unitSideResistance(stepAt(5.0));
  EXPECT_NE(runtime.str().find("\n\n*********************ERROR**********************\n"
                               "PLEASE INPUT EITHER THE N-VALUE FROM STANDARD PENETRATION TESTS\n"
                               "OR THE INTERNAL FRICTION ANGLE FOR SAND LAYERS\n\n\n"),
            std::string::npos);
  // No friction angle and no blow count: practically no base.
  EXPECT_LT(sand.baseResistance(stepAt(5.0)), 1e-5);
}

TEST(Clay, LargeBaseReduction) {
  // A base of 6 ft is not reduced; one of 8 ft at 40 ft with cu 1 ton/sq ft:
  // a = 0.015 (capped), b = 0.45 sqrt(2) = 0.636396, Fr = 2.5 / (1.44 + 1.59099).
  EXPECT_DOUBLE_EQ(largeBaseReduction(1.0, 40.0, 6.0), 1.0);
  EXPECT_NEAR(largeBaseReduction(1.0, 40.0, 8.0), 2.5 / (1.44 + 2.5 * 0.6363961), 1e-6);
  // A negative strength (no soil) takes the lower bound b = 0.5, not the root
  // of a negative number: Fr = 2.5 / (1.44 + 1.25).
  EXPECT_NEAR(largeBaseReduction(-1.0, 40.0, 8.0), 2.5 / 2.69, 1e-12);
}

TEST_F(OneLayer, ClayFromBlowCountWarnsAndUsesTwoHundredN) {
  layer.code = kClay;
  layer.blowCount = {10.0, 10.0};
  layer.workingAlpha = {0.5, 0.5};
  layer.Nc = {9.0, 9.0};
  finish();
  CohesiveModel clay(state, false);
  EXPECT_NEAR(clay.unitSideResistance(stepAt(10.0)), 0.5 * 1.0, 1e-12);
  EXPECT_NE(report.str().find("\n\n*********************WARNING**********************\n"
                              "THE PREDICTED LOAD TRANSFER IN CLAY BASED ON THE N-VALUE\n"),
            std::string::npos);
  // Base: cu = N / 10 = 1 ton/sq ft, q = 9, times the base area.
  EXPECT_NEAR(clay.baseResistance(stepAt(10.0)), 9.0 * kPi / 4.0 * 9.0, 1e-9);
  // Clay-shale from N: 2000 / 53 x N, no warning.
  const std::string before = report.str();
  CohesiveModel shale(state, true);
  EXPECT_NEAR(shale.unitSideResistance(stepAt(10.0)), 0.5 * 2000.0 / 53.0 * 10.0 / 2000.0, 1e-12);
  EXPECT_EQ(report.str(), before);
}

TEST_F(OneLayer, ClayBaseCapAndEstimatedAlpha) {
  layer.code = kClay;
  layer.shearStrength = {10000.0, 10000.0};  // 5 tons/sq ft
  layer.Nc = {9.0, 9.0};
  layer.workingAlpha = {0.4, 0.1};  // estimates: bounded below by 0.25
  layer.alphaSupplied = true;
  finish();
  // q = 45 tons/sq ft: clay takes 40, clay-shale 45.
  EXPECT_NEAR(CohesiveModel(state, false).baseResistance(stepAt(20.0)), 40.0 * state.shaft.baseArea,
              1e-9);
  EXPECT_NEAR(CohesiveModel(state, true).baseResistance(stepAt(20.0)), 45.0 * state.shaft.baseArea,
              1e-9);
  // alpha 0.25 at mid-layer, 0.25 (bounded) near the bottom.
  EXPECT_NEAR(CohesiveModel(state, false).unitSideResistance(stepAt(20.0)), 0.25 * 5.0, 1e-12);
  EXPECT_NEAR(CohesiveModel(state, false).unitSideResistance(stepAt(10.0)), 0.325 * 5.0, 1e-12);
  EXPECT_NEAR(CohesiveModel(state, false).unitSideResistance(stepAt(36.0)), 0.25 * 5.0, 1e-12);
  // Uplift of a belled shaft: cu x RCYCL x RATIO.
  state.shaft.uplift = true;
  state.shaft.upliftFactor = 0.5;
  state.shaft.bellRatio = 2.0;
  EXPECT_NEAR(CohesiveModel(state, false).unitSideResistance(stepAt(10.0)), 0.325 * 5.0, 1e-12);
}

TEST_F(OneLayer, ClayBearingFactorFallsBackWhenMissing) {
  layer.code = kClay;
  layer.shearStrength = {2500.0, 2500.0};
  layer.Nc = {9.0, 0.0};
  finish();
  CohesiveModel clay(state, false);
  // At the bottom Nc interpolates to 0: with a sand layer elsewhere the rule by
  // cu and L / Db holds (40 / 3 > 3: Nc 9); otherwise the previous step's Nc.
  state.profileLacksNc = true;
  EXPECT_NEAR(clay.baseResistance(stepAt(40.0)), 9.0 * 1.25 * state.shaft.baseArea, 1e-9);
  state.profileLacksNc = false;
  clay.baseResistance(stepAt(20.0));  // Nc 4.5
  EXPECT_NEAR(clay.baseResistance(stepAt(40.0)), 4.5 * 1.25 * state.shaft.baseArea, 1e-9);
}

TEST(StrongRock, UnitSideAndRockMassFactor) {
  EXPECT_NEAR(strongRockUnitSide(28800.0), 2.16, 1e-12);
  EXPECT_NEAR(strongRockUnitSide(4000.0 * 144.0), 2.5 * std::sqrt(4000.0) * 144.0 / 2000.0, 1e-12);
  EXPECT_NEAR(strongRockUnitSide(4000.0 * 144.0), 11.384, 1e-3);
  EXPECT_NEAR(rockMassFactor(1.0, 0.0, 3.0), 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(rockMassFactor(1.0, 0.01, 3.0), (3.0 + 1.0 / 3.0) / (10.0 * 2.0), 1e-12);
  // A negative joint thickness counts as closed joints.
  EXPECT_NEAR(rockMassFactor(1.0, -0.01, 3.0), 1.0 / 3.0, 1e-12);
  // No spacing: a continuous rock mass.
  EXPECT_NEAR(rockMassFactor(0.0, 0.5, 3.0), 0.3, 1e-12);
}

TEST_F(OneLayer, StrongRockSideOrEndBearing) {
  layer.code = kStrongRock;
  layer.concreteStrength = {4000.0 * 144, 4000.0 * 144};
  layer.discontinuitySpacing = {1.0, 1.0};
  layer.socketDiameter = {2.0, 2.0};
  state.shaft.socketRatio = 1.5;  // socket 3 ft
  layer.rockStrength = {2000.0 * 144, 2000.0 * 144};
  finish();
  StrongRockModel rock4(state, true);
  // 2000 lb/sq in in compression: base only, 3 x qu x Ksp over the socket.
  EXPECT_DOUBLE_EQ(rock4.unitSideResistance(stepAt(20.0)), 0.0);
  EXPECT_NEAR(rock4.baseResistance(stepAt(20.0)), 144.0 * 2.3562 * 9.0 / 3.0, 1e-9);
  EXPECT_NEAR(state.shaft.baseArea, 0.7854 * 9.0, 1e-12);
  EXPECT_DOUBLE_EQ(state.strongRockSocket, 3.0);
  EXPECT_FALSE(state.weakCode4RockMet);
  EXPECT_NEAR(rock4.perimeter(stepAt(20.0)), kPi * 3.0, 1e-12);
  // 800 lb/sq in: side only.
  layers[0].rockStrength = {800.0 * 144, 800.0 * 144};
  EXPECT_NEAR(rock4.unitSideResistance(stepAt(20.0)), 2.5 * std::sqrt(800.0) * 144 / 2000, 1e-12);
  EXPECT_DOUBLE_EQ(rock4.baseResistance(stepAt(20.0)), 0.0);
  EXPECT_TRUE(state.weakCode4RockMet);
  // Code 7 carries both.
  StrongRockModel rock7(state, false);
  EXPECT_GT(rock7.baseResistance(stepAt(20.0)), 0.0);
  EXPECT_GT(rock7.unitSideResistance(stepAt(20.0)), 0.0);
  // No socket diameter on a shaft of no diameter: no area, no base (not 0 x inf).
  layers[0].socketDiameter = {0.0, 0.0};
  state.shaft.stemDiameter = 0.0;
  EXPECT_EQ(rock7.baseResistance(stepAt(20.0)), 0.0);
  EXPECT_EQ(state.shaft.baseArea, 0.0);
}

}  // namespace
}  // namespace kelda
