// "Option of Printing t-z Curves": whether the engine also prints t-z curves
// generated at the depths of the table of depths, and the editing of those
// depths.
#pragma once

#include <QDialog>
#include <QGroupBox>

class QCheckBox;
class QPushButton;
class TProgramData;

namespace kelda {

// "t-z Curves for Verification" with "&Print Internally-Generated" and "Edit
// Depths" (enabled only while the check box is checked), which shows the
// table of depths in its table window, modally.
class TzCurvesGroup : public QGroupBox {
  Q_OBJECT

 public:
  // `project` outlives the group.
  TzCurvesGroup(TProgramData& project, const QString& title, QWidget* parent = nullptr);

  // Shows PrintTZCurves of the project.
  void Load();
  // PrintTZCurves = 1 exactly when the check box is checked.
  void WriteBack();

  QCheckBox* ChkPrint;
  QPushButton* EditDepths;

 private:
  void ChkPrintClick();
  void EditDepthsClick();

  TProgramData& fProject;
};

class TzCurvesPrintDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TzCurvesPrintDialog(TProgramData& project, QWidget* parent = nullptr);

  TzCurvesGroup* Curves;
  QPushButton* CloseButton;  // "Close"

 protected:
  void done(int result) override;

 private:
  TProgramData& fProject;
};

}  // namespace kelda
