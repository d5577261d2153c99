// The input section of the report, the console and the t-z listing: the
// title, the design criteria, the input's warnings and the input echo
// (safety factors, soil information per layer with its warnings, the note on
// estimated values and the shaft data).
#pragma once

#include "run/Outputs.h"

namespace kelda {

// Writes the input section of the results' project (results.project as
// given, results.problem as analysed, results.notes of the input).
void writeInputSection(const Results& results, RunOutputs& out);

}  // namespace kelda
