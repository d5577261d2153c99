// "Water Table": the depth of the water table.
#pragma once

#include "dialogs/InputDialog.h"

namespace kelda {

class WaterTableDialog : public InputDialog {
  Q_OBJECT

 public:
  explicit WaterTableDialog(TProgramData& project, QWidget* parent = nullptr);

  void FormActivate() override;

  NumberEdit* WaterDepth;  // WTD

 protected:
  void WriteBack() override;
};

}  // namespace kelda
