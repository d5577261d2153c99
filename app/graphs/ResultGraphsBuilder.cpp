#include "graphs/ResultGraphsBuilder.h"

#include <algorithm>
#include <cmath>

namespace {

using kelda::CaseResult;
using kelda::core::PlotDataRead;
using kelda::core::PlotSection;
using kelda::core::PlotUnits;

// One depth row as the graphs show it: depth, ultimate side, tip and total,
// design side, tip and total.
using TDepthRow = std::array<long double, 7>;

// Empties a graph and gives it n curves.
void ResetCurves(TGraphPlot& g, int n) {
  g.SetLineCount(0);
  g.SetLineCount(n);
}

QString UnitName(const kelda::Project& s) {
  return s.fUnits == 2 ? " m" : " ft";
}

PlotUnits ReportUnits(const kelda::Project& s) {
  return PlotUnits{s.fUnits == 2};
}

// The depth rows of case k: the rows without capacity that open it (the
// unloaded top and the shortest length, where the file does not say
// otherwise), then every computed length.
std::vector<TDepthRow> DepthRows(const PlotDataRead& read, size_t k, const kelda::Project& s) {
  const PlotUnits u = ReportUnits(s);
  const CaseResult& c = read.results.cases[k];
  std::vector<TDepthRow> rows;
  if (k < read.openingRows.size()) {
    for (double depth : read.openingRows[k]) rows.push_back(TDepthRow{depth});
  } else {
    rows.assign(2, TDepthRow{});
    if (!c.rows.empty()) rows[1][0] = u.length(c.rows.front().length);
  }
  for (const kelda::CapacityRow& r : c.rows) {
    const std::array<long double, 3> design = DesignValues(r, read.rowsHoldDesignValues, s);
    rows.push_back({u.length(r.length), u.force(r.side), u.force(r.base), u.force(r.total),
                    design[0], design[1], design[2]});
  }
  return rows;
}

// The capacity and load-settlement graphs from the chosen cases. Every curve
// gets as many points as the longest case has rows; a shorter one repeats
// its last row.
bool FillCurves(TResultGraphs& g, const std::vector<size_t>& chosen, const PlotDataRead& read,
                const kelda::Project& s) {
  TGraphPlot* capacity[6] = {&g.pltSkin,   &g.pltTip,   &g.pltTotal,
                             &g.FSpltSkin, &g.FSpltTip, &g.FSpltTotal};
  TGraphPlot* settle[3] = {&g.pltAxial, &g.pltUpper, &g.pltLower};
  const bool elevation = s.UseElevation == 1;
  const long double E = elevation ? s.ValElevation : 0;
  const int n = static_cast<int>(chosen.size());
  std::vector<std::vector<TDepthRow>> rows;
  int points = 0;
  for (size_t k : chosen) {
    rows.push_back(DepthRows(read, k, s));
    points = std::max(points, static_cast<int>(rows.back().size()));
  }
  // Every curve is padded to the longest: a file whose cases differ wildly in
  // length (one long case among many short ones) would need far more points
  // than it has values. The engine's cases never come near this.
  if (static_cast<unsigned long long>(n) * static_cast<unsigned>(points) >
      4 * read.wordCount + 1000)
    return false;
  for (TGraphPlot* c : capacity) {
    ResetCurves(*c, n);
    c->SetCount(points);
  }
  for (TGraphPlot* c : settle) {
    ResetCurves(*c, n);
    c->SetCount(16);
  }
  g.pltCombine.SetCount(points);
  g.pltCombineD.SetCount(points);
  g.pltCombinedSettle.SetCount(16);
  for (int i = 0; i < n; ++i) {
    const std::vector<TDepthRow>& caseRows = rows[static_cast<size_t>(i)];
    for (int j = 0; j < points; ++j) {
      if (j >= static_cast<int>(caseRows.size())) {
        if (j > 0)
          for (TGraphPlot* c : capacity) c->Data(i, j) = c->Data(i, j - 1);
        continue;
      }
      const TDepthRow& row = caseRows[static_cast<size_t>(j)];
      const long double y = elevation ? E - row[0] : row[0];
      for (int c = 0; c < 6; ++c) capacity[c]->Data(i, j) = TFloatPoint{row[c + 1], y};
    }
    if (points > 0) {
      TFloatPoint& tip = g.pltTip.Data(i, points - 1);
      if (tip.x < 0.0001L) tip.x = 0.00001L;
    }
    const auto& curves = read.results.cases[chosen[static_cast<size_t>(i)]].curves;
    for (size_t b = 0; b < curves.size() && b < 3; ++b) {
      int k = 1;
      for (const kelda::LoadSettlementPoint& p : curves[b])
        settle[b]->Data(i, k++) = TFloatPoint{p.topLoad, p.topMovement};
    }
  }
  return true;
}

// The design charts, in feet and tons or metres and kilonewtons, each
// captioned by its settlement and its curves named by diameter.
void FillDesignCharts(TResultGraphs& g, const kelda::DesignChart& chart,
                      const kelda::Project& s) {
  const bool si = s.fUnits == 2;
  const PlotUnits u = ReportUnits(s);
  const int nd = static_cast<int>(chart.diameters.size());
  const int np = static_cast<int>(chart.lengths.size());
  for (size_t k = 0; k < chart.settlements.size() && k < 10; ++k) {
    TGraphPlot& graph = g.PltChart[k];
    ResetCurves(graph, nd);
    graph.SetCount(np);
    graph.Caption = "Design Chart (" + FormatGeneral(chart.settlements[k], 15) +
                    (si ? "-m" : "-in") + " movement)";
    graph.UserCaption = graph.Caption;
    for (int i = 0; i < nd; ++i) {
      TLine& line = graph.Lines(i);
      const long double d = chart.diameters[static_cast<size_t>(i)];
      line.Name = si ? "Dia=" + FormatGeneral(u.chartDiameter(static_cast<double>(d)), 15) + " m"
                     : "Dia=" + FormatGeneral(d / 12, 15) + " ft";
      const std::vector<double>& loads = chart.headLoads[k][static_cast<size_t>(i)];
      for (int j = 0; j < np; ++j) {
        TFloatPoint& p = line.Data(j);
        p.y = chart.lengths[static_cast<size_t>(j)];
        p.x = loads[static_cast<size_t>(j)];
        if (si) {
          p.y /= 39.37L;
          p.x /= 224.82014388489208633L;
        } else {
          p.y /= 12;
          p.x /= 2000;
        }
      }
    }
  }
}

// t-z curves: y = t, x = z, named by depth.
void FillTzCurves(TGraphPlot& g, const std::vector<kelda::TzCurve>& curves,
                  const kelda::Project& s) {
  const PlotUnits u = ReportUnits(s);
  ResetCurves(g, static_cast<int>(curves.size()));
  for (size_t i = 0; i < curves.size(); ++i) {
    const kelda::TzCurve& curve = curves[i];
    TLine& line = g.Lines(static_cast<int>(i));
    line.Name = "H=" + FormatGeneral(u.curveDepth(curve.depth), 15) + UnitName(s);
    line.SetCount(kelda::kCurvePoints);
    for (int k = 0; k < kelda::kCurvePoints; ++k)
      line.Data(k) = TFloatPoint{u.movement(curve.z[k]), u.transfer(curve.t[k])};
  }
}

// q-w curves of the diameter cases of the first length: y = Q, x = w, named
// by diameter.
void FillQwCurves(TGraphPlot& g, const std::vector<CaseResult>& cases, const kelda::Project& s) {
  const PlotUnits u = ReportUnits(s);
  std::vector<const CaseResult*> owners;
  for (const CaseResult& c : cases)
    if (c.lengthCase == 1 && !c.lines.empty() && c.lines.front().line == kelda::kTrendLine &&
        c.lines.front().baseCurveBuilt)
      owners.push_back(&c);
  ResetCurves(g, static_cast<int>(owners.size()));
  for (size_t i = 0; i < owners.size(); ++i) {
    const kelda::QwCurve& curve = owners[i]->lines.front().baseCurve;
    TLine& line = g.Lines(static_cast<int>(i));
    line.Name =
        "Dia=" + FormatGeneral(u.curveDiameter(owners[i]->shaft.stemDiameter), 15) + UnitName(s);
    line.SetCount(kelda::kCurvePoints);
    for (int k = 0; k < kelda::kCurvePoints; ++k)
      line.Data(k) = TFloatPoint{u.movement(curve.w[k]), u.baseLoad(curve.q[k])};
  }
}

// Each load distribution belongs to one step of the trend line of the first
// case: its curve is named by the load on the shaft head at that step (point
// k + 1 of the first averaged load-settlement curve, whose point 0 is the
// unloaded head). Without that curve the load of the top segment stands in.
void NameLoadDistribution(TResultGraphs& g, int units) {
  const TGraphPlot& trend = g.pltAxial;
  for (int k = 0; k < g.pltLoad.LineCount(); ++k) {
    TLine& line = g.pltLoad.Lines(k);
    long double head = 0;
    if (trend.LineCount() > 0 && trend.Lines(0).Count() > k + 1)
      head = trend.Data(0, k + 1).x;
    else if (line.Count() > 0)
      head = line.Data(line.Count() - 1).x;
    line.Name = HeadLoadName(head, units);
  }
}

// The load distribution of the first case: 15 curves (one per tip movement)
// of a point per shaft segment, y = depth of the segment's middle, x = its
// average load.
void FillLoadDistribution(TResultGraphs& g, const PlotDataRead& read, const kelda::Project& s) {
  const PlotUnits u = ReportUnits(s);
  const std::vector<kelda::SegmentRecord>& segments =
      read.results.cases.front().lines.front().loadDistribution;
  const int n = g.pltLoad.Count();
  for (int k = 0; k < 15 && k < g.pltLoad.LineCount(); ++k) {
    TLine& line = g.pltLoad.Lines(k);
    for (int r = 0; r < n; ++r) {
      const size_t index = static_cast<size_t>(k) * static_cast<size_t>(n) + r;
      if (index >= segments.size()) return;
      line.Data(r) = TFloatPoint{u.shaftLoad(segments[index].averageLoad),
                                 u.curveDepth(segments[index].midDepth)};
    }
  }
  if (read.loadDistributionRead) NameLoadDistribution(g, s.fUnits);
}

}  // namespace

