#include "dialogs/InputDialogs.h"

#include <QApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "data/DataUnit.h"
#include "dialogs/ControlOptionsDialog.h"
#include "dialogs/DesignChartsDialog.h"
#include "dialogs/DesignLoadDialog.h"
#include "dialogs/FactorOfSafetyDialog.h"
#include "dialogs/MultipleLengthsDialog.h"
#include "dialogs/ProjectTitleDialog.h"
#include "dialogs/ShaftDialog.h"
#include "dialogs/ShaftLengthDialog.h"
#include "dialogs/SoilLayersDialog.h"
#include "dialogs/TzCurvesPrintDialog.h"
#include "dialogs/WaterTableDialog.h"

namespace kelda {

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
  dialog->SetLeaveOthers([this](const InputDialog* active) { return LeaveOthers(active); });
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
  if (!window || QApplication::activeModalWidget() || fArea->activeSubWindow() != window) return;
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
