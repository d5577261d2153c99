#pragma once

// What the load-settlement analysis of a run shows: its sections of the
// report, its notes in the run notes, the t-z and q-w listings, the plot
// sections (.kd8t, .kd8q, .kd8l), the design-chart scratch file, the
// listing of the last load-transfer call and the design charts, written from
// the results.

#include "run/Outputs.h"

namespace kelda {

// The load-settlement part of a case, from the "ADDITIONAL TZ CURVES" (first
// case) and "AXIAL LOAD VS SETTLEMENT CURVES" sections on, as far as the
// analysis of the case went.
void writeCaseSettlement(const Results& results, const CaseResult& c, RunOutputs& out);

// After the last case of a run whose cases completed: the design charts of
// the report and the plot data file.
void writeDesignCharts(const Results& results, RunOutputs& out);

// The listing of the last load-transfer call of the run (TZDATA.DAT), when
// the run made one.
void writeLoadTransferListing(const Results& results, RunOutputs& out);

}  // namespace kelda
