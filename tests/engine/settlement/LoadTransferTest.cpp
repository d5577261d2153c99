#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "settlement/LoadTransfer.h"

namespace kelda::settlement {
namespace {

// A 10 ft shaft of 24 in in one clay layer 0-20 ft with 10 psi everywhere.
LoadTransferInput clayShaft(int segments, double modulus) {
  LoadTransferInput in;
  in.line = kTrendLine;
  in.length = 120.0;
  in.shaftDiameter = 24.0;
  in.baseDiameter = 24.0;
  in.modulus = modulus;
  in.segments = segments;
  in.layers = {{0.0, 240.0, 2}};
  in.layerProfile = {{0.0, 10.0}, {240.0, 10.0}};
  for (int i = 1; i <= 10; ++i) in.fineProfile.push_back({12.0 * i, 10.0});
  in.ultimateBaseLoad = 100000.0;
  return in;
}

TEST(CurvePlacement, FiveCurvesPerLayerTheSecondLayerStartsOneFootDown) {
  LoadTransferInput in = clayShaft(1, 3e6);
  in.layers = {{0.0, 120.0, 2}, {120.0, 240.0, 1}};
  in.layerProfile = {{0, 2}, {120, 4}, {120, 6}, {240, 10}};
  in.fineProfile = {{60, 3}, {120, 5}};
  std::vector<TzCurve> curves;
  double failed = 0;
  ASSERT_EQ(placeTzCurves(in, curves, &failed), kNoError);
  ASSERT_EQ(curves.size(), 10u);
  const double depths[10] = {0, 30, 60, 89.995, 119.99, 132.01, 150, 180, 209.995, 239.99};
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(curves[i].depth, depths[i], 1e-9) << i;
    EXPECT_EQ(curves[i].number, i + 1);
  }
  EXPECT_EQ(curves[5].soilCode, 1);
  // fMax from the fine profile, but the last curve keeps the layer profile value.
  EXPECT_DOUBLE_EQ(curves[1].fMax, 1.5);
  EXPECT_DOUBLE_EQ(curves[8].fMax, 5.0);
  EXPECT_NEAR(curves[9].fMax, 10.0 - 0.01 * 4.0 / 120.0, 1e-12);
}

TEST(CurvePlacement, ADepthBelowTheLayerProfileStopsWithCode2) {
  LoadTransferInput in = clayShaft(1, 3e6);
  in.layers = {{0.0, 120.0, 2}, {120.0, 120.0, 2}};  // an empty layer after rounding
  in.layerProfile = {{0, 10}, {120, 10}, {120, 10}, {120, 10}};
  std::vector<TzCurve> curves;
  double failed = 0;
  EXPECT_EQ(placeTzCurves(in, curves, &failed), kBeyondStrengthCurve);
  EXPECT_NEAR(failed, 132.01, 1e-9);
  EXPECT_EQ(LoadTransferSolver(in).error(), kBeyondStrengthCurve);
}

TEST(LoadTransferSolver, RigidOneSegmentShaftByHand) {
  // The segment's middle (60 in) lies on the second curve; the shaft is so stiff
  // that the first pass is accepted.
  const LoadTransferSolver solver(clayShaft(1, 1e12));
  ASSERT_EQ(solver.error(), kNoError);
  const LoadTransferResult result = solveMainPass(solver);
  const LoadSettlementPoint& step = result.steps[9];  // tip movement 0.1 in
  const double tipLoad = 100000.0 * 0.395 * 0.1 / 0.12;
  const double transfer = 10.0 * (0.90 + 0.025 * 0.028 / 0.048);
  const double sideArea = 3.1416 * 24.0 * 120.0;
  EXPECT_NEAR(step.tipLoad, tipLoad, 1e-6);
  EXPECT_DOUBLE_EQ(step.tipMovement, 0.1);
  EXPECT_NEAR(step.topLoad, tipLoad + transfer * sideArea, 1e-6);
  EXPECT_NEAR(step.topMovement, 0.1, 1e-6);
  EXPECT_TRUE(result.notes.empty());
}

TEST(LoadTransferSolver, OneMarchStepOfAnElasticShaftByHand) {
  // Tip movement 1.2 in (step 15 for D = 24 in) is beyond 0.02 D, so the clay
  // curve holds 0.835 fMax and the second pass is accepted.
  const LoadTransferSolver solver(clayShaft(1, 3e6));
  const LoadTransferResult result = solveMainPass(solver);
  const LoadSettlementPoint& step = result.steps[14];
  const double sideArea = 3.1416 * 24.0 * 120.0;
  const double ae = 3e6 * 0.7854 * 576.0;
  const double increment = 8.35 * sideArea;
  EXPECT_DOUBLE_EQ(step.tipMovement, 1.2);
  EXPECT_NEAR(step.tipLoad, 97000.0, 1e-9);
  EXPECT_NEAR(step.topLoad, 97000.0 + increment, 1e-6);
  EXPECT_NEAR(step.topMovement, 1.2 + 120.0 * (97000.0 + increment / 2.0) / ae, 1e-12);
  // The load-distribution record keeps the newest mid estimate.
  const SegmentRecord& record = result.records[14];
  EXPECT_DOUBLE_EQ(record.midDepth, 60.0);
  EXPECT_NEAR(record.midMovement, 1.2 + (97000.0 + increment / 2.0 + 97000.0) * 30.0 / ae, 1e-12);
}

TEST(LoadTransferSolver, SegmentBetweenCurvesInterpolatesInDepth) {
  // A 20 ft shaft in four segments; curves at 0, 60, 120, 179.995 and 239.99 in.
  // The fine profile gives 0.1 psi per inch, the layer profile (kept by the last
  // curve) 0.2 psi per inch.
  LoadTransferInput in = clayShaft(4, 1e12);
  in.length = 240.0;
  in.fineProfile = {{240.0, 24.0}};
  in.layerProfile = {{0.0, 0.0}, {240.0, 48.0}};
  const LoadTransferSolver solver(in);
  ASSERT_EQ(solver.error(), kNoError);
  const double z = 1.0;  // beyond 0.02 D: 0.835 fMax on every curve
  const double ta = 0.835 * 17.9995, tb = 0.835 * 0.2 * 239.99;
  EXPECT_NEAR(solver.segmentTransfer(0, z), ta + (210.0 - 179.995) * (tb - ta) / 59.995, 1e-12);
  EXPECT_NEAR(solver.segmentTransfer(2, z), 0.835 * 9.0, 1e-12);
}

TEST(LoadTransferSolver, IgnoredTopCarriesNoSideLoadInTheMainPass) {
  LoadTransferInput in = clayShaft(2, 1e12);
  in.topIgnored = 72.0;  // the upper segment's middle (30 in) lies above it
  const LoadTransferSolver solver(in);
  std::vector<SegmentRecord> records;
  const MarchResult main = solver.march(1.2, 97000.0, true, 0, &records);
  EXPECT_EQ(records[1].transfer, 0.0);
  EXPECT_NEAR(main.point.topLoad, records[0].topLoad, 1e-9);
  const MarchResult chart = solver.march(1.2, 97000.0, false, kMaxChartPasses, nullptr);
  EXPECT_GT(chart.point.topLoad, main.point.topLoad);
}

TEST(LoadTransferSolver, BottomZoneCarriesNoSideLoadInEitherPass) {
  // A 10 ft shaft in four segments (middles at 105, 75, 45 and 15 in) with a
  // bottom zone of 40 in: the lowest middle lies deeper than 120 - 40 = 80 in.
  // Beyond 0.02 D the clay curves hold 0.835 fMax: 8.35 psi at the curves of
  // 60 and 120 in, 0 at the surface curve (the fine profile starts from 0), so
  // the segments above carry 8.35, 6.2625 and 2.0875 psi.
  LoadTransferInput in = clayShaft(4, 1e12);
  in.bellZone = 40.0;
  const LoadTransferSolver solver(in);
  for (bool ignoreTop : {true, false}) {
    std::vector<SegmentRecord> records;
    const MarchResult march = solver.march(1.2, 97000.0, ignoreTop, kMaxChartPasses, &records);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].transfer, 0.0) << ignoreTop;
    EXPECT_EQ(records[0].topLoad, 97000.0) << ignoreTop;
    EXPECT_NEAR(records[1].transfer, 8.35, 1e-12) << ignoreTop;
    EXPECT_NEAR(march.point.topLoad, 97000.0 + 16.7 * 3.1416 * 24.0 * 30.0, 1e-6) << ignoreTop;
  }
}

