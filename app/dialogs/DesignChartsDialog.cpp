#include "dialogs/DesignChartsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "data/DataUnit.h"
#include "data/ExpressionEvaluator.h"
#include "dialogs/MultipleLengthsDialog.h"
#include "dialogs/NumberEdit.h"

namespace kelda {

DesignChartsDialog::DesignChartsDialog(TProgramData& project, QWidget* parent)
    : InputDialog(project, parent) {
  setWindowTitle("ASD/LRFD Design Charts");
  auto* layout = new QVBoxLayout(this);
  MakeCharts = new QCheckBox("Compute ASD/LRFD Design Charts", this);
  layout->addWidget(MakeCharts);

  auto* lengths = new QGroupBox("Shaft Length/Diameter Variation", this);
  auto* grid = new QGridLayout(lengths);
  MaximumLength = AddNumberRow(grid, 0, "Maximum shaft &length ", "L2");
  MinimumLength = AddNumberRow(grid, 1, "Minimum &shaft length ", "L2");
  LengthIncrement = AddNumberRow(grid, 2, "Shaft length increment", "L2");
  DiameterIncrement = AddNumberRow(grid, 3, "Shaft diameter increment", "L2");
  SetFieldRange(MaximumLength, TInputField::ShaftLength);
  SetFieldRange(MinimumLength, TInputField::MinimumLength);
  SetFieldRange(LengthIncrement, TInputField::LengthIncrement);
  SetFieldRange(DiameterIncrement, TInputField::DiameterIncrement);
  SetMinimumLengthRule(MinimumLength, MaximumLength);
  AddRemark(grid, 0, "  will be considered.\n   plus any exclusion zone defined.", lengths);
  AddRemark(grid, 1, "* Should be at least 6 diameters \n- default: 30% maximum shaft length",
            lengths);
  AddRemark(grid, 2, "* A maximum of 100 increments\n- default: 3 ft or 1 m", lengths);
  AddRemark(grid, 3,
            "* A maximum of 20 increments\n  will be considered.\n- default: 0.5 ft or .15 m",
            lengths);
  layout->addWidget(lengths);

  auto* settlements = new QGroupBox("Defined Settlements", this);
  auto* box = new QVBoxLayout(settlements);
  auto* numberRow = new QHBoxLayout;
  SettlementCount = new NumberEdit(settlements);
  QLabel* numberLabel = SettlementCount->CreateLabel();
  SettlementCount->SetCaption("Number of Points");
  SettlementCount->SetIntegerOnly(true);
  SettlementCount->SetMaxVal(kMaxPoints);
  SettlementCount->SetMinVal(1);
  SettlementCount->setMaximumWidth(60);
  UpButton = new QToolButton(settlements);
  UpButton->setArrowType(Qt::UpArrow);
  UpButton->setAccessibleName("More points");
  DownButton = new QToolButton(settlements);
  DownButton->setArrowType(Qt::DownArrow);
  DownButton->setAccessibleName("Fewer points");
  numberRow->addWidget(numberLabel);
  numberRow->addWidget(SettlementCount);
  numberRow->addWidget(UpButton);
  numberRow->addWidget(DownButton);
  numberRow->addStretch();
  box->addLayout(numberRow);
  SettlementGrid = new QTableWidget(0, 2, settlements);
  SettlementGrid->verticalHeader()->hide();
  SettlementGrid->setColumnWidth(0, 40);
  SettlementGrid->horizontalHeader()->setStretchLastSection(true);
  SettlementGrid->setMinimumHeight(SettlementGrid->horizontalHeader()->sizeHint().height() +
                                   6 * 24);
  box->addWidget(SettlementGrid);
  layout->addWidget(settlements);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setMinimumWidth(560);

  fDependents = {lengths, settlements};
  fCellTexts.fill(QStringLiteral("1"));
  connect(MakeCharts, &QCheckBox::toggled, this, &DesignChartsDialog::ShowWindows);
  connect(SettlementCount, &QLineEdit::textChanged, this, &DesignChartsDialog::EditNumberChange);
  connect(UpButton, &QToolButton::clicked, this, [this] { UpDownNumberClick(1); });
  connect(DownButton, &QToolButton::clicked, this, [this] { UpDownNumberClick(-1); });
  connect(SettlementGrid, &QTableWidget::cellChanged, this, &DesignChartsDialog::GridCellChanged);
  ShowWindows();
  MarkChangedOnEdits();
  connect(UpButton, &QToolButton::clicked, this, [this] { MarkChanged(); });
  connect(DownButton, &QToolButton::clicked, this, [this] { MarkChanged(); });
}

void DesignChartsDialog::ShowWindows() {
  for (QWidget* widget : fDependents) widget->setEnabled(MakeCharts->isChecked());
}

void DesignChartsDialog::GridCellChanged(int row, int column) {
  if (column != 1 || row < 0 || row >= kMaxPoints) return;
  fCellTexts[static_cast<size_t>(row)] =
      SettlementGrid->item(row, 1) ? SettlementGrid->item(row, 1)->text() : "";
  if (!fLoading) MarkChanged();
}

void DesignChartsDialog::ResizeGrid(int points) {
  const bool wasLoading = fLoading;
  fLoading = true;
  SettlementGrid->setRowCount(points);
  for (int row = 0; row < points; ++row) {
    auto* number = new QTableWidgetItem(QString::number(row + 1));
    number->setFlags(Qt::ItemIsEnabled);
    SettlementGrid->setItem(row, 0, number);
    SettlementGrid->setItem(row, 1, new QTableWidgetItem(fCellTexts[static_cast<size_t>(row)]));
  }
  fLoading = wasLoading;
}

void DesignChartsDialog::EditNumberChange() {
  try {
    const long double n = SettlementCount->Number();
    if (n == std::trunc(n) && n >= 1 && n <= kMaxPoints) ResizeGrid(static_cast<int>(n));
  } catch (const std::exception&) {
    // Not a number yet: the grid keeps its rows.
  }
}

void DesignChartsDialog::UpDownNumberClick(int step) {
  int n = SettlementGrid->rowCount() + step;
  n = n < 1 ? 1 : (n > kMaxPoints ? kMaxPoints : n);
  SettlementCount->SetNumber(n);
}

void DesignChartsDialog::FormActivate() {
  const TProgramData& p = Project();
  const int units = ProjectUnits();
  ApplyFieldRanges();
  for (NumberEdit* field : {MaximumLength, MinimumLength, LengthIncrement, DiameterIncrement})
    field->SetUnits(units);
  MakeCharts->setChecked(p.IChart != 0);
  MaximumLength->ShowValue(p.PD);
  MinimumLength->ShowValue(p.PDMIN);
  LengthIncrement->ShowValue(p.PDINCR);
  DiameterIncrement->ShowValue(p.DIAMINCR);
  SettlementGrid->setHorizontalHeaderLabels(
      {"N", units == 2 ? QStringLiteral("Settlement (m)") : QStringLiteral("Settlement (in)")});
  const int points = p.NPOINTPD < 1 ? 1 : (p.NPOINTPD > kMaxPoints ? kMaxPoints : p.NPOINTPD);
  fCellTexts.fill(QStringLiteral("1"));
  for (int i = 0; i < p.NPOINTPD && i < kMaxPoints; ++i) {
    fCellTexts[static_cast<size_t>(i)] =
        SettlementCount->DisplayText(p.PDSETT[static_cast<size_t>(i)]);
  }
  SettlementCount->SetNumber(points);
  ResizeGrid(points);
  ShowWindows();
}

bool DesignChartsDialog::CanLeave() {
  if (!FocusedFieldValid()) return false;
  const TValueRange range = RangeOf(TInputField::Settlement, ProjectUnits());
  for (int row = 0; row < SettlementGrid->rowCount(); ++row) {
    const QString text =
        SettlementGrid->item(row, 1) ? SettlementGrid->item(row, 1)->text() : QString();
    try {
      const long double value =
          EvaluateExpression(text.toStdString(), NumberEdit::DecimalSeparator());
      const QString refused =
          BoundsMessage({range.min, range.max, !range.minIncluded, range.zeroAllowed}, value,
                        [this](long double bound) { return SettlementCount->DisplayText(bound); });
      if (!refused.isEmpty()) throw ERuleError(refused.toStdString());
    } catch (const std::exception& error) {
      QString message = QString::fromStdString(error.what());
      message.replace('\r', '\n');
      QMessageBox::information(this, "Information", message);
      SettlementGrid->setCurrentCell(row, 1);
      SettlementGrid->setFocus();
      return false;
    }
  }
  return true;
}

void DesignChartsDialog::WriteBack() {
  TProgramData& p = Project();
  p.IChart = MakeCharts->isChecked() ? 1 : 0;
  p.PD = ValueOf(MaximumLength, p.PD);
  p.PDMIN = ValueOf(MinimumLength, p.PDMIN);
  p.PDINCR = ValueOf(LengthIncrement, p.PDINCR);
  p.DIAMINCR = ValueOf(DiameterIncrement, p.DIAMINCR);
  p.NPOINTPD = static_cast<int>(RoundHalfEven(ValueOf(SettlementCount, p.NPOINTPD)));
  if (p.NPOINTPD < 1) p.NPOINTPD = 1;
  if (p.NPOINTPD > kMaxPoints) p.NPOINTPD = kMaxPoints;
  for (int i = 0; i < p.NPOINTPD; ++i) {
    const QString text = i < SettlementGrid->rowCount() && SettlementGrid->item(i, 1)
                             ? SettlementGrid->item(i, 1)->text()
                             : fCellTexts[static_cast<size_t>(i)];
    try {
      p.PDSETT[static_cast<size_t>(i)] = static_cast<double>(
          EvaluateExpression(text.toStdString(), NumberEdit::DecimalSeparator()));
    } catch (const std::exception&) {
      // Checked before leaving; a value that still does not evaluate keeps the project's.
    }
  }
}

}  // namespace kelda
