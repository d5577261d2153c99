// "Drilled Shaft Length" and the loading group it shares with
// "Specification of Design Load".
#pragma once

#include "dialogs/InputDialog.h"

class QRadioButton;

namespace kelda {

// A dialog with one value of the design mode (the shaft length or the design
// load) and the type of loading. Writing back a positive value clears the
// other mode's value; compression stores a reduction factor of 1.
class LoadingDialog : public InputDialog {
  Q_OBJECT

 public:
  void FormActivate() override;

  NumberEdit* LengthOrLoad;     // the shaft length or the design load
  QRadioButton* OptStatic;      // compression
  QRadioButton* OptCyclic;      // uplift
  NumberEdit* UpliftReduction;  // reduction factor for uplift loading

 protected:
  LoadingDialog(TProgramData& project, QWidget* parent, const QString& title,
                const QString& caption, const QString& unitsString, double TProgramData::*value,
                double TProgramData::*otherValue);
  void WriteBack() override;

 private:
  void OptStaticClick();
  void OptCyclicClick();

  double TProgramData::*fValue;
  double TProgramData::*fOtherValue;
};

class ShaftLengthDialog : public LoadingDialog {
  Q_OBJECT

 public:
  explicit ShaftLengthDialog(TProgramData& project, QWidget* parent = nullptr);
};

}  // namespace kelda