TEST(LoadTransferSolver, BelledBaseStiffensTheBellZoneGradually) {
  LoadTransferInput in = clayShaft(4, 3e6);
  in.baseDiameter = 48.0;
  in.bellZone = 30.0;
  in.layers.back().soilCode = 1;
  const LoadTransferSolver solver(in);
  ASSERT_EQ(solver.error(), kNoError);
  // Base curve movements follow the larger (base) diameter; sand base curve.
  EXPECT_DOUBLE_EQ(solver.baseCurve().w[9], 4.8);
  EXPECT_DOUBLE_EQ(solver.baseCurve().q[9], 146000.0);
}

// A 40 ft shaft of 30 in in layers of alternating families (sand, clay,
// gravelly sand, gravel), so that segments between two curves of different
// families meet the movements of both; a soft shaft needs several passes.
LoadTransferInput mixedShaft(int line, double modulus, double bellZone, double topIgnored) {
  LoadTransferInput in;
  in.line = line;
  in.length = 480.0;
  in.shaftDiameter = 30.0;
  in.baseDiameter = bellZone > 0.0 ? 60.0 : 30.0;
  in.modulus = modulus;
  in.segments = 40;
  in.bellZone = bellZone;
  in.topIgnored = topIgnored;
  const int codes[] = {1, 2, 8, 9, 3, 1};
  for (int i = 0; i < 6; ++i) {
    const double top = i * 90.0, bottom = (i + 1) * 90.0;
    in.layers.push_back({top, bottom, codes[i]});
    in.layerProfile.push_back({top, 3.0 + 2.0 * i});
    in.layerProfile.push_back({bottom, 4.0 + 2.0 * i});
  }
  for (int l = 1; l <= 40; ++l) in.fineProfile.push_back({12.0 * l, 2.5 + 0.25 * l});
  in.ultimateBaseLoad = 300000.0;
  return in;
}

