// Strong rock, codes 4 (side friction or end bearing) and 7 (both).
#pragma once

#include "capacity/SoilModel.h"

namespace kelda {

// Unit side resistance of a socket in strong rock (tons/sq ft) from the smaller
// of rock and concrete strength q (lb/sq ft): 0.15 q up to 280 lb/sq in, else
// 2.5 sqrt(q) with q in lb/sq in.
double strongRockUnitSide(double strength);

// Bearing factor Ksp of a jointed rock mass for discontinuity spacing s,
// thickness td and socket diameter Ds (ft). A spacing of 0 is a continuous
// rock mass (the joint term is 1).
double rockMassFactor(double spacing, double thickness, double socketDiameter);

class StrongRockModel : public SoilModel {
 public:
  StrongRockModel(CapacityState& state, bool sideOrEnd) : SoilModel(state), sideOrEnd_(sideOrEnd) {}
  double unitSideResistance(const DepthStep& step) override;
  // Also makes the case's base area the socket area and records the socket
  // diameter, which sets the zone below the base to two socket diameters.
  double baseResistance(const DepthStep& step) override;
  double perimeter(const DepthStep& step) const override { return socketPerimeter(step, shaft()); }

 private:
  double strength(const DepthStep& step) const;
  bool sideOrEnd_;
};

}  // namespace kelda
