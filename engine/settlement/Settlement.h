#pragma once

// The load-settlement analysis of one shaft case as the capacity sweep calls
// it: the load-transfer solver on its three lines for a base in soil, or the
// rock-socket method of the tip layer, with the design-chart data they
// collect. Fills the case's record; writes nothing.

#include <functional>
#include <optional>
#include <vector>

#include "Problem.h"
#include "settlement/LoadTransfer.h"
#include "settlement/RockSocket.h"

namespace kelda {

// A layer from the ground surface down to the tip layer as the capacity sweep
// leaves it. Depths in ft (rounded), unit side resistance in tons/sq ft.
struct SettlementLayer {
  int code = 0;
  double top = 0.0;
  double bottom = 0.0;
  double firstStepSide = 0.0;  // unit side resistance at the layer's first step (0: no step)
  double lastStepSide = 0.0;   // ... at its last step
  // Side resistance from the surface to the layer's end, tons: the running
  // total after the layer's own last step (which may end up to a foot below
  // its bottom), or the total above it when it has no step; the tip layer
  // holds QS of the design length, and no layer more than that.
  double cumulativeSide = 0.0;
};

// One shaft case handed over by the capacity sweep (internal English units).
struct SettlementCase {
  int diameterIndex = 1;        // DI, 1 for the first diameter of the variation
  int lengthIndex = 1;          // LI, 1 for the first length of the variation
  double diameter = 0.0;        // stem diameter D, ft
  double baseDiameter = 0.0;    // Db, ft (D for a straight shaft)
  double bottomZone = 0.0;      // bell height plus BS, ft
  double length = 0.0;          // design length L, ft
  double baseResistance = 0.0;  // ultimate base load at L, tons (0 in uplift)
  double sideResistance = 0.0;  // ultimate side resistance at L, tons
  // Every computed length row of the case: its length (ft) and unit side
  // resistance (tons/sq ft).
  std::vector<double> rowLengths;
  std::vector<double> rowUnitSide;
  std::vector<SettlementLayer> layers;  // first layer down to the tip layer
  double socketRatio = 1.0;             // D / DSTART
  // Rock tips: the sweep's last step (position in its layer, depth, effective
  // stress), the side resistance above a weak-rock socket, and the weak-rock
  // quantities at the tip (called once per point of the curve).
  double sweepPosition = 0.0;
  double sweepDepth = 0.0;
  double sweepStress = 0.0;
  double sideAboveWeakSocket = 0.0;
  std::function<settlement::WeakRockSocketState()> weakRockAtTip;
};

struct SettlementOutcome {
  int result = 0;  // 0, or 2 / 4 when the range checks stopped the analysis
  bool rockBase = false;
  double baseDiameter = 0.0;  // ft: the socket diameter of a strong-rock base, else Db
};

struct StrengthProfiles;

// What the load-settlement analysis collects over the cases of a run: the
// design-chart values and the last load-transfer call.
class SettlementRun {
 public:
  // cases: the run's case records, the one being analysed last.
  SettlementRun(std::vector<CaseResult>& cases, bool curvesOfEveryCase)
      : cases_(cases), curvesOfEveryCase_(curvesOfEveryCase) {}

  // The load-settlement analysis of the last case of `cases`: its curves,
  // lines, notes, additional t-z curves (first case, when requested) and
  // design-chart values.
  SettlementOutcome analyse(const Problem& problem, const SettlementCase& shaft);

  // The design charts of the cases that completed (IChart > 0).
  DesignChart designChart(const Problem& problem) const;
  const LoadTransferCall& lastCall() const { return lastCall_; }

 private:
  // One call of the solver for `line`; appends its record to the case. The
  // trend line builds `trend`, the other lines start from it.
  int solveLine(const Problem& problem, const SettlementCase& shaft,
                const StrengthProfiles& profiles, CaseResult& result, int line,
                std::optional<settlement::LoadTransferSolver>& trend);
  std::vector<CaseResult>& cases_;
  bool curvesOfEveryCase_;
  LoadTransferCall lastCall_;
  // Design charts: head load (lb) by settlement, diameter and length index.
  std::vector<double> chartLoads_ =
      std::vector<double>(kChartSettlements * kChartDiameters * kChartLengths, 0.0);
  std::array<double, kChartDiameters> chartDiameters_{};  // in
  std::array<double, kChartLengths> chartLengths_{};      // in
  int chartDiameterCount_ = 0;
  int chartLengthCount_ = 0;
  double& chartLoad(int settlement, int diameterIndex, int lengthIndex) {
    return chartLoads_[(settlement * kChartDiameters + diameterIndex - 1) * kChartLengths +
                       lengthIndex - 1];
  }
};

// True when the load-transfer solver (not a socket method) serves a tip layer.
bool soilBase(int tipCode);

// A load-settlement point of the solver (lb, in) in report units: tons and
// inches, or kN (lb x 4.448 / 1000) and m (in / 39.37).
LoadSettlementPoint inReportUnits(const LoadSettlementPoint& point, bool si);

}  // namespace kelda
