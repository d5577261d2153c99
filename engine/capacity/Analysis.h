// The analysis driver after the input stage: the capacity sweep over the
// shaft cases and the load-settlement analysis of each design length.
#pragma once

namespace kelda {

struct Problem;
struct RunFiles;

// Runs every shaft case on the problem record that the input stage has filled
// (internal English units) and writes the results to the files of the run.
// Returns the run's result: 0, or 7 (profile too short), 2 or 4 (load-settlement
// range checks); the caller still merges and closes the files.
int runAnalysis(Problem& problem, RunFiles& files);

}  // namespace kelda
