// The shaft views' reading of the program's own objects: the combined plot
// curves from a graph, and (in the main window) the project.
#pragma once

#include "views/ViewInput.h"

class TGraphPlot;
class TProgramData;

namespace kelda::views {

// The first three curves of a combined plot graph (skin friction, tip
// resistance or self-weight, total capacity); missing curves stay empty.
CombinedCurves curvesFromGraph(const TGraphPlot* graph);

// The design length of the first case of a run's results: the depth of the
// last point of the first curve of a combined plot graph (its ordinate is an
// elevation below `valElevation` when `useElevation` = 1). 0 when the graph
// holds no point.
double designLengthFromGraph(const TGraphPlot* graph, int useElevation, double valElevation);

// Results read in one unit system (a run's, `fromUnits`: 1 English, 2 SI)
// shown in another (the project's, after a switch): depths and elevations
// between ft and m, loads between tons and kN.
double lengthInUnits(double length, int fromUnits, int toUnits);
CombinedCurves curvesInUnits(const CombinedCurves& curves, int fromUnits, int toUnits);

// The shaft, the soil layers (model number and bottom depth of each row of
// the soil layer table) and the water table of a project. Cells that cannot
// be read count as 0.
ShaftViewInput readProject(const TProgramData& project);

}  // namespace kelda::views
