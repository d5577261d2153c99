#include <gtest/gtest.h>

#include <cmath>

#include "capacity/IntermediateRock.h"
#include "engine/capacity/NoteText.h"

namespace kelda {
namespace {

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(WeakRockTables, InterpolatedAndHeldAtTheirEnds) {
  EXPECT_DOUBLE_EQ(concretePressureFactor(0.0, 3.0), 1.0);
  EXPECT_DOUBLE_EQ(concretePressureFactor(40.0, 3.0), 0.35);  // slump below 5, last row
  EXPECT_DOUBLE_EQ(concretePressureFactor(39.37, 9.5), 0.9);
  EXPECT_NEAR(concretePressureFactor(6.56, 5.0), 0.76, 1e-12);
  EXPECT_NEAR(weakRockAlpha(20830.0, 0.5), 0.145, 1e-12);
  EXPECT_NEAR(weakRockAlpha(31245.0, 2.5), (0.235 + 0.3 + 0.16 + 0.208) / 4.0, 1e-12);
  EXPECT_NEAR(weakRockN(24.0, 5000.0), 0.075, 1e-12);  // the 3000 column holds beyond it
  EXPECT_NEAR(weakRockN(1.0, 100.0), 0.5, 1e-12);
  EXPECT_NEAR(massModulusRatio(60.0, 1), 0.425, 1e-12);
  EXPECT_NEAR(massModulusRatio(60.0, 4), 0.2, 1e-12);
  EXPECT_NEAR(massModulusRatio(120.0, 3), 0.6, 1e-12);
  EXPECT_NEAR(modulusReduction(0.01), 0.3, 1e-12);
  EXPECT_NEAR(modulusReduction(0.425), 0.7625, 1e-12);
  EXPECT_NEAR(modulusReduction(2.0), 1.0, 1e-12);
}

// Sand 0-10 ft over weak rock (code 6) 10-30 ft, 3 ft socket.
class WeakRockSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layers.resize(2);
    layers[0].code = kSand;
    layers[0].bottom = 10.0;
    layers[0].unitWeight = {120.0, 120.0};
    SoilLayer& weak = layers[1];
    weak.code = kWeakRock;
    weak.top = 10.0;
    weak.bottom = 30.0;
    weak.unitWeight = {125.0, 125.0};
    weak.interfaceCondition = {1, 1};
    weak.rockStrength = {40000.0, 40000.0};
    weak.slump = {6.0, 6.0};
    weak.interfaceAngle = {30.0, 30.0};
    weak.socketDiameter = {3.0, 3.0};
    weak.rockModulus = {500000.0, 500000.0};
    weak.RQD = {60.0, 60.0};
    step.layers = &layers;
    step.layerIndex = 1;
    step.position = 10.0;
    step.depth = 20.0;
    step.shaftLength = 20.0;
    step.minDiameter = 3.0;
    step.waterTableDepth = 100.0;
    step.concreteModulus = 4.0e6 * 144.0 / 2000.0;
  }
  std::vector<SoilLayer> layers;
  GeomaterialStep step;
  WeakRockAccumulators accumulators;
  std::vector<Note> notes;
  NoteText report{notes, kToReport}, runtime{notes, kToRuntime}, rock{notes, kToRockMessages};
  NoteSink messages = &notes;
};

