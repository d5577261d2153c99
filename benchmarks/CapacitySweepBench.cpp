// The capacity sweep alone (no load-settlement analysis, no files) on a
// 40-layer profile with 100 length cases and 20 diameter cases.
#include <benchmark/benchmark.h>

#include "Problem.h"
#include "capacity/Sweep.h"

namespace {

kelda::Problem profile() {
  using namespace kelda;
  Problem p;
  p.METHOD = 2;
  p.IPENT = 1;
  p.IChart = 1;
  p.PD = 250.0;
  p.PDMIN = 151.0;
  p.PDINCR = 1.0;
  p.DSTART = 2.0;
  p.DIALIM = 6.75;
  p.DIAMINCR = 0.25;
  p.FST = 2.0;
  p.FSB = 3.0;
  p.EPILE = 4.0e6;
  p.WTD = 20.0;
  p.PDSETT = {0.5, 1.0};
  // Ten-foot layers cycling through sand (three methods), clay, clay-shale,
  // gravelly sand and gravel.
  for (int i = 0; i < 40; ++i) {
    SoilLayer l;
    l.top = 10.0 * i;
    l.bottom = 10.0 * (i + 1);
    l.unitWeight = {120.0, 125.0};
    l.maxSideResistance = 1e10;
    l.maxEndBearing = 1e10;
    l.lrfdSideFactor = 0.55;
    l.lrfdTipFactor = 0.5;
    l.blowCount = {20.0, 30.0};
    switch (i % 6) {
      case 0:
      case 1:
      case 2:
        l.code = kSand;
        l.sandMethod = 1 + i % 3;
        l.frictionAngle = {33.0, 35.0};
        l.interfaceAngle = {33.0, 35.0};
        l.methodParameter = {0.0, 0.0};
        break;
      case 3:
      case 4:
        l.code = i % 6 == 3 ? kClay : kClayShale;
        l.shearStrength = {1500.0, 2500.0};
        l.workingAlpha = {0.55, 0.5};
        l.Nc = {9.0, 9.0};
        break;
      default:
        l.code = i % 12 == 5 ? kGravellySand : kGravel;
        l.betaSupplied = true;
    }
    p.layers.push_back(l);
  }
  return p;
}

void BM_CapacitySweep(benchmark::State& state) {
  const kelda::Problem input = profile();
  for (auto _ : state) {
    kelda::Results results;
    kelda::runCapacitySweep(input, results, {.loadSettlement = false});
    benchmark::DoNotOptimize(results.cases.size());
  }
}
BENCHMARK(BM_CapacitySweep)->Unit(benchmark::kMillisecond);

}  // namespace
