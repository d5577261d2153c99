#include "capacity/StrongRock.h"

#include <algorithm>
#include <cmath>

namespace kelda {

namespace {

// Code 4 sockets stronger than 1000 lb/sq in carry end bearing only, the others
// side resistance only.
constexpr double kCode4Strength = 144000.0;

}  // namespace

double strongRockUnitSide(double strength) {
  if (strength <= 40320.0) return psfToTsf(0.15 * strength);
  return psfToTsf(2.5 * std::sqrt(strength / kSquareInchesPerSquareFoot) *
                  kSquareInchesPerSquareFoot);
}

double rockMassFactor(double spacing, double thickness, double socketDiameter) {
  if (!(spacing > 0.0)) return 3.0 / 10.0;
  // A negative thickness counts as closed joints.
  const double open = std::max(thickness, 0.0);
  return (3.0 + spacing / socketDiameter) / (10.0 * std::sqrt(1.0 + 300.0 * open / spacing));
}

double StrongRockModel::strength(const DepthStep& step) const {
  return std::min(step.at(step.layer->rockStrength), step.at(step.layer->concreteStrength));
}

double StrongRockModel::unitSideResistance(const DepthStep& step) {
  const double q = strength(step);
  if (sideOrEnd_ && q < kCode4Strength) state_.weakCode4RockMet = true;
  if (sideOrEnd_ && !shaft().uplift && q > kCode4Strength) return 0.0;
  return strongRockUnitSide(q) * rockUpliftFactor(shaft());
}

double StrongRockModel::baseResistance(const DepthStep& step) {
  const SoilLayer& layer = *step.layer;
  double socket = step.at(layer.socketDiameter) * shaft().socketRatio;
  if (socket < 0.001) socket = shaft().stemDiameter;
  state_.shaft.baseArea = kQuarterPi * socket * socket;
  state_.strongRockSocket = socket;
  if (sideOrEnd_ && strength(step) <= kCode4Strength) return 0.0;
  // A shaft without diameter has no socket area (and Ksp would divide by 0).
  if (!(socket > 0.0)) return 0.0;
  const double ksp = rockMassFactor(step.at(layer.discontinuitySpacing),
                                    step.at(layer.discontinuityThickness), socket);
  // Three times the rock strength times Ksp over the socket area.
  return psfToTsf(step.at(layer.rockStrength)) * 2.3562 * socket * socket * ksp;
}

}  // namespace kelda
