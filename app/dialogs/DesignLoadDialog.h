// "Specification of Design Load": the design load and the type of loading.
#pragma once

#include "dialogs/ShaftLengthDialog.h"

namespace kelda {

class DesignLoadDialog : public LoadingDialog {
  Q_OBJECT

 public:
  explicit DesignLoadDialog(TProgramData& project, QWidget* parent = nullptr);
};

}  // namespace kelda
