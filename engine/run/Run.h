// One analysis run of the engine through its files, as the entry point IKELDA
// performs it: names.dat, the project data file, the files of the run.
#pragma once

#include <ctime>
#include <string>

#include "Problem.h"

namespace kelda {

// One complete analysis run. code must be 6; any other value returns 1 and
// touches no file. Reads names.dat from the current directory, reads and
// analyses the project and writes the files of the run from the results (the
// scratch files CHART.DAT, TZDIAM.DAT and TZDATA.DAT in the current
// directory). When `clock` is given, the date block shows that time instead of
// the current local time. Every file of the run is put in place whole when
// the run ends (a run that stops on the way leaves the files of the run
// before). When `firstCase` is given, it receives the one-line summary of the
// first case (firstCaseSummary), or "" when there is none. Returns the run's
// result code; no exception leaves it.
int runEngine(int code, const std::tm* clock = nullptr, std::string* firstCase = nullptr);

}  // namespace kelda
