// The loading of a plot data file into the main window's result graphs.
#include "main/PlotResults.h"

#include <QFile>
#include <QMessageBox>

kelda::core::ProjectFile PlotProject(const TPlotReadSettings& s) {
  kelda::core::ProjectFile file;
  kelda::Project& p = file.project;
  p.fUnits = s.fUnits;
  p.METHOD = s.METHOD;
  p.KCYCL = s.KCYCL;
  p.NLRFD = s.NLRFD;
  p.IPENT = s.IPENT;
  p.IChart = s.IChart;
  p.UseElevation = s.UseElevation;
  p.ValElevation = static_cast<double>(s.ValElevation);
  p.PrintTZCurves = s.PrintTZCurves;
  p.DSTART = static_cast<double>(s.DSTART);
  p.DIALIM = static_cast<double>(s.DIALIM);
  p.RATIO = static_cast<double>(s.RATIO);
  p.BELANGL = static_cast<double>(s.BELANGL);
  p.LPD = static_cast<double>(s.LPD);
  p.FST = static_cast<double>(s.FST);
  p.FSB = static_cast<double>(s.FSB);
  p.DIAMINCR = static_cast<double>(s.DIAMINCR);
  for (const TPlotReadSettings::Layer& layer : s.layers) {
    kelda::SoilLayer& l = p.layers.emplace_back();
    l.code = layer.soilType;
    l.bottom = static_cast<double>(layer.bottom);
  }
  file.newVersion = s.Yesnewversion;
  return file;
}

bool ReadPlotData(TResultGraphs& graphs, const QString& plotFile, const TPlotReadSettings& settings,
                  TPlotReadResult& result, bool reportErrors, QWidget* parent) {
  result = TPlotReadResult{};
  graphs.ClearCaseGraphs();
  graphs.Results = kelda::core::PlotDataRead{};
  graphs.CaseSettings = settings;
  kelda::core::PlotDataRead read = kelda::core::readPlotDataFile(
      QFile::encodeName(plotFile).toStdString(), PlotProject(settings));
  bool ok = read.complete;
  const bool built = BuildResultGraphs(graphs, read, settings);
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
  for (TGraphPlot* g : graphs.All()) g->SetUnits(settings.fUnits);
  return result.ok;
}
