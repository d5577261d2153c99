#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <memory>

#include "MainTestSupport.h"
#include "main/MainWindow.h"

using kelda_test::DialogScript;
using kelda_test::k2012Layout;
using kelda_test::kCurrentLayout;

namespace {

using MainWindowTest = kelda_test::MainWindowFixture;

TEST_F(MainWindowTest, WindowTitleShowsTheProjectDisplayName) {
  struct Case {
    const char* file;
    const char* shown;
  } cases[] = {
      {"NewKelda.kd8d", "NewKelda.kd8d"},  // only ".kd8" is dropped
      {"/data/job.kd8", "Job"},
      {"/data/job.KD8", "Job"},
      {"/data/job.kdd", "Job.kdd"},
      {"/data/2nd pier.kd8d", "2nd pier.kd8d"},
      {"/data/pier", "Pier"},
  };
  for (const Case& c : cases) EXPECT_EQ(MainWindow::DisplayName(c.file), c.shown) << c.file;
  EXPECT_EQ(kelda_test::ShownTitle(*form), "KELDA 2017.8.6 - NewKelda.kd8d");
}

TEST_F(MainWindowTest, RecentFilesKeepTenMostRecentFirstWithoutDuplicates) {
  for (int i = 1; i <= 11; ++i) form->UpdatePrevFile(path(QString("p%1.kd8d").arg(i)));
  // The eleventh distinct file pushed the first one out.
  EXPECT_EQ(form->RecentFileCount(), 10);
  EXPECT_EQ(form->RecentFiles()[0], path("p11.kd8d"));
  EXPECT_EQ(form->RecentFiles()[9], path("p2.kd8d"));

  // Reopening the third entry moves it to the top; the others keep order.
  form->UpdatePrevFile(path("p9.kd8d"));
  EXPECT_EQ(form->RecentFiles()[0], path("p9.kd8d"));
  EXPECT_EQ(form->RecentFiles()[1], path("p11.kd8d"));
  EXPECT_EQ(form->RecentFiles()[2], path("p10.kd8d"));
  EXPECT_EQ(form->RecentFiles()[3], path("p8.kd8d"));
  EXPECT_EQ(std::count(form->RecentFiles().begin(), form->RecentFiles().end(), path("p9.kd8d")), 1);

  // Reopening the first changes nothing; comparison is case-sensitive.
  form->UpdatePrevFile(path("p9.kd8d"));
  EXPECT_EQ(form->RecentFiles()[1], path("p11.kd8d"));
  form->UpdatePrevFile(path("P9.kd8d"));
  EXPECT_EQ(form->RecentFiles()[0], path("P9.kd8d"));
  EXPECT_EQ(form->RecentFiles()[1], path("p9.kd8d"));

  // The list is in the settings and comes back when the program starts again.
  const auto saved = form->RecentFiles();
  form.reset();
  MainWindow next;
  next.ReadRegister();
  EXPECT_EQ(next.RecentFiles(), saved);
  EXPECT_EQ(next.RecentFileCount(), 10);
}

TEST_F(MainWindowTest, FileMenuShowsRecentFilesRelativeToTheCurrentFolder) {
  form->FileMenuShow();
  EXPECT_FALSE(form->Actions().FileRecentSeparator->isVisible());
  EXPECT_FALSE(form->Actions().FileRecentItems[0]->isVisible());

  form->UpdatePrevFile("/elsewhere/a&b.kd8d");
  form->UpdatePrevFile(path("job.kd8d"));
  form->FileMenuShow();
  EXPECT_TRUE(form->Actions().FileRecentSeparator->isVisible());
  EXPECT_EQ(form->Actions().FileRecentItems[0]->text(), "1 job.kd8d");
  EXPECT_EQ(form->Actions().FileRecentItems[1]->text(), "2 /elsewhere/a&&b.kd8d");
  EXPECT_TRUE(form->Actions().FileRecentItems[1]->isVisible());
  EXPECT_FALSE(form->Actions().FileRecentItems[2]->isVisible());
}

TEST_F(MainWindowTest, SettingsRoundTripAndDefaults) {
  // Nothing stored: the default editor and an empty list.
  form->ReadRegister();
  EXPECT_EQ(form->WordProcessor(), "xdg-open");
  EXPECT_EQ(form->RecentFileCount(), 0);

  form->SetWordProcessor("kate --new");
  form->UpdatePrevFile("/p/two.kdd");
  form->UpdatePrevFile("/p/one.kd8d");
  form->UpdateRegister();

  QSettings raw("Velmar", "KELDA");
  raw.beginGroup("2017.8.6");
  EXPECT_EQ(raw.value("Word Processor").toString(), "kate --new");
  EXPECT_EQ(raw.value("File1").toString(), "/p/one.kd8d");
  EXPECT_EQ(raw.value("File2").toString(), "/p/two.kdd");
  EXPECT_EQ(raw.value("File10").toString(), "");
  // A gap in the stored list is closed on reading; an empty editor keeps
  // the current one.
  raw.setValue("File2", "");
  raw.setValue("File5", "/p/five.kd8d");
  raw.setValue("Word Processor", "");
  raw.sync();

  form.reset();  // one window (and one set of tables) at a time
  MainWindow next;
  next.ReadRegister();
  EXPECT_EQ(next.WordProcessor(), "xdg-open");
  EXPECT_EQ(next.RecentFiles()[0], "/p/one.kd8d");
  EXPECT_EQ(next.RecentFiles()[1], "/p/five.kd8d");
  EXPECT_EQ(next.RecentFileCount(), 2);
}

// The save-changes prompt before New, Open, recent files and closing.
TEST_F(MainWindowTest, SaveChangesPromptPaths) {
  // Unchanged: no question at all.
  {
    DialogScript& script = dialogs;
    script.reset();
    EXPECT_TRUE(form->QuerySaveChanges());
    EXPECT_TRUE(script.titles.isEmpty());
  }
  form->SetDataChanged(true);
  {
    DialogScript& script = dialogs;
    script.reset();
    script.answer(QMessageBox::Cancel);
    EXPECT_FALSE(form->QuerySaveChanges());
    EXPECT_EQ(script.texts, QStringList{"Do you want to save any changes?"});
  }
  {
    DialogScript& script = dialogs;
    script.reset();
    script.answer(QMessageBox::No);
    EXPECT_TRUE(form->QuerySaveChanges());
    EXPECT_TRUE(form->GetDataChanged());
  }
  // Yes on a new project asks for a name; cancelling that keeps the
  // project and stops the command, with the Save As dialog shown once.
  {
    DialogScript& script = dialogs;
    script.reset();
    script.answer(QMessageBox::Yes).cancel();
    EXPECT_FALSE(form->QuerySaveChanges());
    EXPECT_EQ(script.titles.size(), 2);
    EXPECT_EQ(script.titles[1], "Save NewKelda.kd8d As");
    EXPECT_EQ(script.proposed, QStringList{"NewKelda.kd8d"});
    EXPECT_TRUE(form->GetDataChanged());
    EXPECT_EQ(form->ProjectFileName(), "NewKelda.kd8d");
  }
  // Yes and a name: the project is written and the command goes on.
  {
    DialogScript& script = dialogs;
    script.reset();
    script.answer(QMessageBox::Yes).choose(path("pier.kd8d"));
    EXPECT_TRUE(form->QuerySaveChanges());
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(QFileInfo::exists(path("pier.kd8d")));
    EXPECT_EQ(form->ProjectFileName(), path("pier.kd8d"));
    EXPECT_FALSE(form->GetDataChanged());
    EXPECT_EQ(kelda_test::ShownTitle(*form), "KELDA 2017.8.6 - Pier.kd8d");
  }
  // Yes on a named project saves without a dialog.
  form->SetDataChanged(true);
  QFile::remove(path("pier.kd8d"));
  {
    DialogScript& script = dialogs;
    script.reset();
    script.answer(QMessageBox::Yes);
    EXPECT_TRUE(form->QuerySaveChanges());
    EXPECT_EQ(script.titles.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(path("pier.kd8d")));
  }
}

TEST_F(MainWindowTest, ClosingAsksAndCancelKeepsTheWindowOpen) {
  form->SetDataChanged(true);
  {
    DialogScript& script = dialogs;
    script.reset();
    script.answer(QMessageBox::Cancel);
    QCloseEvent event;
    QApplication::sendEvent(form.get(), &event);
    EXPECT_FALSE(event.isAccepted());
  }
  {
    DialogScript& script = dialogs;
    script.reset();
    script.answer(QMessageBox::No);
    form->UpdatePrevFile("/p/last.kd8d");
    QSettings("Velmar", "KELDA").clear();
    QCloseEvent event;
    QApplication::sendEvent(form.get(), &event);
    EXPECT_TRUE(event.isAccepted());
    QSettings raw("Velmar", "KELDA");
    EXPECT_EQ(raw.value("2017.8.6/File1").toString(), "/p/last.kd8d");
  }
}

TEST_F(MainWindowTest, SavingAProjectOfAnOlderLayoutAsksForAKd8dName) {
  writeFile("old.kdd", k2012Layout);
  form->OpenFileName(path("old.kdd"), 2);
  DialogScript& script = dialogs;
  script.cancel();
  ASSERT_TRUE(form->FileSaved());
  form->Save();
  EXPECT_FALSE(form->FileSaved());
  EXPECT_EQ(script.titles, QStringList{"Save Old.kdd As"});
  EXPECT_EQ(script.proposed, QStringList{"old.kd8d"});
}

TEST_F(MainWindowTest, EditorGetsTheFilePathAsOneArgumentWithoutAShell) {
  // A small editor that records its arguments, one per line.
  const QString editor = path("editor.sh");
  const QString record = path("args.txt");
  writeFile("editor.sh",
            ("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + record + "'\n").toUtf8());
  QFile::setPermissions(editor,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  form->SetWordProcessor("\"" + editor + "\" --flag");
  const QString project = path("a b; touch injected.kd8d");
  ASSERT_TRUE(form->RunWordProcessor(project));
  for (int i = 0; i < 200 && !QFileInfo::exists(record); ++i) QThread::msleep(10);
  QThread::msleep(50);
  QFile f(record);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), "--flag\n" + project + "\n");
  EXPECT_FALSE(QFileInfo::exists(path("injected.kd8d")));

  // An editor that cannot start says so (the file itself is missing here,
  // so the viewer cannot show it either, and the message says why).
  form->SetWordProcessor(path("no-such-editor"));
  DialogScript& script = dialogs;
  script.answer(QMessageBox::Ok);
  EXPECT_FALSE(form->RunWordProcessor(project));
  ASSERT_EQ(script.texts.size(), 1);
  EXPECT_TRUE(script.texts[0].startsWith("An error occurred in running the Word Processor\n"))
      << script.texts[0].toStdString();
  EXPECT_TRUE(script.texts[0].contains("cannot be read")) << script.texts[0].toStdString();
}

TEST_F(MainWindowTest, CommandLineOpensTheNamedProjectOrStartsANewOne) {
  writeFile("job.kd8d", kCurrentLayout);
  writeFile("job.txt", kCurrentLayout);
  struct Case {
    QString argument;
    QString expected;
  } cases[] = {
      {"job", path("job.kd8d")},  // ".kd8d" is added
      {path("job.kd8d"), path("job.kd8d")},
      {"job.txt", "NewKelda.kd8d"},  // other extensions are not read
      {"missing", "NewKelda.kd8d"},
  };
  form.reset();  // one window (and one set of tables) at a time
  for (const Case& c : cases) {
    QDir::setCurrent(folder.path());
    MainWindow window;
    window.StartUp({c.argument});
    EXPECT_EQ(window.ProjectFileName(), c.expected) << c.argument.toStdString();
  }
}

}  // namespace
