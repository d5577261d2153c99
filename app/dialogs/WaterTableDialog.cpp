#include "dialogs/WaterTableDialog.h"

#include <QGridLayout>

#include "data/DataUnit.h"
#include "dialogs/NumberEdit.h"

namespace kelda {

WaterTableDialog::WaterTableDialog(QWidget* parent) : InputDialog(parent) {
  setWindowTitle("Water Table");
  auto* grid = new QGridLayout(this);
  WaterDepth = AddNumberRow(grid, 0, "&Depth of water table", "L2");
  SetFieldRange(WaterDepth, TInputField::WaterDepth);
  MarkChangedOnEdits();
}

void WaterTableDialog::FormActivate() {
  if (!ProgramData) return;
  ApplyFieldRanges();
  WaterDepth->SetUnits(ProjectUnits());
  WaterDepth->ShowValue(ProgramData->WTD);
}

void WaterTableDialog::WriteBack() {
  if (ProgramData) ProgramData->WTD = ValueOf(WaterDepth, ProgramData->WTD);
}

}  // namespace kelda
