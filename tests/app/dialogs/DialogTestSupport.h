// Support for driving dialogs as a user would: one application object for the
// test program and an answerer for the message boxes the dialogs show.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace kelda::testing {

// Answers every message box that appears while it lives with `answer`, and
// records the texts of the boxes in the order they were shown.
class MessageBoxAnswerer {
 public:
  explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok);
  ~MessageBoxAnswerer();
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  void SetAnswer(QMessageBox::StandardButton answer) { fAnswer = answer; }
  const QStringList& Texts() const { return fTexts; }
  void Clear() { fTexts.clear(); }

 private:
  QMessageBox::StandardButton fAnswer;
  QStringList fTexts;
  QTimer fTimer;
};

// Shows a top-level widget and waits until it is the active window.
void ShowActive(QWidget* widget);

}  // namespace kelda::testing

#include <QMainWindow>
#include <QMdiArea>
#include <memory>

#include "data/DataUnit.h"
#include "dialogs/InputDialogs.h"

namespace kelda::testing {

// The main window's side of the project: records the changed flag.
class RecordingHost : public TProjectHost {
 public:
  void SetDataChanged(bool changed) override { Changed = changed; }
  void ShowInformation(const QString& text) override { Messages << text; }
  bool Changed = false;
  QStringList Messages;
};

// A main window with its multiple-document area, a new project and the
// input dialogs manager, as the program has them.
class ProjectWindow {
 public:
  ProjectWindow();
  ~ProjectWindow();

  TProjectTables tables;
  RecordingHost host;
  std::unique_ptr<TProgramData> project;
  QMainWindow window;
  QMdiArea* area;
  std::unique_ptr<InputDialogs> dialogs;
};

// Types an entry into a field over its whole text, as a user would.
void TypeInto(QWidget* field, const QString& entry);

}  // namespace kelda::testing
