// The capacity sweep: for every shaft case (one stem diameter, one maximum
// length) the side, base and total capacity of every whole-foot length, the
// design length, the hand-over to the load-settlement analysis, and the most
// efficient shaft over all cases.
#pragma once

#include <vector>

#include "Problem.h"

namespace kelda {

struct RunFiles;

// One computed whole-foot shaft length of a case, in internal units (ft, cu yd,
// tons). In uplift `base` holds the shaft weight WT.
struct CapacityRow {
  double length = 0.0;         // L
  double volume = 0.0;         // concrete volume
  double side = 0.0;           // QS
  double base = 0.0;           // QB, or WT in uplift
  double total = 0.0;          // QU
  double allowableBase = 0.0;  // QBD = QS + QB / FSB
  double allowable = 0.0;      // QDN = QS / FST + QB / FSB
  double perVolume = 0.0;      // QU / volume
  double lrfdSide = 0.0;       // LRFD QS
  double lrfdBase = 0.0;       // LRFD QB (WT, unfactored, in uplift)
  double lrfdTotal = 0.0;      // LRFD QU
  double unitSide = 0.0;       // unit side resistance at the row's depth, tons/sq ft
};

// Runs every shaft case on the problem record that the input stage has filled:
// the capacity table of each case, the load-settlement analysis of its design
// length, the most efficient shaft, and the capacity records of the plot data
// file. Returns the run's result (0, 7, or 2 / 4 from the load-settlement
// analysis).
struct SweepOptions {
  // Off: no load-settlement analysis and no load-settlement records (the
  // capacity tables alone, as a benchmark of the sweep needs them).
  bool loadSettlement = true;
};
int runCapacitySweep(Problem& problem, RunFiles& files, SweepOptions options = {});

}  // namespace kelda