TEST_F(WeakRockSocketTest, RoughInterfaceByHand) {
  // T_s = 10, Ls = max(3, 10 - 10) = 3, S = 10; zc = (20 + 10) / 2 = 15 ft.
  // M(15, 6 in) = 0.733524, sigma_n = 150 x 15 x M = 1650.43 lb/sq ft.
  // f_a = 0.5 x 40000; Em/Ei(RQD 60) = 0.425, alpha_E = 0.7625, f_aa = 15250;
  // Ei = 500000 lb/sq in x 144 / 2000 = 36000 tons/sq ft, Em = 36000 x 0.425 =
  // 15300; n = sigma_n / qu = 0.0412607.
  // lambda = 1, r = 1: Omega = 0.70, Gamma = 0.50;
  // K = 2000 x 15300 x 0.7 x 0.15 / (3.1416 x 3 x 15250 x 0.5) = 44.7094 > n,
  // f = f_aa (n + (K - n)(1 - n) / ((1 - n) - n + K)) = 14942.78 lb/sq ft.
  // Base: t = 200 x 2 x 0.3 / (957.5597 x 3 x 0.5) = 0.0835457,
  // A = 2 x 15300 x 0.64159197 x 0.0835457^0.67 / 2 = 1860.54,
  // 20.88 x (304.8 x 0.15)^0.67 x A = 503085 exceeds 2.5 qu = 100000, so
  // Q_b = 0.7854 x 9 x 100000 / 2000 = 353.43 tons.
  const GeomaterialResistance r = weakRockResistance(step, accumulators, messages);
  EXPECT_NEAR(r.unitSide, 14942.78, 0.01);
  EXPECT_NEAR(r.base, 353.43, 1e-9);
  EXPECT_EQ(accumulators.calls, 1);
  // Ec / Em = 288000 / 15300 = 18.8: no warning.
  EXPECT_EQ(runtime.str(), "");
  EXPECT_EQ(rock.str(), "");
}

TEST_F(WeakRockSocketTest, ModulusRatioOfTheIntactModulusInTonsPerSquareFoot) {
  // A 500,000 lb/sq in rock core at RQD 60: Em = 15300 tons/sq ft. With Ec of
  // 3.6e6 lb/sq in (259200 tons/sq ft) Ec/Em = 16.94, inside 10 to 500; with
  // 1.8e6 lb/sq in, 8.47 is reported. An SI project enters the same moduli
  // in kN/sq m.
  struct Case {
    double concretePsi;
    bool si;
    double ratio;
    const char* warning;
  } cases[] = {
      {3.6e6, false, 16.941176, nullptr},
      {3.6e6, true, 16.941176, nullptr},
      {1.8e6, false, 8.470588, "                         Ec/Em =      8.47\n"},
  };
  for (const Case& c : cases) {
    std::vector<Note> caseNotes;
    const NoteText runtime{caseNotes, kToRuntime};
    const NoteSink sinks = &caseNotes;
    WeakRockAccumulators sums;
    const double entered = c.si ? 500000.0 * 144.0 / 20.885 : 500000.0;
    layers[1].rockModulus = {entered, entered};
    step.siUnits = c.si;
    step.concreteModulus = c.concretePsi * 144.0 / 2000.0;
    const WeakRockState s = evaluateWeakRock(step, 3.0, 15.0, sums);
    EXPECT_NEAR(s.massModulus, 15300.0, 1e-6) << c.concretePsi << c.si;
    EXPECT_NEAR(step.concreteModulus / s.massModulus, c.ratio, 1e-6);
    weakRockResistance(step, sums, sinks);
    if (c.warning) {
      EXPECT_EQ(runtime.str(),
                "                     WARNING MESSAGE                \n"
                "   ------------------------------------------------------------\n" +
                    std::string(c.warning) +
                    "     Ec/Em SHOULD BE GREATER THAN 10.0 AND LESS THAN 500.0\n\n\n");
    } else {
      EXPECT_EQ(runtime.str(), "");
    }
  }
}

TEST_F(WeakRockSocketTest, SmoothInterfaceUsesTheAlphaTable) {
  layers[1].interfaceCondition = {2, 2};
  const WeakRockSocket socket = weakRockSocket(layers, step.position, step.shaftLength);
  const WeakRockState s = evaluateWeakRock(step, socket.length, 15.0, accumulators);
  // sigma_n / pa = 0.78: column 1; qu 40000 between rows 20830 and 41660.
  const double alpha = 0.145 + (0.107 - 0.145) * (40000.0 - 20830.0) / 20830.0;
  EXPECT_NEAR(s.sideStrength,
              alpha * 40000.0 * std::tan(30.0 * 3.1416 / 180.0) / 0.5773518681526184, 1e-9);
  EXPECT_NEAR(weakRockResistance(step, accumulators, messages).unitSide, 0.7625 * s.sideStrength,
              1e-9);
}

