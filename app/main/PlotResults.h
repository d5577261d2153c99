// The result graphs of the main window and the loading of a plot data file
// into them.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "graphs/PltData.h"

class QMdiArea;
class QWidget;

// One shaft case of a run as the plot data file gives it (values in report
// units: ft, tons and in for an English project; m, kN and m for SI).
struct TPlotCase {
  int number = 1;        // running case number, as "- CASE ANALYZED" counts it
  int lengthCase = 1;    // from 1
  int diameterCase = 1;  // from 1
  // Stem diameter, stepped from DSTART as the engine steps it (the file does
  // not hold it).
  long double stemDiameter = 0;
  int indicator = 0;  // load-settlement indicator: 3 when the bounds were computed
  // The last depth row, at the design length: length, QS, QB (WT in uplift),
  // QU, and the design side, design base and design total (QS / FST,
  // QB / FSB, QDN, or the LRFD factored values).
  std::array<long double, 7> designRow{};
  // Load at the top (x) against movement at the top (y), 15 points each, of
  // the trend line, the upper bound and the lower bound (the bounds empty
  // when they were not computed).
  std::vector<TFloatPoint> settlement[3];
};

// What the loader needs to know of the project.
struct TPlotReadSettings {
  int fUnits = 1;  // 1 English, 2 SI
  int KCYCL = 1;   // 1 compression, > 1 uplift
  int NLRFD = 2;   // 1 LRFD, 2 ASD
  int IPENT = 0;
  int IChart = 0;
  int PrintTZCurves = 0;
  int UseElevation = 0;
  int Yesnewversion = 1;
  long double DSTART = 0;
  long double DIAMINCR = 0;
  long double DIALIM = 0;
  long double ValElevation = 0;
  long double FST = 1;
  long double FSB = 1;
  // Read with the cases for their summary: the method (1 design load, 2
  // shaft length), the design load, and the bell (base diameter over stem
  // diameter, and its angle from the vertical in degrees).
  int METHOD = 2;
  long double LPD = 0;
  long double RATIO = 0;
  long double BELANGL = 0;
  struct Layer {
    int soilType = 0;
    long double bottom = 0;  // depth of the layer's lower boundary
  };
  std::vector<Layer> layers;  // the soil layer table, top down
};

// The 26 graphs the main window owns, with their captions and unit codes.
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

  // Every shaft case of the last plot data file read, in file order, and
  // the project's settings it was read with (its units are those of the
  // cases, whatever the project holds now).
  std::vector<TPlotCase> Cases;
  TPlotReadSettings CaseSettings;
  // The load-settlement graph of one case (trend line, and the bounds where
  // computed), made on first use; null for an index outside Cases.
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
  // the cases).
  void ClearCaseGraphs();

 private:
  std::map<size_t, std::unique_ptr<TGraphPlot>> caseGraphs_;
  QMdiArea* workspace_ = nullptr;
  std::function<QString()> saveFolder_;
};

// What the loader found.
struct TPlotReadResult {
  bool ok = false;              // the file was read to one of its regular ends
  bool showtzcurves = false;    // t-z and q-w curves were read
  bool showloadcurves = false;  // the load distribution was read
  int ID2 = 1;                  // load-settlement indicator of the first curve
  QString error;                // the reader's message after a failure
};

// The name of a load distribution curve: the load on the shaft head, "P = 120
// tons" (English, `units` = 1) or "P = 1068 kN" (SI).
QString HeadLoadName(long double load, int units);

// Reads a plot data file into the graphs. On a read failure the graphs keep
// what was filled before it; with `reportErrors` the failure is shown in a
// message box over `parent`. Returns result.ok.
bool ReadPlotData(TResultGraphs& graphs, const QString& plotFile, const TPlotReadSettings& settings,
                  TPlotReadResult& result, bool reportErrors = false, QWidget* parent = nullptr);

// Soil-layer curves of one graph from the layer table, when the graph has a
// curve with a point; with elevations the ground surface is at ValElevation.
void AddLayersGraphPlot(TGraphPlot& graph, const TPlotReadSettings& settings);
