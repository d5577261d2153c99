// The 26 result graphs the main window owns, with their captions and unit
// codes, and the results record they were last built from.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/PlotDataFile.h"
#include "graphs/GraphModel.h"

class QMdiArea;

class TResultGraphs : public QObject {
  Q_OBJECT
 public:
  explicit TResultGraphs(QObject* owner = nullptr);
  TResultGraphs(const TResultGraphs&) = delete;
  TResultGraphs& operator=(const TResultGraphs&) = delete;

  TGraphPlot pltSkin, pltTip, pltTotal, pltAxial, pltLoad, pltCombine, pltCombineD;
  TGraphPlot FSpltSkin, FSpltTip, FSpltTotal, pltUpper, pltLower, pltCombinedSettle;
  TGraphPlot PltChart[10];  // PltChart1 .. PltChart10
  TGraphPlot pltQw, pltTz, pltTzAdd;

  // The results of the last plot data file read completely (no cases after
  // a failed read), with the project it was read with (its units are those
  // of the results, whatever the project holds now).
  kelda::core::PlotDataRead Results;
  // True when the results hold a case.
  bool HasCases() const { return !Results.results.cases.empty(); }
  // The load-settlement graph of one case (trend line, and the bounds where
  // computed), made on first use; null for an index outside the cases.
  TGraphPlot* CaseSettlementGraph(size_t index);

  // Every graph, in the order above.
  std::vector<TGraphPlot*> All();
  // The eight graphs against depth that carry the soil-layer column.
  std::vector<TGraphPlot*> DepthGraphs();
  // The workspace in which the graph windows open.
  void SetWorkspace(QMdiArea* workspace);
  // The folder in which the graph windows save pictures.
  void SetSaveFolder(const std::function<QString()>& folder);
  // Closes every graph window.
  void HideAll();
  // The graph of a Graphics menu item (pltSkin, pltTip, pltTotal, pltCombine,
  // FSpltSkin, FSpltTip, FSpltTotal, pltCombineD, pltAxial, pltUpper, pltLower,
  // pltCombinedSettle, PltChart1..10, pltTz, pltQw, pltTzAdd, pltLoad); null
  // outside 0..25.
  TGraphPlot* ByMenuIndex(int index);
  // Closes and forgets the case graphs (the loader does so before it replaces
  // the results).
  void ClearCaseGraphs();

 private:
  std::map<size_t, std::unique_ptr<TGraphPlot>> caseGraphs_;
  QMdiArea* workspace_ = nullptr;
  std::function<QString()> saveFolder_;
};
