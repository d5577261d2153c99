// One analysis run of the engine through its files, as the entry point IKELDA
// performs it: names.dat, the project data file, the files of the run.
#pragma once

#include <ctime>

#include "Problem.h"

namespace kelda {

// One complete analysis run. code must be 6; any other value returns 1 and
// touches no file. Reads names.dat from the current directory, reads and
// analyses the project and writes the files of the run from the results (the
// scratch files CHART.DAT, TZDIAM.DAT and TZDATA.DAT in the current
// directory). When `clock` is given, the date block shows that time instead of
// the current local time. Returns the run's result code; no exception leaves it.
int runEngine(int code, const std::tm* clock = nullptr);

}  // namespace kelda
