// The input stage of the analysis: the project as the analysis takes it
// (normalised shaft values, internal English units, estimated soil
// parameters), with the warnings the input gives.
#pragma once

#include <vector>

#include "Problem.h"

namespace kelda {

// The problem of a project (in the project's units, as readProjectText gives
// it or as a caller built it): the layer tops set from the bottoms above them,
// the defaults of the variations applied, RATIO 1 made 0, DIALIM at least
// DSTART, every value converted to internal units, the missing soil
// parameters estimated and the friction angle of clay-type layers 0. Appends
// the input's warnings to notes: the design depth below the profile, a shaft
// modulus that is not positive, and the warnings of the layers' echo.
Problem prepareProblem(const Project& project, std::vector<Note>& notes);

// Estimates the missing soil parameters of every layer and marks them
// (internal units). Part of prepareProblem.
void estimateSoilParameters(Problem& problem);

}  // namespace kelda
