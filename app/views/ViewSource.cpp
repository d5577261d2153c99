#include "views/ViewSource.h"

#include "data/DataUnit.h"
#include "graphs/GraphModel.h"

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

double designLengthFromGraph(const TGraphPlot* graph, int useElevation, double valElevation) {
  if (!graph || graph->LineCount() < 1 || graph->Lines(0).Points().empty()) return 0.0;
  const double y = graph->Lines(0).Points().back().y;
  const double depth = useElevation == 1 ? valElevation - y : y;
  return depth > 0 ? depth : 0.0;
}

namespace {

constexpr double kMetresPerFoot = 0.3048;
constexpr double kNewtonsPerTon = 1 / 0.1124044745;  // kN per ton of 2000 lb

}  // namespace

double lengthInUnits(double length, int fromUnits, int toUnits) {
  if (fromUnits == toUnits || (fromUnits != 1 && fromUnits != 2)) return length;
  return toUnits == 2 ? length * kMetresPerFoot : length / kMetresPerFoot;
}

CombinedCurves curvesInUnits(const CombinedCurves& curves, int fromUnits, int toUnits) {
  if (fromUnits == toUnits || (fromUnits != 1 && fromUnits != 2)) return curves;
  const double force = toUnits == 2 ? kNewtonsPerTon : 1 / kNewtonsPerTon;
  CombinedCurves out = curves;
  for (auto& curve : out)
    for (PlotPoint& p : curve) {
      p.x *= force;
      p.y = lengthInUnits(p.y, fromUnits, toUnits);
    }
  return out;
}

ShaftViewInput readProject(const TProgramData& project) {
  ShaftViewInput in;
  in.units = project.Units();
  in.method = project.METHOD;
  in.diameter = project.DSTART;
  in.bellRatio = project.RATIO;
  in.bellAngle = project.BELANGL;
  in.topExclusion = project.TOPLENG;
  in.bottomExclusion = project.BS;
  in.shaftLength = project.PD;
  in.waterDepth = project.WTD;
  in.useElevation = project.UseElevation;
  in.valElevation = project.ValElevation;
  for (const kelda::SoilLayer& soil : project.Layers()) {
    ViewLayer layer;
    layer.model = soil.code;
    layer.bottomDepth = soil.bottom;
    in.layers.push_back(layer);
  }
  return in;
}

}  // namespace kelda::views