void expectClose(double a, double b, const char* what) {
  EXPECT_NEAR(a, b, 1e-11 * std::max(1.0, std::fabs(b))) << what;
}

TEST(LoadTransferSolver, MarchOnPiecesAgreesWithThePointByPointMarch) {
  struct Shaft {
    double modulus, bellZone, topIgnored;
  };
  for (const Shaft& shaft :
       {Shaft{3.6e6, 0.0, 0.0}, Shaft{2e4, 0.0, 30.0}, Shaft{5e5, 50.0, 0.0}}) {
    for (int line : {kTrendLine, kUpperLine, kLowerLine}) {
      const LoadTransferSolver solver(
          mixedShaft(line, shaft.modulus, shaft.bellZone, shaft.topIgnored));
      ASSERT_EQ(solver.error(), kNoError);
      for (double tip : tipMovementSteps(30.0)) {
        for (bool ignoreTop : {true, false}) {
          const double load = baseLoad(solver.baseCurve(), tip);
          std::vector<SegmentRecord> fast, reference;
          const MarchResult a = solver.march(tip, load, ignoreTop, kMaxMainPasses, &fast);
          const MarchResult b =
              solver.marchPointByPoint(tip, load, ignoreTop, kMaxMainPasses, &reference);
          ASSERT_TRUE(a.converged && b.converged);
          ASSERT_EQ(fast.size(), reference.size());
          for (size_t i = 0; i < fast.size(); ++i) {
            expectClose(fast[i].transfer, reference[i].transfer, "t");
            expectClose(fast[i].midMovement, reference[i].midMovement, "mid movement");
            expectClose(fast[i].topLoad, reference[i].topLoad, "top load");
            expectClose(fast[i].topMovement, reference[i].topMovement, "top movement");
            expectClose(fast[i].shortening, reference[i].shortening, "shortening");
          }
          expectClose(a.point.topLoad, b.point.topLoad, "head load");
          expectClose(a.point.topMovement, b.point.topMovement, "head movement");
        }
      }
    }
  }
}

TEST(LoadTransferSolver, AMarchThatDoesNotConvergeIsThePointByPointMarch) {
  // One pass allowed: the soft shaft's segments need more, so the march stops
  // as the listed curves stop it, values and records alike.
  const LoadTransferSolver solver(mixedShaft(kTrendLine, 2e4, 0.0, 0.0));
  std::vector<SegmentRecord> fast, reference;
  const MarchResult a = solver.march(0.5, 100000.0, false, 1, &fast);
  const MarchResult b = solver.marchPointByPoint(0.5, 100000.0, false, 1, &reference);
  EXPECT_FALSE(a.converged);
  EXPECT_EQ(a.stalledDepth, b.stalledDepth);
  EXPECT_EQ(a.point.topLoad, b.point.topLoad);
  EXPECT_EQ(a.point.topMovement, b.point.topMovement);
  ASSERT_EQ(fast.size(), reference.size());
  for (size_t i = 0; i < fast.size(); ++i) EXPECT_EQ(fast[i].midMovement, reference[i].midMovement);
  // A shaft without stiffness gives what the listed curves give.
  const LoadTransferSolver rigidless(mixedShaft(kTrendLine, 0.0, 0.0, 0.0));
  const MarchResult c = rigidless.march(0.5, 100000.0, false, kMaxMainPasses, nullptr);
  const MarchResult d = rigidless.marchPointByPoint(0.5, 100000.0, false, kMaxMainPasses, nullptr);
  EXPECT_EQ(c.converged, d.converged);
  EXPECT_EQ(c.stalledDepth, d.stalledDepth);
}

