// The Data menu's dialogs, opened from the main window.
#include "dialogs/InputDialogs.h"
#include "main/MainWindow.h"

using kelda::InputDialogs;

// Creates the dialog set on first use and returns that same one on every later call, so each
// Data-menu handler below may call it without checking whether it exists.
InputDialogs* MainWindow::InputDialogs() {
  if (inputDialogs) return inputDialogs;
  inputDialogs = new kelda::InputDialogs(project.get(), MdiArea(), this, this);
  // The dialogs read and write the main window's own editor setting through these, so a change
  // made in a dialog is the command RunWordProcessor splits and starts next time.
  inputDialogs->GetWordProcessor = [this] { return wordProcessor; };
  inputDialogs->SetWordProcessor = [this](const QString& editor) { wordProcessor = editor; };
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
  // The t-z print dialog has its own entry point instead of a kind passed to Show.
  InputDialogs()->ShowTZPrint();
}
void MainWindow::DataOptionsClick() {
  InputDialogs()->Show(InputDialogs::kOptions);
}
