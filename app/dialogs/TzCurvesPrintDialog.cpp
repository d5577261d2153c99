#include "dialogs/TzCurvesPrintDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/DataUnit.h"
#include "data/TableModel.h"

namespace kelda {

TzCurvesGroup::TzCurvesGroup(TProgramData& project, const QString& title, QWidget* parent)
    : QGroupBox(title, parent), fProject(project) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("t-z Curves for Verification", this));
  auto* row = new QHBoxLayout;
  ChkPrint = new QCheckBox("&Print Internally-Generated", this);
  EditDepths = new QPushButton("Edit Depths", this);
  row->addWidget(ChkPrint);
  row->addWidget(EditDepths);
  row->addStretch();
  layout->addLayout(row);
  connect(ChkPrint, &QCheckBox::toggled, this, &TzCurvesGroup::ChkPrintClick);
  connect(EditDepths, &QPushButton::clicked, this, &TzCurvesGroup::EditDepthsClick);
  ChkPrintClick();
}

void TzCurvesGroup::ChkPrintClick() {
  EditDepths->setEnabled(ChkPrint->isChecked());
}

void TzCurvesGroup::EditDepthsClick() {
  TGridTable* depths = fProject.Tables().TblTZDepth;
  TTableWindows* windows = depths ? depths->TableSet().Windows() : nullptr;
  if (!windows) return;
  std::vector<double>& values = fProject.TzDepths;
  if (values.size() < static_cast<size_t>(fProject.TzDepthMinRows()))
    values.resize(static_cast<size_t>(fProject.TzDepthMinRows()), fProject.TzDepthDefault());
  windows->ShowModel(new TTzDepthModel(fProject), true);  // returns when the window is closed
}

void TzCurvesGroup::Load() {
  ChkPrint->setChecked(fProject.PrintTZCurves == 1);
  ChkPrintClick();
}

void TzCurvesGroup::WriteBack() {
  fProject.PrintTZCurves = ChkPrint->isChecked() ? 1 : 0;
}

TzCurvesPrintDialog::TzCurvesPrintDialog(TProgramData& project, QWidget* parent)
    : QDialog(parent), fProject(project) {
  setWindowTitle("Option of Printing t-z Curves");
  auto* layout = new QVBoxLayout(this);
  Curves = new TzCurvesGroup(project, QString(), this);
  Curves->setFlat(true);
  layout->addWidget(Curves);
  CloseButton = new QPushButton("Close", this);
  CloseButton->setAutoDefault(false);
  layout->addWidget(CloseButton, 0, Qt::AlignRight);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
  Curves->Load();
}

void TzCurvesPrintDialog::done(int result) {
  const bool wasPrinting = fProject.PrintTZCurves == 1;
  Curves->WriteBack();
  const bool printing = fProject.PrintTZCurves == 1;
  if (fProject.Host() && printing != wasPrinting) {
    fProject.Host()->SetDataChanged(true);
  }
  QDialog::done(result);
}

}  // namespace kelda
