#include "dialogs/WaterTableDialog.h"

#include <QGridLayout>

#include "data/DataUnit.h"
#include "dialogs/NumberEdit.h"

namespace kelda {

WaterTableDialog::WaterTableDialog(TProgramData& project, QWidget* parent)
    : InputDialog(project, parent) {
  setWindowTitle("Water Table");
  auto* grid = new QGridLayout(this);
  WaterDepth = AddNumberRow(grid, 0, "&Depth of water table", "L2");
  SetFieldRange(WaterDepth, TInputField::WaterDepth);
  MarkChangedOnEdits();
}

void WaterTableDialog::FormActivate() {
  ApplyFieldRanges();
  WaterDepth->SetUnits(ProjectUnits());
  WaterDepth->ShowValue(Project().WTD);
}

void WaterTableDialog::WriteBack() {
  Project().WTD = ValueOf(WaterDepth, Project().WTD);
}

}  // namespace kelda
