#include "dialogs/ProjectTitleDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data/DataUnit.h"

namespace kelda {

ProjectTitleDialog::ProjectTitleDialog(TProgramData& project, QWidget* parent)
    : InputDialog(project, parent) {
  setWindowTitle("Project Title");
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("Enter line of text for project description:", this);
  TitleEdit = new QLineEdit(this);
  TitleEdit->setMaxLength(80);
  TitleEdit->setMinimumWidth(TitleEdit->fontMetrics().averageCharWidth() * 80);
  label->setBuddy(TitleEdit);
  layout->addWidget(label);
  layout->addWidget(TitleEdit);
  MarkChangedOnEdits();
}

void ProjectTitleDialog::FormActivate() {
  TitleEdit->setText(Project().Title);
}

void ProjectTitleDialog::WriteBack() {
  if (TitleEdit->text() == Project().Title) return;
  Project().Title = TitleEdit->text();
  MarkChanged();
}

}  // namespace kelda
