#include "dialogs/PrintingIncrements.h"

#include <QGridLayout>

#include "data/DataUnit.h"
#include "dialogs/DataEdit.h"

namespace kelda {

TfrmWaterDepth::TfrmWaterDepth(QWidget* parent) : TInputDialog(parent) {
  setWindowTitle("Water Table");
  auto* grid = new QGridLayout(this);
  DataEdit1 = AddNumberRow(grid, 0, "&Depth of water table", "L2");
  MarkChangedOnEdits();
}

void TfrmWaterDepth::FormActivate() {
  if (!ProgramData) return;
  DataEdit1->SetUnits(ProjectUnits());
  DataEdit1->SetNumber(ProgramData->WTD);
}

void TfrmWaterDepth::WriteBack() {
  if (ProgramData) ProgramData->WTD = ValueOf(DataEdit1, ProgramData->WTD);
}

}  // namespace kelda
