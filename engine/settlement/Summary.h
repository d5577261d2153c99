#pragma once

// A one-line summary of a finished run for the command-line runner, read back
// from the plot data file: the design length of the first case, its ultimate
// capacity and the head movement on the trend line at the design load.

#include <optional>
#include <string>

namespace kelda {

// Reads the plot data file at `plotPath` (values in report units: ft, tons, in
// for an English project, m, kN, m for SI). `designLoad` <= 0 takes the design
// capacity of the design length (QDN, or the factored capacity under LRFD).
// Returns nothing when the file holds no complete first case.
std::optional<std::string> firstCaseSummary(const std::string& plotPath, bool si,
                                            double designLoad = 0.0);

}  // namespace kelda
