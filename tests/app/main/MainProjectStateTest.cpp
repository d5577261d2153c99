// The project's state as the main window shows and keeps it: the
// unsaved-changes mark, the computation method, a file that cannot be read,
// and a run whose save fails.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "MainTestSupport.h"
#include "data/DataUnit.h"
#include "data/TableModel.h"
#include "dialogs/InputDialogs.h"
#include "main/MainWindow.h"

namespace {

using kelda::InputDialogs;
using MainProjectStateTest = kelda_test::MainWindowFixture;

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Source(const char* file) {
  return QString(KELDA_SOURCE_DIR) + "/" + file;
}

TEST_F(MainProjectStateTest, UnsavedChangesAreMarkedInTheTitleAndClearedBySaving) {
  QFile::copy(Source("tests/app/graphs/data/SandClay.kd8d"), path("pier.kd8d"));
  ASSERT_TRUE(form->OpenFileName(path("pier.kd8d"), 1));
  form->show();
  EXPECT_FALSE(form->isWindowModified());

  // Typing into a dialog marks the project at once.
  form->DataTitleClick();
  auto* title = form->InputDialogs()->Dialog(InputDialogs::kTitle)->findChild<QLineEdit*>();
  ASSERT_NE(title, nullptr);
  title->setFocus();
  QTest::keyClicks(title, " B");
  EXPECT_TRUE(form->isWindowModified());
  EXPECT_EQ(kelda_test::ShownTitle(*form), "KELDA 2017.8.6 - Pier.kd8d*");
  form->Actions().SaveButton->trigger();
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_EQ(kelda_test::ShownTitle(*form), "KELDA 2017.8.6 - Pier.kd8d");
  EXPECT_EQ(form->Project()->Title, "Sand over clay B");

  // A grid edit reaches the project without telling the window: the mark
  // follows once the user's input has been handled.
  TSoilLayerModel layers(*form->Project());
  ASSERT_TRUE(layers.setData(layers.index(0, 1), "21"));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &release);
  QCoreApplication::processEvents();
  EXPECT_TRUE(form->isWindowModified());

  // Save As writes the project, clears the mark and records the new file.
  dialogs.choose(path("pier-b.kd8d"));
  form->FileSaveAsClick();
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_EQ(form->RecentFiles()[0], path("pier-b.kd8d"));
  EXPECT_EQ(form->RecentFiles()[1], path("pier.kd8d"));
}

TEST_F(MainProjectStateTest, TheComputationMethodIsCheckedAndShownAndItsChangeIsTold) {
  QFile::copy(Source("examples/sand-over-clay.kd8d"), path("load.kd8d"));
  ASSERT_TRUE(form->OpenFileName(path("load.kd8d"), 1));
  form->show();
  EXPECT_TRUE(form->Actions().MethodLoadItem->isChecked());
  EXPECT_FALSE(form->Actions().MethodLengthItem->isChecked());
  EXPECT_EQ(form->Actions().MethodLabel->text(), "Method: design load");
  // The variants of the shaft-length method are in the same menu.
  const QList<QAction*> items = form->Actions().CompMethodsMenu->actions();
  EXPECT_TRUE(items.contains(form->Actions().DataVaryLengthItem));
  EXPECT_TRUE(items.contains(form->Actions().DataDesignChartsItem));

  // Choosing "Specify the shaft length" switches the method: the menu and
  // the status bar say so at once, and so does the dialog's caption.
  form->Actions().MethodLengthItem->trigger();
  EXPECT_EQ(form->Project()->METHOD, 2);
  EXPECT_TRUE(form->Actions().MethodLengthItem->isChecked());
  EXPECT_FALSE(form->Actions().MethodLoadItem->isChecked());
  EXPECT_EQ(form->Actions().MethodLabel->text(), "Method: shaft length");
  EXPECT_TRUE(form->isWindowModified());
  QWidget* dialog = form->InputDialogs()->Dialog(InputDialogs::kShaftLength);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Drilled Shaft Length - Method Changed");
  // Chosen again, the method stays and the caption is the dialog's own.
  form->Actions().MethodLengthItem->trigger();
  EXPECT_EQ(dialog->windowTitle(), "Drilled Shaft Length");

  form->Project()->IPENT = 1;
  form->DataMenuShow();
  EXPECT_EQ(form->Actions().MethodLabel->text(), "Method: shaft length, multiple lengths");
  EXPECT_TRUE(form->Actions().DataVaryLengthItem->isChecked());

  form->Actions().MethodLoadItem->trigger();
  QWidget* load = form->InputDialogs()->Dialog(InputDialogs::kDesignLoad);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->windowTitle(), "Specification of Design Load - Method Changed");
  form->DataMenuShow();
  EXPECT_EQ(form->Actions().MethodLabel->text(), "Method: design load");
  EXPECT_FALSE(form->Actions().DataVaryLengthItem->isChecked());
}

