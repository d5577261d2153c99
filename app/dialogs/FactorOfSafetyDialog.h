// "Factor of Safety (F.S.)": the factors of safety of allowable stress design.
#pragma once

#include "dialogs/InputDialog.h"

namespace kelda {

class FactorOfSafetyDialog : public InputDialog {
  Q_OBJECT

 public:
  explicit FactorOfSafetyDialog(TProgramData& project, QWidget* parent = nullptr);

  void FormActivate() override;

  NumberEdit* SideFrictionFactor;  // FST
  NumberEdit* BaseCapacityFactor;  // FSB

 protected:
  void WriteBack() override;
};

}  // namespace kelda
