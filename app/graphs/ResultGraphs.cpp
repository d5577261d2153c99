// The main window's result graphs.
#include "graphs/ResultGraphs.h"

namespace {

// Holds the captions and unit codes of one graph. xOnTop puts the x axis along the top edge, with
// y growing downwards.
struct TGraphSetup {
  const char* caption;
  const char* xCaption;
  const char* xUnits;
  const char* yCaption;
  const char* yUnits;
  bool xOnTop;
};

// Only captions, unit codes and axis placement are set; every other display setting keeps its
// default.
void Setup(TGraphPlot& g, const TGraphSetup& s) {
  g.Caption = s.caption;
  g.XCaption = s.xCaption;
  g.XUnits = s.xUnits;
  g.YCaption = s.yCaption;
  g.YUnits = s.yUnits;
  g.XOnTop = s.xOnTop;
}

}  // namespace

TResultGraphs::TResultGraphs(QObject* owner) : QObject(owner) {
  const char* depth = "Depth ";
  Setup(pltSkin,
        {"Ultimate Skin Friction vs Depth", "Ultimate Skin Friction ", "F2", depth, "L2", true});
  Setup(pltTip,
        {"Ultimate Tip Resistance vs Depth", "Ultimate Tip Resistance ", "F2", depth, "L2", true});
  Setup(pltTotal,
        {"Ultimate Total Capacity vs Depth", "Ultimate Total Capacity ", "F2", depth, "L2", true});
  Setup(pltAxial,
        {"Axial Load vs Settlement (averaged)", "Axial Load ", "F2", "Settlement ", "L", true});
  Setup(pltLoad, {"Load Distribution", "Total Capacity ", "F2", depth, "L2", true});
  Setup(pltCombine, {"Combined Plots vs Depth (ultimate)", "Ultimate Axial Capacity", "F2", "Depth",
                     "L2", true});
  Setup(pltCombineD, {"Combined Plots vs Depth (ASD/LRFD)", "Axial Capacity w/F. S.", "F2", "Depth",
                      "L2", true});
  Setup(FSpltSkin,
        {"ASD/LRFD Skin Friction vs Depth ", "Skin Friction w/F.S.", "F2", "Depth", "L2", true});
  Setup(FSpltTip,
        {"ASD/LRFD Tip Resistance vs Depth ", "Tip Resistance w/F.S.", "F2", "Depth", "L2", true});
  Setup(FSpltTotal,
        {"ASD/LRFD Total Capacity vs Depth", "Total Capacity w/F.S.", "F2", "Depth", "L2", true});
  Setup(pltUpper, {"Axial Load vs Settlement (upper bound)", "Axial Load (upper bound)", "F2",
                   "Settlement", "L", true});
  Setup(pltLower, {"Axial Load vs Settlement (lower bound)", "Axial Load (lower bound)", "F2",
                   "Settlement", "L", true});
  Setup(pltCombinedSettle,
        {"Combined Plots of Load vs Settlement", "Axial Load", "F2", "Settlement", "L", true});
  // For k from 0 to 8 this gives "Design Chart 1" to "Design Chart 9", and k = 9 gives "Design
  // Chart  10". Setup copies the text into QStrings, so the byte array only has to outlive that
  // call.
  for (int k = 0; k < 10; ++k) {
    const QByteArray caption = k < 9 ? QByteArray("Design Chart ") + QByteArray::number(k + 1)
                                     : QByteArray("Design Chart  10");
    Setup(PltChart[k], {caption.constData(), "Axial Capacity", "F2", "Depth", "L2", true});
  }
  // The Q-w and t-z graphs put the x axis at the bottom, unlike the depth and settlement graphs.
  Setup(pltQw, {"Q-w curves (averaged)", "Tip Displacement, w", "L", "Tip Load, Q", "F2", false});
  Setup(pltTz, {"t-z curves (averaged)", "Axial Displacement, z", "L", "Unit Load Transfer, t",
                "F/L^2", false});
  Setup(pltTzAdd, {"Additional t-z curves (averaged)", "Axial Displacement, z", "L",
                   "Unit Load Transfer, t", "F/L^2", false});
}

// The order is 13 named graphs, the 10 design charts, then the 3 curve graphs: 26 in all. The case
// graphs are not included.
std::vector<TGraphPlot*> TResultGraphs::All() {
  std::vector<TGraphPlot*> all = {
      &pltSkin,   &pltTip,   &pltTotal,   &pltAxial, &pltLoad,  &pltCombine,       &pltCombineD,
      &FSpltSkin, &FSpltTip, &FSpltTotal, &pltUpper, &pltLower, &pltCombinedSettle};
  for (TGraphPlot& g : PltChart) all.push_back(&g);
  all.push_back(&pltQw);
  all.push_back(&pltTz);
  all.push_back(&pltTzAdd);
  return all;
}

