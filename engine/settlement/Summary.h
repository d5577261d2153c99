#pragma once

// A one-line summary of a run for the command-line runner, from the results:
// the design length of the first case, its ultimate capacity and the head
// movement on the trend load-settlement line at the design load.

#include <optional>
#include <string>

#include "Problem.h"

namespace kelda {

// The first case in one line, in the project's units (ft, tons and in, or m,
// kN and m): "design length 33.0 ft, ultimate capacity 215.23 tons, head
// movement 0.08097 in at the design load 100.0 tons". The head movement is
// interpolated linearly between the points of the trend line at the design
// load LPD (a design load given), or else at the design capacity of the
// design length, QDN or under LRFD the factored capacity LRFD QU, and the line
// names the load it is at. Lengths and forces are printed as the design
// length's row of the results table prints them, the design load as the input
// echo does, the movement to the four significant digits of the report's
// load-settlement points. Nothing when the run has no case with a computed
// length.
std::optional<std::string> firstCaseSummary(const Results& results);

}  // namespace kelda
