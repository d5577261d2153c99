/*
 * Forwards the analysis to the capacity sweep and returns its result unchanged.
 */
#include "capacity/Analysis.h"

#include "Problem.h"
#include "capacity/Sweep.h"

namespace kelda {

int runAnalysis(Problem& problem, RunFiles& files) {
  return runCapacitySweep(problem, files);
}

}  // namespace kelda
