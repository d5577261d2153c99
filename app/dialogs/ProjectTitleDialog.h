// "Project Title": the one-line description of the project.
#pragma once

#include "dialogs/InputDialog.h"

class QLineEdit;

namespace kelda {

class ProjectTitleDialog : public InputDialog {
  Q_OBJECT

 public:
  explicit ProjectTitleDialog(TProgramData& project, QWidget* parent = nullptr);

  void FormActivate() override;

  QLineEdit* TitleEdit;

 protected:
  // Writes the title, and marks the project changed, only when it differs.
  void WriteBack() override;
};

}  // namespace kelda
