// Reading a project from the text of a project data file (the engine's free
// format reads) and the check of the values a project can have
// (checkProject of kelda/kelda.h, defined with the reader).
#pragma once

#include <string>
#include <string_view>

#include "Problem.h"

namespace kelda {

// Reads the whole project from text (the project data file's contents) in the
// project's units, with the defaults of the length variation and the design
// charts. Throws ProjectError when the text ends early (13), holds a word that
// is not a number where a number is read (14), or holds a count the engine
// cannot hold or a value that checkProject (kelda/kelda.h) refuses (15), each
// checked as soon as it is read; the message names the value and its line.
Project readProjectText(std::string_view text);

// Fills PDMIN and PDINCR that are 0 with their defaults, in the project's
// units: PDMIN the fraction minimumFraction (0.3 with design charts, 0.7 for
// a length variation) of the design load or depth of line 5, PDINCR 3 ft or
// 1 m; PDMIN at least 6 DSTART + TOPLENG + BS. With design charts a DIAMINCR
// of 0 becomes 0.5 ft or 0.15 m. Applying them again changes nothing.
void applyLengthDefaults(Project& project, double minimumFraction, double designLoadOrDepth);
void applyDiameterIncrementDefault(Project& project);

}  // namespace kelda
