// The Data menu's dialogs, opened from the main window.
#include "dialogs/InputDialog.h"
#include "main/MainWindow.h"

using kelda::InputDialogs;

InputDialogs* MainWindow::InputDialogs() {
  if (inputDialogs) return inputDialogs;
  inputDialogs = new kelda::InputDialogs(project.get(), MdiArea(), this, this);
  inputDialogs->GetWordProcessor = [this] { return WordProcessor; };
  inputDialogs->SetWordProcessor = [this](const QString& editor) { WordProcessor = editor; };
  // The existence flags follow the dialogs.
  connect(inputDialogs, &InputDialogs::DialogsChanged, this, [this] {
    const kelda::InputDialogs& d = *inputDialogs;
    TitleExists = d.Exists(InputDialogs::kTitle);
    DSPExists = d.Exists(InputDialogs::kShaftProperties);
    PIExists = d.Exists(InputDialogs::kWaterTable);
    cPPExists = d.Exists(InputDialogs::kShaftLength);
    ncPPExists = d.Exists(InputDialogs::kDesignLoad);
    SPExists = d.Exists(InputDialogs::kSafetyFactor);
    ncvaryExists = d.Exists(InputDialogs::kVaryLength);
    ncchartExists = d.Exists(InputDialogs::kDesignCharts);
    OptionsExists = d.Exists(InputDialogs::kOptions);
    SoilLayersExists = d.Exists(InputDialogs::kSoilLayers);
  });
  return inputDialogs;
}

void MainWindow::DataTitleClick() {
  InputDialogs()->Show(InputDialogs::kTitle);
}
void MainWindow::DataShaftClick() {
  InputDialogs()->Show(InputDialogs::kShaftProperties);
}
void MainWindow::DataSoilLayersClick() {
  InputDialogs()->Show(InputDialogs::kSoilLayers);
}
void MainWindow::DataFactorOfSafetyClick() {
  InputDialogs()->Show(InputDialogs::kSafetyFactor);
}
void MainWindow::ShowShaftLengthDialog() {
  InputDialogs()->Show(InputDialogs::kShaftLength);
}
void MainWindow::ShowDesignLoadDialog() {
  InputDialogs()->Show(InputDialogs::kDesignLoad);
}
void MainWindow::DataWaterTableClick() {
  InputDialogs()->Show(InputDialogs::kWaterTable);
}
void MainWindow::DataVaryLengthClick() {
  InputDialogs()->Show(InputDialogs::kVaryLength);
}
void MainWindow::DataDesignChartsClick() {
  InputDialogs()->Show(InputDialogs::kDesignCharts);
}
void MainWindow::DataTZPrintClick() {
  TZExists = true;
  InputDialogs()->ShowTZPrint();
  TZExists = false;
}
void MainWindow::DataOptionsClick() {
  InputDialogs()->Show(InputDialogs::kOptions);
}
