// Shared set-up of the main-window tests: one application for the process,
// settings kept in a private folder, and a script that answers the modal
// dialogs (message boxes, file dialogs) the commands open.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "main/MainWindow.h"

namespace kelda_test {

// Creates the application on first use, with the settings in a fresh folder.
inline QApplication& application() {
  static QTemporaryDir configHome;
  static int argc = 1;
  static char name[] = "test_app_main";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Answers modal dialogs in the order they appear. Each step gets the dialog
// and must close it. What was shown is recorded for the test to check. The
// progress window of an analysis run is left alone.
class DialogScript {
 public:
  using Step = std::function<void(QWidget*)>;

  DialogScript() {
    application();
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }
  ~DialogScript() { timer_.stop(); }

  DialogScript& then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  // Clicks the given button of the next message box.
  DialogScript& answer(QMessageBox::StandardButton button) {
    return then([button](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box && box->button(button))
        box->button(button)->click();
      else
        w->close();
    });
  }
  // Chooses `path` in the next file dialog.
  DialogScript& choose(const QString& path) {
    return then([path](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return w->close(), void();
      dialog->selectFile(path);
      static_cast<QDialog*>(dialog)->accept();
    });
  }
  DialogScript& cancel() {
    return then([](QWidget* w) {
      if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
      else
        w->close();
    });
  }

  // Forgets what was recorded so far.
  void reset() {
    texts.clear();
    titles.clear();
    proposed.clear();
  }

  QStringList unexpected;  // dialogs that appeared with no step left: closed
  QStringList texts;       // text of every message box answered
  QStringList titles;      // title of every dialog answered
  QStringList proposed;    // file name proposed by every file dialog
  int remaining() const { return int(steps_.size()); }

 private:
  void poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || w == last_) return;
    // The progress window of a run closes by itself.
    if (w->objectName() == "RunProgress") return;
    last_ = w;
    if (steps_.empty()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      unexpected << w->windowTitle() + ": " + (box ? box->text() : QString());
      if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
      else
        w->close();
      return;
    }
    titles << w->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(w)) texts << box->text();
    if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
      auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
      proposed << (edit ? edit->text() : QString());
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(w);
  }

  QTimer timer_;
  std::deque<Step> steps_;
  QPointer<QWidget> last_;
};

// The window title as shown: the unsaved-changes placeholder "[*]" becomes
// "*" while the window is marked modified and goes otherwise.
inline QString ShownTitle(const QWidget& window) {
  QString title = window.windowTitle();
  return title.replace("[*]", window.isWindowModified() ? "*" : "");
}

// Small projects without layers in the current and the 2012 layouts.
inline const QByteArray kCurrentLayout =
    "Job\r\n1 \r\n2 1 1 1 1 2 0 0 0 0 0\r\n3 0 0 0 0 0 0\r\n0 0 40 2.5 3\r\n";
inline const QByteArray k2012Layout =
    "Old\r\n1 \r\n2 1 1 1 1 1\r\n3 0 0 0 0 0 0\r\n0 0 40 2.5 3\r\n";

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    kelda_test::application();
    settings().clear();
    settings().sync();
    ASSERT_TRUE(folder.isValid());
    previousDir = QDir::currentPath();
    QDir::setCurrent(folder.path());
    form = std::make_unique<MainWindow>();
  }
  void TearDown() override {
    EXPECT_TRUE(dialogs.unexpected.isEmpty()) << dialogs.unexpected.join("\n").toStdString();
    if (form) form->SetDataChanged(false);
    form.reset();
    QDir::setCurrent(previousDir);
  }
  static QSettings& settings() {
    static QSettings s("Velmar", "KELDA");
    return s;
  }
  QString path(const QString& name) const { return folder.filePath(name); }
  void writeFile(const QString& name, const QByteArray& text = "x\r\n") const {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

  QTemporaryDir folder;
  QString previousDir;
  DialogScript dialogs;
  std::unique_ptr<MainWindow> form;
};

}  // namespace kelda_test
