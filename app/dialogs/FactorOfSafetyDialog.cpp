#include "dialogs/FactorOfSafetyDialog.h"

#include <QGridLayout>

#include "data/DataUnit.h"
#include "dialogs/NumberEdit.h"

namespace kelda {

FactorOfSafetyDialog::FactorOfSafetyDialog(QWidget* parent) : InputDialog(parent) {
  setWindowTitle("Factor of Safety (F.S.)");
  auto* grid = new QGridLayout(this);
  SideFrictionFactor = AddNumberRow(grid, 0, "The F.S. applied to the ultimate &side friction", "");
  BaseCapacityFactor = AddNumberRow(grid, 1, "The F.S. applied to the ultimate &base capacity", "");
  SetFieldRange(SideFrictionFactor, TInputField::FactorOfSafety);
  SetFieldRange(BaseCapacityFactor, TInputField::FactorOfSafety);
  MarkChangedOnEdits();
}

void FactorOfSafetyDialog::FormActivate() {
  if (!ProgramData) return;
  ApplyFieldRanges();
  SideFrictionFactor->SetUnits(ProjectUnits());
  BaseCapacityFactor->SetUnits(ProjectUnits());
  SideFrictionFactor->ShowValue(ProgramData->FST);
  BaseCapacityFactor->ShowValue(ProgramData->FSB);
}

void FactorOfSafetyDialog::WriteBack() {
  if (!ProgramData) return;
  ProgramData->FST = ValueOf(SideFrictionFactor, ProgramData->FST);
  ProgramData->FSB = ValueOf(BaseCapacityFactor, ProgramData->FSB);
}

}  // namespace kelda