TEST_F(WeakRockSocketTest, WarningsGoToRockMessagesOncePerCase) {
  layers[1].socketDiameter = {1.5, 1.5};
  step.concreteModulus = 20.0 * 15300.0;  // Ec / Em = 20: no modulus warning
  for (int i = 0; i < 3; ++i) weakRockResistance(step, accumulators, messages);
  EXPECT_EQ(count(runtime.str(), "Diameter (FT) =      1.50\n"), 3u);
  EXPECT_EQ(count(rock.str(), "Diameter (FT) =      1.50\n"), 1u);
  EXPECT_EQ(count(rock.str(), "     AND LESS THAN 1.53 m or 5 ft.\n\n\n"), 1u);
  // A new case starts with fresh marks.
  accumulators = {};
  weakRockResistance(step, accumulators, messages);
  EXPECT_EQ(count(rock.str(), "Diameter (FT) ="), 2u);
}

TEST_F(WeakRockSocketTest, ShortSocketWarnsOnSlenderness) {
  step.shaftLength = 14.0;  // S = 4, S / Ds = 1.33
  weakRockResistance(step, accumulators, messages);
  EXPECT_NE(rock.str().find("                SOCKET LENGTH/SOCKET DIAMETER =      1.33\n"
                            "     L/D SHOULD BE GREATER THAN 2.0 AND LESS THAN 20.0\n"),
            std::string::npos);
}

TEST_F(WeakRockSocketTest, SocketWalkComparesBottomsWithThePosition) {
  // Weak rock from 10 to 15 ft (bottom socket value 2.5) and from 15 to 40 ft
  // (bottom socket value 3). The walk compares each layer bottom with the
  // position below the top of the current layer, not with the depth: at 3 ft
  // into the lower layer (18 ft deep) the upper layer's bottom, 15, is not less
  // than 3, so Ls = max(2.5, 3 - 10) = 2.5 (by the depth it would be 8).
  layers[1].bottom = 15.0;
  layers[1].socketDiameter = {2.5, 2.5};
  SoilLayer lower = layers[1];
  lower.top = 15.0;
  lower.bottom = 40.0;
  lower.socketDiameter = {3.0, 3.0};
  layers.push_back(lower);
  struct {
    double position, length, span;
  } cases[] = {
      {3.0, 2.5, 20.0},    // the upper layer; S = L - T_s = 30 - 10
      {20.0, 10.0, 20.0},  // 15 < 20: the lower layer, Ls = max(3, 20 - 10)
      {45.0, 1.0, 0.0},    // no layer reaches 45: Ls = 0 taken as one foot, S = 0
  };
  for (const auto& c : cases) {
    const WeakRockSocket socket = weakRockSocket(layers, c.position, 30.0);
    EXPECT_DOUBLE_EQ(socket.top, 10.0) << c.position;
    EXPECT_DOUBLE_EQ(socket.length, c.length) << c.position;
    EXPECT_DOUBLE_EQ(socket.span, c.span) << c.position;
  }
}

