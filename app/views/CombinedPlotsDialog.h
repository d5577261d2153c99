// "Combined Plots": the small stay-on-top dialog that sets up the 3D view's
// capacity diagrams. It acts on its view only while that view exists and
// closes with it.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QCheckBox;
class QRadioButton;
class QGroupBox;
class QLineEdit;
class QToolButton;
class QPushButton;

namespace kelda::views {

struct SceneOptions;

class CombinedPlotsDialog : public QDialog {
  Q_OBJECT
 public:
  // Works on the display options `options` of `view` and has it redrawn by
  // `redraw`, while `view` exists.
  CombinedPlotsDialog(QWidget* view, SceneOptions& options, std::function<void()> redraw,
                      QWidget* parent = nullptr);

  // Centre at three quarters of the main window's width and half its height,
  // moved back inside it where it would pass its right or bottom edge.
  void placeOver(QWidget* mainWindow);
  // Shows the view's current values.
  void FormActivate();
  // The size factor stepped up or down (the up-down buttons).
  void stepFactor(bool up);

  QCheckBox* ShowPlots;
  QGroupBox* PlotsGroup;
  QRadioButton* ultimateButton;
  QRadioButton* asdButton;
  QCheckBox* SkinFriction;
  QCheckBox* TipResistance;
  QCheckBox* TotalCapacity;
  QCheckBox* CheckBoxDistValues;
  QLineEdit* EditDistFactor;
  QToolButton* upButton;
  QToolButton* downButton;
  QPushButton* CloseButton;

 protected:
  bool event(QEvent*) override;

 private:
  void apply();
  void updateEnabling();
  void EditDistFactorChange();

  // The options of the view, valid while the view exists.
  SceneOptions* options();

  QPointer<QWidget> view_;
  SceneOptions& options_;
  std::function<void()> redraw_;
  bool loading_ = false;
  QList<QWidget*> dependents_;
};

}  // namespace kelda::views
