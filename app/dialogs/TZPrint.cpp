#include "dialogs/TZPrint.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/DataUnit.h"

namespace kelda {

TTZCurvesGroup::TTZCurvesGroup(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("t-z Curves for Verification", this));
  auto* row = new QHBoxLayout;
  ChkPrint = new QCheckBox("&Print Internally-Generated", this);
  EditDepths = new QPushButton("Edit Depths", this);
  row->addWidget(ChkPrint);
  row->addWidget(EditDepths);
  row->addStretch();
  layout->addLayout(row);
  connect(ChkPrint, &QCheckBox::toggled, this, &TTZCurvesGroup::ChkPrintClick);
  connect(EditDepths, &QPushButton::clicked, this, &TTZCurvesGroup::EditDepthsClick);
  ChkPrintClick();
}

void TTZCurvesGroup::ChkPrintClick() {
  EditDepths->setEnabled(ChkPrint->isChecked());
}

void TTZCurvesGroup::EditDepthsClick() {
  if (!ProgramData || !ProgramData->Tables().TblTZDepth) return;
  ProgramData->Tables().TblTZDepth->ShowModal();
}

void TTZCurvesGroup::Load() {
  if (ProgramData) ChkPrint->setChecked(ProgramData->PrintTZCurves == 1);
  ChkPrintClick();
}

void TTZCurvesGroup::WriteBack() {
  if (ProgramData) ProgramData->PrintTZCurves = ChkPrint->isChecked() ? 1 : 0;
}

TDlgTZPrint::TDlgTZPrint(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Option of Printing t-z Curves");
  auto* layout = new QVBoxLayout(this);
  Curves = new TTZCurvesGroup(QString(), this);
  Curves->setFlat(true);
  layout->addWidget(Curves);
  Button1 = new QPushButton("Close", this);
  Button1->setAutoDefault(false);
  layout->addWidget(Button1, 0, Qt::AlignRight);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  Curves->Load();
}

void TDlgTZPrint::done(int result) {
  const bool wasPrinting = ProgramData && ProgramData->PrintTZCurves == 1;
  Curves->WriteBack();
  const bool printing = ProgramData && ProgramData->PrintTZCurves == 1;
  if (ProgramData && ProgramData->Host() && printing != wasPrinting) {
    ProgramData->Host()->SetDataChanged(true);
  }
  QDialog::done(result);
}

}  // namespace kelda