TEST_F(WeakRockSocketTest, TipSocketLiesWithinTheShaft) {
  // Weak rock 10-15 ft over weak rock 15-40 ft. The sweep leaves its position
  // 30 ft into the lower layer: the walk gives Ls = max(3, 30 - 10) = 20 ft,
  // longer than the shaft below the socket top; the settlement method holds
  // it to L - T_s, and to at least one foot.
  layers[1].bottom = 15.0;
  SoilLayer lower = layers[1];
  lower.top = 15.0;
  lower.bottom = 40.0;
  layers.push_back(lower);
  struct {
    double shaftLength, length;
  } cases[] = {{35.0, 20.0}, {15.0, 5.0}, {10.5, 1.0}, {10.0, 1.0}};
  for (const auto& c : cases) {
    const WeakRockSocket socket = weakRockTipSocket(layers, 30.0, c.shaftLength);
    EXPECT_DOUBLE_EQ(socket.top, 10.0) << c.shaftLength;
    EXPECT_DOUBLE_EQ(socket.length, c.length) << c.shaftLength;
  }
}

TEST(WeakRockBase, NoBaseFactorWhenTIsNotPositive) {
  // A slender socket (lambda 16, r 4) with Ec = Em (g = 0): Omega = 1.14 x 4 -
  // 0.44 = 4.12 exceeds r, so t = 200 x 17 x (4 - 4.12) / (957.5597 x 16 x
  // Gamma) < 0 and A = 0 (t^0.67 has no value).
  WeakRockState s;
  s.massModulus = 200000.0;
  s.slenderness = 16.0;
  s.omega = 4.12;
  s.gamma = 0.37 * 4.0 + 0.13;
  EXPECT_EQ(weakRockBaseFactor(s, 16.0), 0.0);
  // Gamma not positive: A = 0 as well.
  s.gamma = -0.1;
  EXPECT_EQ(weakRockBaseFactor(s, 16.0), 0.0);
  // With r above Omega the factor is positive: lambda 1, Omega 0.7, Gamma 0.5,
  // t = 200 x 2 x 0.3 / (957.5597 x 3 x 0.5) = 0.0835457,
  // A = 2 x 200000 x 0.64159197 x 0.0835457^0.67 / 2 = 24320.8.
  s.slenderness = 1.0;
  s.omega = 0.7;
  s.gamma = 0.5;
  EXPECT_NEAR(weakRockBaseFactor(s, 3.0),
              2.0 * 200000.0 * 0.64159197 * std::pow(0.0835457, 0.67) / 2.0, 0.5);
}

TEST_F(WeakRockSocketTest, DecomposedRockByHand) {
  SoilLayer& gravel = layers[1];
  gravel.code = kDecomposedRock;
  gravel.blowCount = {30.0, 30.0};
  // Mid-layer: 10 x 120 + 10 x 125 = 2450 lb/sq ft, used where the step lies
  // two socket diameters below the current length.
  EXPECT_DOUBLE_EQ(midLayerEffectiveStress(layers, 1, 100.0), 2450.0);
  EXPECT_DOUBLE_EQ(midLayerEffectiveStress(layers, 1, 15.0), 2450.0 - 62.4 * 5.0);
  // N 30 at sigma' 2000: phi' = atan((30 / (12.2 + 19.19))^0.34) = 0.777700 rad,
  // K = (1 - sin phi')(6.34712)^sin phi' = 1.091084,
  // f = K x 2000 x tan(0.75 phi') = 1439.92 lb/sq ft,
  // Q_b = 1.6853898 x 2000 x 6.34712^0.8 x 9 / 2000 = 66.528 tons.
  step.effectiveStress = 2000.0;
  step.shaftLength = 20.0;  // 20 + 6 > 20: the stress at the step counts
  GeomaterialResistance r = decomposedRockResistance(step);
  EXPECT_NEAR(r.unitSide, 1439.92, 0.01);
  EXPECT_NEAR(r.base, 66.528, 1e-3);
  step.shaftLength = 10.0;  // 16 <= 20: the mid-layer stress
  r = decomposedRockResistance(step);
  step.effectiveStress = 2450.0;
  step.shaftLength = 20.0;
  EXPECT_DOUBLE_EQ(r.unitSide, decomposedRockResistance(step).unitSide);
  EXPECT_NE(r.unitSide, 1439.92);
}

}  // namespace
}  // namespace kelda
