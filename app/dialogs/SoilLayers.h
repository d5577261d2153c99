// The soil layer table dialog.
#pragma once

#include "dialogs/InputDialog.h"

namespace kelda {

class TDlgSoilLayers : public TInputDialog {
  Q_OBJECT

 public:
  explicit TDlgSoilLayers(QWidget* parent = nullptr);
  void FormActivate() override;

 protected:
  void WriteBack() override;
};

}  // namespace kelda
