#include "views/ViewSource.h"

#include "graphs/PltData.h"

namespace kelda::views {

CombinedCurves curvesFromGraph(const TGraphPlot* graph) {
  CombinedCurves curves;
  if (!graph) return curves;
  const int count = std::min(graph->LineCount(), 3);
  for (int k = 0; k < count; ++k)
    for (const TFloatPoint& p : graph->Lines(k).Points())
      curves[k].push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  return curves;
}

}  // namespace kelda::views
