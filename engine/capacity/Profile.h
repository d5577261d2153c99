// The soil profile as the computation sees it: whole-foot layer boundaries and
// the vertical effective stress with depth.
#pragma once

#include <vector>

#include "Problem.h"

namespace kelda {

// Moves every layer bottom deeper than TOPLENG to the nearest whole foot
// (halves up), sets each layer top to the bottom of the layer above, and
// rounds BS to the nearest whole foot (halves away from zero). Done at the
// start of every shaft case; repeating it changes nothing.
void roundLayerDepths(Problem& problem);

// Vertical effective stress against depth: one entry per whole foot of every
// layer (total unit weight above the water table, submerged below it).
class StressTable {
 public:
  // Builds the table for the layers as they stand (depths in ft, unit weights
  // in lb/cu ft) and the water table depth. Also records, per layer, the unit
  // weight of its last slice.
  StressTable(const std::vector<SoilLayer>& layers, double waterTableDepth);

  // Effective stress (lb/sq ft) at depth z: linear between the entries, the
  // line through the first two entries above the first one, and 0 below the
  // bottom of the last layer or when the profile gives fewer than two entries.
  double at(double depth) const;

  // Unit weight of the last one-foot slice of layer i (its current unit weight).
  double lastSliceUnitWeight(int layer) const { return lastSliceUnitWeight_[layer]; }

  // Effective stress at the middle of the one-foot slice that ends at depth z
  // in layer i: half a slice of the layer's current unit weight less than at z
  // (submerged when z is below the water table).
  double midSlice(double depth, int layer) const;

 private:
  std::vector<double> depth_;
  std::vector<double> stress_;
  std::vector<double> lastSliceUnitWeight_;
  double profileBottom_ = 0.0;
  double waterTableDepth_ = 0.0;
  bool regular_ = false;  // entries at 1, 2, 3, ... ft
};

}  // namespace kelda
