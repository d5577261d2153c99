// The shaft views' reading of the program's own objects: the combined plot
// curves from a graph, and (in the main window) the project.
#pragma once

#include "views/ViewInput.h"

class TGraphPlot;

namespace kelda::views {

// The first three curves of a combined plot graph (skin friction, tip
// resistance or self-weight, total capacity); missing curves stay empty.
CombinedCurves curvesFromGraph(const TGraphPlot* graph);

}  // namespace kelda::views