std::vector<TGraphPlot*> TResultGraphs::DepthGraphs() {
  return {&FSpltSkin, &FSpltTip, &FSpltTotal, &pltSkin,
          &pltTip,    &pltTotal, &pltCombine, &pltCombineD};
}

// The workspace is stored so that case graphs made later get it too, and it is also handed to the
// case graphs that already exist.
void TResultGraphs::SetWorkspace(QMdiArea* workspace) {
  workspace_ = workspace;
  for (TGraphPlot* g : All()) g->Workspace = workspace;
  for (auto& [index, g] : caseGraphs_) g->Workspace = workspace;
}

void TResultGraphs::SetSaveFolder(const std::function<QString()>& folder) {
  saveFolder_ = folder;
  for (TGraphPlot* g : All()) g->SaveFolder = folder;
  for (auto& [index, g] : caseGraphs_) g->SaveFolder = folder;
}

// The index is checked first, so an out-of-range index never adds an empty slot to the map. A
// valid one creates the slot, which is filled below. Later calls return the same graph until
// ClearCaseGraphs.
TGraphPlot* TResultGraphs::CaseSettlementGraph(size_t index) {
  const std::vector<kelda::CaseResult>& cases = Results.results.cases;
  if (index >= cases.size()) return nullptr;
  std::unique_ptr<TGraphPlot>& graph = caseGraphs_[index];
  if (graph) return graph.get();
  const kelda::CaseResult& c = cases[index];
  // The unit system is taken from pltAxial when the graph is made; later changes to pltAxial do
  // not reach this graph.
  const int units = pltAxial.Units();
  const kelda::core::PlotUnits report{Results.results.project.isSI()};
  const QString length = units == 2 ? " m" : " ft";
  // The design length is the length of the last row, or 0 when the case has no rows.
  const double designLength = c.rows.empty() ? 0.0 : report.length(c.rows.back().length);
  graph = std::make_unique<TGraphPlot>();
  Setup(*graph, {"", "Axial Load ", "F2", "Settlement ", "L", true});
  graph->Caption = "Axial Load vs Settlement, Case " + QString::number(c.number) +
                   " (Dia=" + FormatGeneral(report.length(c.shaft.stemDiameter), 4) + length +
                   ", L=" + FormatGeneral(designLength, 15) + length + ")";
  // The case is named on the picture too, printed or saved.
  graph->UserCaption = graph->Caption;
  static const char* const names[3] = {"  Trend (Averaged)", "  Upper Bound", "  Lower Bound"};
  // When more than one curve was computed, the trend and both bounds are made. With exactly two
  // computed curves, the third line keeps only (0, 0) points.
  const int lines = c.curves.size() > 1 ? 3 : 1;
  graph->SetLineCount(lines);
  // Point 0 is left at (0, 0), so each curve starts at the origin; the computed points fill from
  // point 1 onwards.
  graph->SetCount(16);
  for (int line = 0; line < lines; ++line) {
    graph->Lines(line).Name = names[line];
    if (static_cast<size_t>(line) >= c.curves.size()) continue;
    int k = 1;
    for (const kelda::LoadSettlementPoint& p : c.curves[static_cast<size_t>(line)])
      graph->Data(line, k++) = TFloatPoint{p.topLoad, p.topMovement};
  }
  graph->SetUnits(units);
  // These are copied here because the graph may be made after SetWorkspace and SetSaveFolder have
  // run.
  graph->Workspace = workspace_;
  graph->SaveFolder = saveFolder_;
  return graph.get();
}

void TResultGraphs::ClearCaseGraphs() {
  // Clearing the map destroys the case graphs; the next CaseSettlementGraph call builds them
  // again.
  caseGraphs_.clear();
}

// Indexes 0 to 11 come from the list below. Indexes 12 to 21 are design charts: index 15 gives
// PltChart[3], "Design Chart 4". Indexes 22 to 25 are the last four graphs, and any other index
// gives null.
TGraphPlot* TResultGraphs::ByMenuIndex(int index) {
  TGraphPlot* order[] = {&pltSkin,   &pltTip,   &pltTotal,   &pltCombine,
                         &FSpltSkin, &FSpltTip, &FSpltTotal, &pltCombineD,
                         &pltAxial,  &pltUpper, &pltLower,   &pltCombinedSettle};
  if (index >= 0 && index < 12) return order[index];
  if (index >= 12 && index < 22) return &PltChart[index - 12];
  TGraphPlot* last[] = {&pltTz, &pltQw, &pltTzAdd, &pltLoad};
  if (index >= 22 && index < 26) return last[index - 22];
  return nullptr;
}

// The case graphs are hidden as well, since All leaves them out.
void TResultGraphs::HideAll() {
  for (TGraphPlot* g : All()) g->Hide();
  for (auto& [index, g] : caseGraphs_) g->Hide();
}
