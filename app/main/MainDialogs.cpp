// The Data menu's dialogs, opened from the main window.
#include "main/Main.h"

void TMainForm::DataTitleClick() {}
void TMainForm::DataShaftClick() {}
void TMainForm::DataSoilLayersClick() {}
void TMainForm::DataFactorOfSafetyClick() {}
void TMainForm::ShowShaftLengthDialog() {}
void TMainForm::ShowDesignLoadDialog() {}
void TMainForm::CloseShaftLengthDialog() {}
void TMainForm::CloseDesignLoadDialog() {}
void TMainForm::DataWaterTableClick() {}
void TMainForm::DataVaryLengthClick() {}
void TMainForm::DataDesignChartsClick() {}
void TMainForm::DataTZPrintClick() {}
void TMainForm::DataOptionsClick() {}
