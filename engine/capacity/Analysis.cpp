#include "capacity/Analysis.h"

#include "Problem.h"
#include "run/RunFiles.h"

namespace kelda {

int runAnalysis(Problem& problem, RunFiles& files) {
  (void)problem;
  (void)files;
  return 0;
}

}  // namespace kelda
