#pragma once

namespace kelda {

// One complete analysis run. code must be 6; any other value returns 1 and
// touches no file. Returns the run's result code.
int runEngine(int code);

}  // namespace kelda
