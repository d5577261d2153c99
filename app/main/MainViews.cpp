// The shaft elevation view and the 3D view, opened from the main window.
#include "main/Main.h"

void TMainForm::ViewElevationClick() {}

void TMainForm::Open3DView() {}

void TMainForm::Close3DView() {
  Set3DControlsVisible(false);
  BlockExists = false;
}

void TMainForm::Close3DViewWindow() {}

bool TMainForm::Get3DOption(int) const {
  return false;
}

void TMainForm::Toggle3DOption(int) {}

void TMainForm::CombinedPlots3DClick() {}

void TMainForm::Set3DMouseOption(int, bool) {}

void TMainForm::Zoom3D(double) {}

void TMainForm::Restart3DView() {}
