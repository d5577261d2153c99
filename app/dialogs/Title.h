// "Project Title": the one-line description of the project.
#pragma once

#include "dialogs/InputDialog.h"

class QLineEdit;

namespace kelda {

class TdlgTitle : public TInputDialog {
  Q_OBJECT

 public:
  explicit TdlgTitle(QWidget* parent = nullptr);

  void FormActivate() override;

  QLineEdit* Edit1;

 protected:
  // Writes the title, and marks the project changed, only when it differs.
  void WriteBack() override;
};

}  // namespace kelda
