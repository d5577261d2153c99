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
#include "dialogs/ControlOptionsDialog.h"
#include "dialogs/DesignChartsDialog.h"
#include "dialogs/DesignLoadDialog.h"
#include "dialogs/FactorOfSafetyDialog.h"
#include "dialogs/MultipleLengthsDialog.h"
#include "dialogs/NumberEdit.h"
#include "dialogs/ProjectTitleDialog.h"
#include "dialogs/ShaftDialog.h"
#include "dialogs/ShaftLengthDialog.h"
#include "dialogs/SoilLayersDialog.h"
#include "dialogs/TzCurvesPrintDialog.h"
#include "dialogs/WaterTableDialog.h"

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
  if (fManager && !fManager->LeaveOthers(this)) return;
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

// ---- InputDialogs -----------------------------------------------------------------------------

InputDialogs::InputDialogs(TProgramData* project, QMdiArea* area, QWidget* window, QObject* parent)
    : QObject(parent), fProject(project), fArea(area), fWindow(window) {
  if (area) {
    connect(area, &QMdiArea::subWindowActivated, this, &InputDialogs::SubWindowActivated);
  }
}

InputDialogs::~InputDialogs() = default;

QWidget* InputDialogs::Owner() const {
  if (fWindow) return fWindow;
  return fArea ? fArea->window() : nullptr;
}

InputDialog* InputDialogs::Create(Kind kind) {
  TProgramData& project = *fProject;
  InputDialog* dialog = nullptr;
  switch (kind) {
    case kTitle:
      dialog = new ProjectTitleDialog(project);
      break;
    case kShaftProperties:
      dialog = new ShaftDialog(project);
      break;
    case kWaterTable:
      dialog = new WaterTableDialog(project);
      break;
    case kShaftLength:
      dialog = new ShaftLengthDialog(project);
      break;
    case kDesignLoad:
      dialog = new DesignLoadDialog(project);
      break;
    case kSafetyFactor:
      dialog = new FactorOfSafetyDialog(project);
      break;
    case kVaryLength:
      dialog = new MultipleLengthsDialog(project, Owner());
      break;
    case kDesignCharts:
      dialog = new DesignChartsDialog(project, Owner());
      break;
    case kOptions: {
      auto* options = new ControlOptionsDialog(project);
      options->GetWordProcessor = [this] {
        return GetWordProcessor ? GetWordProcessor() : QString();
      };
      options->SetWordProcessor = [this](const QString& editor) {
        if (SetWordProcessor) SetWordProcessor(editor);
      };
      dialog = options;
      break;
    }
    case kSoilLayers:
      dialog = new SoilLayersDialog(project);
      break;
    case kKindCount:
      return nullptr;
  }
  // Every dialog is a child window of the workspace, so that it always has
  // a title bar with its close box, whatever the desktop draws.
  const bool ownWindow = !fArea;
  if (ownWindow) {
    dialog->setParent(Owner(), Qt::Window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Opens centred on the main window.
    dialog->adjustSize();
    if (QWidget* owner = Owner()) {
      const QRect frame = owner->frameGeometry();
      dialog->move(std::max(frame.center().x() - dialog->width() / 2, frame.left()),
                   std::max(frame.center().y() - dialog->height() / 2, frame.top()));
    }
  } else {
    // A dialog of fixed size is never maximised: maximised, it would lose its
    // title bar to the main window's menu bar and stand in the corner of the
    // workspace at its own size.
    QMdiSubWindow* sub =
        fArea->addSubWindow(dialog, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(QIcon());
    sub->layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Opens centred in the workspace (at its upper left corner when larger).
    sub->adjustSize();
    const QRect room = fArea->viewport()->rect();
    sub->move(std::max((room.width() - sub->width()) / 2, 0),
              std::max((room.height() - sub->height()) / 2, 0));
  }
  dialog->fManager = this;
  connect(dialog, &InputDialog::Closed, this, [this, kind] {
    fDialogs[kind] = nullptr;
    emit DialogsChanged();
  });
  fDialogs[kind] = dialog;
  emit DialogsChanged();
  return dialog;
}

InputDialog* InputDialogs::Show(Kind kind) {
  // The dialog the user is leaving writes back first; it may refuse.
  if (!LeaveOthers(fDialogs[kind])) return nullptr;
  if (kind == kShaftLength || kind == kDesignLoad) {
    fProject->METHOD = kind == kShaftLength ? 2 : 1;
    if (!Close(kind == kShaftLength ? kDesignLoad : kShaftLength)) return nullptr;
  }
  InputDialog* dialog = fDialogs[kind];
  if (!dialog) dialog = Create(kind);
  if (QMdiSubWindow* sub = dialog->SubWindow()) {
    if (sub->isMaximized()) sub->showNormal();
    sub->show();
    fArea->setActiveSubWindow(sub);
  } else {
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
  }
  dialog->Activated();
  return dialog;
}

bool InputDialogs::Close(Kind kind) {
  InputDialog* dialog = fDialogs[kind];
  if (!dialog) return true;
  QWidget* window = dialog->SubWindow() ? static_cast<QWidget*>(dialog->SubWindow()) : dialog;
  return window->close();
}

void InputDialogs::CloseAll() {
  for (auto& dialog : fDialogs) {
    if (!dialog) continue;
    dialog->setProperty("kelda_force_close", true);
    QWidget* window = dialog->SubWindow() ? static_cast<QWidget*>(dialog->SubWindow())
                                          : static_cast<QWidget*>(dialog);
    window->close();
  }
}

bool InputDialogs::DeactivateActive() {
  for (auto& dialog : fDialogs) {
    if (!dialog) continue;
    const bool working = dialog->SubWindow()
                             ? (fArea && fArea->activeSubWindow() == dialog->SubWindow())
                             : dialog->isActiveWindow();
    if (working && !dialog->Commit()) return false;
  }
  return true;
}

bool InputDialogs::LeaveOthers(const InputDialog* active) {
  for (auto& dialog : fDialogs) {
    if (dialog && dialog != active && dialog->IsCurrent() && !dialog->Deactivated()) return false;
  }
  return true;
}

bool InputDialogs::CommitAll() {
  for (auto& dialog : fDialogs) {
    if (dialog && !dialog->Commit()) return false;
  }
  return true;
}

void InputDialogs::Updater() {
  for (auto& dialog : fDialogs) {
    if (dialog) dialog->Reload();
  }
}

void InputDialogs::ShowTZPrint() {
  TzCurvesPrintDialog dialog(*fProject, Owner());
  dialog.exec();
}

void InputDialogs::SubWindowActivated(QMdiSubWindow* window) {
  // A dialog that refused to be left has made itself active again.
  if (!window || ModalWindowOpen() || fArea->activeSubWindow() != window) return;
  if (auto* dialog = qobject_cast<InputDialog*>(window->widget())) {
    dialog->Activated();
    return;
  }
  // Another kind of window (a graph, a view): the dialogs write back.
  for (auto& dialog : fDialogs) {
    if (dialog && dialog->SubWindow() && dialog->IsCurrent() && !dialog->Deactivated()) return;
  }
}

}  // namespace kelda
