// Sand (code 1), gravelly sand (code 8) and gravel (code 9).
#pragma once

#include "capacity/SoilModel.h"

namespace kelda {

// Unit base resistance of a cohesionless base (tons/sq ft): 0.6 N up to 30 from
// the blow count, or, with no blow count, from the friction angle (degrees).
// Negative when the friction angle is 30 degrees or less (practically no base).
double cohesionlessUnitBase(double blowCount, double frictionAngle);

// Base resistance (tons) of a base of area Ab (sq ft) and diameter Db (ft) at
// depth z (ft) in a cohesionless soil; with reduce, the reductions for a base
// wider than 50 inches and for a base shallower than ten diameters apply.
double cohesionlessBase(double blowCount, double frictionAngle, double baseArea,
                        double baseDiameter, double depth, bool reduce);

// The working Ko or beta of a layer: interpolated when given at both ends
// (above 1e-5), the one value when given at one end only, else `supplied`.
double workingCoefficient(const EndPair& values, double fraction, double supplied);

// Sand: Ko, beta or Kulhawy and Chen side friction; base by the blow count.
class SandModel : public SoilModel {
 public:
  using SoilModel::SoilModel;
  double unitSideResistance(const DepthStep& step) override;
  double baseResistance(const DepthStep& step) override;

  // Friction angle at the step (degrees), estimated from the step's blow count
  // and effective stress where the layer still has none.
  static double frictionAngle(const DepthStep& step);
};

// Gravelly sand and gravel: beta side friction; base by the blow count.
class GravelModel : public SoilModel {
 public:
  GravelModel(CapacityState& state, bool gravel) : SoilModel(state), gravel_(gravel) {}
  double unitSideResistance(const DepthStep& step) override;
  double baseResistance(const DepthStep& step) override;

 private:
  bool gravel_;
};

}  // namespace kelda