std::array<long double, 3> DesignValues(const kelda::CapacityRow& row, bool rowsHoldDesignValues,
                                        const kelda::Project& s) {
  const PlotUnits u = ReportUnits(s);
  const bool uplift = s.KCYCL > 1;
  if (rowsHoldDesignValues) {
    const bool lrfd = s.NLRFD == 1;
    // In uplift the design tip is the shaft's self-weight itself.
    return {u.force(lrfd ? row.lrfdSide : row.sideOverSafetyFactor),
            u.force(uplift ? row.base
                    : lrfd ? row.lrfdBase
                           : row.baseOverSafetyFactor),
            u.force(lrfd ? row.lrfdTotal : row.allowable)};
  }
  const long double fst = s.FST > 0 ? s.FST : 1;
  const long double fsb = s.FSB > 0 ? s.FSB : 1;
  const long double side = u.force(row.side) / fst;
  const long double base = uplift ? u.force(row.base) : u.force(row.base) / fsb;
  return {side, base, side + base};
}

bool BuildResultGraphs(TResultGraphs& g, const PlotDataRead& read) {
  const kelda::Project& s = read.results.project;
  if (read.reached == PlotSection::kNone) return true;
  const bool elevation = s.UseElevation == 1;
  const bool uplift = s.KCYCL > 1;
  for (TGraphPlot* d : g.DepthGraphs()) {
    d->YCaption = elevation ? "Elevation" : "Depth";
    d->Yreversed = elevation;
  }
  if (read.curveCount < 0) return true;
  TGraphPlot* capacity[6] = {&g.pltSkin,   &g.pltTip,   &g.pltTotal,
                             &g.FSpltSkin, &g.FSpltTip, &g.FSpltTotal};
  TGraphPlot* settle[3] = {&g.pltAxial, &g.pltUpper, &g.pltLower};
  const std::vector<CaseResult>& cases = read.results.cases;
  const int held = static_cast<int>(cases.size());
  for (TGraphPlot* c : capacity) ResetCurves(*c, held);
  for (TGraphPlot* c : settle) ResetCurves(*c, held);
  ResetCurves(g.pltLoad, 15);
  ResetCurves(g.pltCombine, 3);
  ResetCurves(g.pltCombineD, 3);
  ResetCurves(g.pltCombinedSettle, 3);

  if (s.NLRFD == 1) {
    g.FSpltSkin.XCaption = "LRFD Side Resistance ";
    g.FSpltTip.XCaption = "LRFD Tip Resistance ";
    g.FSpltTotal.XCaption = "LRFD Total Resistance ";
    g.pltCombineD.XCaption = "LRFD Resistance ";
  } else if (s.NLRFD == 2) {
    g.FSpltSkin.XCaption = "Side Resistance/F.S. ";
    g.FSpltTip.XCaption = "Tip Resistance/F.S. ";
    g.FSpltTotal.XCaption = "Total Resistance/F.S. ";
    g.pltCombineD.XCaption = "Resistance/F.S. ";
  }
  if (uplift) g.FSpltTip.XCaption = "Self-Weight";
  for (TGraphPlot* c : {&g.pltCombine, &g.pltCombineD}) {
    c->Lines(0).Name = "  Skin Friction";
    c->Lines(1).Name = uplift ? "  Self-Weight" : "  Tip Resistance";
    c->Lines(2).Name = "  Total Capacity";
  }
  g.pltCombinedSettle.Lines(0).Name = "  Trend (Averaged)";
  g.pltCombinedSettle.Lines(1).Name = "  Upper Bound";
  g.pltCombinedSettle.Lines(2).Name = "  Lower Bound";
  if (read.reached == PlotSection::kHeader) return true;

  // The load distribution has a point per computed length of the first case.
  g.pltLoad.SetCount(std::max(read.firstCaseRows - 2, 0));
  for (TGraphPlot* c : capacity) c->SetUnits(s.fUnits);
  for (TGraphPlot* c : settle) c->SetUnits(s.fUnits);

  if (read.reached == PlotSection::kCases && !read.complete) {
    // Every case read so far, the last one as far as it was read.
    std::vector<size_t> all(cases.size());
    for (size_t k = 0; k < all.size(); ++k) all[k] = k;
    FillCurves(g, all, read, s);
    return true;
  }

  for (int k = 0; k < 10; ++k) ResetCurves(g.PltChart[k], 0);
  const kelda::DesignChart& chart = read.results.designChart;
  if (chart.computed) FillDesignCharts(g, chart, s);
  if (read.reached == PlotSection::kDesignCharts && !read.complete) return true;

  // The curves: with the variation of length, the first diameter of each
  // length case; otherwise the diameter cases of the first length case (as
  // many as the design charts have diameters when there are charts).
  std::vector<size_t> curves;
  const size_t diameters =
      std::max<size_t>(kelda::core::stemDiameters(read.results.project).size(), 1);
  if (s.IPENT != 0) {
    for (size_t k = 0; k < cases.size(); k += diameters) curves.push_back(k);
  } else {
    size_t n = cases.size();
    const size_t chartDiameters = chart.computed ? chart.diameters.size() : 0;
    if (s.IChart == 1) n = std::min(n, chartDiameters > 0 ? chartDiameters : diameters);
    for (size_t k = 0; k < n; ++k) curves.push_back(k);
  }
  if (!FillCurves(g, curves, read, s)) return false;
  const int curveCount = static_cast<int>(curves.size());

  // Curve names: by length with the variation of length, else by diameter.
  const bool si = s.fUnits == 2;
  const long double E = elevation ? s.ValElevation : 0;
  const long double step = s.IChart > 0 ? s.DIAMINCR : (si ? 0.152L : 0.5L);
  for (int i = 0; i < curveCount; ++i) {
    QString name;
    if (s.IPENT != 0) {
      const TLine& skin = g.pltSkin.Lines(i);
      const long double y = skin.Count() > 0 ? skin.Data(skin.Count() - 1).y : 0;
      name = "L =" + FormatGeneral(elevation ? E - y : y, 15) + UnitName(s);
    } else {
      name = "Dia=" + FormatGeneral(s.DSTART + i * step, 15) + UnitName(s);
    }
    for (TGraphPlot* c : capacity) c->Lines(i).Name = name;
    for (TGraphPlot* c : settle) c->Lines(i).Name = name;
  }

  for (int c = 0; c < 3; ++c) {
    if (capacity[c]->LineCount() > 0)
      g.pltCombine.Lines(c).Points() = capacity[c]->Lines(0).Points();
    if (capacity[c + 3]->LineCount() > 0)
      g.pltCombineD.Lines(c).Points() = capacity[c + 3]->Lines(0).Points();
    if (settle[c]->LineCount() > 0)
      g.pltCombinedSettle.Lines(c).Points() = settle[c]->Lines(0).Points();
  }
  for (TGraphPlot* d : g.DepthGraphs()) AddLayersGraphPlot(*d, s);

  ResetCurves(g.pltTzAdd, 0);
  ResetCurves(g.pltTz, 0);
  ResetCurves(g.pltQw, 0);
  if (read.reached < PlotSection::kCurves) return true;
  const CaseResult& first = cases.front();
  if (s.PrintTZCurves == 1 && !first.additionalTzCurves.empty())
    FillTzCurves(g.pltTzAdd, first.additionalTzCurves.front().curves, s);
  if (!first.lines.empty()) FillTzCurves(g.pltTz, first.lines.front().tzCurves, s);
  FillQwCurves(g.pltQw, cases, s);

  if (read.reached < PlotSection::kLoadDistribution) return true;
  FillLoadDistribution(g, read, s);
  return true;
}

