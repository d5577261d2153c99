// "Water Table": the depth of the water table.
#pragma once

#include "dialogs/InputDialog.h"

namespace kelda {

class TfrmWaterDepth : public TInputDialog {
  Q_OBJECT

 public:
  explicit TfrmWaterDepth(QWidget* parent = nullptr);

  void FormActivate() override;

  TDataEdit* DataEdit1;  // WTD

 protected:
  void WriteBack() override;
};

}  // namespace kelda
