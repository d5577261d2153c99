// "Combined Plots": the small stay-on-top dialog that sets up the 3D view's
// capacity diagrams. It acts on its view only while that view exists and
// closes with it.
#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QRadioButton;
class QGroupBox;
class QLineEdit;
class QToolButton;
class QPushButton;

namespace kelda::views {

class TDlgBlock;

class TDlgPileDiagrams : public QDialog {
  Q_OBJECT
 public:
  TDlgPileDiagrams(TDlgBlock* view, QWidget* parent = nullptr);

  // Centre at three quarters of the main window's width and half its height,
  // moved back inside it where it would pass its right or bottom edge.
  void placeOver(QWidget* mainWindow);
  // Shows the view's current values.
  void FormActivate();
  // The size factor stepped up or down (the up-down buttons).
  void stepFactor(bool up);

  QCheckBox* CheckBoxPileDiagrams;
  QGroupBox* RadioGroup1;
  QRadioButton* ultimateButton;
  QRadioButton* asdButton;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBoxDistValues;
  QLineEdit* EditDistFactor;
  QToolButton* upButton;
  QToolButton* downButton;
  QPushButton* Button3;

 protected:
  bool event(QEvent*) override;

 private:
  void apply();
  void updateEnabling();
  void EditDistFactorChange();

  QPointer<TDlgBlock> view_;
  bool loading_ = false;
  QList<QWidget*> dependents_;
};

}  // namespace kelda::views
