#include "dialogs/InputDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "data/DataUnit.h"
#include "dialogs/NumberEdit.h"

namespace kelda {
namespace {

// A modal window of the program (a message box, the soil parameter dialog, a
// file choice) is open: the dialog below it is not being left.
bool ModalWindowOpen() {
  return QApplication::activeModalWidget() != nullptr;
}

// The user turned to another window of the program that is neither modal nor
// already gone (a message box closes before its activation is reported);
// turning to another program leaves the dialog as it is.
bool TurnedToAnotherWindow() {
  if (ModalWindowOpen()) return false;
  QWidget* active = QApplication::activeWindow();
  return active && active->isVisible() && active->windowModality() == Qt::NonModal;
}

}  // namespace

// ---- InputDialog ------------------------------------------------------------------------------

InputDialog::InputDialog(TProgramData& project, QWidget* parent)
    : QWidget(parent), fProject(project) {}

QMdiSubWindow* InputDialog::SubWindow() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

int InputDialog::ProjectUnits() const {
  return fProject.Units();
}

void InputDialog::MarkChanged() {
  if (fProject.Host()) fProject.Host()->SetDataChanged(true);
}

void InputDialog::MarkChangedOnEdits() {
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    connect(edit, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
  }
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
    if (!button->isCheckable()) continue;
    connect(button, &QAbstractButton::clicked, this, [this] { MarkChanged(); });
  }
  for (QComboBox* combo : findChildren<QComboBox*>()) {
    connect(combo, &QComboBox::activated, this, [this] { MarkChanged(); });
  }
}

bool InputDialog::FocusedFieldValid() {
  auto* field = qobject_cast<NumberEdit*>(focusWidget());
  if (!field || !isAncestorOf(field) || !field->isEnabled()) return true;
  return field->CloseQuery();
}

void InputDialog::ShowAgain() {
  if (QMdiSubWindow* sub = SubWindow()) {
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    sub->show();
  } else {
    show();
    raise();
    activateWindow();
  }
  if (QWidget* field = focusWidget()) field->setFocus(Qt::OtherFocusReason);
}

bool InputDialog::FormDeactivate() {
  if (!fCurrent) return true;
  if (!CanLeave()) {
    ShowAgain();
    return false;
  }
  WriteBack();
  return true;
}

void InputDialog::Activated() {
  if (fCurrent) return;
  // Another dialog the user has just left writes back first, so that this one
  // shows what was typed there.
  if (fLeaveOthers && !fLeaveOthers(this)) return;
  Reload();
}

void InputDialog::Reload() {
  fLoading = true;
  FormActivate();
  fLoading = false;
  fCurrent = true;
}

NumberEdit* InputDialog::AddNumberRow(QGridLayout* grid, int row, const QString& caption,
                                      const QString& unitsString) {
  auto* field = new NumberEdit(this);
  QLabel* label = field->CreateLabel();
  field->SetCaption(caption);
  field->SetUnitsString(unitsString);
  grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1);
  return field;
}

double InputDialog::ValueOf(const NumberEdit* field, double fallback) {
  try {
    return static_cast<double>(field->Number());
  } catch (const std::exception&) {
    return fallback;
  }
}

void InputDialog::SetFieldRange(NumberEdit* field, TInputField kind) {
  fRanges.emplace_back(field, kind);
  field->SetRange(RangeOf(kind, ProjectUnits()));
}

void InputDialog::ApplyFieldRanges() {
  for (const auto& [field, kind] : fRanges)
    if (field) field->SetRange(RangeOf(kind, ProjectUnits()));
}

bool InputDialog::Deactivated() {
  if (!FormDeactivate()) return false;
  fCurrent = false;
  return true;
}

void InputDialog::closeEvent(QCloseEvent* event) {
  if (property("kelda_force_close").toBool()) {
    fCurrent = false;
    emit Closed();
    event->accept();
    return;
  }
  // A dialog the user has left holds nothing newer than the project.
  if (fCurrent) {
    if (!CanLeave()) {
      event->ignore();
      return;
    }
    WriteBack();
  }
  fCurrent = false;
  emit Closed();
  event->accept();
}

bool InputDialog::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    QMdiSubWindow* sub = SubWindow();
    if (!sub || (sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)) Activated();
  } else if (event->type() == QEvent::WindowDeactivate) {
    if (fCurrent && TurnedToAnotherWindow()) Deactivated();
  }
  return QWidget::event(event);
}

}  // namespace kelda
