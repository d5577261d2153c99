#include "capacity/Cohesionless.h"

#include <algorithm>
#include <cmath>

#include "capacity/Estimates.h"

namespace kelda {

namespace {

// Sand and gravelly sand: the beta side friction is at most 2.1 tons/sq ft.
constexpr double kBetaSideCap = 2.1;
// The Kulhawy and Chen preconsolidation stress is 994.37897 N^m lb/sq ft.
constexpr double kPreconsolidationFactor = 994.37897;

double radians(double degrees) {
  return degrees / kDegreesPerRadian;
}

double upliftFactor(const ShaftCase& shaft) {
  return shaft.uplift ? shaft.upliftFactor : 1.0;
}

// Beta side friction at the middle of the step's slice (tons/sq ft); none
// where that stress is not positive (below weightless rock under a high water
// table).
double betaSide(double beta, const DepthStep& step, const CapacityState& state) {
  const double mid = state.stress->midSlice(step.depth, step.layerIndex);
  if (!(mid > 0.0)) return 0.0;
  return psfToTsf(beta * mid * upliftFactor(state.shaft));
}

}  // namespace

double workingCoefficient(const EndPair& values, double fraction, double supplied) {
  constexpr double kGiven = 1e-5;
  const bool top = values[kTop] >= kGiven;
  const bool bottom = values[kBottom] >= kGiven;
  if (top && bottom) return valueAt(values, fraction);
  if (top) return values[kTop];
  if (bottom) return values[kBottom];
  return supplied;
}

double cohesionlessUnitBase(double blowCount, double frictionAngle) {
  if (blowCount > 0.0) return blowCount >= 50.0 ? 30.0 : std::min(0.6 * blowCount, 30.0);
  if (frictionAngle <= 30.0) return -1.0;
  if (frictionAngle <= 36.0) return 2.667 * (frictionAngle - 30.0);
  if (frictionAngle <= 41.0) return 16.0 + 2.8 * (frictionAngle - 36.0);
  return 30.0;
}

double cohesionlessBase(double blowCount, double frictionAngle, double baseArea,
                        double baseDiameter, double depth, bool reduce) {
  const double unitBase = cohesionlessUnitBase(blowCount, frictionAngle);
  double base = unitBase < 0.0 ? 1e-5 : unitBase * baseArea;
  // A wide base: the unit tip resistance in the ratio of 50 inches to the base
  // diameter in inches.
  if (reduce && unitBase >= 0.0 && baseDiameter > 4.17) base *= 50.0 / feetToInches(baseDiameter);
  // Full base resistance from a depth of ten base diameters, linear above.
  if (reduce && depth < 10.0 * baseDiameter) base *= depth / (10.0 * baseDiameter);
  return base;
}

double SandModel::frictionAngle(const DepthStep& step) {
  const double phi = step.at(step.layer->frictionAngle);
  if (phi >= 1e-8) return phi;
  return frictionAngleFromBlowCount(step.at(step.layer->blowCount), step.effectiveStress);
}

double SandModel::unitSideResistance(const DepthStep& step) {
  const SoilLayer& layer = *step.layer;
  const double blowCount = step.at(layer.blowCount);
  if (blowCount < 0.001 && step.at(layer.frictionAngle) < 0.001) {
    addMessageBlock(state_.notes, NoteKind::kSandStrengthMissing, kToRuntime,
                    {"*********************ERROR**********************",
                     "PLEASE INPUT EITHER THE N-VALUE FROM STANDARD PENETRATION TESTS",
                     "OR THE INTERNAL FRICTION ANGLE FOR SAND LAYERS"});
  }
  if (layer.sandMethod == kBetaMethod) {
    const double beta =
        workingCoefficient(layer.methodParameter, step.fraction, sandBeta(step.depth, blowCount));
    return std::min(betaSide(beta, step, state_), kBetaSideCap);
  }
  // Ko and Kulhawy-Chen: K sigma'v tan(delta), none where sigma'v is not
  // positive; a belled shaft in uplift also carries the bell ratio.
  const double sigma = step.effectiveStress;
  if (!(sigma > 0.0)) return 0.0;
  const double tanDelta = std::tan(radians(step.at(layer.interfaceAngle)));
  const double factor =
      upliftFactor(shaft()) * (shaft().uplift && shaft().belled() ? shaft().bellRatio : 1.0);
  double k = 0.0;
  if (layer.sandMethod == kKulhawyChenMethod) {
    const double phi = radians(frictionAngle(step));
    const double m = step.at(layer.methodParameter);
    const double ocr = std::max(1.0, kPreconsolidationFactor * std::pow(blowCount, m) / sigma);
    const double sinPhi = std::sin(phi);
    const double passive = std::pow(std::tan(radians(45.0) + phi / 2.0), 2);
    k = std::min((1.0 - sinPhi) * std::pow(ocr, sinPhi), passive);
  } else {
    k = workingCoefficient(layer.methodParameter, step.fraction, 0.25);
  }
  return psfToTsf(k * sigma * tanDelta * factor);
}

double SandModel::baseResistance(const DepthStep& step) {
  return cohesionlessBase(step.at(step.layer->blowCount), frictionAngle(step), shaft().baseArea,
                          shaft().baseDiameter, step.depth, shaft().reduceSandBase);
}

double GravelModel::unitSideResistance(const DepthStep& step) {
  const double supplied = gravel_ ? gravelBeta(step.depth) : gravellySandBeta(step.depth);
  const double beta = workingCoefficient(step.layer->beta, step.fraction, supplied);
  const double f = betaSide(beta, step, state_);
  return gravel_ ? f : std::min(f, kBetaSideCap);
}

double GravelModel::baseResistance(const DepthStep& step) {
  // Gravelly sand and gravel have no friction angle: the blow count decides.
  return cohesionlessBase(step.at(step.layer->blowCount), 0.0, shaft().baseArea,
                          shaft().baseDiameter, step.depth, shaft().reduceSandBase);
}

}  // namespace kelda
