// Loading a plot data file into the main window's result graphs: the file is
// read into the engine's results record (core/PlotDataFile.h) and the graphs
// are built from the record (graphs/ResultGraphsBuilder.h).
#pragma once

#include <QString>

#include "core/ProjectFile.h"
#include "graphs/ResultGraphs.h"
#include "graphs/ResultGraphsBuilder.h"

class QWidget;

// What the loader found.
struct TPlotReadResult {
  bool ok = false;              // the file was read to one of its regular ends
  bool showtzcurves = false;    // t-z and q-w curves were read
  bool showloadcurves = false;  // the load distribution was read
  int ID2 = 1;                  // load-settlement indicator of the first curve
  QString error;                // the reader's message after a failure
};

// Reads a plot data file written for `project` into the graphs (its units,
// design method, variations, design charts, additional t-z curves and row
// layout decide what the file holds). On a read failure the graphs keep
// what was filled before it; with `reportErrors` the failure is shown in a
// message box over `parent`. Returns result.ok.
bool ReadPlotData(TResultGraphs& graphs, const QString& plotFile,
                  const kelda::core::ProjectFile& project, TPlotReadResult& result,
                  bool reportErrors = false, QWidget* parent = nullptr);