void AddLayersGraphPlot(TGraphPlot& graph, const kelda::Project& s) {
  if (graph.LineCount() == 0 || graph.Count() == 0) return;
  const bool elevation = s.UseElevation == 1;
  const long double E = elevation ? s.ValElevation : 0;
  graph.SetLayerLineCount(0);
  graph.SetLayerLineCount(static_cast<int>(s.layers.size()));
  graph.SetLayerCount(1);
  graph.LayersTop = E;
  struct Kind {
    const char* name;
    int pattern;
  };
  static const Kind kinds[9] = {{" SAND ", 7}, {" CLAY ", 1}, {" SHALE ", 8},
                                {" ROCK ", 9}, {" GW ", 12},  {" WEAK ROCK ", 10},
                                {" ROCK ", 9}, {" GW ", 11},  {" GRAVEL ", 12}};
  for (size_t r = 0; r < s.layers.size(); ++r) {
    TLine& line = graph.LayerLines(static_cast<int>(r));
    const int type = s.layers[r].code;
    if (type >= 1 && type <= 9) {
      line.Name = kinds[type - 1].name;
      line.Data(0).x = kinds[type - 1].pattern;
    } else {
      line.Name = "LAYER " + QString::number(r + 1);
      line.Data(0).x = 0;
    }
    line.Data(0).y = elevation ? E - s.layers[r].bottom : s.layers[r].bottom;
  }
}

QString HeadLoadName(long double load, int units) {
  // Whole tons or kilonewtons from 100 up; smaller loads keep four
  // significant digits, without trailing zeros.
  const double v = static_cast<double>(load);
  QString number;
  if (!std::isfinite(v))
    number = QString::number(v);
  else if (std::fabs(v) >= 100)
    number = QString::number(std::nearbyint(v), 'f', 0);
  else
    number = FormatGeneral(load, 4);
  if (number == "-0") number = "0";
  return "P = " + number + (units == 2 ? " kN" : " tons");
}
