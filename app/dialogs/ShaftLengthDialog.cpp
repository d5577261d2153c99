#include "dialogs/ShaftLengthDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/DataUnit.h"
#include "dialogs/NumberEdit.h"

namespace kelda {

LoadingDialog::LoadingDialog(TProgramData& project, QWidget* parent, const QString& title,
                             const QString& caption, const QString& unitsString,
                             double TProgramData::*value, double TProgramData::*otherValue)
    : InputDialog(project, parent), fValue(value), fOtherValue(otherValue) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  LengthOrLoad = AddNumberRow(top, 0, caption, unitsString);
  SetFieldRange(LengthOrLoad,
                unitsString == "F2" ? TInputField::DesignLoad : TInputField::ShaftLength);
  layout->addLayout(top);

  auto* group = new QGroupBox("Type of Loading", this);
  auto* grid = new QGridLayout(group);
  OptStatic = new QRadioButton("C&ompression", group);
  OptCyclic = new QRadioButton("&Uplift ", group);
  OptStatic->setChecked(true);
  grid->addWidget(OptStatic, 0, 0, 1, 2);
  grid->addWidget(OptCyclic, 1, 0, 1, 2);
  UpliftReduction = new NumberEdit(group);
  QLabel* label = UpliftReduction->CreateLabel();
  UpliftReduction->SetCaption("&Reduction factor for uplift loading");
  SetFieldRange(UpliftReduction, TInputField::UpliftReduction);
  UpliftReduction->SetNumber(1);
  grid->addWidget(label, 2, 0);
  grid->addWidget(UpliftReduction, 2, 1);
  layout->addWidget(group);
  UpliftReduction->setEnabled(false);

  connect(OptStatic, &QRadioButton::clicked, this, &LoadingDialog::OptStaticClick);
  connect(OptCyclic, &QRadioButton::clicked, this, &LoadingDialog::OptCyclicClick);
  MarkChangedOnEdits();
}

void LoadingDialog::OptStaticClick() {
  UpliftReduction->setEnabled(false);
}

void LoadingDialog::OptCyclicClick() {
  UpliftReduction->setEnabled(true);
}

void LoadingDialog::FormActivate() {
  ApplyFieldRanges();
  LengthOrLoad->SetUnits(ProjectUnits());
  UpliftReduction->SetUnits(ProjectUnits());
  LengthOrLoad->ShowValue(Project().*fValue);
  const bool uplift = Project().KCYCL == 2;
  (uplift ? OptCyclic : OptStatic)->setChecked(true);
  if (uplift) UpliftReduction->ShowValue(Project().RCYCL);
  UpliftReduction->setEnabled(uplift);
}

void LoadingDialog::WriteBack() {
  TProgramData& project = Project();
  project.*fValue = ValueOf(LengthOrLoad, project.*fValue);
  if (project.*fValue > 0) project.*fOtherValue = 0;
  if (OptCyclic->isChecked()) {
    project.KCYCL = 2;
    project.RCYCL = ValueOf(UpliftReduction, project.RCYCL);
  } else {
    project.KCYCL = 1;
    project.RCYCL = 1;
  }
}

ShaftLengthDialog::ShaftLengthDialog(TProgramData& project, QWidget* parent)
    : LoadingDialog(project, parent, "Drilled Shaft Length", "Enter the proposed &length", "L2",
                    &TProgramData::PD, &TProgramData::LPD) {}

}  // namespace kelda