TEST(LoadTransferSolver, ASolverForAnotherLineEqualsOneBuiltFromTheInput) {
  // With the placement and the tip in the profile, and with each of them
  // beyond it.
  LoadTransferInput beyondSide = mixedShaft(kTrendLine, 3.6e6, 0.0, 0.0);
  beyondSide.layerProfile.resize(8);
  LoadTransferInput beyondTip = mixedShaft(kTrendLine, 3.6e6, 0.0, 0.0);
  beyondTip.layers.back().soilCode = 2;
  beyondTip.layerProfile.back().depth = 479.0;
  beyondTip.layers.back().bottom = 479.0;
  std::vector<int> errors;
  for (const LoadTransferInput& trendInput :
       {mixedShaft(kTrendLine, 5e5, 50.0, 30.0), beyondSide, beyondTip}) {
    const LoadTransferSolver trend(trendInput);
    errors.push_back(trend.error());
    for (int line : {kUpperLine, kLowerLine}) {
      LoadTransferInput input = trendInput;
      input.line = line;
      const LoadTransferSolver fromInput(input), fromTrend(trend, line);
      EXPECT_EQ(fromTrend.error(), fromInput.error());
      EXPECT_EQ(fromTrend.errorDepth(), fromInput.errorDepth());
      EXPECT_EQ(fromTrend.baseCurveBuilt(), fromInput.baseCurveBuilt());
      EXPECT_EQ(fromTrend.input().line, line);
      ASSERT_EQ(fromTrend.curves().size(), fromInput.curves().size());
      for (size_t i = 0; i < fromInput.curves().size(); ++i) {
        EXPECT_EQ(fromTrend.curves()[i].fMax, fromInput.curves()[i].fMax);
        EXPECT_EQ(fromTrend.curves()[i].z, fromInput.curves()[i].z);
        EXPECT_EQ(fromTrend.curves()[i].t, fromInput.curves()[i].t);
      }
      EXPECT_EQ(fromTrend.baseCurve().q, fromInput.baseCurve().q);
      if (fromInput.error() != kNoError) continue;
      const LoadTransferResult a = solveMainPass(fromTrend), b = solveMainPass(fromInput);
      for (int k = 0; k < kTipSteps; ++k) {
        EXPECT_EQ(a.steps[k].topLoad, b.steps[k].topLoad);
        EXPECT_EQ(a.steps[k].topMovement, b.steps[k].topMovement);
      }
    }
  }
  EXPECT_EQ(errors, (std::vector<int>{kNoError, kBeyondStrengthCurve, kTipBeyondStrengthCurve}));
}

TEST(TipMovementForSettlement, LooksUpInterpolatesAndExtrapolates) {
  std::array<LoadSettlementPoint, kTipSteps> steps{};
  for (int k = 0; k < kTipSteps; ++k) {
    steps[k].topMovement = 0.1 * (k + 1);
    steps[k].tipMovement = 0.01 * (k + 1);
  }
  EXPECT_EQ(tipMovementForSettlement(steps, 0.05), 0.0);
  EXPECT_DOUBLE_EQ(tipMovementForSettlement(steps, 0.1), 0.01);
  EXPECT_DOUBLE_EQ(tipMovementForSettlement(steps, 0.45), 0.045);
  EXPECT_DOUBLE_EQ(tipMovementForSettlement(steps, 0.5), 0.05);
  EXPECT_DOUBLE_EQ(tipMovementForSettlement(steps, 1.5), 0.15);
  EXPECT_NEAR(tipMovementForSettlement(steps, 2.0), 0.15 + 0.5 * 0.01 / 0.1, 1e-12);
  // Equal head movements at steps 14 and 15 give no slope beyond step 15: the
  // tip movement of step 15 is kept.
  steps[13].topMovement = steps[14].topMovement;
  EXPECT_DOUBLE_EQ(tipMovementForSettlement(steps, 2.0), 0.15);
  steps[13].topMovement = 1.4;
  // Equal head movements at the match take the mean tip movement.
  steps[5].topMovement = steps[4].topMovement;
  EXPECT_DOUBLE_EQ(tipMovementForSettlement(steps, 0.5), 0.055);
}

}  // namespace
}  // namespace kelda::settlement
