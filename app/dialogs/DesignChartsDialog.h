// "ASD/LRFD Design Charts": capacity against shaft length at given
// settlements, over a range of lengths and diameters.
#pragma once

#include <QList>
#include <QString>
#include <array>

#include "dialogs/InputDialog.h"

class QCheckBox;
class QGroupBox;
class QTableWidget;
class QToolButton;

namespace kelda {

class DesignChartsDialog : public InputDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxPoints = 10;

  explicit DesignChartsDialog(TProgramData& project, QWidget* parent = nullptr);

  void FormActivate() override;

  QCheckBox* MakeCharts;          // IChart
  NumberEdit* MaximumLength;      // PD, the maximum shaft length
  NumberEdit* MinimumLength;      // PDMIN
  NumberEdit* LengthIncrement;    // PDINCR
  NumberEdit* DiameterIncrement;  // DIAMINCR
  NumberEdit* SettlementCount;    // NPOINTPD
  QToolButton* UpButton;
  QToolButton* DownButton;
  QTableWidget* SettlementGrid;  // "N" and the settlements

 protected:
  void WriteBack() override;
  // The focused field and every settlement of the grid must evaluate.
  bool CanLeave() override;

 private:
  void ShowWindows();
  void EditNumberChange();
  void UpDownNumberClick(int step);
  void ResizeGrid(int points);
  void GridCellChanged(int row, int column);

  QList<QWidget*> fDependents;
  // The texts of the ten settlement rows: rows hidden by a smaller number of
  // points keep what they showed, so that raising the number brings it back.
  std::array<QString, kMaxPoints> fCellTexts;
};

}  // namespace kelda
