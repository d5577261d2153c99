#include <gtest/gtest.h>

#include <cmath>

#include "settlement/RockSocket.h"

namespace kelda::settlement {
namespace {

TEST(InfluenceFactor, ClassesByModulusRatio) {
  struct Case {
    double slenderness, modulusRatio, factor;
  };
  const Case cases[] = {
      {2, 5, 0.44},     {2, 10, 0.44},   {2, 30, 0.44 - 20 * 0.09 / 40},
      {2, 50, 0.35},    {2, 75, 0.345},  {2, 100, 0.34},
      {2, 2550, 0.335}, {2, 5000, 0.33}, {2, 9000, 0.33},
      {25, 5, 0.385},   {25, 50, 0.2},   {20, 5, 0.385},
      {3, 5000, 0.28},  {0.5, 10, 0.8},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(settlementInfluenceFactor(c.slenderness, c.modulusRatio), c.factor, 1e-12)
        << c.slenderness << " " << c.modulusRatio;
  }
}

TEST(RockMassModulusRatio, ByMeanRqd) {
  EXPECT_DOUBLE_EQ(rockMassModulusRatio(0), 0.1);
  EXPECT_DOUBLE_EQ(rockMassModulusRatio(75), 0.335);
  EXPECT_DOUBLE_EQ(rockMassModulusRatio(100), 1.0);
  EXPECT_DOUBLE_EQ(rockMassModulusRatio(120), 1.0);
}

TEST(OverburdenRatio, SandAndClayCurves) {
  EXPECT_DOUBLE_EQ(overburdenRatio(1, false, 0.0015), 0.31);
  EXPECT_DOUBLE_EQ(overburdenRatio(2, true, 0.0065), 1.02);
  EXPECT_DOUBLE_EQ(overburdenRatio(3, false, 0.5), 0.75);
  EXPECT_DOUBLE_EQ(overburdenRatio(9, true, 0.5), 1.0);
}

// A layer above the socket with its cumulative side resistance (tons).
SocketLayer layerAbove(int code, double top, double bottom, double cumulativeSide) {
  SocketLayer layer;
  layer.soilCode = code;
  layer.top = top;
  layer.bottom = bottom;
  layer.cumulativeSide = cumulativeSide;
  return layer;
}

// A 20 ft socket of 3 ft in strong rock from the surface.
StrongRockInput surfaceSocket() {
  StrongRockInput in;
  SocketLayer rock;
  rock.soilCode = 7;
  rock.top = 0;
  rock.bottom = 40;
  rock.cumulativeSide = 300;
  rock.modulusTop = rock.modulusBottom = 1e5;
  rock.rqdTop = rock.rqdBottom = 100;
  rock.socketDiameterTop = 3;
  in.layers = {rock};
  in.length = 20;
  in.diameter = 3;
  in.baseResistance = 500;
  in.concreteModulus = 4e5;
  return in;
}

TEST(StrongRockSocket, SurfaceSocketByHand) {
  const StrongRockResult result = strongRockCurve(surfaceSocket());
  EXPECT_DOUBLE_EQ(result.socketDiameter, 3.0);
  // Em = 1e5 lb/sq in x 144 / 2000 = 7200 tons/sq ft; Ec/Em = 55.56 lies
  // between curves B and C; at Ls/Ds = 20/3, B = 0.236667 and C = 0.203333, so
  // I = B - 5.556 x (B - C) / 50 = 0.232963.
  // First point: P_s = 0.00018 x 7200 x 9 / I = 50.0680 tons,
  // w0 = 0.00018 x 3 + P_s x 20 / (0.7854 x 4e5 x 9) ft = 0.0107299 in.
  EXPECT_NEAR(result.curve[0].topLoad, 50.0680, 1e-4);
  EXPECT_NEAR(result.curve[0].topMovement, 0.0107299, 1e-7);
  // No overburden: head and tip columns agree.
  EXPECT_DOUBLE_EQ(result.curve[0].tipLoad, result.curve[0].topLoad);
  EXPECT_DOUBLE_EQ(result.curve[0].tipMovement, result.curve[0].topMovement);
  // The socket carries its capacity QS + QB = 800 tons once r_k passes
  // 800 x I / (Em x Ds^2) = 0.002876, from the eighth point (0.0030755) on.
  EXPECT_LT(result.curve[6].topLoad, 800.0);
  for (int k = 7; k < kTipSteps; ++k) EXPECT_NEAR(result.curve[k].topLoad, 800.0, 1e-9) << k;
  EXPECT_DOUBLE_EQ(result.curve[14].topMovement, result.curve[7].topMovement);
}

TEST(StrongRockSocket, SiTwinGivesTheSameCurve) {
  // The same socket entered in SI: the modulus in kN/sq m (lb/sq in x 144 /
  // 20.885) gives the same Em, so the curves differ by the report units only.
  StrongRockInput in = surfaceSocket();
  const StrongRockResult english = strongRockCurve(in);
  in.si = true;
  for (SocketLayer& layer : in.layers) {
    layer.modulusTop *= 144.0 / 20.885;
    layer.modulusBottom *= 144.0 / 20.885;
  }
  const StrongRockResult si = strongRockCurve(in);
  for (int k = 0; k < kTipSteps; ++k) {
    EXPECT_NEAR(si.curve[k].topLoad, english.curve[k].topLoad * 8.896, 1e-9) << k;
    EXPECT_NEAR(si.curve[k].topMovement, english.curve[k].topMovement / 12.0 / 3.2808, 1e-12) << k;
  }
}

TEST(StrongRockSocket, BlankSocketDiameterIsTheStemDiameter) {
  StrongRockInput in = surfaceSocket();
  in.layers[0].socketDiameterTop = 0.0;
  in.diameter = 2.5;
  const StrongRockResult blank = strongRockCurve(in);
  EXPECT_DOUBLE_EQ(blank.socketDiameter, 2.5);
  in.layers[0].socketDiameterTop = 2.5;
  const StrongRockResult entered = strongRockCurve(in);
  for (int k = 0; k < kTipSteps; ++k) {
    EXPECT_TRUE(std::isfinite(blank.curve[k].topMovement)) << k;
    EXPECT_DOUBLE_EQ(blank.curve[k].topLoad, entered.curve[k].topLoad) << k;
    EXPECT_DOUBLE_EQ(blank.curve[k].topMovement, entered.curve[k].topMovement) << k;
  }
}

TEST(StrongRockSocket, MeansOverTheSocketBelowASoilLayer) {
  // Decomposed rock 0-10 ft (E 40000 lb/sq in, 40 tons of side resistance),
  // clay 10-20 ft, rock 20-40 ft (E 5e5 lb/sq in; RQD 90 at the top, 100 at
  // the bottom), L = 30 ft. Two layers have a code above 3, so the socket is
  // the lowest two layers, the clay and the rock: T_r = 10 ft, Ls = 20 ft. Each
  // socket layer counts with the mean of its end values times its thickness
  // down to L, over Ls (the decomposed rock above the clay does not count):
  //   mean E   = (0 x 10 + 5e5 x 10) / 20 = 2.5e5 lb/sq in,
  //   mean RQD = (0 x 10 + (90 + 100) / 2 x 10) / 20 = 47.5 %.
  // Em/Ei at 47.5 % = 0.1375; Em = 0.1375 x 2.5e5 x 0.072 = 2475 tons/sq ft.
  // Ec/Em = 161.62: at Ls/Ds = 20/3, C = 0.203333 and D = 0.18, so
  // I = C - 61.62 x (C - D) / 4900 = 0.203040.
  // First point: P_s = 0.00018 x 2475 x 9 / I = 19.7473 tons;
  // w0 = 0.00054 + P_s x (20 + 10) / (0.7854 x 4e5 x 9) ft = 0.0089943 in.
  // The lower-bound (sand) march over the decomposed rock moves its head
  // W1 = 0.00082714 ft, so pass 2 mobilises 40 x W1 / 0.017 = 1.9462 tons:
  // head load 21.6936 tons.
  StrongRockInput in = surfaceSocket();
  SocketLayer gravel = layerAbove(5, 0, 10, 40);
  gravel.modulusTop = gravel.modulusBottom = 40000;
  const SocketLayer clay = layerAbove(2, 10, 20, 80);
  SocketLayer& rock = in.layers[0];
  rock.top = 20;
  rock.bottom = 40;
  rock.cumulativeSide = 380;
  rock.modulusTop = rock.modulusBottom = 5e5;
  rock.rqdTop = 90;
  rock.rqdBottom = 100;
  in.layers.insert(in.layers.begin(), {gravel, clay});
  in.length = 30;
  const StrongRockSocket socket = strongRockSocket(in);
  EXPECT_EQ(socket.firstLayer, 1);
  EXPECT_DOUBLE_EQ(socket.top, 10.0);
  EXPECT_DOUBLE_EQ(socket.length, 20.0);
  EXPECT_NEAR(socket.meanModulus, 2.5e5, 1e-9);
  EXPECT_NEAR(socket.meanRqd, 47.5, 1e-12);
  EXPECT_NEAR(socket.massModulus, 2475.0, 1e-9);
  const StrongRockResult result = strongRockCurve(in);
  EXPECT_NEAR(result.curve[0].topLoad, 21.6936, 1e-4);
  EXPECT_NEAR(result.curve[0].topMovement, 0.0089943, 1e-7);
}

TEST(StrongRockSocket, OverburdenIsFullyMobilisedOnLargeMovements) {
  StrongRockInput in = surfaceSocket();
  in.layers.insert(in.layers.begin(), layerAbove(2, 0, 10, 50));
  in.layers[1].top = 10;
  in.layers[1].cumulativeSide = 350;  // 300 tons in the socket
  in.length = 30;
  in.layers[1].modulusTop = in.layers[1].modulusBottom = 5e3;  // a soft socket moves far
  const StrongRockResult result = strongRockCurve(in);
  // The last point moves far beyond 0.017 ft: head load = Q_r + Q_o.
  EXPECT_NEAR(result.curve[14].topLoad, 800.0 + 50.0, 1e-9);
  // The socket top sits 10 ft down: its shortening counts twice.
  const double stiffness = 0.7854 * 4e5 * 9.0;
  EXPECT_GT(result.curve[14].topMovement / 12.0, 800.0 * 30.0 / stiffness);
  // The upper-bound march carries the tip load above the socket load.
  EXPECT_GT(result.curve[14].tipLoad, 800.0);
}

TEST(StrongRockSocket, BaseOnTheRockSurfaceHasNoSocketLength) {
  // Clay 0-20 ft without side resistance over rock 20-40 ft; the base sits on
  // the rock surface (L = 20 ft), so Ls = 0 and the means are the tip layer's
  // own: Em = 1e5 lb/sq in = 7200 tons/sq ft, I = 1.1 (every curve at
  // Ls/Ds = 0), Q_r = QB = 500 tons.
  // First point: r* = 0.00018 (below 500 x 1.1 / (7200 x 9) = 0.0084877),
  // P_s = 0.00018 x 7200 x 9 / 1.1 = 10.6036 tons,
  // w0 = 0.00018 x 3 + P_s x 20 / AE_s ft = 0.0073801 in; no overburden side,
  // so the head carries P_s.
  StrongRockInput in = surfaceSocket();
  in.layers.insert(in.layers.begin(), layerAbove(2, 0, 20, 0));
  in.layers[1].top = 20;
  in.layers[1].cumulativeSide = 0;
  const StrongRockResult result = strongRockCurve(in);
  EXPECT_NEAR(result.curve[0].topLoad, 10.6036, 1e-4);
  EXPECT_NEAR(result.curve[0].topMovement, 0.0073801, 1e-7);
  for (const LoadSettlementPoint& point : result.curve) {
    EXPECT_TRUE(std::isfinite(point.topLoad) && std::isfinite(point.topMovement) &&
                std::isfinite(point.tipLoad) && std::isfinite(point.tipMovement));
  }
}

TEST(StrongRockSocket, StemAboveTheSocketShortensWithItsOwnSection) {
  // A 2.5 ft socket 10 ft into rock (E 1e5 lb/sq in, RQD 100) under a 3 ft
  // stem through 20 ft of clay, L = 30 ft: Em = 7200 tons/sq ft, Ec/Em = 55.56,
  // and at Ls/Ds = 4, B = 0.28 and C = 0.255, so I = 0.277222.
  // First point: P_s = 0.00018 x 7200 x 6.25 / I = 29.2184 tons and
  //   w0 = 0.00018 x 2.5 + P_s x 10 / (0.7854 x 4e5 x 6.25)
  //        + P_s x 20 / (0.7854 x 4e5 x 9) ft = 0.0096658 in
  // (the socket's section for the stem would give 0.0107571 in).
  StrongRockInput in = surfaceSocket();
  in.layers.insert(in.layers.begin(), layerAbove(2, 0, 20, 60));
  SocketLayer& rock = in.layers[1];
  rock.top = 20;
  rock.bottom = 60;
  rock.cumulativeSide = 260;
  rock.socketDiameterTop = 2.5;
  in.length = 30;
  const StrongRockResult result = strongRockCurve(in);
  EXPECT_DOUBLE_EQ(result.socketDiameter, 2.5);
  EXPECT_NEAR(result.curve[0].topMovement, 0.0096658, 1e-7);
  // A socket as wide as the stem: both sections are the same.
  rock.socketDiameterTop = 3.0;
  in.diameter = 3.0;
  const double sameSection = strongRockCurve(in).curve[0].topMovement;
  const StrongRockSocket socket = strongRockSocket(in);
  const double i = settlementInfluenceFactor(10.0 / 3.0, 4e5 / socket.massModulus);
  const double load = 0.00018 * 7200 * 9 / i;
  EXPECT_NEAR(sameSection, 12.0 * (0.00054 + load * 30.0 / (0.7854 * 4e5 * 9)), 1e-12);
}

TEST(OverburdenRatio, MovementThatIsNotANumberMobilisesNothing) {
  EXPECT_EQ(overburdenRatio(2, false, std::nan("")), 0.0);
}

// A 3 ft shaft 30 ft into decomposed rock from the surface (N 50, QS 200
// tons, Ec = 4e5 tons/sq ft), the sweep's last step at 35 ft under 3000 lb/sq ft.
DecomposedRockInput surfaceDecomposedSocket() {
  DecomposedRockInput in;
  SocketLayer rock;
  rock.soilCode = 5;
  rock.top = 0;
  rock.bottom = 40;
  rock.cumulativeSide = 200;
  rock.unitWeightTop = rock.unitWeightBottom = 125;
  rock.blowsTop = rock.blowsBottom = 50;
  in.layers = {rock};
  in.length = 30;
  in.diameter = 3;
  in.blows = 50;
  in.socketDiameter = 3;
  in.sweepDepth = 35;
  in.sweepStress = 3000;
  in.waterTable = 100;
  in.concreteModulus = 4e5;
  return in;
}

TEST(DecomposedRockSocket, YieldPointThenBaseBranch) {
  const RockCurve curve = decomposedRockCurve(surfaceDecomposedSocket());
  EXPECT_NEAR(curve[9].topLoad, 10.0 * curve[0].topLoad, 1e-9);
  EXPECT_NEAR(curve[9].topMovement, 10.0 * curve[0].topMovement, 1e-12);
  EXPECT_DOUBLE_EQ(curve[14].topLoad, curve[13].topLoad);
  EXPECT_EQ(curve[3].tipLoad, 0.0);
  EXPECT_EQ(curve[3].tipMovement, 0.0);
  // Yield load above the side resistance of 200 tons, the base branch adds the
  // base resistance: Q_b = 0.7854 Ds^2 2.1459 s (423.14 N / s)^0.8 with s the
  // stress at the sweep's last step (L + 2 Ds > z).
  const double base = 0.7854 * 9 * 2.1459 * 3000 * std::pow(423.14 * 50 / 3000, 0.8);
  EXPECT_GT(curve[9].topLoad, 200.0);
  EXPECT_NEAR(curve[13].topLoad, 200.0 + base / 2000.0, 1e-9);
}

TEST(DecomposedRockSocket, YieldPointFromTheClosedFormByHand) {
  // The socket with E 20000 lb/sq in at the top and 30000 at the bottom:
  //   E = 30000 x 144 = 4.32e6 lb/sq ft, rho_E = 25000 / 30000 = 0.83333,
  //   lambda_L = 30 / 3 = 10, lambda = 5200 x 4e5 / 4.32e6 = 481.481,
  //   zeta_R = ln(20 x ((1.5 rho_E - 0.25) x 2.5 + 0.25)) = ln 55 = 4.007333,
  //   muL = 2 sqrt(2 / (zeta_R lambda)) x 10 = 0.643913, tanh(muL) = 0.567558,
  //   R = 5.6 (1 + 8 x 10 x 0.567558 / (4.7124 x 481.481 x 0.643913))
  //       / (12.5664 x 10 x 0.567558 x 0.83333 / (4.007333 x 0.643913) + 2.666666)
  //     = 5.6 x 1.031078 / 25.700019 = 0.224671,
  //   P_y = 200 / (1 - R / (2.1 cosh(muL))) = 219.3187 tons,
  //   w_y = R P_y / (E Ds) = R x 438637.4 lb / (4.32e6 x 3) = 0.0912490 in.
  DecomposedRockInput in = surfaceDecomposedSocket();
  in.layers[0].modulusTop = 20000;
  in.layers[0].modulusBottom = 30000;
  const RockCurve curve = decomposedRockCurve(in);
  EXPECT_NEAR(curve[9].topLoad, 219.3187, 1e-4);
  EXPECT_NEAR(curve[9].topMovement, 0.0912490, 1e-7);
}

TEST(DecomposedRockSocket, NoBaseWhereTheStressIsNotPositive) {
  // Light layers above and the water table at the surface leave no effective
  // stress at the tip: the base adds nothing, and every point stays finite.
  // Beyond the yield point the curve falls back to the side resistance alone
  // (P_y exceeds QS), at a movement that stays positive: with Q_b = 0,
  // w_y + dw = R P_y (1 - 1 / cosh(muL)) / (E Ds).
  DecomposedRockInput in = surfaceDecomposedSocket();
  in.layers[0].cumulativeSide = 50;
  in.layers[0].unitWeightTop = in.layers[0].unitWeightBottom = 50;
  in.sweepDepth = 31;
  in.sweepStress = -400;
  in.waterTable = 0;
  const RockCurve curve = decomposedRockCurve(in);
  for (int k = 0; k < kTipSteps; ++k) {
    EXPECT_TRUE(std::isfinite(curve[k].topLoad) && std::isfinite(curve[k].topMovement)) << k;
    EXPECT_GT(curve[k].topMovement, 0.0) << k;
  }
  // The extra load after the yield point is the side resistance less P_y.
  EXPECT_NEAR(curve[13].topLoad, 50.0, 1e-9);
}

TEST(WeakRockSocket, SideLimitedByTheCapacityAndShortening) {
  // A 3 ft socket under a 4 ft stem: the 20 ft of stem above the socket
  // shortens with the stem's section.
  WeakRockInput in;
  in.length = 30;
  in.diameter = 4;
  in.totalSide = 150;
  in.sideAboveSocket = 20;
  in.concreteModulus = 4e5;
  int calls = 0;
  in.evaluateAtTip = [&calls] {
    ++calls;
    WeakRockSocketState s;
    s.socketDiameter = 3;
    s.socketLength = 10;
    s.rockStrength = 40000;
    s.reducedSide = 5000;
    s.massModulus = 1e4;
    s.n = 0.3;
    s.omega = 2.0;
    s.gamma = 1.0;
    s.baseFactor = 0.0;
    return s;
  };
  const RockCurve curve = weakRockCurve(in);
  EXPECT_EQ(calls, kTipSteps);
  // Point 1: w = 3 * 0.00009 ft; K = 2000 Em Omega w / (pi Ls f_aa Gamma).
  const double w = 3 * 0.00009;
  const double k = 2000.0 * 1e4 * 2.0 * w / (3.1416 * 10 * 5000 * 1.0);
  const double f = k <= 0.3 ? 5000 * k : 5000 * (0.3 + (k - 0.3) * 0.7 / (0.7 - 0.3 + k));
  const double side = std::min(300000.0, 40000.0 + 3.1416 * 3 * 10 * f);
  const double load = side / 2000.0;
  EXPECT_NEAR(curve[0].topLoad, load, 1e-9);
  const double ecPsi = 4e5 * 2000.0 / 144.0;
  EXPECT_NEAR(curve[0].topMovement, 12.0 * w + 24000.0 * load * 20.0 / (ecPsi * 113.0976 * 16.0),
              1e-12);
  EXPECT_NEAR(curve[14].topLoad, 150.0, 1e-9);
  EXPECT_EQ(curve[14].tipMovement, 0.0);
}

}  // namespace
}  // namespace kelda::settlement
