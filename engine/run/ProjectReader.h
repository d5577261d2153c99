// Reading a project from the text of a project data file (the engine's free
// format reads, Part of the input stage), and the checks of the sizes a shaft
// can have.
#pragma once

#include <string>
#include <string_view>

#include "Problem.h"

namespace kelda {

// Reads the whole project from text (the project data file's contents) in the
// project's units, with the defaults of the length variation and the design
// charts. Throws ProjectError when the text ends early (13), holds a word that
// is not a number where a number is read (14), or holds a count the engine
// cannot hold or a value no shaft can have (15); the message names the value
// and its line.
Project readProjectText(std::string_view text);

// Why a project built by a caller cannot be analysed: the first count or
// value that readProjectText would refuse, in its words but without a line
// number; "" when the project can be analysed.
std::string projectComplaint(const Project& project);

// Fills PDMIN and PDINCR that are 0 with their defaults, in the project's
// units: PDMIN the fraction minimumFraction (0.3 with design charts, 0.7 for
// a length variation) of the design load or depth of line 5, PDINCR 3 ft or
// 1 m; PDMIN at least 6 DSTART + TOPLENG + BS. With design charts a DIAMINCR
// of 0 becomes 0.5 ft or 0.15 m. Applying them again changes nothing.
void applyLengthDefaults(Project& project, double minimumFraction, double designLoadOrDepth);
void applyDiameterIncrementDefault(Project& project);

}  // namespace kelda