// After a refused file the previous project, with its unsaved entries and
// its unit system, is current as it was; the refused file is neither listed
// nor written.
TEST_F(MainProjectStateTest, AFileThatCannotBeReadLeavesThePreviousProjectCurrent) {
  QFile::copy(Source("tests/app/graphs/data/SandClay.kd8d"), path("pier.kd8d"));
  QFile::setPermissions(path("pier.kd8d"), QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_TRUE(form->OpenFileName(path("pier.kd8d"), 1));
  form->Project()->Title = "Pier with unsaved entries";
  *ParameterValue(form->Project()->SoilLayers[1], 3, kelda::kTop) = 1234.5;
  form->Actions().UnitsSIItem->trigger();
  const std::string before = form->Project()->FileText();
  const auto recent = form->RecentFiles();
  const QString title = form->windowTitle();
  ASSERT_TRUE(form->isWindowModified());

  // The layer lines of the damaged file end in the middle of a value row.
  const QByteArray whole = ReadAll(path("pier.kd8d"));
  writeFile("damaged.kd8d", whole.left(whole.indexOf("0.0 122")));
  const QByteArray damaged = ReadAll(path("damaged.kd8d"));
  dialogs.answer(QMessageBox::Ok);
  EXPECT_FALSE(form->OpenFileName(path("damaged.kd8d"), 1));
  EXPECT_EQ(dialogs.texts, QStringList{"This file either invalid or incomplete."});

  EXPECT_EQ(form->ProjectFileName(), path("pier.kd8d"));
  EXPECT_EQ(form->Project()->Title, "Pier with unsaved entries");
  EXPECT_EQ(form->Project()->Units(), 2);
  EXPECT_EQ(form->Tables().D->Units(), 2);
  EXPECT_EQ(form->Project()->FileText(), before);
  EXPECT_EQ(form->windowTitle(), title);
  EXPECT_TRUE(form->isWindowModified());
  EXPECT_EQ(form->RecentFiles(), recent);

  // Save writes the current project to its own file; the damaged one stays.
  form->FileSaveClick();
  EXPECT_EQ(ReadAll(path("damaged.kd8d")), damaged);
  EXPECT_EQ(ReadAll(path("pier.kd8d")).toStdString(), before);
}

// When the save before a run fails, the run stops with the save's reason:
// the older file on disk is not analysed.
TEST_F(MainProjectStateTest, ARunWhoseSaveFailsDoesNotStart) {
  QFile::copy(Source("tests/app/graphs/data/SandClay.kd8d"), path("pier.kd8d"));
  ASSERT_TRUE(form->OpenFileName(path("pier.kd8d"), 1));
  form->Project()->FileName = path("no-such-folder/pier.kd8d");
  form->SetDataChanged(true);
  dialogs.answer(QMessageBox::Ok);
  form->CompRunClick();
  ASSERT_EQ(dialogs.texts.size(), 1);
  EXPECT_TRUE(dialogs.texts[0].startsWith("An error occured during saving\nCannot create file"))
      << dialogs.texts[0].toStdString();
  EXPECT_TRUE(dialogs.texts[0].endsWith("\nThe analysis was not run."));
  EXPECT_FALSE(QFileInfo::exists(path("pier.kd8o")));
  EXPECT_TRUE(form->isWindowModified());
}

}  // namespace
