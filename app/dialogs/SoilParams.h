// "Factor of Safety (F.S.)": the factors of safety of allowable stress design.
#pragma once

#include "dialogs/InputDialog.h"

namespace kelda {

class TfrmSafetyFactor : public TInputDialog {
  Q_OBJECT

 public:
  explicit TfrmSafetyFactor(QWidget* parent = nullptr);

  void FormActivate() override;

  TDataEdit* DataEdit1;  // FST
  TDataEdit* DataEdit2;  // FSB

 protected:
  void WriteBack() override;
};

}  // namespace kelda
