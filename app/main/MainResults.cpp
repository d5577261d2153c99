// The analysis run and the result graphs of the main window.
#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>

#include "data/DataUnit.h"
#include "dialogs/RunInputCheck.h"
#include "main/AnalysisRun.h"
#include "main/MainWindow.h"
#include "main/PlotResults.h"

TResultGraphs& MainWindow::Graphs() const {
  auto* graphs = findChild<TResultGraphs*>(QString(), Qt::FindDirectChildrenOnly);
  if (!graphs) {
    graphs = new TResultGraphs(const_cast<MainWindow*>(this));
    graphs->SetWorkspace(MdiArea());
    graphs->SetSaveFolder([this] { return ProjectFolder(); });
  }
  return *graphs;
}

void MainWindow::CompRunClick() {
  // The run analyses what the dialogs show: an entry that does not validate
  // stops it (the field shows its message and keeps the focus).
  if (!CommitInputDialogs()) return;
  // Impossible values stop the run; unusual ones are shown for the user to accept.
  if (!kelda::ConfirmProjectForRun(this, *Project())) return;
  TAnalysisHost host;
  host.save = [this] {
    fileSaved = true;
    Save();
  };
  host.fileSaved = [this] { return fileSaved; };
  host.projectFileName = [this] { return ProjectFileName(); };
  host.loadPlotData = [this](const QString& plotFile, QString* error) {
    resultsShown = ReadPlotData(plotFile, false, error);
    return resultsShown;
  };
  host.clearResults = [this] { resultsShown = tzCurvesShown = loadCurvesShown = false; };
  host.enableResults = [this] { EnableResultButtons(); };
  host.closeInputWindows = [this] { HideAll(); };
  host.message = [this](const QString& text) { QMessageBox::information(this, "KELDA", text); };
  host.status = [this](const QString& text) { statusBar()->showMessage(text); };
  host.window = this;
  const TRunOutcome outcome = analysisRunner.Run(host, EngineLibrary());
  if (outcome == TRunOutcome::Cancelled)
    statusBar()->showMessage(
        "The analysis was cancelled: the project and the earlier results are unchanged.", 10000);
  // The summary of the new results, one row per case.
  if (outcome == TRunOutcome::Completed || outcome == TRunOutcome::CompletedWithErrors)
    ShowResultsSummary();
  RefreshProjectState();
}

bool MainWindow::ReadPlotData(const QString& plotFile, bool reportErrors, QString* error) {
  TResultGraphs& graphs = Graphs();
  // Open graph windows show the previous results: they close before the
  // curves are replaced.
  graphs.HideAll();
  TPlotReadResult result;
  const bool ok =
      ::ReadPlotData(graphs, plotFile, Project() ? Project()->ToProjectFile() : kelda::core::ProjectFile{},
                     result, reportErrors, this);
  tzCurvesShown = result.showtzcurves;
  loadCurvesShown = result.showloadcurves;
  if (Project()) Project()->ID2 = result.ID2;
  if (!ok && error) *error = result.error;
  return ok;
}

void MainWindow::ShowGraph(int graph) {
  if (TGraphPlot* g = Graphs().ByMenuIndex(graph)) {
    g->Workspace = MdiArea();
    g->Show();
  }
}

int MainWindow::AdditionalTzCurveCount() const {
  return Graphs().pltTzAdd.LineCount();
}
