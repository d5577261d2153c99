#include "dialogs/FactorOfSafetyDialog.h"

#include <QGridLayout>

#include "data/DataUnit.h"
#include "dialogs/NumberEdit.h"

namespace kelda {

FactorOfSafetyDialog::FactorOfSafetyDialog(TProgramData& project, QWidget* parent)
    : InputDialog(project, parent) {
  setWindowTitle("Factor of Safety (F.S.)");
  auto* grid = new QGridLayout(this);
  SideFrictionFactor = AddNumberRow(grid, 0, "The F.S. applied to the ultimate &side friction", "");
  BaseCapacityFactor = AddNumberRow(grid, 1, "The F.S. applied to the ultimate &base capacity", "");
  SetFieldRange(SideFrictionFactor, TInputField::FactorOfSafety);
  SetFieldRange(BaseCapacityFactor, TInputField::FactorOfSafety);
  MarkChangedOnEdits();
}

void FactorOfSafetyDialog::FormActivate() {
  ApplyFieldRanges();
  SideFrictionFactor->SetUnits(ProjectUnits());
  BaseCapacityFactor->SetUnits(ProjectUnits());
  SideFrictionFactor->ShowValue(Project().FST);
  BaseCapacityFactor->ShowValue(Project().FSB);
}

void FactorOfSafetyDialog::WriteBack() {
  Project().FST = ValueOf(SideFrictionFactor, Project().FST);
  Project().FSB = ValueOf(BaseCapacityFactor, Project().FSB);
}

}  // namespace kelda
