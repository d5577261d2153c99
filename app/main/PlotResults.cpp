// The loading of a plot data file into the main window's result graphs.
#include "main/PlotResults.h"

#include <QFile>
#include <QMessageBox>

bool ReadPlotData(TResultGraphs& graphs, const QString& plotFile,
                  const kelda::core::ProjectFile& project, TPlotReadResult& result, bool reportErrors,
                  QWidget* parent) {
  result = TPlotReadResult{};
  graphs.ClearCaseGraphs();
  graphs.Results = kelda::core::PlotDataRead{};
  kelda::core::PlotDataRead read = kelda::core::readPlotDataFile(
      QFile::encodeName(plotFile).toStdString(), project);
  bool ok = read.complete;
  const bool built = BuildResultGraphs(graphs, read);
  if (ok && !built) {
    ok = false;
    read.error = "This file either invalid or incomplete.";
  }
  result.ok = ok;
  result.error = QString::fromStdString(read.error);
  if (read.reached >= kelda::core::PlotSection::kCases) result.ID2 = read.indicator;
  result.showtzcurves = built && read.curvesRead;
  result.showloadcurves = built && read.loadDistributionRead;
  if (ok) graphs.Results = std::move(read);
  if (!ok && reportErrors)
    QMessageBox::information(parent, "KELDA", "An error occured in running the main program.");
  for (TGraphPlot* g : graphs.All()) g->SetUnits(project.project.fUnits);
  return result.ok;
}
