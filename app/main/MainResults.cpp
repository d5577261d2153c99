// The analysis run and the result graphs of the main window.
#include "main/Main.h"

void TMainForm::CompRunClick() {}

bool TMainForm::ReadPlotData(const QString&, bool) {
  return false;
}

void TMainForm::ShowGraph(int) {}

void TMainForm::ExportPlotsClick() {}

int TMainForm::AdditionalTzCurveCount() const {
  return 0;
}
