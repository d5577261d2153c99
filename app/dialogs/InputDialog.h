// The common behaviour of the input dialogs.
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
#include <functional>
#include <utility>
#include <vector>

#include "data/InputRanges.h"

class QGridLayout;
class QMdiSubWindow;
class TProgramData;

namespace kelda {

class NumberEdit;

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

  // Set by the manager that made the dialog: as the dialog is activated, the
  // manager's other dialogs write back and count as left; false when one
  // refuses.
  void SetLeaveOthers(std::function<bool(const InputDialog*)> leaveOthers) {
    fLeaveOthers = std::move(leaveOthers);
  }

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
  TProgramData& fProject;
  std::function<bool(const InputDialog*)> fLeaveOthers;
  std::vector<std::pair<QPointer<NumberEdit>, TInputField>> fRanges;
  bool fCurrent = false;  // the fields show the project as loaded or as edited since
};

}  // namespace kelda
