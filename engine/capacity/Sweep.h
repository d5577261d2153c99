// The capacity sweep: for every shaft case (one stem diameter, one maximum
// length) the side, base and total capacity of every whole-foot length, the
// design length, the hand-over to the load-settlement analysis, and the most
// efficient shaft over all cases.
#pragma once

#include "Problem.h"

namespace kelda {

// Runs every shaft case of the problem (internal units, as prepareProblem
// gives it) and fills results: the cases with their rows, load-settlement
// curves and notes, the most efficient shaft, the design charts, the run's
// notes after the cases, `completed`, and `code` (0, 7, or 2 / 4 from the
// load-settlement analysis). results.problem is left as it is: the sweep
// works on a copy (it rounds the layer depths per case).
void runCapacitySweep(const Problem& problem, Results& results,
                      const AnalysisOptions& options = {});

// The geometry of a shaft of stem diameter `stem` (ft) in the problem's
// bell: base diameter, bell and toe height, base area, steel area, bell volume.
ShaftGeometry caseGeometry(const Problem& problem, double stem);

}  // namespace kelda
