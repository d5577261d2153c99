// Clay (code 2) and clay-shale (code 3): adhesion-factor side resistance and a
// bearing-capacity factor for the base.
#pragma once

#include "capacity/SoilModel.h"

namespace kelda {

// Reduction factor of the unit base resistance of a base wider than 6.25 ft,
// for cu in tons/sq ft at depth z (ft) and base diameter Db (ft).
double largeBaseReduction(double shearStrengthTons, double depth, double baseDiameter);

class CohesiveModel : public SoilModel {
 public:
  CohesiveModel(CapacityState& state, bool shale) : SoilModel(state), shale_(shale) {}
  double unitSideResistance(const DepthStep& step) override;
  double baseResistance(const DepthStep& step) override;

  // Working alpha at a fraction of the layer.
  static double workingAlpha(const SoilLayer& layer, double fraction);

 private:
  double bearingFactor(const DepthStep& step);
  bool shale_;
};

}  // namespace kelda
