// The input dialogs of the main window and their manager: each dialog made
// on first use and freed when closed, at most one of each kind.
#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

#include "dialogs/InputDialog.h"

class QMdiArea;
class QMdiSubWindow;
class TProgramData;

namespace kelda {

// The input dialogs of the main window, created on first use and freed when
// closed. They live in the main window's multiple-document area, open
// centred in it and are never maximised (they have a fixed size).
class InputDialogs : public QObject {
  Q_OBJECT

 public:
  enum Kind {
    kTitle,
    kShaftProperties,
    kWaterTable,
    kShaftLength,
    kDesignLoad,
    kSafetyFactor,
    kVaryLength,
    kDesignCharts,
    kOptions,
    kSoilLayers,
    kKindCount
  };

  // The dialogs edit `project`; `area` holds the child dialogs; `window` is
  // the owner of the others (both may be null in tests: the dialogs are then
  // windows of their own).
  InputDialogs(TProgramData* project, QMdiArea* area, QWidget* window, QObject* parent = nullptr);
  ~InputDialogs() override;

  // The project that dialogs made from now on edit; the open ones must have
  // been closed (CloseAll) before their project goes.
  void SetProject(TProgramData* project) { fProject = project; }

  // Shows the dialog, creating it on first use (the existence flag). The
  // shaft-length dialog sets METHOD = 2 and closes the design-load dialog,
  // the design-load dialog sets METHOD = 1 and closes the shaft-length one.
  InputDialog* Show(Kind kind);
  bool Exists(Kind kind) const { return !fDialogs[kind].isNull(); }
  InputDialog* Dialog(Kind kind) const { return fDialogs[kind]; }
  // Closes a dialog if it exists (it writes back first); false if it refused.
  bool Close(Kind kind);
  // Closes every dialog without asking (the project is going away).
  void CloseAll();

  // Tells the dialog the user is working in to write back its entries;
  // false when its focused field does not validate (the dialog is then shown
  // again with the field's message).
  bool DeactivateActive();
  // Tells every dialog holding the user's entries to write them back; false
  // when one refuses (its focused field does not validate).
  bool CommitAll();
  // Every dialog but `active` that holds the user's entries writes them back
  // and counts as left; false when one refuses.
  bool LeaveOthers(const InputDialog* active);
  // Re-runs the activation of every open dialog, so that it shows the
  // project's current values and unit labels.
  void Updater();

  // "Option of Printing t-z Curves", shown modally.
  void ShowTZPrint();

  // The main window's text editor command, used by "Control Options".
  std::function<QString()> GetWordProcessor;
  std::function<void(const QString&)> SetWordProcessor;

 signals:
  // A dialog was created or closed (for the existence flags and menus).
  void DialogsChanged();

 private:
  InputDialog* Create(Kind kind);
  void SubWindowActivated(QMdiSubWindow* window);
  QWidget* Owner() const;

  TProgramData* fProject;
  QPointer<QMdiArea> fArea;
  QPointer<QWidget> fWindow;
  std::array<QPointer<InputDialog>, kKindCount> fDialogs;
  QPointer<QMdiSubWindow> fActiveSubWindow;
};

}  // namespace kelda
