// The engine's view of a project: the public records (kelda/kelda.h) and the
// helpers that every stage shares.
//
// The analysis works on a Problem in internal English units: lengths and
// depths in ft, unit weights in lb/cu ft, stresses and unit resistances in
// lb/sq ft, forces in tons of 2000 lb, angles in degrees. Elastic moduli
// (EPILE, rock and gravel moduli) stay as given; the stages that use them
// convert them. fUnits keeps the project's unit system so that the writers
// can convert results back.
#pragma once

#include "Units.h"
#include "kelda/kelda.h"

namespace kelda {

// The text printed after an estimated value, and after a value as given.
inline constexpr const char* kEstimateMark = "  (*)";
inline constexpr const char* kNoEstimateMark = "     ";

// An elastic modulus of rock or soil as entered (lb/sq in, or kN/sq m in an SI
// project) in lb/sq ft, the unit of the formulas that use it.
inline double modulusPsf(double entered, bool si) {
  return entered * (si ? kPsfPerKPa : kSquareInchesPerSquareFoot);
}

// The concrete modulus EPILE (lb/sq in, or kN/sq m in SI) in tons/sq ft, as
// the rock and geomaterial formulas take it.
inline double concreteModulusTsf(const Problem& problem) {
  return psfToTsf(modulusPsf(problem.EPILE, problem.isSI()));
}

// A factor of safety that is not positive counts as 1.
inline double safetyFactor(double fs) {
  return fs > 0.0 ? fs : 1.0;
}

}  // namespace kelda
