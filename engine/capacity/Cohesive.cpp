/*
 * Computes the side and base resistance of clay and clay-shale at a capacity depth step. Side
 * resistance takes the undrained strength at the step, or an estimate from the blow count when the
 * layer gives none, scales it for uplift, multiplies it by the working alpha and converts lb/sq ft
 * to tons/sq ft. Base resistance multiplies a bearing factor by the strength and base area, then
 * applies the large-base reduction. bearingFactor stores each Nc it returns in the shared
 * CapacityState, so a later step without Nc reuses it; the steps must therefore be evaluated in
 * sweep order.
 */
#include "capacity/Cohesive.h"

#include <algorithm>
#include <cmath>

#include "capacity/Estimates.h"

namespace kelda {

// Bases up to 6.25 ft are not reduced. For example, Db = 10 ft, z = 50 ft and cu = 2 tsf give a =
// min(0.0176, 0.015) = 0.015 and b = 0.9, so the factor is 2.5 / (1.8 + 2.25) = 0.62.
double largeBaseReduction(double cu, double depth, double baseDiameter) {
  if (baseDiameter <= 6.25) return 1.0;
  const double a = std::min(0.0071 + 0.0021 * depth / baseDiameter, 0.015);
  // A negative strength (not a soil) takes the lower bound of b.
  const double b = std::clamp(0.45 * std::sqrt(std::max(2.0 * cu, 0.0)), 0.5, 1.5);
  return std::min(2.5 / (a * kInchesPerFoot * baseDiameter + 2.5 * b), 1.0);
}

double CohesiveModel::workingAlpha(const SoilLayer& layer, double fraction) {
  const double alpha = valueAt(layer.workingAlpha, fraction);
  // Only a layer flagged alphaSupplied has its interpolated alpha clamped to 0.25 .. 1.2;
  // otherwise the stored value is used as it is.
  return layer.alphaSupplied ? boundedAlpha(alpha) : alpha;
}

double CohesiveModel::unitSideResistance(const DepthStep& step) {
  const SoilLayer& layer = *step.layer;
  double cu = step.at(layer.shearStrength);
  // A strength below 1e-5 counts as not given. Clay then uses 200 N lb/sq ft (N = 10 gives 2000),
  // and every such clay step adds the warning note.
  if (cu < 1e-5) {
    const double blowCount = step.at(layer.blowCount);
    if (shale_) {
      cu = kPoundsPerTon / 53.0 * blowCount;
    } else {
      cu = 200.0 * blowCount;
      addMessageBlock(state_.notes, NoteKind::kClayStrengthFromBlowCount, kToReport,
                      {"*********************WARNING**********************",
                       "THE PREDICTED LOAD TRANSFER IN CLAY BASED ON THE N-VALUE",
                       "FROM STANDARD PENETRATION TESTS IS NOT RECOMMENDED FOR",
                       "THE FINAL DESIGN.  PLEASE INPUT THE UNDRAIDED SHEAR",
                       "STRENGTH FOR CLAY LAYERS IN THE FINAL DESIGN."});
    }
  }
  // The uplift factor, and for a belled shaft also the bell ratio, scale the strength before alpha
  // is applied.
  if (shaft().uplift) {
    cu *= shaft().upliftFactor;
    if (shaft().belled()) cu *= shaft().bellRatio;
  }
  return psfToTsf(workingAlpha(layer, step.fraction) * cu);
}

double CohesiveModel::bearingFactor(const DepthStep& step) {
  double nc = step.at(step.layer->Nc);
  // An Nc at or below 1e-9 counts as absent. If the whole profile lacks Nc, it is estimated from
  // cu (lb/sq ft) and L / Db; otherwise the Nc of the previous step is reused.
  if (nc <= 1e-9) {
    nc = state_.profileLacksNc ? fallbackNc(step.at(step.layer->shearStrength),
                                            step.shaftLength / shaft().baseDiameter)
                               : state_.lastNc;
  }
  state_.lastNc = nc;
  return nc;
}

double CohesiveModel::baseResistance(const DepthStep& step) {
  const SoilLayer& layer = *step.layer;
  // Whether strength is given is judged at the layer ends, not at the step. Without strength, cu
  // is taken as N / 10 tsf, so N = 20 gives 2 tsf.
  const bool hasShear = layer.shearStrength[kTop] > 1e-5 || layer.shearStrength[kBottom] > 1e-5;
  const double cu =
      hasShear ? psfToTsf(step.at(layer.shearStrength)) : step.at(layer.blowCount) / 10.0;
  const double unitBase = bearingFactor(step) * cu;
  const double reduction = largeBaseReduction(cu, step.depth, shaft().baseDiameter);
  // The clay unit base is capped at 40 tsf; clay-shale is not capped.
  return (shale_ ? unitBase : std::min(unitBase, 40.0)) * shaft().baseArea * reduction;
}

}  // namespace kelda
