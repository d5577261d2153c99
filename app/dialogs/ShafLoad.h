// "Specification of Design Load": the design load and the type of loading.
#pragma once

#include "dialogs/shaftlength.h"

namespace kelda {

class TfrmDesignLoad : public TLoadingDialog {
  Q_OBJECT

 public:
  explicit TfrmDesignLoad(QWidget* parent = nullptr);
};

}  // namespace kelda
