// The project data file (.kd8d, and the .kdd files of earlier versions): its
// one reader, of every layout the program reads, and its one writer, of the
// current layout. The values are those of the engine's Project; where each
// value of a layer stands is defined once, in run/ProjectLayout.h, for the
// engine's reader too.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "kelda/kelda.h"

namespace kelda::core {

// The layouts of the project data file.
enum class ProjectLayout {
  kCurrent,      // line 3 with IMOD, NLRFD, the variations, the elevation and the t-z curves
  kVersion2012,  // line 3 ends with IMOD and NLRFD; no length variation or design charts;
                 // sand rows hold no interface angle and sand takes Ko (1) or beta
  kVersion60,    // line 3 of 4 words (a 5th is IMOD); plot rows of four values
};

// A project as its data file holds it.
struct ProjectFile {
  Project project;  // layers[].top is not read (0); project.PDSETT holds at most 10 settlements
  // NPOINTPD as the file gives it (after a complete read, 0 to 10).
  int settlementCount = 0;
  // Yesnewversion: 0 for the 6.0 layout, whose plot data rows carry four values.
  int newVersion = 1;
};

// The largest counts the file may give.
inline constexpr int kMaxTzDepths = 50;

// What the reader made of a file, complete or not. A file that ends early or
// holds a wrong word keeps what was read before the failure.
struct ProjectFileRead {
  // The values read; a value the reading did not reach keeps its value in the
  // project the reader started from.
  ProjectFile file;
  bool complete = true;
  std::string error;  // the message for the user when not complete
  // The layer count given, at most the lines left after it; -1 when not
  // reached. file.project.layers holds the layers whose code was read, the
  // last one possibly in part.
  int layerRows = -1;
  // Likewise for the depths of additional t-z curves; file.project.tzDepths
  // holds those read.
  int tzDepthRows = -1;
  // The design-chart settlements were reached: those not read take their defaults.
  bool settlementsReached = false;
};

// Reads the text of a project data file in the given layout, starting from
// `start` (a value the reading does not reach keeps its value there).
// defaultLayer(code) gives a layer of that soil code with the values a layer
// has before any of its values is read.
ProjectFileRead readProjectText(std::string_view text, ProjectLayout layout,
                                const ProjectFile& start,
                                const std::function<SoilLayer(int code)>& defaultLayer);

// The text of the project data file in the current layout, every line ended
// by CR LF: line 2 of the design load or depth is written by METHOD (LPD for
// METHOD 1, else PD), the lines of the length variation and of the design
// charts only when IPENT or IChart is positive, and the t-z depths only with
// PrintTZCurves 1. The title is written as its bytes.
std::string projectFileText(const ProjectFile& file);

}  // namespace kelda::core
