#include "dialogs/MultipleLengthsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/DataUnit.h"
#include "dialogs/NumberEdit.h"

namespace kelda {

void SetMinimumLengthRule(NumberEdit* minimum, const NumberEdit* maximum) {
  minimum->SetRule([maximum](long double value) {
    double longest = 0;
    try {
      longest = static_cast<double>(maximum->Number());
    } catch (const std::exception&) {
      return QString();
    }
    if (value == 0 || longest <= 0 || value < longest) return QString();
    return "Entry must be 0 (default) or less than the maximum shaft length " +
           maximum->DisplayText(longest);
  });
}

QLabel* AddRemark(QGridLayout* grid, int row, const QString& text, QWidget* parent) {
  auto* remark = new QLabel(text, parent);
  grid->addWidget(remark, row, 2);
  return remark;
}

MultipleLengthsDialog::MultipleLengthsDialog(TProgramData& project, QWidget* parent)
    : InputDialog(project, parent) {
  setWindowTitle("Multiple Shaft Lengths");
  auto* layout = new QVBoxLayout(this);
  VaryLengths = new QCheckBox("Evaluate Shaft Lengths (for Specified Diameter)", this);
  layout->addWidget(VaryLengths);
  auto* grid = new QGridLayout;
  MaximumLength = AddNumberRow(grid, 0, "Maximum shaft &length ", "L2");
  MinimumLength = AddNumberRow(grid, 1, "Minimum &shaft length ", "L2");
  LengthIncrement = AddNumberRow(grid, 2, "Shaft length increment", "L2");
  SetFieldRange(MaximumLength, TInputField::ShaftLength);
  SetFieldRange(MinimumLength, TInputField::MinimumLength);
  SetFieldRange(LengthIncrement, TInputField::LengthIncrement);
  SetMinimumLengthRule(MinimumLength, MaximumLength);
  fDependents = {
      MaximumLength,
      MinimumLength,
      LengthIncrement,
      AddRemark(grid, 0, "  will be considered.\n   plus any exclusion zone defined.", this),
      AddRemark(grid, 1, "* Should be at least 6 diameters \n- default: 70% maximum shaft length",
                this),
      AddRemark(grid, 2, "* A maximum of 100 increments\n- default: 3 ft or 1 m", this)};
  layout->addLayout(grid);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(VaryLengths, &QCheckBox::toggled, this, &MultipleLengthsDialog::ShowWindows);
  ShowWindows();
  MarkChangedOnEdits();
}

void MultipleLengthsDialog::ShowWindows() {
  for (QWidget* widget : fDependents) widget->setEnabled(VaryLengths->isChecked());
}

void MultipleLengthsDialog::FormActivate() {
  const TProgramData& p = Project();
  ApplyFieldRanges();
  for (NumberEdit* field : {MaximumLength, MinimumLength, LengthIncrement})
    field->SetUnits(ProjectUnits());
  VaryLengths->setChecked(p.IPENT == 1);
  MaximumLength->ShowValue(p.PD);
  MinimumLength->ShowValue(p.PDMIN);
  LengthIncrement->ShowValue(p.PDINCR);
  ShowWindows();
}

void MultipleLengthsDialog::WriteBack() {
  TProgramData& p = Project();
  p.IPENT = VaryLengths->isChecked() ? 1 : 0;
  p.PD = ValueOf(MaximumLength, p.PD);
  p.PDMIN = ValueOf(MinimumLength, p.PDMIN);
  p.PDINCR = ValueOf(LengthIncrement, p.PDINCR);
}

}  // namespace kelda
