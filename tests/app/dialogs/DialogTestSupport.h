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
