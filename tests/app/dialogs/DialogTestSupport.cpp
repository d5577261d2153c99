/*
 * Sets up the shared pieces the dialog tests need. A gtest global environment creates one
 * QApplication before any test and deletes it after all of them. MessageBoxAnswerer polls for the
 * active modal message box and clicks it. ProjectWindow builds a shown main window holding an MDI
 * area, a new project and the InputDialogs manager.
 */
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

namespace kelda::testing {
namespace {

class ApplicationEnvironment : public ::testing::Environment {
 public:
  // argc and argv are static because QApplication keeps referring to them for as long as it
  // exists.
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test_app_dialogs";
    static char* argv[] = {name, nullptr};
    fApplication = new QApplication(argc, argv);
  }
  void TearDown() override {
    delete fApplication;
    fApplication = nullptr;
  }

 private:
  QApplication* fApplication = nullptr;
};

// Registering at static initialisation hands the environment to gtest, which runs SetUp before the
// first test.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer) : fAnswer(answer) {
  fTimer.setInterval(5);
  // Fires every 5 ms from the event loop, so a box shown with exec() is answered while its own
  // nested loop runs. The box text is recorded first, and when the box lacks the requested button
  // its first button is clicked.
  QObject::connect(&fTimer, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    fTexts << box->text();
    QAbstractButton* button = box->button(fAnswer);
    if (!button) button = box->buttons().value(0);
    button->click();
  });
  fTimer.start();
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  fTimer.stop();
}

void ShowActive(QWidget* widget) {
  widget->show();
  widget->activateWindow();
  QApplication::setActiveWindow(widget);
  EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
}

}  // namespace kelda::testing

namespace kelda::testing {

ProjectWindow::ProjectWindow() {
  // Changed is reset after construction so each test starts with a cleared flag, whatever the
  // constructor reported to the host.
  project = std::make_unique<TProgramData>(tables, &host);
  host.Changed = false;
  area = new QMdiArea(&window);
  window.setCentralWidget(area);
  window.resize(1366, 768);
  dialogs = std::make_unique<InputDialogs>(project.get(), area, &window);
  ShowActive(&window);
}

ProjectWindow::~ProjectWindow() {
  // Events are processed after CloseAll so queued close handling runs before the manager is
  // destroyed.
  dialogs->CloseAll();
  QApplication::processEvents();
  dialogs.reset();
}

void TypeInto(QWidget* field, const QString& entry) {
  field->setFocus();
  // Ctrl+A then Delete clears the old text, so the typed entry replaces it rather than being
  // appended.
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, entry);
}

}  // namespace kelda::testing
