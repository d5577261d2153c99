// The common behaviour of the input dialogs and their manager.
//
// An input dialog shows part of the project it was made for. It loads its
// fields from the project when it is activated and writes them back when the user
// turns to another window, when the main window asks it to (before a file
// command, a run or a menu), and when it is closed. While the focused numeric
// field does not validate, the dialog refuses to be left or closed: the field
// shows its message and keeps the focus, and nothing is written.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "data/InputRanges.h"

class QGridLayout;
class QMdiArea;
class QMdiSubWindow;
class TProgramData;

namespace kelda {

class NumberEdit;

class InputDialogs;

class InputDialog : public QWidget {
  Q_OBJECT

 public:
  // `project` outlives the dialog (the main window closes its dialogs before
  // it replaces its project).
  explicit InputDialog(TProgramData& project, QWidget* parent = nullptr);

  // The main window calls these two by name (on activation, after a unit
  // switch, and before its own commands).
 public slots:
  // Loads every field from the project (with the unit system).
  virtual void FormActivate() = 0;
  // Writes the fields the user is working in back into the project after
  // checking the focused field; returns false (and shows the dialog again)
  // when it does not validate. A dialog the user has left (its fields written
  // back already, perhaps older than the project) writes nothing.
  virtual bool FormDeactivate();

 public:
  // The dialog became the window the user works in: loads the project unless
  // the fields are already current.
  void Activated();
  // The user turned to another window: writes back, and loads again on the
  // next activation.
  bool Deactivated();
  // Writes back without treating the dialog as left (a main-window command).
  bool Commit() { return FormDeactivate(); }
  // Loads the project again (after a unit switch).
  void Reload();
  // The fields show the project as loaded, or as edited since.
  bool IsCurrent() const { return fCurrent; }

  // The sub-window that holds the dialog in the main window, if any.
  QMdiSubWindow* SubWindow() const;
  // The project the dialog edits.
  TProgramData& Project() const { return fProject; }

 signals:
  // The dialog was closed and is about to be freed.
  void Closed();

 protected:
  // Writes the fields into the project; the focused field has been checked.
  virtual void WriteBack() = 0;
  // Checks what must be valid before the dialog is left or closed (the
  // focused numeric field); shows the message and returns false otherwise.
  virtual bool CanLeave() { return FocusedFieldValid(); }

  // The focused numeric field of the dialog validates (or none is focused).
  bool FocusedFieldValid();
  // Brings the dialog back to the front with the focus in its focused field.
  void ShowAgain();
  // Marks the project changed (the main window's changed flag).
  void MarkChanged();
  // Marks the project changed whenever the user edits a field, toggles a
  // check box or radio button, or chooses an item in this dialog.
  void MarkChangedOnEdits();
  // The unit system of the project.
  int ProjectUnits() const;
  // A labelled numeric field in a row of a grid layout: the label with the
  // caption and unit in column 0, the field in column 1.
  NumberEdit* AddNumberRow(QGridLayout* grid, int row, const QString& caption,
                           const QString& unitsString);
  // The field's value, or `fallback` when its text cannot be evaluated.
  static double ValueOf(const NumberEdit* field, double fallback);
  // Gives a field the range of the input it holds, in the project's unit system.
  void SetFieldRange(NumberEdit* field, TInputField kind);
  // Gives every field its range again (the unit system may have changed); each
  // dialog calls it first thing on activation.
  void ApplyFieldRanges();

  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

  bool fLoading = false;

 private:
  friend class InputDialogs;

  TProgramData& fProject;
  // The manager that made the dialog (null for a dialog made on its own).
  InputDialogs* fManager = nullptr;
  std::vector<std::pair<QPointer<NumberEdit>, TInputField>> fRanges;
  bool fCurrent = false;  // the fields show the project as loaded or as edited since
};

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
