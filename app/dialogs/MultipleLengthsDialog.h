// "Multiple Shaft Lengths": evaluating a range of shaft lengths for the
// specified diameter.
#pragma once

#include <QList>

#include "dialogs/InputDialog.h"

class QCheckBox;
class QGridLayout;
class QLabel;

namespace kelda {

// Adds a remark beside a field: one or more lines in column 2 of a row.
QLabel* AddRemark(QGridLayout* grid, int row, const QString& text, QWidget* parent);
// A minimum shaft length is 0 (the default) or less than the maximum length.
void SetMinimumLengthRule(NumberEdit* minimum, const NumberEdit* maximum);

class MultipleLengthsDialog : public InputDialog {
  Q_OBJECT

 public:
  explicit MultipleLengthsDialog(TProgramData& project, QWidget* parent = nullptr);

  void FormActivate() override;

  QCheckBox* VaryLengths;       // IPENT
  NumberEdit* MaximumLength;    // PD, the maximum shaft length
  NumberEdit* MinimumLength;    // PDMIN
  NumberEdit* LengthIncrement;  // PDINCR

 protected:
  void WriteBack() override;
  // Leaving writes back what evaluates and keeps the project's value otherwise.
  bool CanLeave() override { return true; }

 private:
  void ShowWindows();
  QList<QWidget*> fDependents;
};

}  // namespace kelda
