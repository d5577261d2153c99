/*
 * Runs the load-settlement analysis of one shaft case and collects design-chart values across the
 * cases of a run. For a tip in soil, analyse converts the case into inch/psi strength profiles,
 * can build additional t-z curves, then calls solveLine for each of the three lines. The trend
 * line builds a LoadTransferSolver that the upper and lower lines start from, and each call
 * appends a line record and fills that line's slot of the case's curves in report units. For a
 * rock tip, rockSocketCurve picks the strong-rock, decomposed-rock or weak-rock method from the
 * tip layer's code and yields a single curve. SettlementRun keeps the last solver call's tables
 * and a flat array of chart head loads that designChart reshapes; analyse needs its case already
 * appended as the last entry of cases_.
 */
#include "settlement/Settlement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "run/Format.h"
#include "settlement/LoadTransfer.h"
#include "settlement/StrengthProfile.h"

namespace kelda {

using settlement::buildSideCurve;
using settlement::curveLayers;
using settlement::LoadTransferInput;
using settlement::LoadTransferResult;
using settlement::LoadTransferSolver;
using settlement::MarchResult;
using settlement::ProfilePoint;
using settlement::ShaftLayer;
using settlement::SocketLayer;

// The strength profiles of the load-transfer analysis, in inches and psi.
struct StrengthProfiles {
  // Each shaft layer with its top and bottom converted from feet to inches, plus its soil code.
  std::vector<ShaftLayer> layers;
  // Two points per layer: its top with the first step's unit side resistance and its bottom with
  // the last step's, both scaled from tons/sq ft to psi.
  std::vector<ProfilePoint> layerProfile;
  // One point per length row, at the depth where that row's side resistance ends.
  std::vector<ProfilePoint> fineProfile;
};

namespace {

// Builds all three profiles in one pass over the layers and one over the rows; a case with no
// layers or rows gives empty vectors.
StrengthProfiles strengthProfiles(const SettlementCase& shaft) {
  StrengthProfiles p;
  for (const SettlementLayer& layer : shaft.layers) {
    p.layers.push_back({feetToInches(layer.top), feetToInches(layer.bottom), layer.code});
    p.layerProfile.push_back({feetToInches(layer.top), layer.firstStepSide * kPsiPerTsf});
    p.layerProfile.push_back({feetToInches(layer.bottom), layer.lastStepSide * kPsiPerTsf});
  }
  // A row of length L holds the unit side resistance of the step at depth
  // L - BS - Hb, where the side resistance of that shaft ends.
  const size_t rows = std::min(shaft.rowLengths.size(), shaft.rowUnitSide.size());
  // Only pairs present in both row vectors are read. Example: a 40 ft row with a 3 ft bottom zone
  // gives a point at 37 ft, that is 444 in.
  for (size_t i = 0; i < rows; ++i) {
    p.fineProfile.push_back(
        {feetToInches(shaft.rowLengths[i] - shaft.bottomZone), shaft.rowUnitSide[i] * kPsiPerTsf});
  }
  return p;
}

// The concrete modulus in lb/sq in, as the load-transfer analysis takes it.
double shaftModulusPsi(const Problem& problem) {
  // In SI the input modulus is divided by kKPaPerPsiOfModulus to reach psi; English input passes
  // as it stands.
  return problem.isSI() ? problem.EPILE / kKPaPerPsiOfModulus : problem.EPILE;
}

LoadTransferInput solverInput(const Problem& problem, const SettlementCase& shaft,
                              const StrengthProfiles& profiles, int line) {
  LoadTransferInput in;
  in.line = line;
  in.length = feetToInches(shaft.length);
  in.shaftDiameter = feetToInches(shaft.diameter);
  in.baseDiameter = feetToInches(shaft.baseDiameter);
  in.modulus = shaftModulusPsi(problem);
  // One segment per length row, with at least one, so a case without rows still gives the solver a
  // segment.
  in.segments = std::max<int>(1, static_cast<int>(shaft.rowLengths.size()));
  in.bellZone = feetToInches(shaft.bottomZone);
  in.topIgnored = feetToInches(problem.TOPLENG);
  in.layers = profiles.layers;
  in.layerProfile = profiles.layerProfile;
  in.fineProfile = profiles.fineProfile;
  // Tons to pounds, matching the lb and in units of the other solver inputs.
  in.ultimateBaseLoad = tonsToPounds(shaft.baseResistance);
  return in;
}

// A range warning as a note: an empty line, the heading and the value line.
Note rangeNote(NoteKind kind, unsigned targets, int line, const std::string& text) {
  Note note;
  note.kind = kind;
  note.targets = targets;
  note.line = line;
  // Each piece of the text up to a '\n' becomes one note line, so a text ending in '\n' adds no
  // trailing empty line.
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    note.lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return note;
}

// Additional t-z curves at the requested depths for one line.
AdditionalTzCurves additionalCurves(const Problem& problem, const SettlementCase& shaft,
                                    const StrengthProfiles& profiles, int line,
                                    std::vector<Note>& notes) {
  AdditionalTzCurves result;
  result.line = line;
  const std::vector<double>& depths = problem.tzDepths;
  const int count = static_cast<int>(depths.size());
  // Soil codes are looked up in the layers that curveLayers derives from the profile layers, not
  // in the profile layers themselves.
  const std::vector<ShaftLayer> layers = curveLayers(profiles.layers);
  for (int i = 0; i < count; ++i) {
    TzCurve curve;
    curve.number = i + 1;
    curve.depth = feetToInches(depths[i]);
    // The soil code is 0 without layers, the first layer's above its top, the last layer's below
    // its bottom, and otherwise that of the first layer whose bottom is at or below the depth.
    // Example: layers ending at 120 and 240 in put a curve at 150 in into the second.
    if (layers.empty()) {
      curve.soilCode = 0;
    } else if (curve.depth <= layers.front().top) {
      curve.soilCode = layers.front().soilCode;
    } else if (curve.depth >= layers.back().bottom) {
      curve.soilCode = layers.back().soilCode;
    } else {
      for (const ShaftLayer& layer : layers) {
        if (curve.depth <= layer.bottom) {
          curve.soilCode = layer.soilCode;
          break;
        }
      }
    }
    // The flag is true only for the last requested depth. On any error the whole table is given
    // up: earlier curves are cleared, the error depth is kept and a report-only note is added, so
    // later depths are never tried.
    if (settlement::sideResistanceAt(profiles.layerProfile, profiles.fineProfile, curve.depth,
                                     i + 1 == count, &curve.fMax) != settlement::kNoError) {
      result.error = settlement::kBeyondStrengthCurve;
      result.errorDepth = curve.depth;
      result.curves.clear();
      notes.push_back(rangeNote(NoteKind::kAdditionalCurveBeyondProfile, kToReport, line,
                                settlement::sideRangeWarning(curve.depth)));
      return result;
    }
    // Each curve that passed the range check gets its t and z points from the stem diameter in
    // inches.
    buildSideCurve(curve, feetToInches(shaft.diameter), line);
    result.curves.push_back(curve);
  }
  return result;
}

// The second pass of the trend line: head loads at the defined settlements.
// Returns the values, each with the load at the middle of the top segment.
std::vector<DefinedSettlement> definedSettlements(const Problem& problem,
                                                  const LoadTransferSolver& solver,
                                                  const LoadSettlementCurve& reportSteps) {
  const bool si = problem.isSI();
  // At most kChartSettlements defined settlements are used, the same limit designChart applies.
  const int count = std::min<int>(kChartSettlements, static_cast<int>(problem.PDSETT.size()));
  std::vector<DefinedSettlement> result;
  for (int i = 0; i < count; ++i) {
    DefinedSettlement d;
    d.settlement = problem.PDSETT[i];
    // reportSteps is in report units, so in SI the tip movement found on it is scaled by
    // kInchesPerMetre to give the solver inches; d.tipMovement keeps that solver value.
    double tipMovement = settlement::tipMovementForSettlement(reportSteps, d.settlement);
    if (si) tipMovement *= kInchesPerMetre;
    d.tipMovement = tipMovement;
    // A tip movement at or below 1e-10 takes a zero base load instead of reading the base curve.
    const double tipLoad =
        tipMovement <= 1e-10 ? 0.0 : settlement::baseLoad(solver.baseCurve(), tipMovement);
    // One march at that tip movement and load, limited to kMaxChartPasses passes, gives the head
    // point (then converted to report units) and the top-segment record.
    const MarchResult march =
        solver.march(tipMovement, tipLoad, false, settlement::kMaxChartPasses, nullptr);
    d.point = inReportUnits(march.point, si);
    d.topSegment = march.topSegment;
    result.push_back(d);
  }
  return result;
}

// The socket method of a rock tip: the curve (report units) and the socket
// diameter of a strong-rock base (0 otherwise).
LoadSettlementCurve rockSocketCurve(const Problem& problem, const SettlementCase& shaft,
                                    double* socketDiameter) {
  // The method is chosen only by the last layer's code; without layers the code is 0.
  const int tipCode = shaft.layers.empty() ? 0 : shaft.layers.back().code;
  std::vector<SocketLayer> layers;
  for (size_t i = 0; i < shaft.layers.size(); ++i) {
    const SettlementLayer& from = shaft.layers[i];
    SocketLayer layer;
    layer.soilCode = from.code;
    layer.top = from.top;
    layer.bottom = from.bottom;
    layer.cumulativeSide = from.cumulativeSide;
    // Rock and soil properties come from the problem layer of the same index; a shaft layer beyond
    // the problem's layers keeps a default SocketLayer's values for them.
    if (i < problem.layers.size()) {
      const SoilLayer& soil = problem.layers[i];
      // A decomposed-rock layer takes the Young's modulus at both ends, any other layer the rock
      // modulus.
      const bool decomposed = soil.code == kDecomposedRock;
      layer.modulusTop = decomposed ? soil.youngsModulus[kTop] : soil.rockModulus[kTop];
      layer.modulusBottom = decomposed ? soil.youngsModulus[kBottom] : soil.rockModulus[kBottom];
      layer.rqdTop = soil.RQD[kTop];
      layer.rqdBottom = soil.RQD[kBottom];
      layer.socketDiameterTop = soil.socketDiameter[kTop];
      layer.unitWeightTop = soil.unitWeight[kTop];
      layer.unitWeightBottom = soil.unitWeight[kBottom];
      layer.blowsTop = soil.blowCount[kTop];
      layer.blowsBottom = soil.blowCount[kBottom];
    }
    layers.push_back(layer);
  }

  *socketDiameter = 0.0;
  // Strong rock, with or without side-and-end, is the only branch that sets a socket diameter; the
  // other methods leave it 0.
  if (tipCode == kStrongRock || tipCode == kStrongRockSideAndEnd) {
    settlement::StrongRockInput in;
    in.layers = layers;
    in.length = shaft.length;
    in.diameter = shaft.diameter;
    in.socketRatio = shaft.socketRatio;
    in.baseResistance = shaft.baseResistance;
    in.concreteModulus = concreteModulusTsf(problem);
    in.si = problem.isSI();
    const settlement::StrongRockResult result = settlement::strongRockCurve(in);
    *socketDiameter = result.socketDiameter;
    return result.curve;
  }
  if (tipCode == kDecomposedRock) {
    settlement::DecomposedRockInput in;
    in.layers = layers;
    in.length = shaft.length;
    in.diameter = shaft.diameter;
    // The decomposed-rock tip is the problem layer at the shaft's last layer index, read only when
    // the problem has that many layers; otherwise socketDiameter and blows keep their defaults.
    const SoilLayer* tip =
        layers.size() <= problem.layers.size() ? &problem.layers[layers.size() - 1] : nullptr;
    if (tip) {
      const double thickness = tip->bottom - tip->top;
      // Socket diameter and blow count are interpolated linearly at the sweep's position in the
      // tip layer. Example: a 10 ft layer with position 4 ft gives fraction 0.4, so end values 3
      // and 5 ft give 3.8 ft before socketRatio; a layer of zero thickness uses its top values.
      const double fraction = thickness > 0.0 ? shaft.sweepPosition / thickness : 0.0;
      auto at = [fraction](const EndPair& pair) {
        return pair[kTop] + (pair[kBottom] - pair[kTop]) * fraction;
      };
      in.socketDiameter = at(tip->socketDiameter) * shaft.socketRatio;
      in.blows = at(tip->blowCount);
    }
    in.sweepDepth = shaft.sweepDepth;
    in.sweepStress = shaft.sweepStress;
    in.waterTable = problem.WTD;
    in.concreteModulus = concreteModulusTsf(problem);
    in.si = problem.isSI();
    return settlement::decomposedRockCurve(in);
  }
  // Every other rock code falls to the weak-rock method, which takes side totals and the tip
  // callback instead of the layer list.
  settlement::WeakRockInput in;
  in.length = shaft.length;
  in.diameter = shaft.diameter;
  in.totalSide = shaft.sideResistance;
  in.sideAboveSocket = shaft.sideAboveWeakSocket;
  in.concreteModulus = concreteModulusTsf(problem);
  in.si = problem.isSI();
  in.evaluateAtTip = shaft.weakRockAtTip;
  return settlement::weakRockCurve(in);
}

// True only when every point's four values are finite; an empty curve counts as finite.
bool finiteCurve(const LoadSettlementCurve& curve) {
  return std::all_of(curve.begin(), curve.end(), [](const LoadSettlementPoint& point) {
    return std::isfinite(point.topLoad) && std::isfinite(point.topMovement) &&
           std::isfinite(point.tipLoad) && std::isfinite(point.tipMovement);
  });
}

// Picks the same method as the branch order in rockSocketCurve: strong codes first, then
// decomposed rock, else weak rock.
SettlementMethod socketMethod(int tipCode) {
  if (tipCode == kStrongRock || tipCode == kStrongRockSideAndEnd)
    return SettlementMethod::kStrongRock;
  if (tipCode == kDecomposedRock) return SettlementMethod::kDecomposedRock;
  return SettlementMethod::kWeakRock;
}

}  // namespace

// The five soil codes that send a case to the load-transfer solver; every other code goes to a
// rock-socket method.
bool soilBase(int tipCode) {
  return tipCode == kSand || tipCode == kClay || tipCode == kClayShale ||
         tipCode == kGravellySand || tipCode == kGravel;
}

// Loads and movements convert independently, so the four fields keep their order: top load, top
// movement, tip load, tip movement.
LoadSettlementPoint inReportUnits(const LoadSettlementPoint& step, bool si) {
  const auto load = [si](double pounds) {
    return si ? poundsToKilonewtons(pounds) : poundsToTons(pounds);
  };
  const auto movement = [si](double inches) { return si ? inches / kInchesPerMetre : inches; };
  return {load(step.topLoad), movement(step.topMovement), load(step.tipLoad),
          movement(step.tipMovement)};
}

// Points lastCall_ at this call, gets a solver, stops on a range error, and otherwise runs the
// main pass and fills the line's record, notes and curve and, for the trend line, the defined
// settlements and chart loads. Returns the solver's error or kNoError.
int SettlementRun::solveLine(const Problem& problem, const SettlementCase& shaft,
                             const StrengthProfiles& profiles, CaseResult& result, int line,
                             std::optional<LoadTransferSolver>& trend) {
  // The call is the run's last so far: its record holds the t-z curves and
  // the load distribution (their room reused from call to call). The case
  // keeps a copy of the record, with the tables only where the listings show
  // them (or where every case keeps them).
  lastCall_.caseIndex = static_cast<int>(cases_.size()) - 1;
  // The record is reset field by field, so its vectors keep their capacity for this call.
  LoadTransferLine& record = lastCall_.line;
  record.line = line;
  record.error = settlement::kNoError;
  record.errorDepth = 0.0;
  record.baseCurveBuilt = false;
  record.tzCurves.clear();
  record.loadDistribution.clear();
  record.baseCurve = {};
  record.steps = {};

  // The trend line's solver serves the other lines with what does not depend
  // on the line.
  std::optional<LoadTransferSolver> otherLine;
  // A new solver is built for the trend line and whenever no trend solver exists yet; the upper
  // and lower lines copy it with their own line number, so the trend line has to be solved first
  // in a case.
  if (line == kTrendLine || !trend) {
    trend.emplace(solverInput(problem, shaft, profiles, line));
  } else {
    otherLine.emplace(*trend, line);
  }
  const LoadTransferSolver& solver = otherLine ? *otherLine : *trend;
  record.segments = solver.input().segments;
  record.length = solver.input().length;
  // A range error stops the line before its curves are used: the record goes out without base
  // curve or steps. A side-profile error is noted in the report only, a tip error in the report
  // and the runtime output.
  if (solver.error() == settlement::kBeyondStrengthCurve) {
    record.error = settlement::kBeyondStrengthCurve;
    record.errorDepth = solver.errorDepth();
    result.notes.push_back(rangeNote(NoteKind::kCurveBeyondProfile, kToReport, line,
                                     settlement::sideRangeWarning(solver.errorDepth())));
    result.lines.push_back(record);
    return record.error;
  }
  if (solver.error() == settlement::kTipBeyondStrengthCurve) {
    record.error = settlement::kTipBeyondStrengthCurve;
    record.errorDepth = solver.errorDepth();
    result.notes.push_back(rangeNote(NoteKind::kTipBeyondProfile, kToReport | kToRuntime, line,
                                     settlement::tipRangeWarning(solver.errorDepth())));
    result.lines.push_back(record);
    return record.error;
  }

  record.baseCurve = solver.baseCurve();
  record.baseCurveBuilt = true;
  // The records take the room of the last call's load distribution.
  LoadTransferResult solution;
  // The swap hands the previous call's record storage to the solver output, and the swap after the
  // pass gives it back, so that vector keeps its capacity from call to call.
  solution.records.swap(record.loadDistribution);
  settlement::solveMainPass(solver, solution);
  // Each non-converged message from the main pass becomes a runtime-only note for this line.
  for (const std::string& text : solution.notes) {
    Note note;
    note.kind = NoteKind::kLoadTransferNotConverged;
    note.targets = kToRuntime;
    note.line = line;
    note.lines = {text};
    result.notes.push_back(std::move(note));
  }
  record.steps = solution.steps;
  // The copy is pushed while the record still has no t-z curves or load distribution (cleared and
  // swapped out above), so the case carries those tables only when the test below copies them in.
  result.lines.push_back(record);
  record.tzCurves.assign(solver.curves().begin(), solver.curves().end());
  record.loadDistribution.swap(solution.records);
  // Only the run's first case, or every case when curvesOfEveryCase_ is set, keeps the tables;
  // lastCall_ holds them either way.
  if (curvesOfEveryCase_ || lastCall_.caseIndex == 0) {
    result.lines.back().tzCurves = record.tzCurves;
    result.lines.back().loadDistribution = record.loadDistribution;
  }
  // Lines index the case's curves from 1, so result.curves needs a slot per line, as analyse sets
  // up.
  LoadSettlementCurve& curve = result.curves[line - 1];
  // Only the first kTipSteps solver steps are converted to report units.
  for (int k = 0; k < kTipSteps; ++k) curve[k] = inReportUnits(solution.steps[k], problem.isSI());

  // Design-chart values come only from the trend line and only when IChart is positive.
  if (line == kTrendLine && problem.IChart > 0) {
    result.definedSettlements = definedSettlements(problem, solver, curve);
    // Head loads are stored only when both case indices fall within the chart's bounds; an index
    // outside leaves chartLoads_ untouched.
    const bool indexed = shaft.diameterIndex >= 1 && shaft.diameterIndex <= kChartDiameters &&
                         shaft.lengthIndex >= 1 && shaft.lengthIndex <= kChartLengths;
    for (size_t i = 0; indexed && i < result.definedSettlements.size(); ++i) {
      chartLoad(static_cast<int>(i), shaft.diameterIndex, shaft.lengthIndex) =
          result.definedSettlements[i].topSegment.averageLoad;
    }
  }
  return settlement::kNoError;
}

SettlementOutcome SettlementRun::analyse(const Problem& problem, const SettlementCase& shaft) {
  // The case being analysed is the last entry of cases_, so one has to be appended before the
  // call.
  CaseResult& result = cases_.back();
  SettlementOutcome outcome;
  outcome.baseDiameter = shaft.baseDiameter;
  // A case without layers is treated as a soil base.
  const int tipCode = shaft.layers.empty() ? kSand : shaft.layers.back().code;
  const bool firstCase = shaft.diameterIndex == 1 && shaft.lengthIndex == 1;
  // The chart axes take the diameter and length by their 1-based case index, in inches, whether or
  // not the case later completes.
  if (shaft.diameterIndex >= 1 && shaft.diameterIndex <= kChartDiameters) {
    chartDiameters_[shaft.diameterIndex - 1] = feetToInches(shaft.diameter);
  }
  if (shaft.lengthIndex >= 1 && shaft.lengthIndex <= kChartLengths) {
    chartLengths_[shaft.lengthIndex - 1] = feetToInches(shaft.length);
  }

  // A rock tip yields one report-unit curve; a strong-rock base also replaces the outcome's base
  // diameter with the socket diameter.
  if (!soilBase(tipCode)) {
    outcome.rockBase = true;
    result.settlementMethod = socketMethod(tipCode);
    double socketDiameter = 0.0;
    result.curves = {rockSocketCurve(problem, shaft, &socketDiameter)};
    if (tipCode == kStrongRock || tipCode == kStrongRockSideAndEnd) {
      outcome.baseDiameter = socketDiameter;
    }
  } else {
    result.settlementMethod = SettlementMethod::kLoadTransfer;
    int additionalError = settlement::kNoError;
    const StrengthProfiles profiles = strengthProfiles(shaft);
    // Additional t-z curves are built only for the first case and only when PrintTZCurves is 1.
    // All three lines are built even if one fails, and the last failing line's error is kept.
    if (firstCase && problem.PrintTZCurves == 1) {
      for (int line = kTrendLine; line <= kLowerLine; ++line) {
        result.additionalTzCurves.push_back(
            additionalCurves(problem, shaft, profiles, line, result.notes));
        if (result.additionalTzCurves.back().error != settlement::kNoError)
          additionalError = result.additionalTzCurves.back().error;
      }
    }
    // Three empty curves, one per line, each filled by solveLine at index line - 1.
    result.curves.assign(3, LoadSettlementCurve{});
    std::optional<LoadTransferSolver> trend;
    for (int line = kTrendLine; line <= kLowerLine; ++line) {
      const int error = solveLine(problem, shaft, profiles, result, line, trend);
      // A line error stops the case at once. An additional-curve error is returned only after the
      // trend line has been solved, so that line's record exists. Either way the case returns
      // before the finite check and before the chart counts grow.
      if (error != settlement::kNoError || additionalError != settlement::kNoError) {
        outcome.result = error != settlement::kNoError ? error : additionalError;
        return outcome;
      }
    }
  }
  // Without a shaft modulus the shaft compresses without limit: the lines
  // hold movements that are no numbers (the input says so once). With one,
  // a method that gives no numbers for its socket or soil (a decomposed-rock
  // socket shorter than its zone of influence) is noted with the case.
  const bool finite = std::all_of(result.curves.begin(), result.curves.end(), finiteCurve);
  // With EPILE zero or less the case stays marked not computed and no note is added.
  result.loadSettlementComputed = problem.EPILE > 0.0 && finite;
  if (problem.EPILE > 0.0 && !finite) {
    Note note;
    note.kind = NoteKind::kSettlementNotComputed;
    note.targets = kToReport | kToRuntime;
    note.lines = {"", "", blanks(5) + "*********************WARNING**********************",
                  blanks(5) + "THE LOAD-SETTLEMENT CURVE OF THIS SHAFT CANNOT BE COMPUTED:",
                  blanks(5) + "ITS METHOD GIVES NO NUMBERS FOR THIS SOCKET OR SOIL", "", ""};
    result.notes.push_back(std::move(note));
  }
  // The chart counts grow to the highest index of any completed case, capped at the chart size; an
  // index below 1 leaves them unchanged.
  chartDiameterCount_ =
      std::max(chartDiameterCount_, std::min(shaft.diameterIndex, kChartDiameters));
  chartLengthCount_ = std::max(chartLengthCount_, std::min(shaft.lengthIndex, kChartLengths));
  return outcome;
}

// Reshapes the flat chart array into [settlement][diameter][length], keeping only the counts
// reached by completed cases.
DesignChart SettlementRun::designChart(const Problem& problem) const {
  DesignChart chart;
  chart.computed = true;
  const int settlements = std::min<int>(kChartSettlements, static_cast<int>(problem.PDSETT.size()));
  chart.settlements.assign(problem.PDSETT.begin(), problem.PDSETT.begin() + settlements);
  chart.diameters.assign(chartDiameters_.begin(), chartDiameters_.begin() + chartDiameterCount_);
  chart.lengths.assign(chartLengths_.begin(), chartLengths_.begin() + chartLengthCount_);
  chart.headLoads.assign(settlements, {});
  for (int i = 0; i < settlements; ++i) {
    chart.headLoads[i].assign(chartDiameterCount_, std::vector<double>(chartLengthCount_, 0.0));
    // Same flat index as chartLoad: settlement 1, diameter 2, length 3 reads element
    // (kChartDiameters + 1) * kChartLengths + 2.
    for (int d = 1; d <= chartDiameterCount_; ++d)
      for (int l = 1; l <= chartLengthCount_; ++l)
        chart.headLoads[i][d - 1][l - 1] =
            chartLoads_[(i * kChartDiameters + d - 1) * kChartLengths + l - 1];
  }
  return chart;
}

}  // namespace kelda
